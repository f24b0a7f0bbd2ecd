#include "scenes/parents_kit.h"

#include "engine/focus.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/shell/parentsAreaController.h"

namespace scenes::parents {

using namespace kit;

eng::TextLabel* rowLabel(eng::Scene& s, const std::string& name, const Msg& words, float y,
                         eng::GameObject* parent, float right, int order) {
  // A wrapping label lines up inside a box centred on its object.
  const float width = right - 0.2f - kRowLeft;
  auto* t = screenText(s, name, words, {kRowLeft + width / 2, y, 0}, kLabel, palette::navy, order,
                       parent, width)
                ->GetComponent<eng::TextLabel>();
  t->align = eng::TextLabel::Align::Left;
  return t;
}

eng::GameObject* smallButton(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                             std::function<void()> fn, const Msg& label, eng::GameObject* parent,
                             int order) {
  return button(s, name, "btn_secondary.svg", pos, size, order, std::move(fn), label, kLabel,
                parent, palette::navy);
}

eng::GameObject* smallButton(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                             std::function<void()> fn, const std::string& label,
                             eng::GameObject* parent, int order) {
  return button(s, name, "btn_secondary.svg", pos, size, order, std::move(fn), label, kLabel,
                parent, palette::navy);
}

eng::GameObject* namedByRow(eng::GameObject* control, const eng::TextLabel* row,
                            const std::string& messageId) {
  auto* n = control->AddComponent<eng::FocusName>();
  n->row = row ? &row->gameObject() : nullptr;
  n->messageId = messageId;
  return control;
}

eng::TextLabel* labelOf(eng::GameObject* button) {
  auto* l = button ? button->findChild("label") : nullptr;
  return l ? l->GetComponent<eng::TextLabel>() : nullptr;
}

eng::TextLabel* buttonRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
                          eng::GameObject* parent, std::function<void()> fn, const Msg& value,
                          int order) {
  const auto* row = rowLabel(s, key + "Label", words, y, parent, kControlLeft, order);
  return labelOf(namedByRow(smallButton(s, key + "Button", {kControlX, y, 0}, kControlSize,
                                        std::move(fn), value, parent, order),
                            row));
}

eng::TextLabel* stepperRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
                           eng::GameObject* parent, std::function<void(int)> change, int order) {
  // The keys are square; the value between them takes what is left.
  const float downLeft = -0.75f;
  const auto* row = rowLabel(s, key + "Label", words, y, parent, downLeft, order);
  namedByRow(smallButton(
                 s, key + "DownButton", {downLeft + kRowHeight / 2, y, 0}, {kRowHeight, kRowHeight},
                 [change] { change(-1); }, "\u2212", parent, order),
             row, kLessName);
  const float valueLeft = downLeft + kRowHeight + 0.1f,
              valueRight = kControlRight - kRowHeight - 0.1f;
  auto* value = screenText(s, key + "Value", "", {(valueLeft + valueRight) / 2, y, 0}, kLabel,
                           palette::navy, order, parent, valueRight - valueLeft, true)
                    ->GetComponent<eng::TextLabel>();
  namedByRow(smallButton(
                 s, key + "UpButton", {kControlRight - kRowHeight / 2, y, 0},
                 {kRowHeight, kRowHeight}, [change] { change(1); }, "+", parent, order),
             row, kMoreName);
  return value;
}

eng::GameObject* overCard(eng::Scene& s, const std::string& name, float height,
                          std::function<void()> close, eng::GameObject*& card,
                          std::optional<eng::Vec3> closeAt, float closeWidth) {
  auto* root = dimmer(s, name + "Panel", kDialog);
  card = panel(s, name + "Card", "panel.svg", {0, 0, 0}, {6.3f, height}, kDialog + 1, root);
  button(s, name + "CloseButton", "btn_primary.svg",
         closeAt.value_or(eng::Vec3{0, 1.05f - height / 2, 0}), {closeWidth, kRowHeight}, 203,
         std::move(close), Msg{"parents.close"}, 0.36f, card);
  return root;
}

eng::GameObject* areaPanel(eng::Scene& s, parentsAreaController* c, const std::string& name,
                           const Msg& title, float height, std::function<void()> close,
                           eng::GameObject*& card, float titleSize, float titleDrop) {
  auto* root = overCard(s, name, height, std::move(close), card);
  screenText(s, name + "Title", title, {0, height / 2 - titleDrop, 0}, titleSize, palette::navy,
             kDialog + 2, card, 5.6f, true);
  c->panels.push_back(root);
  return root;
}

}  // namespace scenes::parents
