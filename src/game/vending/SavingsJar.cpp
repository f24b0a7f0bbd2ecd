#include "game/vending/SavingsJar.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"
#include "ui/palette.h"

void SavingsJar::Start() {
  panel->SetActive(false);
  jarButton->SetActive(false);
  if (!childMoney::stepsOn()) return;
  const auto& steps = ladder::of(childMoney::currency());
  int at = -1;
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].name == "save") {
      at = static_cast<int>(i);
      goal_ = steps[i].goal;
    }
  skills::Record r;
  if (at < 0 || !skills::decode(eng::Prefs().GetString(childMoney::kVendingSteps), r) ||
      !r.reached.count(at))
    return;
  on_ = true;
  coin_ = childMoney::scaled(1);
  obj.publish(this);
  jarButton->SetActive(true);
}

void SavingsJar::OnDestroy() { obj.retract(this); }

void SavingsJar::open() {
  if (!on_) return;
  playCue(cue::click);
  panel->SetActive(true);
  toy->GetComponent<eng::SpriteRenderer>()->color = eng::Color{1, 1, 1, 0.45f};
  words->setMessage("jar.goal", VoicePlayer::moneyArgs("amount", goal_));
  show();
}

void SavingsJar::close() {
  playCue(cue::click);
  panel->SetActive(false);
}

void SavingsJar::show() {
  const auto b = childMoney::balances();
  inJar->setMessage("jar.inJar", VoicePlayer::moneyArgs("amount", b.jar));
  inPurse->setMessage("jar.inPurse", VoicePlayer::moneyArgs("amount", b.purse));
  bar->setFillAmount(goal_ > 0 ? static_cast<float>(b.jar) / static_cast<float>(goal_) : 0);
  if (auto* label = putIn->findChild("label"))
    label->GetComponent<eng::TextLabel>()->text = childMoney::text(coin_);
  putInWords->setMessage("jar.putIn", {{"amount", childMoney::text(coin_)}});
}

bool SavingsJar::putCoin() {
  if (!on_ || !panel->activeSelf()) return false;
  auto ledger = childMoney::ledger();
  if (childMoney::balances().purse < coin_ ||
      !ledger.record(money::Change::save, coin_, childMoney::today())) {
    playCue(cue::refused);
    words->setMessage("vending.money.emptyPurse");
    return false;
  }
  playCue(cue::coin);
  if (childMoney::balances().jar >= goal_) {
    // The jar buys the toy: one change, so a kill before it leaves the coins in the jar.
    if (ledger.record(money::Change::goal, goal_, childMoney::today())) {
      playCue(cue::bigCelebration);
      words->setMessage("jar.bought", VoicePlayer::moneyArgs("amount", goal_));
      toy->GetComponent<eng::SpriteRenderer>()->color = eng::Color::white();
      if (auto* hit = eng::Find("Hit"))
        if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
    }
  }
  show();
  return true;
}
