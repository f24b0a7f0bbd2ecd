#include "engine/game_object.h"
#include "game/shell/ParentsAccess.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

eng::GameObject* accessPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                             eng::Vec3 buttonAt, eng::Vec2 buttonSize) {
  auto* a = s.create("accessChooser")->AddComponent<parentsAccess>();
  a->area = c;
  smallButton(
      s, "accessButton", buttonAt, buttonSize, [a] { a->Show(); }, Msg{"parents.access"}, area);

  constexpr float height = 8.1f;
  constexpr int order = kDialog + 3;
  eng::GameObject* card = nullptr;
  a->panel = overCard(
      s, "access", height, [a] { a->Close(); }, card);
  screenText(s, "accessTitle", Msg{"parents.access"}, {0, height / 2 - 0.65f, 0}, 0.42f,
             palette::navy, kDialog + 2, card, 5.6f, true);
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
  c->panels.push_back(a->panel);
  return a->panel;
}

}  // namespace scenes::parents
