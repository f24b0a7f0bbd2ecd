#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/shell/ParentsChild.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parents_kit.h"

namespace scenes::parents {

using namespace kit;

namespace {

// The steps a page shows: each with two lines of words and two of its curriculum line.
constexpr int kRows = 4;
constexpr float kRowPitch4 = 0.92f;

// Left-aligned words wrapped in a box of their own.
eng::TextLabel* leftText(eng::Scene& s, const std::string& name, const Msg& words, float left,
                         float right, float y, float size, float height, eng::Color colour,
                         eng::GameObject* parent, bool bold = false) {
  auto* t = screenText(s, name, words, {(left + right) / 2, y, 0}, size, colour, kDialog + 2,
                       parent, right - left, bold)
                ->GetComponent<eng::TextLabel>();
  t->align = eng::TextLabel::Align::Left;
  t->box = {right - left, height};
  return t;
}

void pocketMoneyPanel(eng::Scene& s, parentsAreaController* c, parentsChild* p) {
  constexpr float height = 6.4f, top = height / 2;
  constexpr int order = kDialog + 3;
  eng::GameObject* card = nullptr;
  p->moneyPanel = areaPanel(
      s, c, "pocketMoney", Msg{"parents.pocketMoney"}, height, [p] { p->CloseMoney(); }, card,
      0.4f);
  float y = top - 1.7f;
  p->allowanceValue = stepperRow(
      s, "allowance", Msg{"parents.allowance"}, y, card, [p](int d) { p->ChangeAllowance(d); },
      order);
  p->account =
      rowLabel(s, "account", Msg{"parents.account"}, y -= kRowPitch, card, kControlLeft, order);
  p->topUpValue = labelOf(namedByRow(smallButton(
                                         s, "topUpButton", {kControlX, y, 0}, kControlSize,
                                         [p] { p->TopUp(); }, Msg{"parents.topUp"}, card, order),
                                     p->account));
  p->moneyStatus =
      screenText(s, "pocketMoneyStatus", Msg{"parents.allowanceNote"}, {0, y - 0.95f, 0}, 0.24f,
                 palette::paperTeal, kDialog + 2, card, 5.7f, true)
          ->GetComponent<eng::TextLabel>();
}

}  // namespace

eng::GameObject* childPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                            eng::Vec3 buttonAt, eng::Vec2 buttonSize) {
  auto* p = panelOpener<parentsChild>(s, c, "childPage", area, "childButton", buttonAt, buttonSize,
                                      Msg{"parents.childButton"});

  // Everything below the house banner's strip at the top of the screen.
  constexpr float height = 9.7f, top = height / 2, firstRow = top - 1.65f;
  constexpr int order = kDialog + 3;
  eng::GameObject* card = nullptr;
  p->panel = areaPanel(
      s, c, "child", Msg{"parents.child"}, height, [p] { p->Close(); }, card, 0.4f, 0.85f);
  // What the child does and the curriculum line at the left, since when at the right.
  constexpr float left = -2.95f, split = 1.2f, stateLeft = 1.3f, right = 2.95f;
  for (int i = 0; i < kRows; ++i) {
    const float y = firstRow - kRowPitch4 * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    p->rows.push_back({leftText(s, "childStep" + n, Msg{"parents.stepNotYet"}, left, split,
                                y + 0.19f, 0.2f, 0.5f, palette::navy, card),
                       leftText(s, "childLine" + n, Msg{"parents.stepNotYet"}, left, split,
                                y - 0.26f, 0.18f, 0.4f, palette::paperTeal, card),
                       leftText(s, "childState" + n, Msg{"parents.stepNotYet"}, stateLeft, right, y,
                                0.19f, 0.85f, palette::paperTeal, card, true)});
  }
  float y = firstRow - kRowPitch4 * (kRows - 1) - 0.46f - 0.15f - kRowHeight / 2;
  p->shown = rowLabel(s, "stepsShown", Msg{"parents.stepsShown"}, y, card, kControlLeft, order);
  p->moreSteps = smallButton(
      s, "moreStepsButton", {kControlX, y, 0}, kControlSize, [p] { p->NextPage(); },
      Msg{"parents.moreSteps"}, card, order);
  p->holdValue = buttonRow(
      s, "hold", Msg{"parents.steps"}, y -= kRowPitch, card, [p] { p->NextHold(); },
      Msg{"parents.follow"}, order);
  y -= kRowPitch;
  smallButton(
      s, "pocketMoneyButton", {-1.5f, y, 0}, {2.8f, kRowHeight}, [p] { p->ShowMoney(); },
      Msg{"parents.pocketMoney"}, card, order);
  smallButton(
      s, "openAllButton", {1.5f, y, 0}, {2.8f, kRowHeight}, [p] { p->OpenAll(); },
      Msg{"parents.openAll"}, card, order);
  p->status = screenText(s, "childStatus", Msg{"parents.childNote"}, {0, 0.4f - top, 0}, 0.22f,
                         palette::paperTeal, kDialog + 2, card, 5.7f, true)
                  ->GetComponent<eng::TextLabel>();
  pocketMoneyPanel(s, c, p);
  return p->panel;
}

}  // namespace scenes::parents
