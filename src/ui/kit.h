#pragma once
// The UI kit: pictures, captions, buttons, panels and dimmers, each placed in one call, with
// the same look and the same behaviour on every screen, the house panels and the rate prompt.
// Everything it makes is a plain engine object; the screen layer holds the controls.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "ui/order.h"
#include "ui/palette.h"

namespace ui {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using eng::Vec3;

// A message of the catalog (assets/lang): every word a child or a parent reads is one, so it
// shows in the player's language. Digits and product codes stay plain strings.
struct Msg {
  std::string id;
  eng::TextArgs args = {};
};

// Text a child must read is at least this high.
constexpr float kReadableText = 0.36f;

// A picture; on the world layer unless its parent is on the screen layer.
GameObject* sprite(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, GameObject* parent = nullptr);
// A caption wrapped at `maxWidth` (0: never).
GameObject* text(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                 float fontSize, Color color, int order, GameObject* parent = nullptr,
                 float maxWidth = 0);
GameObject* text(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float fontSize,
                 Color color, int order, GameObject* parent = nullptr, float maxWidth = 0);
// A caption on the screen layer (above the world).
GameObject* screenText(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                       float size, Color color, int order, GameObject* parent = nullptr,
                       float maxWidth = 0, bool bold = false);
GameObject* screenText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                       Color color, int order, GameObject* parent = nullptr, float maxWidth = 0,
                       bool bold = false);
// A button on the screen layer; `label` (optional) is a caption child named "label", one order
// above the button and wrapped within it.
GameObject* button(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, std::function<void()> onClick,
                   const std::string& label = "", float labelSize = kReadableText,
                   GameObject* parent = nullptr, Color labelColor = palette::white);
GameObject* button(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, std::function<void()> onClick, const Msg& label,
                   float labelSize = kReadableText, GameObject* parent = nullptr,
                   Color labelColor = palette::white);
// A panel on the screen layer that takes presses over its area (dialog cards, covers).
GameObject* panel(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                  Vec2 size, int order, GameObject* parent = nullptr);
// A full-screen veil on the screen layer that keeps presses off what lies beneath a dialog.
GameObject* dimmer(Scene& s, const std::string& name, int order, GameObject* parent = nullptr);
// A full-screen picture behind everything.
GameObject* background(Scene& s, const std::string& picture);

}  // namespace ui
