#include "game/card/HintArrow.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/card/DownArrowEffect.h"

void downArrow(float pX, float pY) {
  auto* arrow = eng::Find("Arrow");
  if (!arrow) return;
  auto* sprite = arrow->GetComponent<eng::SpriteRenderer>();
  if (sprite) sprite->color = eng::Color::clear();
  eng::anim::Stop(arrow);
  if (auto* d = arrow->GetComponent<DownArrowEffect>()) arrow->RemoveComponent(d);
  if (auto* l = arrow->GetComponent<LeftArrowEffect>()) arrow->RemoveComponent(l);
  arrow->setPosition({pX, pY, 0});
  arrow->AddComponent<DownArrowEffect>();
  if (sprite) sprite->color = eng::Color::white();
}

void hideArrow() {
  if (auto* arrow = eng::Find("Arrow"))
    if (auto* sprite = arrow->GetComponent<eng::SpriteRenderer>())
      sprite->color = eng::Color::clear();
}
