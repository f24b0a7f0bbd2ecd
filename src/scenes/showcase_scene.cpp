#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/card/DownArrowEffect.h"
#include "game/card/HintArrow.h"
#include "game/media/AudioScript.h"
#include "game/media/Effects.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
// Points the hint arrow at the button once the scene has started.
class ShowcaseDirector : public eng::Component {
 public:
  void Start() override { downArrow(0, -1.2f); }
};
}  // namespace

// A small scene that shows what the engine can do: the bobbing hint arrow, the five effect
// components, a burst, a text label and a button that clicks.
void buildShowcase(eng::Scene& s) {
  using namespace kit;
  kit::cuePlayer(s);
  background(s, "bg_sky.svg");
  // The title sits on a card of its own, clear of the sun and clouds behind it.
  auto* card = sprite(s, "titleCard", "btn_secondary.svg", {0, 3.65f, 0}, {5.6f, 2.05f}, 8);
  card->setLayer(eng::Layer::UI);
  text(s, "title", "Money Machines", {0, 0.3f, 0}, 0.68f, palette::navy, 10, card)
      ->setLayer(eng::Layer::UI);
  text(s, "subtitle", "Tap the button!", {0, -0.42f, 0}, 0.42f, palette::inkBlue, 10, card)
      ->setLayer(eng::Layer::UI);

  auto* squeeze = sprite(s, "squeezeArrow", "arrow_down.svg", {-2.2f, 1.8f, 0}, {0.7f, 0.8f}, 5);
  squeeze->AddComponent<ArrowEffect>();
  auto* blink = sprite(s, "blinkStar", "star.svg", {-0.75f, 1.8f, 0}, {0.8f, 0.8f}, 5);
  blink->AddComponent<BlinkEffect>();
  auto* rock = sprite(s, "rockCoin", "coin.svg", {0.75f, 1.8f, 0}, {0.8f, 0.8f}, 5);
  rock->AddComponent<ButtonEffect>();
  auto* spin = sprite(s, "spinStar", "star.svg", {2.2f, 1.8f, 0}, {0.8f, 0.8f}, 5);
  spin->AddComponent<Rotation>();
  auto* pulse = sprite(s, "pulseNote", "note_100.svg", {0, 0.3f, 0}, {2.4f, 1.2f}, 5);
  pulse->AddComponent<ScaleBtnEffect>();
  // The value rides on the note, so it pulses with it.
  text(s, "pulseNoteValue", "100", {0, 0, 0}, 0.5f, palette::navy, 6, pulse)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;

  hintArrow(s, {0, -1.2f, 0}, true);
  auto* burst = hitBurst(s, {0, -2.6f, 0});
  burst->setLayer(eng::Layer::UI);  // the confetti flies over the button it comes from
  button(
      s, "playButton", "btn_primary.svg", {0, -2.6f, 0}, {3.2f, 1.1f}, 20,
      [burst] {
        playCue(cue::click);
        burst->GetComponent<eng::ParticleBurst>()->Play();
      },
      "Hooray!", 0.45f);
  s.create("director")->AddComponent<ShowcaseDirector>();
  kit::wayBack(s, "MainMenu");
}

}  // namespace scenes
