#include "game/services/miniControllerr_t.h"

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"

using eng::show;

void miniControllerr_t::Start() {
  eng::Engine::current().camera().setAspect(0.6666667f);
  show(info, true);
  StartCoroutine(waitForSlip());
}

eng::Routine miniControllerr_t::waitForSlip() {
  playCue(cue::processing);
  co_await eng::wait(5.0);
  show(slip, true);
  show(info, false);
  playCue(cue::slip);
  co_await eng::wait(2.0);
  show(nextButton, true);
  if (eng::ActiveSceneName() == "BalanceInquiry") {
    // From the first money step on the account is the child's own; before it, a balance of
    // 5000 to 7000 of the game's own amounts. Either way in the family's money.
    const money::Amount balance =
        childMoney::stepsOn()
            ? childMoney::balances().account
            : eng::CurrentCurrency().gameAmount(eng::Engine::current().randomInt(5000, 7000));
    balanceTxt->setMessage("balance.yourBalance", VoicePlayer::moneyArgs("balance", balance));
  }
  if (auto* hit = eng::Find("Hit"))
    if (auto* burst = hit->GetComponent<eng::ParticleBurst>()) burst->Play();
  playCue(cue::celebration);
}

void miniControllerr_t::nextScene() {
  auto& engine = eng::Engine::current();
  if (eng::ActiveSceneName() == "BalanceInquiry") {
    eng::Prefs().SetString("lvl7", "true");
    eng::Prefs().SetInt("unlock", 1);
    engine.LoadScene("Selection");
  } else {
    eng::Prefs().SetString("lvl5", "true");
    engine.LoadScene("AtmOptions");
  }
}
