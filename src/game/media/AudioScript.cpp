#include "game/media/AudioScript.h"

#include "engine/game_object.h"
#include "game/media/VoicePlayer.h"

namespace {
constexpr float kMusicVolume = 0.4f;
constexpr float kDucked = 0.35f;  // of the music's volume while the voice speaks
}  // namespace

void AudioScript::Update() {
  if (bgMusicAudioSource)
    bgMusicAudioSource->SetVolume(VoicePlayer::speakingNow() ? kMusicVolume * kDucked
                                                             : kMusicVolume);
}

void AudioScript::Create() {
  struct SourceEntry {
    std::string* clip;
    eng::AudioSource** source;
    bool loop;
    float volume;
  };
  const SourceEntry table[] = {
      {&bgMusic, &bgMusicAudioSource, true, kMusicVolume},
      {&brush, &brushSource, true, 1.0f},
      {&atmInsert, &atmInsertSource, false, 1.0f},
      {&transectionProcessing, &transectionProcessingSource, false, 1.0f},
      {&cow, &cowSource, false, 1.0f},
      {&taficNoice, &traficNoiceSource, true, 0.8f},
      {&carHit, &carHitSource, false, 1.0f},
      {&celebration, &celebrationSource, false, 2.0f},
      {&celebration2, &celebration2Source, false, 2.0f},
      {&celebration3, &celebration3Source, false, 2.0f},
      {&celebration4, &celebration4Source, false, 2.0f},
      {&celebration5, &celebration5Source, false, 2.0f},
      {&slip, &slipSource, false, 1.0f},
      {&oil, &oilSource, true, 2.0f},
      {&bigCelebration, &bigCelebrationSource, false, 2.0f},
      {&microWave, &microWaveSource, false, 2.0f},
      {&trash, &trashSource, false, 2.0f},
      {&waterSourcewater, &waterSource, true, 1.0f},
      {&waterSourceShowerwater, &waterShowerSource, true, 1.0f},
      {&cowEating, &cowEatingSource, true, 2.0f},
      {&milking, &milkingSource, false, 1.0f},
      {&coin, &coinSource, false, 1.0f},
      {&pen, &penSource, true, 1.0f},
      {&kidsSitting, &kidsSittingSource, false, 1.0f},
      {&bus, &busSource, true, 1.0f},
      {&busBreak, &busBreakSource, false, 1.0f},
      {&busHit, &busHitSource, false, 0.2f},
      {&bird, &birdSource, false, 1.0f},
      {&music, &musicSource, false, 1.0f},
      {&buttonClick, &buttonClickSource, false, 2.0f},
      {&digitalButton, &digitalButtonSource, false, 2.0f},
      // Cues 30 to 41, in cue order.
      {&grab, &grabSource, false, 1.0f},
      {&drop, &dropSource, false, 1.0f},
      {&ratchet, &ratchetSource, false, 0.8f},
      {&screwOut, &screwOutSource, false, 1.0f},
      {&screwIn, &screwInSource, false, 1.0f},
      {&doorSlide, &doorSlideSource, false, 1.0f},
      {&cashIn, &cashInSource, false, 1.0f},
      {&rollIn, &rollInSource, false, 1.0f},
      {&productDrop, &productDropSource, false, 1.0f},
      {&refused, &refusedSource, false, 1.0f},
      {&wrongPin, &wrongPinSource, false, 1.0f},
      {&locked, &lockedSource, false, 1.0f},
  };
  for (const auto& s : table) *s.source = getAudioSource(*s.clip, s.loop, s.loop, s.volume);
  // The grown-up's music volume governs these two; every other clip follows the effects one.
  bgMusicAudioSource->kind = eng::SoundKind::Music;
  musicSource->kind = eng::SoundKind::Music;
  instance.publish(this);
  bgMusicAudioSource->Play();
}

