// The child's money killed mid-way: the real game buys a treat at a vending machine from the
// purse, or takes fast cash from the account into the purse, and is killed with SIGKILL at
// random moments. After every kill the record of the purse and the account must read whole,
// every coin must be where one change put it, and each treat bought or amount taken must be
// there once: never lost, never twice (and fast cash never past the day's allowance).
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

constexpr money::Amount kOpening = 600000, kPocketMoney = 2000, kAllowance = 2000, kFastCash = 500;
const money::Limits kEuro{100000 * 100};

// Counting coins: five taps always pay the price exactly (the coins too many come back).
std::string purchase() {
  std::string s = "scene Chocolate\nwait 0.5\ntap A\ntap 1\n";
  for (int i = 0; i < 5; ++i) s += "tap purseCoin0\ntap coinSlot\nwait 1\n";
  return s + "tap okButton\nwait 2.5\nprefs\n";
}

// €5 of pocket money, until the slip is out.
std::string fastCash() { return "scene FastCash\nwait 0.5\ntap amount5\nwait 8\nprefs\n"; }

struct Play {
  const char* name;
  std::string (*script)();
  money::Change kind;  // the change each run makes at most once
};

void seed(const fs::path& dir) {
  std::ofstream(dir / "settings.json")
      << R"({"currency":"EUR","lvl9":"true","lvl10":"true","unlock":1,"PolicyOff":"true","ledger.EUR":"0|open:o:)"
      << kOpening << ":20000 w1:w:" << kPocketMoney << ":20000\"}\n";
}

// The changes of `kind` in the record, the seeded pocket money left out.
int changes(const std::string& record, money::Change kind) {
  const std::string mark = std::string(":") + static_cast<char>(kind) + ":";
  int n = 0;
  for (size_t at = record.find(mark); at != std::string::npos; at = record.find(mark, at + 1))
    n += record.compare(at - 2, 2, "w1") != 0;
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

class MoneyKill : public testing::TestWithParam<Play> {};

TEST_P(MoneyKill, KilledAtAnyMomentItIsThereOnceOrNotAtAll) {
  const Play& play = GetParam();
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
    game.send(play.script());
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
    game.send(play.script());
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
    money::Amount spent = 0, taken = 0;
    for (auto& e : b.history) {
      if (e.kind == money::Change::purchase) spent += e.amount;
      if (e.kind == money::Change::withdrawal) taken += e.amount;
    }
    EXPECT_EQ(b.account, kOpening - taken) << "kill " << k;
    EXPECT_EQ(b.purse, taken - spent) << "kill " << k;
    EXPECT_LE(taken - kPocketMoney, kAllowance) << "kill " << k << ": " << record;
    // One change at most a run, and every one the game told of is there.
    const int made = changes(record, play.kind);
    EXPECT_LE(made, runs) << "kill " << k << ": " << record;
    // Fast cash pays only as often as the day's allowance holds its amount.
    const int couldMake =
        play.kind == money::Change::withdrawal ? static_cast<int>(kAllowance / kFastCash) : runs;
    EXPECT_GE(made, std::min(reported, couldMake)) << "kill " << k << ": " << record;
  }
  // The kills landed both before and after purchases.
  EXPECT_GT(toldOf, 0);
  EXPECT_GT(cut, 0);
  std::printf("%s: kills %d, told of before the kill %d, runs cut short %d\n", play.name, kills,
              toldOf, cut);
}

INSTANTIATE_TEST_SUITE_P(PurseAndAccount, MoneyKill,
                         testing::Values(Play{"purchase", purchase, money::Change::purchase},
                                         Play{"fastCash", fastCash, money::Change::withdrawal}),
                         [](const auto& info) { return std::string(info.param.name); });
