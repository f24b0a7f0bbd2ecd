#include "game/shell/ParentsMoney.h"

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/references.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/shell/parentsAreaController.h"

void parentsMoney::declareReferences(eng::References& r) const {
  r.require("area", area);
  r.require("panel", panel);
  r.require("value", value);
  if (choices.empty()) r.require("choices", nullptr);
  for (const auto& c : choices) r.require("choices.button", c.button);
}

void parentsMoney::Start() { refresh(); }

void parentsMoney::Update() {
  // A language chosen meanwhile names every currency anew.
  if (shownIn_ != gameObject().engine().catalog().language()) refresh();
}

eng::TextArgs parentsMoney::wordsFor(const eng::Currency& c, const std::string& language) {
  return {{"symbol", c.symbol}, {"name", c.title(language)}};
}

void parentsMoney::refresh() {
  auto& e = gameObject().engine();
  auto& money = e.money();
  const std::string& lang = e.catalog().language();
  const eng::Currency& now = money.currency();
  for (auto& choice : choices) {
    auto* label = choice.button->gameObject().findChild("label")->GetComponent<eng::TextLabel>();
    if (const eng::Currency* c = money.find(choice.code))
      label->setMessage("parents.currencyName", wordsFor(*c, lang));
    // The currency in use is the one pressed in: it keeps its colours and takes no tap.
    choice.button->interactable = choice.code != now.code;
    choice.button->greyWhenOff = false;
    parentsAreaController::showChosen(label, choice.code == now.code);
  }
  value->setMessage("parents.moneyValue", {{"symbol", now.symbol}});
  shownIn_ = lang;
}

void parentsMoney::Show() { area->showPanel(panel, true); }
void parentsMoney::Close() { area->showPanel(panel, false); }

void parentsMoney::Choose(const std::string& code) {
  playCue(0);
  gameObject().engine().money().setCurrency(code);
  refresh();
  panel->SetActive(false);
}
