#pragma once
// The cue player: every sound of the game is asked for by cue number through the published
// instance, AudioScript::instance->playMusic(n). One audio source per clip, made at creation.
#include <string>

#include "engine/engine.h"
#include "engine/run_state.h"
#include "game/media/SoundCues.h"

class AudioScript : public eng::Component {
 public:
  // The cue player created last; null when its scene has gone.
  static inline eng::Published<AudioScript> instance;

  // Clips, set in the scene (names of files in assets/sounds; empty stays silent).
  std::string bgMusic, brush, atmInsert, transectionProcessing, cow, taficNoice, carHit,
      celebration, celebration2, celebration3, celebration4, celebration5, slip, oil,
      bigCelebration, microWave, trash, waterSourcewater, waterSourceShowerwater, cowEating,
      milking, coin, pen, kidsSitting, bus, busBreak, busHit, bird, music, buttonClick,
      digitalButton;

  // Sources, made at creation in this order.
  eng::AudioSource *bgMusicAudioSource = nullptr, *brushSource = nullptr,
                   *atmInsertSource = nullptr, *transectionProcessingSource = nullptr,
                   *cowSource = nullptr, *traficNoiceSource = nullptr, *carHitSource = nullptr,
                   *celebrationSource = nullptr, *celebration2Source = nullptr,
                   *celebration3Source = nullptr, *celebration4Source = nullptr,
                   *celebration5Source = nullptr, *slipSource = nullptr, *oilSource = nullptr,
                   *bigCelebrationSource = nullptr, *microWaveSource = nullptr,
                   *trashSource = nullptr, *waterSource = nullptr, *waterShowerSource = nullptr,
                   *cowEatingSource = nullptr, *milkingSource = nullptr, *coinSource = nullptr,
                   *penSource = nullptr, *kidsSittingSource = nullptr, *busSource = nullptr,
                   *busBreakSource = nullptr, *busHitSource = nullptr, *birdSource = nullptr,
                   *musicSource = nullptr, *buttonClickSource = nullptr,
                   *digitalButtonSource = nullptr;

  // The moments that had no sound of their own, on cues past the end of the old table.
  std::string grab, drop, ratchet, screwOut, screwIn, doorSlide, cashIn, rollIn, productDrop,
      refused, wrongPin, locked;
  eng::AudioSource *grabSource = nullptr, *dropSource = nullptr, *ratchetSource = nullptr,
                   *screwOutSource = nullptr, *screwInSource = nullptr, *doorSlideSource = nullptr,
                   *cashInSource = nullptr, *rollInSource = nullptr, *productDropSource = nullptr,
                   *refusedSource = nullptr, *wrongPinSource = nullptr, *lockedSource = nullptr;

  // The celebration guard: true from a guarded celebration until stopSound 2 s later.
  bool IsplaySound = false;

  // Makes the sources, publishes this cue player and starts the background music. The scene
  // calls it when it creates the cue player's object.
  void Create();
  void playMusic(int n);
  void playButtonClickSound();
  void stopSound();
  void stopWalkingSound() {}
  eng::AudioSource* getAudioSource(const std::string& clip, bool loop, bool autoStart,
                                   float volume);
  void OnDestroy() override;
  // Ducks the music while the voice speaks.
  void Update() override;

  // Sets the clips this game ships (the cues the game asks for); the others stay empty.
  static void assignGameClips(AudioScript& a);

 private:
  void startRandomCelebration();
  eng::AudioSource* sourceForCue(int n) const;
};

// Sound cue n through the published cue player; nothing when the scene has none.
inline void playCue(int n) {
  if (AudioScript::instance) AudioScript::instance->playMusic(n);
}
