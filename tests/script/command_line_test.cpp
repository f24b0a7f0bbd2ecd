// The program's command line and the script mode's own faults: a command line the program
// cannot run as given ends at once with status 2 and says why; every answer is JSON.
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "frontends/headless/script_runner.h"
#include "reliability/child_process.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {
struct Ran {
  int status;
  std::string out;  // standard output and error together
};

Ran runProgram(const std::vector<std::string>& args, double seconds = 30) {
  std::vector<std::string> c = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", MM_GAME_BINARY};
  c.insert(c.end(), args.begin(), args.end());
  reliability::ChildProcess p(c);
  int status = p.finishWithin(seconds);
  return {status, p.takeAll()};
}
}  // namespace

TEST(CommandLine, ABadCommandLineEndsAtOnceWithStatusTwoAndSaysWhy) {
  std::signal(SIGPIPE, SIG_IGN);
  testing_support::TempDir dir;
  const std::string shot = (dir.path() / "shot.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {"--screenshot", shot, "--after", "1e9"},
      {"--screenshot", shot, "--after", "nan"},
      {"--screenshot", shot, "--after", "-1"},
      {"--headless", "--seed", "-1"},
      {"--headless", "--seed", "18446744073709551616"},
      {"--headless", "--seed", "12abc"},
      {"--headless", "--window", "540x810junk"},
      {"--headless", "--window", "x810"},
      {"--headless", "--frames", "-5"},
      {"--headless", "--script", dir.path().string()},  // a folder
      {"--headless", "--no-such-option"},
  };
  for (const auto& args : cases) {
    std::string what;
    for (auto& a : args) what += a + " ";
    Ran r = runProgram(args);
    EXPECT_EQ(r.status, 2) << what << "\n" << r.out;
    EXPECT_FALSE(r.out.empty()) << what;
  }
  // The largest seed is a seed.
  EXPECT_EQ(runProgram({"--headless", "--seed", "18446744073709551615", "--frames", "1"}).status,
            0);
}

TEST(CommandLine, AnUnknownSceneIsReportedAsJsonWhateverItsName) {
  Ran r = runProgram({"--headless", "--scene", "a\"b\\"});
  EXPECT_EQ(r.status, 2);
  auto j = json::parse(r.out, nullptr, false);
  ASSERT_TRUE(j.is_object()) << r.out;
  EXPECT_EQ(j["error"], "no scene named 'a\"b\\'");
}

TEST(CommandLine, FramesZeroRunsNoFrameAndWrongArgumentCountsAreNotUnknownCommands) {
  mm::GameDriver::Options o;
  o.game = app::game();
  o.scene = "Showcase";
  mm::GameDriver d(o);
  std::istringstream in(
      "status\nframes 0\nstatus\ntap\ntap a b\nframes\nwait 1 2\nquit now\nstatus\n");
  std::ostringstream out;
  mm::ScriptRunner runner(d, out);
  EXPECT_EQ(runner.run(in), 1);
  std::vector<json> lines;
  std::istringstream back(out.str());
  for (std::string l; std::getline(back, l);) lines.push_back(json::parse(l));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]["frame"], lines[1]["frame"]);
  for (size_t i = 2; i < 7; ++i) {
    ASSERT_TRUE(lines[i].contains("error")) << lines[i].dump();
    EXPECT_NE(lines[i]["error"].get<std::string>().find("wrong number of arguments"),
              std::string::npos)
        << lines[i].dump();
  }
  EXPECT_TRUE(lines[7].contains("scene"));  // the bad quit did not end the run
}
