#include <algorithm>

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
  auto* m = s.create("moneyChooser")->AddComponent<parentsMoney>();
  m->area = c;
  m->value = labelOf(smallButton(
      s, "moneyButton", buttonAt, buttonSize, [m] { m->Show(); }, Msg{"parents.moneyValue"}, area));

  // Two columns of every currency the game ships; the card grows with them.
  const auto& codes = eng::Engine::current().money().codes();
  const int rows = static_cast<int>((codes.size() + 1) / 2);
  const float height = std::max(6.2f, 3.6f + 1.1f * static_cast<float>(rows));
  eng::GameObject* card = nullptr;
  m->panel = overCard(
      s, "money", height, [m] { m->Close(); }, card);
  screenText(s, "moneyTitle", Msg{"parents.money"}, {0, height / 2 - 0.65f, 0}, 0.42f,
             palette::navy, kDialog + 2, card, 5.6f, true);
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    auto* b = smallButton(
        s, "currency_" + code, {i % 2 ? 1.4f : -1.4f, height / 2 - 1.7f - 1.1f * (i / 2), 0},
        {2.55f, kRowHeight}, [m, code] { m->Choose(code); }, Msg{"parents.currencyName"}, card,
        kDialog + 3);
    m->choices.push_back({code, b->GetComponent<eng::Button>()});
  }
  screenText(s, "moneyNote", Msg{"parents.moneyNote"},
             {0, height / 2 - 1.55f - 1.1f * static_cast<float>(rows), 0}, 0.24f, palette::navy,
             kDialog + 2, card, 5.6f);
  c->panels.push_back(m->panel);
  return m->panel;
}

}  // namespace scenes::parents
