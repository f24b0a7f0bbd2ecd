#include "game/card/pinchangerCollider_t.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "game/card/HintArrow.h"
#include "game/media/AudioScript.h"
#include "game/shell/StaticVariables.h"

void pinchangerCollider_t::Start() {
  // Keys and switches pick the field too, with the same tap.
  if (!gameObject().GetComponent<eng::Focusable>()) gameObject().AddComponent<eng::Focusable>();
}

void pinchangerCollider_t::OnPointerClick(const eng::PointerEvent&) {
  playCue(cue::click);
  hideArrow();
  if (auto* box = gameObject().GetComponent<eng::Collider2D>()) box->setEnabled(!box->enabled());
  if (gameObject().name() != "newPin") StaticVariables::passwordNumber = 1;

  const std::string scene = eng::ActiveSceneName();
  const auto& keypadOf = scene == "BillsMenu"       ? billsKeypad
                         : scene == "FundsTransfer" ? fundsKeypad
                                                    : pinChangeKeypad;
  if (keypadOf)
    if (auto* pad = keypadOf()) pad->SetActive(true);
}
