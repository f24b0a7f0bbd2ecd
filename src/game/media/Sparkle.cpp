#include "game/media/Sparkle.h"

#include <sstream>

#include "engine/game_object.h"
#include "engine/sprite.h"

void Sparkle::play() {
  auto& o = gameObject();
  auto* face = o.GetComponent<eng::SpriteRenderer>();
  const eng::Vec2 size = face ? face->size : eng::Vec2{1, 1};
  const int order = (face ? face->order : 0) + 20;
  const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const auto& c : corners) {
    const eng::Vec3 at{c[0] * size.x * 0.42f, c[1] * size.y * 0.38f, 0};
    auto* star = o.engine().create("sparkle", &o, at);
    star->setLayer(o.layer());
    star->AddComponent<eng::SpriteRenderer>("star.svg", eng::Vec2{0.55f, 0.55f}, order);
    star->setLocalScale({0.2f, 0.2f, 1});
    const eng::Vec3 out = star->position() + eng::Vec3{c[0] * 0.35f, c[1] * 0.35f, 0};
    eng::tween::scale(star, 1.0f, kSeconds * 0.45);
    eng::tween::move(star, out, kSeconds * 0.6);
    eng::tween::color(star, eng::Color::clear(), kSeconds * 0.5)
        .delay(kSeconds * 0.5)
        .onComplete([star] { eng::Destroy(star); });
  }
}

bool Sparkle::firstTimeOpen(const std::string& name) {
  auto& prefs = eng::Prefs();
  const std::string seen = prefs.GetString("sparkled");
  std::istringstream words(seen);
  for (std::string w; words >> w;)
    if (w == name) return false;
  prefs.SetString("sparkled", seen.empty() ? name : seen + " " + name);
  return true;
}
