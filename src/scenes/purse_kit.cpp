#include "scenes/purse_kit.h"

#include "game/shell/PurseShow.h"
#include "scenes/scene_kit.h"

namespace scenes {

PurseOnScreen purse(eng::Scene& s, const std::string& name, eng::Vec3 at, int order) {
  using namespace kit;
  PurseOnScreen out;
  out.purse = sprite(s, name, "vend_purse.svg", at, {1.3f, 1.15f}, order);
  out.purse->setLayer(eng::Layer::UI);
  out.amount =
      text(s, name + "Txt", "", {0, -0.13f, 0}, 0.34f, palette::white, order + 1, out.purse)
          ->GetComponent<eng::TextLabel>();
  out.amount->bold = true;
  out.amount->box = {1.0f, 0.4f};  // "€26.10" stays on the purse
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
