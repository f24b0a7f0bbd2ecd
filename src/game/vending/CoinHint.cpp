#include "game/vending/CoinHint.h"

#include "engine/game_object.h"
#include "game/media/Effects.h"
#include "game/vending/vendingController_t.h"

namespace {
constexpr float kArrowBob = 0.1f;  // towards the purse and back
constexpr double kArrowPass = 0.5;
}  // namespace

bool CoinHint::waitingForCoin(const vendingController_t& m) {
  return m.generateCoin && m.moenyCount < 1 && !m.screenFader->activeSelf();
}

void CoinHint::Start() {
  arrowHome_ = arrow->position();
  arrow->SetActive(false);
  Update();
}

void CoinHint::Update() {
  const bool wanted = waitingForCoin(*machine);
  if (wanted && !showing_) show();
  if (!wanted && showing_) hide();
  if (showing_) bob(pulse_ && pulse_->showing());
}

void CoinHint::bob(bool on) {
  if (on == bobbing_) return;
  bobbing_ = on;
  eng::anim::Stop(arrow);
  arrow->setPosition(arrowHome_);
  if (on)
    eng::anim::MoveTo(arrow, {.position = eng::Vec3{arrowHome_.x - kArrowBob, arrowHome_.y, 0},
                              .easeType = eng::Ease::OutSine,
                              .time = kArrowPass,
                              .loopType = eng::LoopType::PingPong});
}

void CoinHint::OnDestroy() { pulse_ = nullptr; }

void CoinHint::show() {
  showing_ = true;
  pulse_ = gameObject().AddComponent<ScaleBtnEffect>();
  arrow->setPosition(arrowHome_);
  arrow->SetActive(true);  // it bobs with the pulse once that shows
}

void CoinHint::hide() {
  showing_ = false;
  if (pulse_) gameObject().RemoveComponent(pulse_);
  pulse_ = nullptr;
  eng::anim::Stop(&gameObject());
  gameObject().setLocalScale({1, 1, 1});
  bob(false);
  arrow->SetActive(false);
}
