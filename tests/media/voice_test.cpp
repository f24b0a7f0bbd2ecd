// The voice: an instruction is spoken once when its text appears, again from the speaker
// button and after a while with nothing touched; one voice at a time, the music ducked under
// it, the effects beside it; off when the setting says so; a missing clip leaves the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/device_voice.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "media_fixture.h"
#include "support/sleeping_screen.h"
#include "support/temp_dir.h"

namespace {

using kit::Msg;

std::vector<std::string> voices(std::vector<eng::SoundEvent> events, bool starts = true) {
  std::vector<std::string> out;
  for (auto& e : events)
    if (!e.voice.empty() && e.start == starts) out.push_back(e.voice);
  return out;
}

// A screen with one instruction shown at once and one shown later.
void probe(eng::Scene& s) {
  kit::cuePlayer(s);
  kit::text(s, "first", Msg{"withdrawal.howMuch"}, {0, 2, 0}, 0.5f, kit::palette::navy, 1);
  kit::text(s, "later", Msg{"withdrawal.noCash"}, {0, 0, 0}, 0.5f, kit::palette::navy, 1)
      ->SetActive(false);
  kit::text(s, "notSpoken", Msg{"common.next"}, {0, -2, 0}, 0.5f, kit::palette::navy, 1);
  kit::button(s, "nextButton", "btn_next.svg", {0, -3.2f, 0}, {1.6f, 0.8f}, 5, [] {});
}

class Voice : public GameSceneTest {
 protected:
  void SetUp() override {
    start(probe);
    driver->frames(1);
  }
  // The voice looks over the screen ten times a second.
  void look() { driver->wait(0.11); }
  VoicePlayer& voice() { return *VoicePlayer::instance; }
  eng::AudioSource* music() { return AudioScript::instance->bgMusicAudioSource; }
};

TEST_F(Voice, AnInstructionIsSpokenOnceWhenItAppearsWithTheMusicDuckedUntilItEnds) {
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
  EXPECT_TRUE(voice().speaking());
  driver->frames(1);  // the cue player hears of it in the next frame
  EXPECT_LT(music()->volume, 0.2f);
  // An effect plays beside the voice and does not cut it off.
  AudioScript::instance->playMusic(9);
  driver->frames(1);
  EXPECT_TRUE(voice().speaking());
  EXPECT_TRUE(voices(driver->takeSounds(), false).empty());
  driver->wait(4);
  EXPECT_FALSE(voice().speaking());
  EXPECT_FLOAT_EQ(music()->volume, 0.4f);
  EXPECT_TRUE(voices(driver->takeSounds()).empty());  // spoken once, not again and again
}

TEST_F(Voice, ANewInstructionCutsTheOldOneOff) {
  driver->takeSounds();
  engine().FindAny("later")->SetActive(true);
  look();
  auto events = driver->takeSounds();
  EXPECT_EQ(voices(events, false), std::vector<std::string>{"withdrawal.howMuch"});
  EXPECT_EQ(voices(events), std::vector<std::string>{"withdrawal.noCash"});
}

TEST_F(Voice, TheSpeakerSaysItAgainAndSoDoesTheVoiceOnceAfterEightIdleSeconds) {
  driver->wait(4);
  driver->takeSounds();
  ASSERT_TRUE(driver->tap("speakerButton"));
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
  while (voice().speaking()) driver->frames(1);
  driver->wait(7.5);  // not quite eight quiet seconds
  EXPECT_TRUE(voices(driver->takeSounds()).empty());
  driver->wait(1);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
  driver->wait(30);  // once only, until the child touches something
  EXPECT_TRUE(voices(driver->takeSounds()).empty());
  driver->tap("notSpoken");
  driver->wait(12);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
}

// The window and the page sleep on a still screen until something is due, so the voice's own
// times (the idle repeat, a look at the screen put off) must be due ones, or they never come.
TEST_F(Voice, OnAStillScreenTheVoicesOwnTimesAreDue) {
  testing_support::SleepingScreen screen(engine(), [this](double dt) { driver->frames(1, dt); });
  screen.run(4);
  ASSERT_FALSE(voice().speaking());
  ASSERT_FALSE(screen.needed());
  driver->takeSounds();
  // Nothing touched and nothing moving: the repeat is what the screen wakes for.
  const double quiet = engine().time();
  EXPECT_LE(engine().nextDueTime(), quiet + VoicePlayer::kIdleRepeat);
  screen.run(engine().nextDueTime() - quiet);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
  screen.run(5);
  // An instruction shown by a delayed call, after the voice's look in that step: the screen
  // wakes for the next look.
  VoicePlayer::instance->Invoke([this] { engine().FindAny("later")->SetActive(true); }, 0.5);
  screen.run(0.5 + 1.0 / 30);
  EXPECT_LE(engine().nextDueTime(), engine().time() + 0.11);
  screen.run(engine().nextDueTime() - engine().time());
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.noCash"});
}

TEST_F(Voice, OnTheNextScreenTheSpeakerSaysThatScreensInstructionNotTheLastOnes) {
  // The developers' showcase has no instruction; a new scene is often made where the old one
  // lay in memory, and must still count as a new screen.
  driver->loadScene("Showcase");
  look();
  driver->takeSounds();
  ASSERT_TRUE(driver->tap("speakerButton"));
  driver->wait(12);
  EXPECT_TRUE(voices(driver->takeSounds()).empty());
}

// With the voice naming the focus, the name is said aside: it cuts the voice off as a new
// word does, but the step stays the instruction on the screen, so the speaker, the repeat
// after a quiet while and the page's live line go on saying that, never the name.
TEST_F(Voice, AFocusNameIsSaidAsideAndTheStepStaysTheInstruction) {
  engine().settings().SetInt(eng::FocusRoute::kSayFocus, 1);
  driver->takeSounds();
  const std::string instruction = engine().catalog().text("withdrawal.howMuch", {});
  auto& route = engine().focus();
  for (int press = 0; press < 3; ++press) {
    driver->key(eng::Key::Tab);
    ASSERT_TRUE(route.focused());
    const std::string name = route.nameOf(*route.focused()).messageId;
    ASSERT_FALSE(name.empty()) << route.focused()->name();
    auto events = driver->takeSounds();
    if (press == 0) {
      EXPECT_EQ(voices(events, false), std::vector<std::string>{"withdrawal.howMuch"});
    }
    EXPECT_EQ(voices(events), std::vector<std::string>{name});
    ASSERT_EQ(voice().currentStep().size(), 1u);
    EXPECT_EQ(voice().currentStep()[0].first, "withdrawal.howMuch");
    EXPECT_EQ(route.instruction(), instruction);
    ASSERT_TRUE(voice().aside());
    EXPECT_EQ(voice().aside()->first, name);
  }
  while (voice().speaking()) driver->frames(1);
  driver->takeSounds();
  ASSERT_TRUE(driver->tap("speakerButton"));
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
  EXPECT_FALSE(voice().aside());
  // The next name cuts the instruction off; a quiet while after it, the instruction again.
  driver->key(eng::Key::Tab);
  driver->takeSounds();
  driver->wait(VoicePlayer::kIdleRepeat + 4);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"withdrawal.howMuch"});
}

