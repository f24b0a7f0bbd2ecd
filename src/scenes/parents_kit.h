#pragma once
// The parents' area's own layout: smaller words than the child's screens, the same calm
// colours, and targets as big and as far apart as the child's (0.9 high, at least 0.15 between
// them). Shared by the area and each panel over it.
#include <functional>
#include <optional>
#include <string>

#include "scenes/scene_kit.h"

class parentsAreaController;

namespace scenes::parents {

using kit::Msg;

// The dialogs and panels over the area stack up from the dialogs' band.
constexpr int kDialog = ui::order::dialog;
constexpr float kLabel = 0.3f;
constexpr float kRowLeft = -2.95f;
constexpr float kRowHeight = 0.9f;
constexpr float kRowPitch = kRowHeight + 0.15f;
// Each row's control sits at the right, over this span.
constexpr float kControlLeft = 0.55f, kControlRight = 2.95f;
constexpr float kControlX = (kControlLeft + kControlRight) / 2;
constexpr eng::Vec2 kControlSize{kControlRight - kControlLeft, kRowHeight};
constexpr int kOrder = 20;
// The red of the art, deepened so that small words on the light button stay easy to read.
constexpr eng::Color kDeepRed = eng::Color::hex(0xB8323A);

// Wraps before the row's control (which starts at `right`), however long a language's words.
eng::TextLabel* rowLabel(eng::Scene& s, const std::string& name, const Msg& words, float y,
                         eng::GameObject* parent, float right = kControlLeft, int order = kOrder);

// A light button with navy words: a catalog message, or a sign no language changes ("+").
eng::GameObject* smallButton(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                             std::function<void()> fn, const Msg& label, eng::GameObject* parent,
                             int order = kOrder);
eng::GameObject* smallButton(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                             std::function<void()> fn, const std::string& label,
                             eng::GameObject* parent, int order = kOrder);

// For a screen reader and the voice naming the focus: the control is named after its row
// ("Music, More"), and a sign on it by `messageId` if given.
eng::GameObject* namedByRow(eng::GameObject* control, const eng::TextLabel* row,
                            const std::string& messageId = "");
// The messages that say a stepper's "-" and "+".
inline constexpr const char* kLessName = "focus.less";
inline constexpr const char* kMoreName = "focus.more";

// A row with its name at the left and one button at the right; returns the button's words.
eng::TextLabel* buttonRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
                          eng::GameObject* parent, std::function<void()> fn, const Msg& value,
                          int order = kOrder);

// A row with its name, then "-", a value, "+"; returns the value's words.
eng::TextLabel* stepperRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
                           eng::GameObject* parent, std::function<void(int)> change,
                           int order = kOrder);

// A card over the dimmed area with its own Close (at the foot unless placed); `card` is where
// its rows go.
eng::GameObject* overCard(eng::Scene& s, const std::string& name, float height,
                          std::function<void()> close, eng::GameObject*& card,
                          std::optional<eng::Vec3> closeAt = std::nullopt, float closeWidth = 3.0f);

// The words on a button.
eng::TextLabel* labelOf(eng::GameObject* button);

// A panel of its own file over the area: a card over the dimmed area with its title along the
// top and Close at the foot, closed with the area's other panels (the back key). `card` is where
// its rows go.
eng::GameObject* areaPanel(eng::Scene& s, parentsAreaController* c, const std::string& name,
                           const Msg& title, float height, std::function<void()> close,
                           eng::GameObject*& card, float titleSize = 0.42f,
                           float titleDrop = 0.65f);

// A panel's controller on an object of its own, and the button in the area that opens it;
// `buttonWords`, if given, gets that button's words.
template <class Panel>
Panel* panelOpener(eng::Scene& s, parentsAreaController* c, const std::string& name,
                   eng::GameObject* area, const std::string& button, eng::Vec3 at, eng::Vec2 size,
                   const Msg& label, eng::TextLabel** buttonWords = nullptr) {
  auto* p = s.create(name)->AddComponent<Panel>();
  p->area = c;
  auto* b = smallButton(
      s, button, at, size, [p] { p->Show(); }, label, area);
  if (buttonWords) *buttonWords = labelOf(b);
  return p;
}

// The panels over the area, each in a file of its own; each returns its panel's root, hidden
// until its button in the area opens it.
eng::GameObject* moneyPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                            eng::Vec3 buttonAt, eng::Vec2 buttonSize);
eng::GameObject* childPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                            eng::Vec3 buttonAt, eng::Vec2 buttonSize);
eng::GameObject* accessPanel(eng::Scene& s, parentsAreaController* c, eng::GameObject* area,
                             eng::Vec3 buttonAt, eng::Vec2 buttonSize);

// A grown-up's line saying that progress is not being kept here, shown only while that is so
// (and while `yieldTo`, if any, has no words of its own).
eng::TextLabel* savesNoticeAt(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                              eng::Vec3 at, int order, eng::TextLabel* yieldTo = nullptr);

}  // namespace scenes::parents
