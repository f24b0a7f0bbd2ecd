// The child's money killed mid-purchase: the real game buys a treat at a vending machine from
// the purse and is killed with SIGKILL at random moments. After every kill the record of the
// purse and the account must read whole, every coin must be where one change put it, and each
// treat bought must be paid once: never lost, never twice.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "game/shell/MoneyLedger.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::ChildProcess;

namespace {

constexpr money::Amount kOpening = 600000, kPocketMoney = 2000;
const money::Limits kEuro{100000 * 100};

// Counting coins: five taps always pay the price exactly (the coins too many come back).
std::string purchase() {
  std::string s = "scene Chocolate\nwait 0.5\ntap A\ntap 1\n";
  for (int i = 0; i < 5; ++i) s += "tap purseCoin0\ntap coinSlot\nwait 1\n";
  return s + "tap okButton\nwait 2.5\nprefs\n";
}

void seed(const fs::path& dir) {
  std::ofstream(dir / "settings.json")
      << R"({"currency":"EUR","lvl9":"true","lvl10":"true","unlock":1,"PolicyOff":"true","ledger.EUR":"0|open:o:)"
      << kOpening << ":20000 w1:w:" << kPocketMoney << ":20000\"}\n";
}

int purchases(const std::string& record) {
  int n = 0;
  for (size_t at = record.find(":p:"); at != std::string::npos; at = record.find(":p:", at + 1))
    ++n;
  return n;
}

std::string storedRecord(const fs::path& dir, std::string& problem) {
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("damaged") != std::string::npos)
      problem = "a damaged file was kept aside: " + e.path().string();
  std::ifstream in(dir / "settings.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object() || !j.contains("ledger.EUR") || !j["ledger.EUR"].is_string()) {
    problem = "no whole record in '" + ss.str() + "'";
    return "";
  }
  return j["ledger.EUR"].get<std::string>();
}

}  // namespace

TEST(KillSafety, APurchaseKilledAtAnyMomentPaysOnceOrNotAtAll) {
  std::signal(SIGPIPE, SIG_IGN);
  std::mt19937 rng(20270102);
  const char* env = std::getenv("MM_KILL_ROUNDS");
  const int kills = env && std::atoi(env) > 0 ? std::atoi(env) : 24;
  // A run gets to its purchase in about this long on this machine now.
  long window = 200000;
  {
    testing_support::TempDir calibration;
    seed(calibration.path());
    ChildProcess game(
        {MM_GAME_BINARY, "--headless", "--data-dir", calibration.path().string(), "--script", "-"});
    auto t0 = std::chrono::steady_clock::now();
    game.send(purchase());
    std::vector<std::string> seen;
    ASSERT_TRUE(game.waitFor("{\"prefs\"", 120, seen));
    window =
        std::max(window, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::steady_clock::now() - t0)
                                               .count()) *
                             3 / 2);
  }
  std::unique_ptr<testing_support::TempDir> dir;
  int runs = 0, reported = 0, toldOf = 0, cut = 0;
  for (int k = 0; k < kills; ++k) {
    if (k % 6 == 0) {
      dir = std::make_unique<testing_support::TempDir>();
      seed(dir->path());
      runs = reported = 0;
    }
    ChildProcess game(
        {MM_GAME_BINARY, "--headless", "--data-dir", dir->path().string(), "--script", "-"});
    ASSERT_TRUE(game.started());
    ++runs;
    game.send(purchase());
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(rng()) % window));
    game.kill(SIGKILL);
    game.drain();
    bool told = false;
    for (auto& l : game.takeLines())
      if (l.rfind("{\"prefs\"", 0) == 0) told = true;
    reported += told;
    toldOf += told;
    cut += !told;
    std::string problem;
    const std::string record = storedRecord(dir->path(), problem);
    ASSERT_EQ(problem, "") << "kill " << k;
    std::vector<std::string> damaged;
    auto b = money::replay(record, kEuro, &damaged);
    EXPECT_TRUE(damaged.empty()) << "kill " << k << ": " << record;
    // Every change counted, and every coin accounted for.
    money::Amount spent = 0;
    for (auto& e : b.history)
      if (e.kind == money::Change::purchase) spent += e.amount;
    EXPECT_EQ(b.account, kOpening - kPocketMoney) << "kill " << k;
    EXPECT_EQ(b.purse, kPocketMoney - spent) << "kill " << k;
    // One purchase at most a run, and every one the game told of is there.
    const int paid = purchases(record);
    EXPECT_LE(paid, runs) << "kill " << k << ": " << record;
    EXPECT_GE(paid, reported) << "kill " << k << ": " << record;
  }
  // The kills landed both before and after purchases.
  EXPECT_GT(toldOf, 0);
  EXPECT_GT(cut, 0);
  std::printf("kills %d, purchases told of before the kill %d, runs cut short %d\n", kills, toldOf,
              cut);
}