eng::AudioSource* AudioScript::getAudioSource(const std::string& clip, bool loop, bool autoStart,
                                              float volume) {
  auto* src = gameObject().AddComponent<eng::AudioSource>();
  src->clip = clip;
  src->loop = loop;
  src->playOnAwake = autoStart;
  src->volume = volume;
  return src;
}

eng::AudioSource* AudioScript::sourceForCue(int n) const {
  // Cues 2..25 start, -2..-25 stop, the source of the same row; 26 is the traffic noise again.
  eng::AudioSource* const byCue[] = {
      nullptr,
      nullptr,
      brushSource,
      atmInsertSource,
      transectionProcessingSource,
      cowSource,
      traficNoiceSource,
      carHitSource,
      nullptr,
      slipSource,
      oilSource,
      bigCelebrationSource,
      microWaveSource,
      trashSource,
      waterSource,
      waterShowerSource,
      cowEatingSource,
      milkingSource,
      coinSource,
      penSource,
      kidsSittingSource,
      busSource,
      busBreakSource,
      busHitSource,
      birdSource,
      musicSource,
      traficNoiceSource,
  };
  eng::AudioSource* const added[] = {
      grabSource,        dropSource,      ratchetSource,  screwOutSource,
      screwInSource,     doorSlideSource, cashInSource,   rollInSource,
      productDropSource, refusedSource,   wrongPinSource, lockedSource,
  };
  int k = n < 0 ? -n : n;
  if (k >= cue::grab && k < cue::grab + static_cast<int>(std::size(added)))
    return added[k - cue::grab];
  if (k < 0 || k >= static_cast<int>(std::size(byCue))) return nullptr;
  return byCue[k];
}

void AudioScript::playMusic(int n) {
  if (!bgMusicAudioSource) return;  // not created yet
  switch (n) {
    case cue::click:
      buttonClickSource->Play();
      return;
    case cue::keyBeep:
      digitalButtonSource->Play();
      return;
    case cue::backgroundMusic:
      bgMusicAudioSource->Play();
      return;
    case cue::celebrationUnguarded:
      startRandomCelebration();
      return;
    case cue::celebration:
      eng::Debug("sound");
      if (IsplaySound) return;
      IsplaySound = true;
      startRandomCelebration();
      Invoke([this] { stopSound(); }, 2.0);
      return;
    default:
      break;
  }
  auto* src = sourceForCue(n);
  if (!src) return;
  if (n > 0)
    src->Play();
  else
    src->Stop();
}

void AudioScript::startRandomCelebration() {
  eng::AudioSource* five[] = {celebrationSource, celebration2Source, celebration3Source,
                              celebration4Source, celebration5Source};
  int pick = gameObject().engine().randomInt(0, 5);
  five[pick]->Play();
}

void AudioScript::playButtonClickSound() {
  if (buttonClickSource) buttonClickSource->Play();
}

void AudioScript::stopSound() { IsplaySound = false; }

void AudioScript::OnDestroy() { instance.retract(this); }

void AudioScript::assignGameClips(AudioScript& a) {
  a.bgMusic = "bgMusic";
  a.atmInsert = "atmInsert";
  a.transectionProcessing = "transectionProcessing";
  a.celebration = "celebration";
  a.celebration2 = "celebration2";
  a.celebration3 = "celebration3";
  a.celebration4 = "celebration4";
  a.celebration5 = "celebration5";
  a.slip = "slip";
  a.bigCelebration = "bigCelebration";
  a.coin = "coin";
  a.buttonClick = "buttonClick";
  a.digitalButton = "digitalButton";
  a.grab = "grab";
  a.drop = "drop";
  a.ratchet = "ratchet";
  a.screwOut = "screwOut";
  a.screwIn = "screwIn";
  a.doorSlide = "doorSlide";
  a.cashIn = "cashIn";
  a.rollIn = "rollIn";
  a.productDrop = "productDrop";
  a.refused = "refused";
  a.wrongPin = "wrongPin";
  a.locked = "locked";
}
