#pragma once
// One builder per scene: which objects exist, where, with which picture and component, and
// which button calls which operation. Builders hold layout and wiring only.
namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace scenes {

void registerBuildList(eng::Engine& engine);

void buildMainMenu(eng::Scene& s);
void buildSelection(eng::Scene& s);
void buildAtmLogin(eng::Scene& s);
void buildAtmOptions(eng::Scene& s);
void buildWithDrawal(eng::Scene& s);
void buildBillsMenu(eng::Scene& s);
void buildFastCash(eng::Scene& s);
void buildStatement(eng::Scene& s);
void buildFundsTransfer(eng::Scene& s);
void buildBalanceInquiry(eng::Scene& s);
void buildPinChange(eng::Scene& s);
void buildVendingMenu(eng::Scene& s);
void buildChocolate(eng::Scene& s);
void buildCupCake(eng::Scene& s);
void buildFood(eng::Scene& s);
void buildParentsArea(eng::Scene& s);
// Scenes that only a developer reaches (through the script mode's `scene` command).
void buildShowcase(eng::Scene& s);
void buildAdTest(eng::Scene& s);
void buildSamples(eng::Scene& s);

}  // namespace scenes
