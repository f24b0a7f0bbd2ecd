#!/usr/bin/env bash
# Installs the speech synthesisers and audio tools that tools/make_voice.py uses. The clips are
# committed, so neither building nor testing the game needs these.
set -euo pipefail
packages=(festival festvox-us-slt-hts festvox-italp16k espeak-ng sox vorbis-tools python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
