#!/usr/bin/env bash
# Installs the speech synthesisers and audio tools that tools/make_voice.py uses. The clips are
# committed, so neither building nor testing the game needs these.
#
# SVOX Pico (en, es, fr, de, it) and RHVoice's Brazilian Portuguese voice live in Debian's
# non-free section, so that section is added to the components of the machine's own Debian
# sources (whichever mirror they already name), in the deb822 file or a classic sources.list.
set -euo pipefail
packages=(libttspico-utils rhvoice rhvoice-brazilian-portuguese sox vorbis-tools python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

add_non_free() {
  local f
  # Each Components line (deb822) or deb line (classic) gains non-free unless it has it.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && $sudo sed -i -E '/^Components:/{/[[:space:]]non-free([[:space:]]|$)/!s/[[:space:]]*$/ non-free/}' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && $sudo sed -i -E '/^deb(-src)?[[:space:]].*debian/{/[[:space:]]non-free([[:space:]]|$)/!s/[[:space:]]*$/ non-free/}' "$f"
  done
  return 0
}

add_non_free
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
