#include "ui/focus_ring.h"

#include "engine/focus.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "ui/order.h"
#include "ui/palette.h"

namespace ui {

using eng::GameObject;
using eng::Vec2;

namespace {
constexpr const char* kBar = "focus_bar.svg";

// A ring of two bands, four bars each, children of one object at the ring's centre.
GameObject* makeRing(eng::Engine& engine, GameObject* parent, const std::string& name) {
  GameObject* ring = engine.create(name, parent);
  for (int band = 0; band < 2; ++band)
    for (int side = 0; side < 4; ++side) {
      GameObject* bar = engine.create(name + "Bar", ring);
      auto* s = bar->AddComponent<eng::SpriteRenderer>(kBar, Vec2{0.1f, 0.1f},
                                                       order::focus + (band == 0 ? 1 : 0));
      s->color = band == 0 ? palette::yellow : palette::navy;
    }
  ring->SetActive(false);
  return ring;
}
}  // namespace

FocusRing& FocusRing::of(eng::Engine& engine) {
  if (GameObject* o = engine.FindAny("focusRing"))
    if (auto* r = o->GetComponent<FocusRing>()) return *r;
  GameObject* root = engine.create("focusRing");
  root->setLayer(eng::Layer::UI);
  engine.DontDestroyOnLoad(root);
  auto* ring = root->AddComponent<FocusRing>();
  ring->focus_ = makeRing(engine, root, "focusRingFocus");
  ring->carry_ = makeRing(engine, root, "focusRingCarry");
  return *ring;
}

void FocusRing::place(GameObject* ring, GameObject* around) {
  Vec2 c, half;
  if (!around || !eng::FocusRoute::areaOf(*around, c, half)) {
    if (ring->activeSelf()) ring->SetActive(false);
    return;
  }
  if (!ring->activeSelf()) ring->SetActive(true);
  ring->setPosition({c.x, c.y, 0});
  for (size_t i = 0; i < 8; ++i) {
    GameObject* bar = ring->child(i);
    auto* s = bar->GetComponent<eng::SpriteRenderer>();
    const float r = kGap + (i < 4 ? 0 : kBand);  // yellow inside, navy round it
    const float b = kBand;
    switch (i % 4) {
      case 0:
        bar->setLocalPosition({0, half.y + r + b / 2, 0});
        s->size = {2 * (half.x + r + b), b};
        break;
      case 1:
        bar->setLocalPosition({0, -(half.y + r + b / 2), 0});
        s->size = {2 * (half.x + r + b), b};
        break;
      case 2:
        bar->setLocalPosition({-(half.x + r + b / 2), 0, 0});
        s->size = {b, 2 * (half.y + r)};
        break;
      default:
        bar->setLocalPosition({half.x + r + b / 2, 0, 0});
        s->size = {b, 2 * (half.y + r)};
        break;
    }
  }
}

void FocusRing::install(eng::Engine& engine) {
  // The ring lives across scenes, so whether it is up is known here: with nothing to show and
  // nothing shown there is no need to look for it each frame (a search of every object).
  engine.focus().onSettled = [&engine, up = false]() mutable {
    const eng::FocusRoute& route = engine.focus();
    const bool wanted = route.ringShown() || route.carried();
    if (!wanted && !up) return;
    up = wanted;
    of(engine).follow();
  };
}

void FocusRing::follow() {
  const eng::FocusRoute& route = gameObject().engine().focus();
  place(focus_, route.ringShown() ? route.focused() : nullptr);
  GameObject* carried = route.carried();
  place(carry_, carried && carried != route.focused() ? carried : nullptr);
}

bool FocusRing::shownAround(Vec2& centre, Vec2& half) const {
  if (!focus_->activeSelf()) return false;
  centre = {focus_->position().x, focus_->position().y};
  const GameObject* top = focus_->child(0);
  half = {top->GetComponent<eng::SpriteRenderer>()->size.x / 2 - kGap - kBand,
          top->localPosition().y - kGap - kBand / 2};
  return true;
}

}  // namespace ui
