#include "scenes/purse_kit.h"

#include "engine/focus.h"
#include "engine/ui.h"
#include "game/shell/PurseShow.h"
#include "scenes/scene_kit.h"
#include "ui/money_piece.h"

namespace scenes {

eng::TextLabel* purseAmount(eng::Scene& s, const std::string& name, eng::Vec3 purseAt, int order,
                            eng::GameObject* parent) {
  using namespace kit;
  constexpr eng::Vec3 kOverCoin{0, -0.15f, 0};
  constexpr eng::Vec2 kTag{1.3f, 0.44f}, kRoom{1.18f, 0.34f};
  auto* words = text(s, name, "", purseAt + kOverCoin, 0.34f, ui::kMoneyLabel, order, parent);
  // The tag goes and comes with its words, one order under them.
  sprite(s, name + "Tag", "money_tag.svg", {0, 0, 0}, kTag, order - 1, words);
  auto* label = words->GetComponent<eng::TextLabel>();
  label->bold = true;
  label->box = kRoom;
  // A purse that takes presses is named as a purse before its amount ("Purse, €295").
  if (parent && parent->GetComponent<eng::Button>())
    parent->AddComponent<eng::FocusName>()->rowId = "focusNames.coinButton";
  return label;
}

PurseOnScreen purse(eng::Scene& s, const std::string& name, eng::Vec3 at, int order) {
  using namespace kit;
  PurseOnScreen out;
  out.purse = sprite(s, name, "vend_purse.svg", at, {1.3f, 1.15f}, order);
  out.purse->setLayer(eng::Layer::UI);
  out.amount = purseAmount(s, name + "Txt", {0, 0, 0}, order + 1, out.purse);
  return out;
}

void purseShown(eng::Scene& s, eng::Vec3 at, int order, eng::GameObject* makesWayFor) {
  const auto p = purse(s, "atmPurse", at, order);
  auto* show = s.create("atmPurseShow")->AddComponent<PurseShow>();
  show->purse = p.purse;
  show->amount = p.amount;
  show->makesWayFor = makesWayFor;
}

}  // namespace scenes
