#include "engine/run_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Thing {
  int n = 0;
};

TEST(RunState, ValuesGoBackToWhereTheyStartedOnANewRun) {
  static eng::PerRun<int> counter{3};
  static eng::PerRun<std::shared_ptr<Thing>> held;
  static eng::PerRun<Thing> plain{Thing{5}};
  ++counter;
  counter = counter + 10;
  held = std::make_shared<Thing>();
  held->n = 7;
  plain->n = 9;
  EXPECT_EQ(counter, 14);
  EXPECT_TRUE(held);
  eng::resetRunState();
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(held);
  EXPECT_EQ(plain->n, 5);
}

TEST(RunState, APublishedInstanceIsRetractedOnlyByItselfAndGoneOnANewRun) {
  static eng::Published<Thing> current;
  Thing first, second;
  current.publish(&first);
  current.publish(&second);
  current.retract(&first);  // an older one going does not take the newer one with it
  EXPECT_EQ(current.get(), &second);
  current.retract(&second);
  EXPECT_EQ(current.get(), nullptr);
  current.publish(&first);
  eng::resetRunState();
  EXPECT_EQ(current.get(), nullptr);
}

}  // namespace
