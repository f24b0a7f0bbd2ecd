#include "game/shell/ParentsChild.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

namespace {
// Room for the longest ladder of any currency.
constexpr int kStepLines = 6;
}  // namespace

eng::GameObject* childPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                            eng::Vec3 buttonAt, eng::Vec2 buttonSize) {
  auto* p = s.create("childPage")->AddComponent<parentsChild>();
  p->area = c;
  smallButton(
      s, "childButton", buttonAt, buttonSize, [p] { p->Show(); }, Msg{"parents.childButton"}, area);

  // Everything below the house banner's strip at the top of the screen.
  constexpr float height = 9.7f, top = height / 2, kFirstStep = top - 1.5f, kStepPitch = 0.58f;
  // The rows start below the last step's line, as far from it as two rows are apart.
  constexpr float kFirstRow =
      kFirstStep - kStepPitch * (kStepLines - 1) - kStepPitch / 2 - 0.15f - kRowHeight / 2;
  constexpr int order = kDialog + 3;
  eng::GameObject* card = nullptr;
  p->panel = overCard(
      s, "child", height, [p] { p->Close(); }, card, eng::Vec3{1.6f, kFirstRow - 3 * kRowPitch, 0},
      2.5f);
  screenText(s, "childTitle", Msg{"parents.child"}, {0, top - 0.85f, 0}, 0.4f, palette::navy,
             kDialog + 2, card, 5.6f, true);
  // Each step: what the child does at the left (two lines at most), since when at the right.
  constexpr float skillLeft = -2.85f, skillRight = 1.15f, stateLeft = 1.3f, stateRight = 2.85f;
  for (int i = 0; i < kStepLines; ++i) {
    const float y = kFirstStep - kStepPitch * static_cast<float>(i);
    auto* skill = screenText(s, "childStep" + std::to_string(i + 1), Msg{"parents.stepNotYet"},
                             {(skillLeft + skillRight) / 2, y, 0}, 0.21f, palette::navy,
                             kDialog + 2, card, skillRight - skillLeft)
                      ->GetComponent<eng::TextLabel>();
    skill->align = eng::TextLabel::Align::Left;
    skill->box = {skillRight - skillLeft, kStepPitch - 0.02f};
    auto* state = screenText(s, "childState" + std::to_string(i + 1), Msg{"parents.stepNotYet"},
                             {(stateLeft + stateRight) / 2, y, 0}, 0.21f, palette::paperTeal,
                             kDialog + 2, card, stateRight - stateLeft, true)
                      ->GetComponent<eng::TextLabel>();
    state->box = {stateRight - stateLeft, kStepPitch - 0.02f};
    p->steps.push_back(skill);
    p->states.push_back(state);
  }
  float y = kFirstRow;
  p->holdValue = buttonRow(
      s, "hold", Msg{"parents.steps"}, y, card, [p] { p->NextHold(); }, Msg{"parents.follow"},
      order);
  p->allowanceValue = stepperRow(
      s, "allowance", Msg{"parents.allowance"}, y -= kRowPitch, card,
      [p](int d) { p->ChangeAllowance(d); }, order);
  p->account =
      rowLabel(s, "account", Msg{"parents.account"}, y -= kRowPitch, card, kControlLeft, order);
  p->topUpValue = labelOf(smallButton(
      s, "topUpButton", {kControlX, y, 0}, kControlSize, [p] { p->TopUp(); }, Msg{"parents.topUp"},
      card, order));
  smallButton(
      s, "openAllButton", {-1.4f, y -= kRowPitch, 0}, {3.1f, kRowHeight}, [p] { p->OpenAll(); },
      Msg{"parents.openAll"}, card, order);
  p->status = screenText(s, "childStatus", Msg{"parents.childNote"}, {0, y - 0.82f, 0}, 0.22f,
                         palette::paperTeal, kDialog + 2, card, 5.7f, true)
                  ->GetComponent<eng::TextLabel>();
  c->panels.push_back(p->panel);
  return p->panel;
}

}  // namespace scenes::parents
