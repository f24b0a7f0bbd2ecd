#include "ui/kit.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace ui {

using namespace eng;

namespace {
// The camera's whole view.
constexpr Vec2 kScreen{6.6667f, 10.0f};
// A button's label wraps (and, where a message may be long, shrinks) before it reaches the
// button's edges.
constexpr float kLabelWidth = 0.92f, kLabelHeight = 0.9f;
}  // namespace

GameObject* sprite(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, GameObject* parent) {
  auto* o = s.create(name, parent, pos);
  o->AddComponent<SpriteRenderer>(picture, size, order);
  return o;
}

GameObject* text(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                 float fontSize, Color color, int order, GameObject* parent, float maxWidth) {
  auto* o = s.create(name, parent, pos);
  auto* t = o->AddComponent<TextLabel>(words, fontSize, color, order);
  t->maxWidth = maxWidth;
  return o;
}

GameObject* text(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float fontSize,
                 Color color, int order, GameObject* parent, float maxWidth) {
  auto* o = text(s, name, std::string(), pos, fontSize, color, order, parent, maxWidth);
  o->GetComponent<TextLabel>()->setMessage(words.id, words.args);
  return o;
}

GameObject* screenText(Scene& s, const std::string& name, const std::string& words, Vec3 pos,
                       float size, Color color, int order, GameObject* parent, float maxWidth,
                       bool bold) {
  auto* o = text(s, name, words, pos, size, color, order, parent, maxWidth);
  o->setLayer(Layer::UI);
  o->GetComponent<TextLabel>()->bold = bold;
  return o;
}

GameObject* screenText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                       Color color, int order, GameObject* parent, float maxWidth, bool bold) {
  auto* o = screenText(s, name, std::string(), pos, size, color, order, parent, maxWidth, bold);
  o->GetComponent<TextLabel>()->setMessage(words.id, words.args);
  return o;
}

GameObject* button(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, std::function<void()> onClick, const std::string& label,
                   float labelSize, GameObject* parent, Color labelColor) {
  auto* o = sprite(s, name, picture, pos, size, order, parent);
  o->setLayer(Layer::UI);
  o->AddComponent<Button>(std::move(onClick));
  if (!label.empty())
    screenText(s, "label", label, {0, 0, 0}, labelSize, labelColor, order + 1, o,
               size.x * kLabelWidth);
  return o;
}

GameObject* button(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                   Vec2 size, int order, std::function<void()> onClick, const Msg& label,
                   float labelSize, GameObject* parent, Color labelColor) {
  auto* o = button(s, name, picture, pos, size, order, std::move(onClick), std::string(), labelSize,
                   parent, labelColor);
  auto* l = screenText(s, "label", label, {0, 0, 0}, labelSize, labelColor, order + 1, o,
                       size.x * kLabelWidth);
  l->GetComponent<TextLabel>()->box = {size.x * kLabelWidth, size.y * kLabelHeight};
  return o;
}

GameObject* panel(Scene& s, const std::string& name, const std::string& picture, Vec3 pos,
                  Vec2 size, int order, GameObject* parent) {
  auto* o = sprite(s, name, picture, pos, size, order, parent);
  o->setLayer(Layer::UI);
  o->AddComponent<PointerBlocker>(size);
  return o;
}

GameObject* dimmer(Scene& s, const std::string& name, int order, GameObject* parent) {
  return panel(s, name, "panel_dark.svg", {0, 0, 0}, kScreen, order, parent);
}

GameObject* background(Scene& s, const std::string& picture) {
  return sprite(s, "background", picture, {0, 0, 0}, kScreen, order::background);
}

}  // namespace ui
