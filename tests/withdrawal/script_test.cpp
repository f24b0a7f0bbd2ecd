// The script mode drives the whole service with the same commands a developer types.
#include <sstream>

#include "frontends/headless/script_runner.h"
#include "withdrawal_fixture.h"

namespace wdtest {
namespace {

using WithdrawalScript = WithdrawalTest;

// Screws of the scene at their holes, and the places items are dragged to, in world units.
std::string point(eng::Vec3 p) {
  std::ostringstream s;
  s << p.x << " " << p.y;
  return s.str();
}

std::string circleLines(eng::Vec3 c, float stepDeg) {
  std::ostringstream s;
  const float r = 0.45f;
  s << "press " << point(c + eng::Vec3{r, 0, 0}) << "\n";
  for (int i = 1; i <= 90; ++i) {
    float a = i * stepDeg * eng::kDegToRad;
    s << "move " << point(c + eng::Vec3{r * std::cos(a), r * std::sin(a), 0}) << "\n";
  }
  s << "release\n";
  return s.str();
}

TEST_F(WithdrawalScript, DrivesTheCashRefillWithPressMoveAndRelease) {
  std::vector<eng::Vec3> screws;
  for (int i = 0; i < 4; ++i) screws.push_back(obj("screws" + std::to_string(i))->position());
  const eng::Vec3 driverHome{2.5f, -1.65f, 0}, grip{kGripX, 0, 0}, tipToGrip{kGripX - kTipX, 0, 0};

  std::ostringstream script;
  script << "tap key2\ntap key0\ntap key0\ntap keyEnter\nwait 3.1\n";
  for (auto s : screws)
    script << "press " << point(driverHome + grip) << "\nmove " << point(s + tipToGrip)
           << "\nrelease\n"
           << circleLines(s, 12) << "wait 2.1\n";
  script << "wait 1.1\n";
  const eng::Vec3 cashAt{2.37f, -1.81f, 0};
  script << "press " << point(cashAt) << "\nmove " << point(obj("cashShadow")->position())
         << "\nrelease\nwait 4.1\n";
  for (auto s : screws) {
    // Each screw goes back to its own hole when they come out in the order of `screws`.
    script << "press " << point(driverHome + grip) << "\nmove " << point(s + tipToGrip)
           << "\nrelease\n"
           << circleLines(s, -12) << "wait 2.1\n";
  }
  script << "dump padButton\ndump door\n";

  std::istringstream in(script.str());
  std::ostringstream out;
  mm::ScriptRunner runner(d(), out);
  EXPECT_EQ(runner.run(in), 0) << out.str();
  const std::string o = out.str();
  EXPECT_EQ(o.find("error"), std::string::npos) << o;
  EXPECT_NE(o.find(R"("name":"padButton")"), std::string::npos);
  EXPECT_TRUE(shown("padButton"));
  EXPECT_EQ(ctl().toUntie, 8);
  EXPECT_EQ(ctl().totie, 4);
  EXPECT_NEAR(obj("door")->position().y, -1.8f, 1e-3);
}

}  // namespace
}  // namespace wdtest
