#include <algorithm>

#include "engine/focus.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/ui.h"
#include "game/shell/ParentsMoney.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

eng::GameObject* moneyPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                            eng::Vec3 buttonAt, eng::Vec2 buttonSize) {
  eng::TextLabel* value = nullptr;
  auto* m = panelOpener<parentsMoney>(s, c, "moneyChooser", area, "moneyButton", buttonAt,
                                      buttonSize, Msg{"parents.moneyValue"}, &value);
  m->value = value;

  // Two columns of every currency the game ships; the card grows with them.
  const auto& codes = eng::Engine::current().money().codes();
  const int rows = static_cast<int>((codes.size() + 1) / 2);
  const float height = std::max(6.2f, 3.6f + 1.1f * static_cast<float>(rows));
  eng::GameObject* card = nullptr;
  m->panel = areaPanel(
      s, c, "money", Msg{"parents.money"}, height, [m] { m->Close(); }, card);
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    auto* b = smallButton(
        s, "currency_" + code, {i % 2 ? 1.4f : -1.4f, height / 2 - 1.7f - 1.1f * (i / 2), 0},
        {2.55f, kRowHeight}, [m, code] { m->Choose(code); }, Msg{"parents.currencyName"}, card,
        kDialog + 3);
    // The voice says the currency's name from the word list (the symbol has no words).
    b->AddComponent<eng::FocusName>()->saidAs = "money." + code + ".title";
    m->choices.push_back({code, b->GetComponent<eng::Button>()});
  }
  screenText(s, "moneyNote", Msg{"parents.moneyNote"},
             {0, height / 2 - 1.55f - 1.1f * static_cast<float>(rows), 0}, 0.24f, palette::navy,
             kDialog + 2, card, 5.6f);
  return m->panel;
}

}  // namespace scenes::parents
