// Writes what a scene's frame draws, one item a line, for the bare SDL program to draw the
// same pictures and texts without the game:
//   bench_dump_scene SCENE SECONDS > items.txt
//   bench_dump_scene --first-scene      (prints the name of the scene the game opens with)
// Lines: "P file x y w h angle r g b a" (window pixels of a 720x1080 window, degrees
// clockwise) or "T line_px x y r g b a text".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/render/draw_list.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--first-scene") {
    mm::GameDriver d(mm::GameDriver::Options{.game = app::game()});
    std::printf("%s\n", d.sceneName().c_str());
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_dump_scene SCENE SECONDS\n");
    return 2;
  }
  mm::GameDriver::Options o;
  o.game = app::game();
  o.scene = argv[1];
  mm::GameDriver d(o);
  d.wait(std::atof(argv[2]));
  auto list = render::buildDrawList(d.engine());
  for (const auto& it : list.items) {
    const auto& m = it.xform;
    auto c = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    if (it.kind == render::DrawItem::Kind::Picture)
      std::printf("P %s %.2f %.2f %.2f %.2f %.2f %d %d %d %d\n", it.picture->c_str(), m.tx, m.ty,
                  std::hypot(m.a, m.b), std::hypot(m.c, m.d), std::atan2(m.b, m.a) * 57.29578f,
                  c(it.color.r), c(it.color.g), c(it.color.b), c(it.color.a));
    else if (it.kind == render::DrawItem::Kind::Text)
      std::printf("T %.2f %.2f %.2f %d %d %d %d %s\n", it.fontSize * std::hypot(m.c, m.d), m.tx,
                  m.ty, c(it.color.r), c(it.color.g), c(it.color.b), c(it.color.a),
                  it.text->c_str());
  }
  return 0;
}
