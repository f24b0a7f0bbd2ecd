#include "scenes/scene_kit.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/MobAdsNetwork.h"
#include "game/media/VoicePlayer.h"
#include "platform/rate/rate_prompt.h"

namespace kit {

using namespace eng;

// The mark itself is an empty object with the words at x -0.62 and the tick at 0.95 as its
// children, so one SetActive on the returned object shows or hides both.
GameObject* doneMark(Scene& s, Vec3 fieldCentre) {
  auto* mark = s.create("hidden1", nullptr, fieldCentre);
  mark->setLayer(eng::Layer::UI);
  auto* words =
      text(s, "doneText", Msg{"field.done"}, {-0.62f, 0, 0}, 0.45f, palette::paperTeal, 11, mark);
  words->setLayer(eng::Layer::UI);
  words->GetComponent<eng::TextLabel>()->bold = true;
  sprite(s, "doneTick", "atm_tick.svg", {0.95f, 0, 0}, {0.56f, 0.56f}, 11, mark)
      ->setLayer(eng::Layer::UI);
  mark->SetActive(false);
  return mark;
}

Keypad keypad(Scene& s, const std::string& panelName, Vec3 centre, int order, KeypadActions a,
              GameObject* parent) {
  Keypad k;
  // Keys a small finger can hit: 0.92 wide, 0.16 apart (at least 0.9 and 0.15 however a
  // screen scales its keypad down to 0.98).
  const float key = 0.92f, gap = 0.16f, step = key + gap;
  const float sideW = 1.4f;
  const float width = 3 * step + gap + sideW + gap, height = 4 * step + gap;
  k.panel = sprite(s, panelName, "keypad_panel.svg", centre, {width, height}, order, parent);
  k.panel->setLayer(Layer::UI);
  k.panel->AddComponent<PointerBlocker>(Vec2{width, height});
  k.digits.resize(10);
  const float left = -width / 2 + gap + key / 2, top = height / 2 - gap - key / 2;
  for (int d = 0; d <= 9; ++d) {
    int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
    Vec3 p{left + col * step, top - row * step, 0};
    auto digit = a.digit;
    k.digits[d] = button(
        s, "key" + std::to_string(d), "key_digit.svg", p, {key, key}, order + 1,
        [digit, d] {
          if (digit) digit(d);
        },
        std::to_string(d), 0.52f, k.panel, palette::navy);
  }
  const float sx = width / 2 - gap - sideW / 2;
  k.cancel = button(s, "keyCancel", "key_cancel.svg", {sx, top, 0}, {sideW, key}, order + 1,
                    a.cancel, Msg{"key.cancel"}, kReadableText, k.panel);
  k.clear = button(s, "keyClear", "key_clear.svg", {sx, top - step, 0}, {sideW, key}, order + 1,
                   a.clear, Msg{"key.clear"}, kReadableText, k.panel, palette::navy);
  k.enter = button(s, "keyEnter", "key_enter.svg", {sx, top - 2.5f * step, 0}, {sideW, key + step},
                   order + 1, a.enter, Msg{"key.enter"}, kReadableText, k.panel);
  wordBesideIcon(k.cancel);
  wordBesideIcon(k.clear);
  // Below Enter's tick.
  for (GameObject* c : k.enter->children())
    if (c->name() == "label") c->setLocalPosition({0, -0.2f, 0});
  return k;
}

GameObject* wrongMark(Scene& s, GameObject* message, Vec3 at) {
  auto* mark = sprite(s, "wrongMark", "atm_cross.svg", at, {0.56f, 0.56f},
                      message->GetComponent<SpriteRenderer>()->order + 2, message);
  mark->setLayer(Layer::UI);
  return mark;
}

void wordBesideIcon(GameObject* key) {
  // The icon takes the left 28% of the picture (42 of its 155 units).
  constexpr float kIconShare = 0.28f;
  const Vec2 size = key->GetComponent<SpriteRenderer>()->size;
  for (GameObject* c : key->children())
    if (auto* t = c->GetComponent<TextLabel>(); t && c->name() == "label") {
      c->setLocalPosition({size.x * kIconShare / 2, 0, 0});
      t->box.x = size.x * (1 - kIconShare) * 0.95f;
      t->maxWidth = std::min(t->maxWidth, t->box.x);
    }
}

GameObject* homeButton(Scene& s, std::function<void()> onTap, const std::string& name) {
  return button(s, name, "btn_home.svg", kHomePlace, kHomeSize, kHomeOrder, std::move(onTap));
}

WayBack* wayBack(Scene& s, const std::string& to, std::function<void()> beforeLeaving,
                 bool backKey) {
  auto* way = s.create("wayBack")->AddComponent<WayBack>();
  way->to = to;
  way->beforeLeaving = std::move(beforeLeaving);
  way->backKey = backKey;
  // The house: from a lesson or a machine straight to the choice of machines, where a child
  // picks what to play next; from the choice and the vending menu, the main menu.
  way->home = to == "Selection" || to == "MainMenu" ? "MainMenu" : "Selection";
  homeButton(s, [way] { way->GoHome(); });
  return way;
}

std::function<void()> thenBreak(std::function<void()> next) {
  auto onward = [next = std::move(next)] {
    if (next) next();
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitialAtBreak();
  };
  // A lesson's Next is the natural break: the grown-up may be asked to rate the game there,
  // on the finished lesson, and the child goes on once the dialog closes.
  return [onward] {
    if (!rate::prompt().ShowIfDue(onward)) onward();
  };
}

DragHint* hintHand(Scene& s) {
  auto* hand = sprite(s, "hintHand", "hint_hand.svg", {0, 0, 0}, {0.9f, 1.1f}, ui::order::hintHand);
  hand->setLayer(Layer::UI);
  // Hidden by colour alone, so the object stays active, unlike doneMark, which starts switched
  // off.
  hand->GetComponent<SpriteRenderer>()->color = Color::clear();
  return hand->AddComponent<DragHint>();
}

// Call this once, on an object at scale 1 with its children already attached: the scale is
// overwritten, and a second call would divide the sizes again.
ScaleBtnEffect* pulseHint(Scene& s, GameObject* o) {
  constexpr float kSwell = 1.12f;  // the pulse's size over the object's own
  // At a rest of 0.9, for example, a picture 1.8 wide is stored as 2.0 and still shows 1.8 wide.
  const float rest = ScaleBtnEffect::target(s.name()) / kSwell;
  o->setLocalScale({rest, rest, 1});
  if (auto* picture = o->GetComponent<eng::SpriteRenderer>())
    picture->size = {picture->size.x / rest, picture->size.y / rest};
  if (auto* box = o->GetComponent<eng::Collider>())
    box->size = {box->size.x / rest, box->size.y / rest};
  if (auto* b = o->GetComponent<eng::Button>(); b && b->size.x > 0)
    b->size = {b->size.x / rest, b->size.y / rest};
  // Children inherit the new scale, so their offsets and scales are divided too; deeper
  // descendants follow through their own parents.
  for (auto* child : o->children()) {
    child->setLocalPosition(child->localPosition() * (1 / rest));
    const Vec3 cs = child->localScale();
    child->setLocalScale({cs.x / rest, cs.y / rest, cs.z});
  }
  return o->AddComponent<ScaleBtnEffect>();
}

KeyGlow* keyGlow(Scene& s, int order) {
  auto* glow = sprite(s, "keyGlow", "key_glow.svg", {0, 0, 0}, {1, 1}, order);
  glow->setLayer(Layer::UI);
  glow->GetComponent<SpriteRenderer>()->color = Color::clear();
  return glow->AddComponent<KeyGlow>();
}

GameObject* hintArrow(Scene& s, Vec3 pos, bool shown, int order) {
  auto* o = sprite(s, "Arrow", "arrow_down.svg", pos, {0.7f, 0.8f}, order);
  o->GetComponent<SpriteRenderer>()->color = shown ? Color::white() : Color::clear();
  return o;
}

GameObject* hitBurst(Scene& s, Vec3 pos) {
  auto* o = s.create("Hit", nullptr, pos);
  o->AddComponent<ParticleBurst>();
  return o;
}

GameObject* cuePlayer(Scene& s) {
  // The speaker sits in the same corner on every screen, wherever the last one was.
  VoicePlayer::of(eng::Engine::current()).placeSpeaker(VoicePlayer::kSpeakerAt);
  // One cue player for the whole run, kept across loads: a click or a celebration started in
  // the frame that opens the next screen plays to its end, and the music plays on.
  if (AudioScript::instance) return &AudioScript::instance->gameObject();
  auto* o = s.create("AudioScript");
  auto* a = o->AddComponent<AudioScript>();
  AudioScript::assignGameClips(*a);
  a->Create();
  o->engine().DontDestroyOnLoad(o);
  return o;
}

void placeholder(Scene& s, const std::string& sceneName) {
  background(s, "bg_sky.svg");
  text(s, "title", sceneName, {0, 1.5f, 0}, 0.6f, palette::navy, 10);
  text(s, "soon", Msg{"placeholder.soon"}, {0, 0.5f, 0}, 0.45f, palette::blue, 10);
}

}  // namespace kit