TEST_F(Voice, TheSettingTurnsTheVoiceAndItsButtonOff) {
  engine().settings().SetInt(VoicePlayer::kSetting, 0);
  driver->frames(1);
  EXPECT_FALSE(voice().speaking());
  EXPECT_FALSE(engine().FindAny("speakerButton")->activeSelf());
  driver->takeSounds();
  engine().FindAny("later")->SetActive(true);
  driver->wait(20);
  EXPECT_TRUE(voices(driver->takeSounds()).empty());
}

// The machine choice in a copy of the assets without its instruction's clip (and with the
// list of lengths given, if any).
class VoiceClips : public testing::Test {
 protected:
  void start(const std::string& lengths = "") {
    namespace fs = std::filesystem;
    fs::copy(mm::findAssets(), dir.path(), fs::copy_options::recursive);
    fs::remove(dir.path() / "voice" / "en" / "selection.title.ogg");
    if (!lengths.empty()) std::ofstream(dir.path() / "voice" / "lengths.json") << lengths;
    mm::GameDriver::Options o;
    o.game = app::game();
    o.assetsDir = dir.path();
    o.scene = "Selection";
    game = std::make_unique<mm::GameDriver>(o);
    game->frames(2);
  }
  testing_support::TempDir dir;
  std::unique_ptr<mm::GameDriver> game;
};

TEST_F(VoiceClips, AMissingClipLeavesTheTextAndLogsOneLineNamingTheFile) {
  start();
  game->tap("speakerButton");
  game->frames(2);
  EXPECT_EQ(game->find("title")->GetComponent<eng::TextLabel>()->text, "Choose a machine");
  EXPECT_TRUE(voices(game->takeSounds()).empty());
  int lines = 0;
  for (auto& l : game->takeLog()) lines += l.find("selection.title.ogg") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// The browser keeps the clips beside the game and fetches them as they are heard: a list of
// their lengths times the voice instead.
TEST_F(VoiceClips, AClipAwayFromTheGameIsTimedByTheListOfLengths) {
  start(R"({"en/selection.title": 1.5})");
  EXPECT_EQ(voices(game->takeSounds()), std::vector<std::string>{"selection.title"});
  game->wait(1.4);
  EXPECT_TRUE(VoicePlayer::instance->speaking());
  game->wait(0.2);
  EXPECT_FALSE(VoicePlayer::instance->speaking());
  for (auto& l : game->takeLog()) EXPECT_EQ(l.find("selection.title"), std::string::npos) << l;
}

}  // namespace

