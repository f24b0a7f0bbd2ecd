#include "game/vending/ObjectTap.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/vending/vendingController_t.h"

namespace {
constexpr int kPresentedOrder = 11;
constexpr eng::Vec3 kCentre{0, 0, 0};
constexpr eng::Vec3 kOffTheTop{0.49f, 7.59f, 0};
}  // namespace

void ObjectTap::Start() {
  // Keys and switches take the product too, with the same tap.
  if (!gameObject().GetComponent<eng::Focusable>()) gameObject().AddComponent<eng::Focusable>();
}

void ObjectTap::OnPointerDown(const eng::PointerEvent&) {
  auto* c = vendingController_t::obj.get();
  if (!c) return;
  auto* product = &gameObject();
  // One tap only: without its collider the product takes no further press.
  product->RemoveComponent<eng::Collider2D>();
  product->RemoveComponent<eng::Focusable>();
  c->screenFader->SetActive(true);
  c->glow->setPosition(product->position());
  c->glow->setParent(product);
  // Parenting keeps the world size, which would carry the tray's half size into the glow and
  // double it with every presentation; the glow is sized for the product at full size.
  c->glow->setLocalPosition({0, 0, 0});
  c->glow->setLocalScale({1, 1, 1});
  if (auto* s = product->GetComponent<eng::SpriteRenderer>()) {
    s->order = kPresentedOrder;
    s->color = eng::Color::clear();
  }
  product->setLocalScale({0, 0, 0});
  if (auto* g = c->glow->GetComponent<eng::SpriteRenderer>()) g->color = eng::Color::clear();
  eng::tween::color(c->glow, eng::Color::white(), 3.0);
  eng::tween::scale(product, 1.0f, 2.0);
  eng::tween::color(product, eng::Color::white(), 1.0);
  playCue(cue::bigCelebration);
  eng::tween::move(product, kCentre, 1.0).onComplete([this, product] {
    eng::tween::move(product, kOffTheTop, 1.0).delay(3.0).onComplete([this] { flyAway(); });
  });
}

void ObjectTap::flyAway() {
  auto* c = vendingController_t::obj.get();
  if (!c) return;
  c->screenFader->SetActive(false);
  // The keys come free as before the first coin: a cover left on them would hide keys that
  // still click under it.
  c->hider->SetActive(false);
  c->glow->setParent(nullptr);
  c->glow->setPosition(vendingController_t::kGlowPark);
  c->padStoper = false;
  ++c->odrerNumber;
  if (c->odrerNumber > 2) c->showNextButton();
  if (c->tempObj == &gameObject()) c->tempObj = nullptr;
  eng::Destroy(&gameObject());
  c->generateCoin = true;
}
