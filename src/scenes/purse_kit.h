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
// What a purse at `purseAt` holds, on a pale tag across its coin: navy on cream reads whatever
// lies under it, and the words shrink to stay on the tag however long the amount ("€237.70",
// "₹1,234.50"). The label is `name` at `order`, with its tag (`name` + "Tag") as its child one
// order under it; with a parent, `purseAt` is in the parent's units.
eng::TextLabel* purseAmount(eng::Scene& s, const std::string& name, eng::Vec3 purseAt, int order,
                            eng::GameObject* parent = nullptr);
// The same, showing what the purse holds as the screen opens (nothing before the money steps),
// gone while `makesWayFor` shows.
void purseShown(eng::Scene& s, eng::Vec3 at, int order, eng::GameObject* makesWayFor = nullptr);

}  // namespace scenes
