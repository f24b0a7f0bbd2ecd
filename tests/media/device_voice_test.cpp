// The device's own voice: where a grown-up chose it and the device has a voice for the game's
// language, it says the instructions by the clips' rules (once when they appear, again after
// eight idle seconds, one at a time, the music ducked, reported as by the device); the game's
// clips speak whenever it has no such voice or fails.
#include "engine/device_voice.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "media_fixture.h"
#include "support/grown_up.h"

namespace {

using kit::Msg;
using State = eng::DeviceVoice::State;

// A device voice that does as the test says.
struct FakeDeviceVoice : eng::DeviceVoice {
  std::set<std::string> tags{"en-GB"};
  std::vector<std::string> said;
  std::vector<float> rates;
  State now = State::Idle, answer = State::Speaking;
  int cancels = 0;
  bool has(const std::string& tag) override { return tags.count(tag) > 0; }
  void speak(const std::string& text, const std::string&, float rate) override {
    said.push_back(text);
    rates.push_back(rate);
    now = answer;
  }
  void cancel() override {
    ++cancels;
    now = State::Idle;
  }
  State state() override { return now; }
};

struct Heard {
  std::string id, by;
  bool start;
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> heard(std::vector<eng::SoundEvent> events) {
  std::vector<Heard> out;
  for (auto& e : events)
    if (!e.voice.empty()) out.push_back({e.voice, e.by, e.start});
  return out;
}

void probe(eng::Scene& s) {
  kit::cuePlayer(s);
  kit::text(s, "hint", Msg{"login.pinHint", {{"pin", "7395"}}}, {0, 2, 0}, 0.5f, kit::palette::navy,
            1);
  kit::text(s, "later", Msg{"withdrawal.noCash"}, {0, 0, 0}, 0.5f, kit::palette::navy, 1)
      ->SetActive(false);
}

class DeviceVoice : public GameSceneTest {
 protected:
  void SetUp() override { eng::installDeviceVoice(&device); }
  void TearDown() override {
    driver.reset();
    eng::installDeviceVoice(nullptr);
  }
  void begin(bool chosen) {
    open("Showcase", 7);
    engine().settings().SetString(VoicePlayer::kBySetting, chosen ? "device" : "game");
    engine().addScene("Probe", probe);
    driver->loadScene("Probe");
    driver->frames(1);
  }
  bool speaking() { return VoicePlayer::speakingNow(); }
  FakeDeviceVoice device;
};

TEST_F(DeviceVoice, SpeaksTheInstructionOnceWithItsDigitsOneByOneAndTheMusicDucked) {
  begin(true);
  ASSERT_EQ(device.said, std::vector<std::string>{"Your PIN is 7, 3, 9, 5"});
  EXPECT_FLOAT_EQ(device.rates[0], 0.8f);  // a child's pace, from the voice settings
  EXPECT_EQ(heard(driver->takeSounds()), (std::vector<Heard>{{"login.pinHint", "device", true}}));
  driver->frames(1);
  EXPECT_TRUE(speaking());
  EXPECT_LT(AudioScript::instance->bgMusicAudioSource->volume, 0.2f);
  driver->wait(5);  // as long as the device takes: it has not finished
  EXPECT_TRUE(speaking());
  device.now = State::Done;
  driver->frames(2);
  EXPECT_FALSE(speaking());
  EXPECT_FLOAT_EQ(AudioScript::instance->bgMusicAudioSource->volume, 0.4f);
  // Eight quiet seconds: said once more, and then no more until a touch.
  driver->wait(8.2);
  EXPECT_EQ(device.said.size(), 2u);
  device.now = State::Done;
  driver->wait(30);
  EXPECT_EQ(device.said.size(), 2u);
  EXPECT_TRUE(heard(driver->takeSounds()).size() == 1);
}

TEST_F(DeviceVoice, ANewInstructionCutsTheDeviceOff) {
  begin(true);
  driver->takeSounds();
  engine().FindAny("later")->SetActive(true);
  driver->wait(0.11);
  EXPECT_EQ(device.cancels, 1);
  EXPECT_EQ(device.said.back(), "Oh no! The machine has no money left.");
  EXPECT_EQ(heard(driver->takeSounds()),
            (std::vector<Heard>{{"login.pinHint", "device", false},
                                {"withdrawal.noCash", "device", true}}));
}

// A page fetches and decodes a clip the first time it is said, so a clip may start late and
// still be sounding after the time its length gave it: the device's voice cuts it all the
// same, never speaking over it.
TEST_F(DeviceVoice, AClipStillSoundingPastItsTimeIsCutWhenTheDeviceSpeaks) {
  struct LateSound : eng::AudioSink {
    std::vector<std::string> calls;
    void start(const eng::AudioSource& s) override { calls.push_back("start " + s.clip); }
    void stop(const eng::AudioSource& s) override { calls.push_back("stop " + s.clip); }
    bool sounding(const eng::AudioSource&) override { return true; }
  } sink;
  begin(false);
  engine().setAudioSink(&sink);
  driver->wait(6);  // the PIN said whole, by the clips' lengths
  ASSERT_FALSE(speaking());
  ASSERT_FALSE(sink.calls.empty());
  const std::string last = sink.calls.back().substr(sizeof("start ") - 1);
  engine().settings().SetString(VoicePlayer::kBySetting, "device");
  engine().FindAny("later")->SetActive(true);
  driver->wait(0.11);
  EXPECT_EQ(device.said.back(), "Oh no! The machine has no money left.");
  EXPECT_EQ(sink.calls.back(), "stop " + last) << testing::PrintToString(sink.calls);
  engine().setAudioSink(nullptr);
}

// The clips speak: where the game's own voice is chosen (the default), where the device has
// no voice for the language, and where the device fails, then with one log line.
TEST_F(DeviceVoice, TheClipsSpeakWhereTheDeviceVoiceIsNotChosenMissingOrFails) {
  const std::vector<Heard> clips{{"login.pinHint", "", true}, {"digit.7", "", true}};
  struct Case {
    const char* what;
    bool chosen;
    std::set<std::string> tags;
    State answer;
    size_t said, logLines;
  };
  const Case cases[] = {
      {"not chosen", false, {"en-GB"}, State::Speaking, 0, 0},
      {"no voice for the language", true, {"fr-FR"}, State::Speaking, 0, 0},
      {"the device fails", true, {"en-GB"}, State::Failed, 1, 1},
  };
  for (const auto& c : cases) {
    device = FakeDeviceVoice{};
    device.tags = c.tags;
    device.answer = c.answer;
    begin(c.chosen);
    driver->wait(2);  // the words, then the first digit
    std::vector<Heard> got;
    for (auto& h : heard(driver->takeSounds()))
      if (h.start) got.push_back(h);
    if (c.said) got.erase(got.begin());  // the device's try
    ASSERT_GE(got.size(), 2u) << c.what;
    EXPECT_EQ(std::vector<Heard>(got.begin(), got.begin() + 2), clips) << c.what;
    EXPECT_EQ(device.said.size(), c.said) << c.what;
    size_t lines = 0;
    for (auto& l : driver->takeLog()) lines += l.find("device's voice") != std::string::npos;
    EXPECT_EQ(lines, c.logLines) << c.what;
    driver.reset();
  }
}

// The grown-up chooses in the parents' area, beside the languages; the choice is stored.
TEST_F(DeviceVoice, TheParentsAreaChoosesWhoseVoiceSpeaks) {
  open("ParentsArea", 1);
  driver->frames(1);
  ASSERT_TRUE(mm::test::passGate(*driver));
  ASSERT_TRUE(driver->tap("languageButton"));
  auto label = [&] {
    return driver->find("voiceByButton")->findChild("label")->GetComponent<eng::TextLabel>()->text;
  };
  EXPECT_EQ(label(), "The game's");
  ASSERT_TRUE(driver->tap("voiceByButton"));
  EXPECT_EQ(engine().settings().GetString("voiceBy"), "device");
  EXPECT_EQ(label(), "This device's");
  ASSERT_TRUE(driver->tap("voiceByButton"));
  EXPECT_EQ(engine().settings().GetString("voiceBy"), "game");

  // Where the device has no voice of its own (the desktop), there is nothing to choose.
  eng::installDeviceVoice(nullptr);
  open("ParentsArea", 1);
  driver->frames(1);
  ASSERT_TRUE(mm::test::passGate(*driver));
  ASSERT_TRUE(driver->tap("languageButton"));
  EXPECT_EQ(driver->find("voiceByButton"), nullptr);
}

}  // namespace
