#pragma once
// The savings jar on the vending menu: its button beside home, and its card with the big toy,
// how far the jar is to it, and the coin to put in.
namespace eng {
class Scene;
}

namespace scenes {

void buildSavingsJar(eng::Scene& s);

}  // namespace scenes
