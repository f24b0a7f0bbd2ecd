// Our own range arithmetic must keep giving what libstdc++'s distributions gave the desktop
// build (its seeded runs and the e2e answers rest on that), and stay in range everywhere.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Random, RangesStayInsideTheirBounds) {
  std::mt19937_64 g(7);
  for (int i = 0; i < 20000; ++i) {
    long long lo = i % 11 - 5, hi = lo + i % 9;
    long long v = eng::uniformInt(g, lo, hi);
    ASSERT_TRUE(v >= lo && v <= hi) << v << " outside [" << lo << ", " << hi << "]";
    float f = eng::uniformFloat(g, -1.0f, 2.0f);
    ASSERT_TRUE(f >= -1.0f && f < 2.0f) << f;
  }
  EXPECT_EQ(eng::uniformInt(g, 3, 2), 3);
}

#ifdef __GLIBCXX__
TEST(Random, GivesWhatTheDesktopsStandardLibraryGave) {
  for (unsigned long long seed : {1ull, 42ull, 987654321ull}) {
    std::mt19937_64 a(seed), b(seed);
    std::minstd_rand c(static_cast<unsigned>(seed)), d(static_cast<unsigned>(seed));
    for (int i = 0; i < 5000; ++i) {
      // Ranges of one value, small ones, and a wide one now and then (its rejections included).
      int lo = i % 7 - 3, hi = lo + i % 37 + (i % 500 == 0 ? 1'000'000 : 0);
      ASSERT_EQ(eng::uniformInt(b, lo, hi), std::uniform_int_distribution<int>(lo, hi)(a));
      float flo = 0.5f * (i % 5), fhi = flo + 1.0f + i % 3;
      ASSERT_EQ(eng::uniformFloat(b, flo, fhi), std::uniform_real_distribution<float>(flo, fhi)(a));
      ASSERT_EQ(eng::canonicalFloat(d), std::uniform_real_distribution<float>(0, 1)(c));
    }
  }
}
#endif

}  // namespace