// Amounts spoken in words, in a copy of the assets with a currency of its own whose names'
// clips are away from the game (timed by the list of lengths, as in the browser).
class VoiceAmounts : public VoiceClips {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy(mm::findAssets(), dir.path(), fs::copy_options::recursive);
    fs::create_directories(dir.path() / "money");
    std::ofstream(dir.path() / "money" / "XTS.json") << R"({"code": "XTS", "minor": 2, "scale": 1,
      "pieces": [{"value": 100, "kind": "coin", "colour": "#C0C0C8", "size": 23},
                 {"value": 1000, "kind": "note", "colour": "#5FA89C", "size": [130, 70], "atm": true}],
      "names": {
      "en": {"main": {"one": "star", "other": "stars"}, "minor": {"one": "dot", "other": "dots"},
             "gender": "m"}}})";
    std::ofstream(dir.path() / "voice" / "lengths.json")
        << R"({"en/money.XTS.one": 0.5, "en/money.XTS.other": 0.6, "en/money.XTS.minor.other": 0.5})";
    mm::GameDriver::Options o;
    o.game = app::game();
    o.assetsDir = dir.path();
    o.scene = "Selection";
    game = std::make_unique<mm::GameDriver>(o);
    game->frames(2);
    game->takeSounds();
  }
  std::vector<std::string> heard(double seconds) {
    game->wait(seconds);
    return voices(game->takeSounds());
  }
};

TEST_F(VoiceAmounts, AnAmountIsSpokenAsOneUtteranceOfNumberWordsAndTheCurrencysName) {
  auto& voice = *VoicePlayer::instance;
  voice.sayAmount(5000, "XTS");
  game->frames(1);
  EXPECT_TRUE(voice.speaking());
  EXPECT_EQ(heard(3), (std::vector<std::string>{"number.50", "money.XTS.other"}));
  EXPECT_FALSE(voice.speaking());
  voice.sayAgain();
  EXPECT_EQ(heard(3), (std::vector<std::string>{"number.50", "money.XTS.other"}));

  // Inside a message, the amount stands where its placeholder is, in words.
  voice.say("login.pinHint", VoicePlayer::amountArgs("pin", "1.50", 150, "XTS"));
  EXPECT_EQ(heard(5),
            (std::vector<std::string>{"login.pinHint", "number.1", "money.XTS.one", "number.50"}));
  voice.sayAmount(25, "XTS");
  EXPECT_EQ(heard(3), (std::vector<std::string>{"number.25", "money.XTS.minor.other"}));
  for (auto& l : game->takeLog()) ADD_FAILURE() << l;
}

TEST_F(VoiceAmounts, ACurrencyThatCantBeReadSaysNothingAndLogsOneLine) {
  auto& voice = *VoicePlayer::instance;
  voice.sayAmount(5000, "XXX");
  voice.sayAmount(700, "XXX");
  voice.sayAmount(5000, "../voice/spoken");  // no currency's name: nothing is read
  EXPECT_TRUE(heard(2).empty());
  EXPECT_FALSE(voice.speaking());
  int lines = 0;
  for (auto& l : game->takeLog()) lines += l.find("XXX.json") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A device voice reads words, so it is handed the amount written out as the clips say it.
TEST_F(VoiceAmounts, ADeviceVoiceIsHandedTheAmountInWords) {
  struct Device : eng::DeviceVoice {
    std::vector<std::string> said;
    bool has(const std::string&) override { return true; }
    void speak(const std::string& text, const std::string&, float) override {
      said.push_back(text);
    }
    void cancel() override {}
    State state() override { return State::Speaking; }
  } device;
  eng::installDeviceVoice(&device);
  game->engine().settings().SetString(VoicePlayer::kBySetting, "device");
  auto& voice = *VoicePlayer::instance;
  voice.sayAmount(5000, "XTS");
  voice.say("login.pinHint", VoicePlayer::amountArgs("pin", "1.50", 150, "XTS"));
  eng::installDeviceVoice(nullptr);
  EXPECT_EQ(device.said, (std::vector<std::string>{"fifty stars", "Your PIN is one star fifty"}));
}
