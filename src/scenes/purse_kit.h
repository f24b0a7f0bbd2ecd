#pragma once
// The child's purse as the cash machine screens show it: the vending machines' purse picture
// with what it holds written on it.
#include <string>

#include "engine/engine.h"

namespace scenes {

struct PurseOnScreen {
  eng::GameObject* purse = nullptr;
  eng::TextLabel* amount = nullptr;
};
PurseOnScreen purse(eng::Scene& s, const std::string& name, eng::Vec3 at, int order);
// The same, showing what the purse holds as the screen opens (nothing before the money steps),
// gone while `makesWayFor` shows.
void purseShown(eng::Scene& s, eng::Vec3 at, int order, eng::GameObject* makesWayFor = nullptr);

}  // namespace scenes
