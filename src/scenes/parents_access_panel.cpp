#include "engine/game_object.h"
#include "game/shell/ParentsAccess.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

eng::GameObject* accessPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                             eng::Vec3 buttonAt, eng::Vec2 buttonSize) {
  auto* a = panelOpener<parentsAccess>(s, c, "accessChooser", area, "accessButton", buttonAt,
                                       buttonSize, Msg{"parents.access"});

  constexpr float height = 8.1f;
  constexpr int order = kDialog + 3;
  eng::GameObject* card = nullptr;
  a->panel = areaPanel(
      s, c, "access", Msg{"parents.access"}, height, [a] { a->Close(); }, card);
  float y = height / 2 - 1.7f;
  a->motionValue = buttonRow(
      s, "motion", Msg{"parents.lessMotion"}, y, card, [a] { a->ToggleMotion(); },
      Msg{"parents.off"}, order);
  a->switchValue = buttonRow(
      s, "switch", Msg{"parents.switches"}, y -= kRowPitch, card, [a] { a->NextSwitchMode(); },
      Msg{"parents.off"}, order);
  a->speedValue = stepperRow(
      s, "scanSpeed", Msg{"parents.scanSpeed"}, y -= kRowPitch, card,
      [a](int d) { a->ChangeSpeed(d); }, order);
  a->sayFocusValue = buttonRow(
      s, "sayFocus", Msg{"parents.sayFocus"}, y -= kRowPitch, card, [a] { a->ToggleSayFocus(); },
      Msg{"parents.off"}, order);
  screenText(s, "accessNote", Msg{"parents.accessNote"}, {0, y - 1.05f, 0}, 0.24f, palette::navy,
             kDialog + 2, card, 5.7f);
  return a->panel;
}

}  // namespace scenes::parents
