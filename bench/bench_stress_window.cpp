// The stress scene (500 turning, tinted, sorted sprites) in the game's own window loop:
//   bench_stress_window [--frames N] [--verbose]   (under a display, e.g. xvfb-run)
// Compare with `bench_bare_sdl stress`, which draws the same with plain SDL calls.
#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "frontends/sdl/sdl_app.h"
#include "stress_layout.h"

namespace {

class Spin : public eng::Component {
 public:
  explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
  void Update() override {
    gameObject().rotate(speed_ * static_cast<float>(gameObject().engine().deltaTime()));
  }

 private:
  float speed_;
};

void buildStress(eng::Scene& s) {
  s.create("background")
      ->AddComponent<eng::SpriteRenderer>("bg_sky.svg", eng::Vec2{6.6667f, 10}, -100);
  for (int i = 0; i < stress::kCount; ++i) {
    stress::Sprite p = stress::sprite(i);
    auto* o = s.create("s" + std::to_string(i), nullptr, {p.x, p.y, 0});
    o->setLocalRotationZ(p.turn);
    auto* r = o->AddComponent<eng::SpriteRenderer>(stress::kPictures[p.picture],
                                                   eng::Vec2{p.w, p.h}, p.order);
    r->color = eng::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
    o->AddComponent<Spin>(p.spin);
  }
}

}  // namespace

int main(int argc, char** argv) {
  mmsdl::AppOptions o;
  o.game = app::game();
  o.assetsDir = mm::findAssets();
  o.mute = true;
  o.windowW = 720;
  o.windowH = 1080;
  o.dataDir = "/tmp/mm-bench-stress";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      o.frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--verbose"))
      o.verbose = true;
  }
  return mmsdl::runWindowWith(o, [](eng::Engine& e) { e.addScene("Stress", buildStress); });
}
