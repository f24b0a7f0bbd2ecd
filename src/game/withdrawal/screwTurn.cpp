#include "game/withdrawal/screwTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "ui/kit.h"

namespace {
// Smaller steps are float noise from re-reading an angle just set, not the pointer moving.
constexpr float kStillTurn = 1e-3f;
// The turn button sits beside the screw on the side away from the door's middle, clear of
// the other screws.
constexpr float kTurnButtonAway = 1.2f;
constexpr float kDoorMiddleX = 0.55f;
constexpr eng::Vec2 kTurnButtonSize{0.95f, 0.95f};
constexpr int kTurnButtonOrder = 60;
}  // namespace

void screwTurn::Start() {
  classCount() = 0;
  showProgress();
  // Keys and switches turn it a step at a time; any arrow turns it the way that counts.
  auto* keys = gameObject().GetComponent<eng::Focusable>();
  if (!keys) keys = gameObject().AddComponent<eng::Focusable>();
  keys->onActivate = [this] { turnStep(); };
  keys->onKey = [this](eng::Key k) {
    if (k != eng::Key::Left && k != eng::Key::Right && k != eng::Key::Up && k != eng::Key::Down)
      return false;
    turnStep();
    return true;
  };
  // A finger that cannot circle taps the button beside the screw instead.
  const eng::Vec3 at = gameObject().position();
  const float side = at.x < kDoorMiddleX ? -kTurnButtonAway : kTurnButtonAway;
  turnButton_ =
      ui::button(*gameObject().engine().scene(), "turnButton", "btn_turn.svg",
                 {at.x + side, at.y, 0}, kTurnButtonSize, kTurnButtonOrder, [this] { turnStep(); });
  if (auto* s = turnButton_->GetComponent<eng::SpriteRenderer>()) s->flipX = !loosens();
}

void screwTurn::OnDestroy() {
  // The next turning component sets its own keys; the screwdriver top is not a control.
  if (auto* keys = gameObject().GetComponent<eng::Focusable>()) gameObject().RemoveComponent(keys);
  eng::Destroy(turnButton_);
}

void screwTurn::turnStep() {
  if (done_) return;
  auto& o = gameObject();
  const float delta = countsTurn(1) ? kStepDegrees : -kStepDegrees;
  o.setRotationZ(o.rotationZ() + delta);
  advance(delta, false);
  playCue(cue::ratchet);
  finishIfDone();
}

void screwTurn::advance(float delta, bool clickEachQuarter) {
  ++classCount();
  turned_ += std::fabs(delta);
  // A soft ratchet click each quarter turn, so the turning is heard.
  if (static_cast<int>(turned_ / 90) > clicks_) {
    clicks_ = static_cast<int>(turned_ / 90);
    if (clickEachQuarter) playCue(cue::ratchet);
  }
  showProgress();
}

void screwTurn::finishIfDone() {
  if (!done_ && turned_ >= kDegreesPerScrew - kStillTurn) {
    done_ = true;
    gameObject().setPosition({-6.025f, -0.37f, 0});
    if (auto* c = withDrawlController_t::inScene()) screwDone(*c);
  }
}

void screwTurn::showProgress() const {
  auto* c = withDrawlController_t::inScene();
  if (!c || !c->screw) return;
  const float p = std::min(turned_ / kDegreesPerScrew, 1.0f);
  const float s = loosens() ? 1 + (kRaisedScale - 1) * p : kRaisedScale - (kRaisedScale - 1) * p;
  c->screw->setLocalScale({s, s, 1});
  c->screw->setRotationZ(gameObject().rotationZ());
}

float screwTurn::pointerAngle(const eng::PointerEvent& e) const {
  // Screen space has y up, so counter-clockwise on screen is counter-clockwise in the world.
  eng::Vec2 centre = gameObject().engine().camera().WorldToScreen(gameObject().position());
  return std::atan2(e.screen.y - centre.y, e.screen.x - centre.x) * eng::kRadToDeg;
}

float screwTurn::shortestTurn(float target, float current) {
  float d = std::fmod(target - current, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

void screwTurn::OnPointerDown(const eng::PointerEvent& e) {
  eng::Vec3 r = gameObject().right();
  baseAngle = pointerAngle(e) - std::atan2(r.y, r.x) * eng::kRadToDeg;
  pressed.fire();
}

void screwTurn::OnDrag(const eng::PointerEvent& e) {
  auto& o = gameObject();
  float target = pointerAngle(e) - baseAngle;
  float delta = shortestTurn(target, o.rotationZ());
  if (std::fabs(delta) > kStillTurn) {
    if (countsTurn(delta)) {
      o.setRotationZ(target);
      advance(delta, true);
    } else {
      // A ratchet: the wrong way is forgotten at once. Measured from a rotation left behind,
      // a pointer circling the wrong way would get more than half a turn ahead and the
      // shortest turn back to it would flip sign and count.
      baseAngle = pointerAngle(e) - o.rotationZ();
    }
  }
  finishIfDone();
  moved.fire();
}

void screwTurn::OnPointerUp(const eng::PointerEvent&) {
  gameObject().engine().cursorVisible = true;
  released.fire();
}
