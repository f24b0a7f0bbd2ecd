// The grown-ups' gate and the parents' area behind it: the gate lets only the digits its words
// name through, cools down after two wrong answers and gives nothing away; every setting is
// stored and applied at once; reset and open-all reach the menus; no link leaves the game
// without the gate.
#include <map>
#include <set>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ParentalGate.h"
#include "platform/rate/house_rate_prompt.h"
#include "shell_fixture.h"
#include "support/grown_up.h"

namespace {

using mm::test::gateQuestion;
using mm::test::passGate;
using mm::test::readGate;
using mm::test::typeAtGate;

// The instructions the voice started (or, with `starts` false, cut off).
std::vector<std::string> voices(const std::vector<eng::SoundEvent>& events, bool starts = true) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (!e.voice.empty() && e.start == starts) out.push_back(e.voice);
  return out;
}

// Hears what the audio layer is told: the output volume of every start and change.
class VolumeSink : public eng::AudioSink {
 public:
  std::map<std::string, float> last;
  void start(const eng::AudioSource& s) override { last[s.clip] = s.outputVolume(); }
  void stop(const eng::AudioSource&) override {}
  void volumeChanged(const eng::AudioSource& s) override { last[s.clip] = s.outputVolume(); }
};

class ParentsArea : public ShellTest {
 protected:
  mm::GameDriver& openArea() {
    run("ParentsArea");
    driver->frames(1);
    EXPECT_TRUE(passGate(*driver));
    EXPECT_TRUE(shown("area"));
    return *driver;
  }
  bool interactable(const std::string& name) {
    auto* o = driver->findAny(name);
    return o && o->GetComponent<eng::Button>()->interactable;
  }
  std::string text(const std::string& name) {
    auto* o = driver->find(name);
    return o ? o->GetComponent<eng::TextLabel>()->text : "";
  }
  // The words on a button.
  std::string label(const std::string& button) {
    auto* o = driver->find(button);
    auto* l = o ? o->findChild("label") : nullptr;
    return l ? l->GetComponent<eng::TextLabel>()->text : "";
  }
  void chooseLanguage(const std::string& code) {
    ASSERT_TRUE(driver->tap("languageButton"));
    ASSERT_TRUE(shown("languagePanel"));
    ASSERT_TRUE(driver->tap("language_" + code));
  }
  // Any other six digits.
  static std::string wrong(const std::string& digits) {
    std::string w = digits;
    w[5] = w[5] == '9' ? '0' : static_cast<char>(w[5] + 1);
    return w;
  }
};

TEST_F(ParentsArea, TheGateOpensTheAreaOnlyToTheDigitsItsWordsNameAndGivesNothingAway) {
  run("ParentsArea");
  driver->frames(1);
  EXPECT_TRUE(shown("parentalGate"));
  EXPECT_FALSE(shown("area"));
  EXPECT_FALSE(shown("resetButton"));
  std::string answer = readGate(gateQuestion(*driver));
  ASSERT_EQ(answer.size(), 6u) << gateQuestion(*driver);
  EXPECT_EQ(answer, component<ParentalGate>("parentalGate")->answer());

  // Nothing on the screen holds the digits: not the whole answer, not one of its numbers.
  for (auto* o : driver->engine().allObjects())
    if (auto* t = o->GetComponent<eng::TextLabel>()) {
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t->text.find(answer.substr(2 * i, 2)), std::string::npos)
            << o->name() << ": " << t->text;
    }

  // Fewer than six digits is no try.
  typeAtGate(*driver, answer.substr(0, 4));
  EXPECT_EQ(text("gateMessage"), "Type all three numbers, then OK.");
  EXPECT_EQ(ParentalGate::tries, 0);
  driver->tap("gateKeyDelete");
  EXPECT_EQ(text("gateEntry"), answer.substr(0, 2) + "   " + answer.substr(2, 1) + "_   __");
  for (int i = 0; i < 3; ++i) driver->tap("gateKeyDelete");

  // A wrong answer: a new question, and still no way in.
  typeAtGate(*driver, wrong(answer));
  EXPECT_EQ(text("gateMessage"), "That was not it. Here are new numbers.");
  EXPECT_EQ(text("gateEntry"), "__   __   __");
  std::string next = readGate(gateQuestion(*driver));
  EXPECT_NE(next, answer);
  EXPECT_FALSE(shown("area"));
  typeAtGate(*driver, next);
  EXPECT_TRUE(shown("area"));
  EXPECT_FALSE(shown("parentalGate"));
  EXPECT_EQ(ParentalGate::tries, 2);
  EXPECT_EQ(ParentalGate::passes, 1);

  // Every visit asks again, and asks something new.
  driver->tap("doneButton");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "MainMenu");
  driver->loadScene("ParentsArea");
  EXPECT_TRUE(shown("parentalGate"));
  EXPECT_NE(readGate(gateQuestion(*driver)), next);
}

TEST_F(ParentsArea, TwoWrongAnswersLockThePadForACoolDownThatLeavingDoesNotSkip) {
  run("ParentsArea");
  driver->frames(1);
  typeAtGate(*driver, wrong(readGate(gateQuestion(*driver))));
  typeAtGate(*driver, wrong(readGate(gateQuestion(*driver))));
  EXPECT_EQ(text("gateMessage"), "Too many tries. Please wait 30 seconds.");
  EXPECT_FALSE(interactable("gateKey5"));
  EXPECT_FALSE(interactable("gateKeyOk"));
  // The right digits do nothing while it cools down.
  typeAtGate(*driver, readGate(gateQuestion(*driver)));
  EXPECT_FALSE(shown("area"));
  EXPECT_EQ(text("gateEntry"), "__   __   __");

  // Closing and coming back keeps the cool-down.
  driver->tap("gateCloseButton");
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "MainMenu");
  driver->wait(10);
  driver->loadScene("ParentsArea");
  EXPECT_FALSE(interactable("gateKey5"));
  EXPECT_EQ(text("gateMessage"), "Too many tries. Please wait 20 seconds.");
  driver->wait(19.1);
  EXPECT_EQ(text("gateMessage"), "Too many tries. Please wait 1 second.");
  driver->wait(1.0);
  EXPECT_TRUE(interactable("gateKey5"));
  EXPECT_EQ(text("gateMessage"), "");
  // One wrong answer after the cool-down does not lock it again; the count starts afresh.
  typeAtGate(*driver, wrong(readGate(gateQuestion(*driver))));
  EXPECT_TRUE(interactable("gateKey5"));
  EXPECT_TRUE(passGate(*driver));
  EXPECT_TRUE(shown("area"));
}

TEST_F(ParentsArea, TheBackKeyOrCloseAtTheGateGoesBackToTheMenu) {
  for (const char* way : {"back", "gateCloseButton"}) {
    SCOPED_TRACE(way);
    run("ParentsArea");
    driver->frames(1);
    if (std::string(way) == "back")
      driver->back();
    else
      driver->tap(way);
    driver->frames(1);
    EXPECT_EQ(driver->sceneName(), "MainMenu");
  }
}

TEST_F(ParentsArea, EachSettingIsStoredAndAppliedAtOnce) {
  openArea();
  VolumeSink sink;
  driver->engine().setAudioSink(&sink);
  auto* music = AudioScript::instance->bgMusicAudioSource;
  ASSERT_TRUE(music->isPlaying());

  for (int i = 0; i < 3; ++i) driver->tap("musicDownButton");
  EXPECT_EQ(prefs().GetInt("musicVolume"), 70);
  EXPECT_EQ(text("musicValue"), "70%");
  EXPECT_FLOAT_EQ(driver->engine().volumeOf(eng::SoundKind::Music), 0.7f);
  // The music playing now is turned down, under its own volume.
  EXPECT_FLOAT_EQ(sink.last[music->clip], music->volume * 0.7f);

  for (int i = 0; i < 12; ++i) driver->tap("effectsDownButton");
  EXPECT_EQ(prefs().GetInt("effectsVolume"), 0);
  driver->tap("effectsUpButton");
  EXPECT_EQ(prefs().GetInt("effectsVolume"), 10);
  // The click of that tap came at the new volume; the music kept its own.
  EXPECT_FLOAT_EQ(sink.last["buttonClick"], 0.1f);
  EXPECT_FLOAT_EQ(driver->engine().volumeOf(eng::SoundKind::Music), 0.7f);

  driver->tap("voiceButton");
  EXPECT_EQ(prefs().GetInt("voice", 1), 0);
  EXPECT_EQ(label("voiceButton"), "Off");

  chooseLanguage("fr");
  EXPECT_EQ(prefs().GetString("lang"), "fr");

  // Personalised ads: off until turned on here, and the next requests follow at once.
  EXPECT_FALSE(prefs().HasKey("ConsentSet"));
  driver->tap("adsButton");
  EXPECT_EQ(prefs().GetInt("ConsentSet"), 1);
  driver->tap("adsButton");
  EXPECT_EQ(prefs().GetInt("ConsentSet"), 0);
  driver->engine().setAudioSink(nullptr);

  // The next run of the program starts with them.
  run("MainMenu");
  EXPECT_FLOAT_EQ(driver->engine().volumeOf(eng::SoundKind::Music), 0.7f);
  EXPECT_FLOAT_EQ(driver->engine().volumeOf(eng::SoundKind::Effects), 0.1f);
}

TEST_F(ParentsArea, OpenAllAndResetReachTheOptionsAndVendingMenus) {
  auto openButtons = [&](const std::string& scene, const std::string& prefix, int n) {
    driver->loadScene(scene);
    driver->frames(1);
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) out.push_back(interactable(prefix + std::to_string(i)));
    return out;
  };
  openArea();
  driver->tap("childButton");
  driver->tap("openAllButton");
  EXPECT_EQ(text("childStatus"), "Every lesson and machine is open.");
  EXPECT_EQ(openButtons("AtmOptions", "atmButtonOptions", 7), std::vector<bool>(7, true));
  EXPECT_EQ(openButtons("VendingMenu", "vendingButtons", 3), std::vector<bool>(3, true));
  driver->loadScene("Selection");
  EXPECT_TRUE(interactable("DinnerWare"));

  prefs().SetString("pinNumber", "2468");
  openArea();
  driver->tap("resetButton");
  EXPECT_TRUE(shown("resetPanel"));
  driver->tap("resetYesButton");
  // Asked once is not enough.
  EXPECT_EQ(prefs().GetString("lvl2"), "true");
  EXPECT_EQ(text("resetQuestion"), "Are you sure? This cannot be undone.");
  driver->tap("resetYesButton");
  EXPECT_FALSE(shown("resetPanel"));
  EXPECT_EQ(text("status"), "All progress is reset. The PIN is 7395 again.");
  EXPECT_EQ(prefs().GetString("pinNumber"), "7395");
  EXPECT_EQ(openButtons("AtmOptions", "atmButtonOptions", 7),
            (std::vector<bool>{1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(openButtons("VendingMenu", "vendingButtons", 3), (std::vector<bool>{1, 0, 0}));
  driver->loadScene("Selection");
  EXPECT_FALSE(interactable("DinnerWare"));

  // "Keep it" leaves everything as it is, at either question.
  prefs().SetString("lvl2", "true");
  openArea();
  for (int asked = 1; asked <= 2; ++asked) {
    driver->tap("resetButton");
    for (int i = 1; i < asked; ++i) driver->tap("resetYesButton");
    driver->tap("resetKeepButton");
    EXPECT_FALSE(shown("resetPanel"));
    EXPECT_EQ(prefs().GetString("lvl2"), "true");
  }
}

TEST_F(ParentsArea, ThePrivacyTextOpensAndClosesByButtonAndBackKey) {
  openArea();
  driver->tap("privacyButton");
  EXPECT_TRUE(shown("policyStored"));
  driver->back();
  driver->frames(1);
  EXPECT_FALSE(shown("privacyPanel"));
  EXPECT_EQ(driver->sceneName(), "ParentsArea");
  driver->tap("privacyButton");
  driver->tap("privacyCloseButton");
  EXPECT_FALSE(shown("privacyPanel"));
  driver->back();
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "MainMenu");
}

TEST_F(ParentsArea, TheMenuLeadsThereThroughTheGateAndThePolicyPanelSendsGrownUpsThere) {
  run("MainMenu");
  driver->wait(1.2);  // the opening overlay
  // First run: the child's button on the policy panel, and a line for the grown-up.
  EXPECT_TRUE(shown("PolicyButton"));
  EXPECT_NE(text("policyParents").find("parents' area"), std::string::npos);
  ASSERT_TRUE(driver->tap("PolicyButton"));
  EXPECT_FALSE(shown("policy"));
  // Accepting the policy is no consent to personalised ads.
  EXPECT_NE(prefs().GetInt("ConsentSet"), 1);
  ASSERT_TRUE(driver->tap("grownUpsButton"));
  driver->frames(1);
  EXPECT_EQ(driver->sceneName(), "ParentsArea");
  EXPECT_TRUE(shown("parentalGate"));
  EXPECT_FALSE(shown("area"));
}

TEST_F(ParentsArea, NoLinkLeavesTheGameBeforeTheGate) {
  // The store page from the rate prompt: a closed gate closes the prompt as "Later".
  for (bool grownUp : {false, true}) {
    SCOPED_TRACE(grownUp ? "a grown-up" : "closed");
    run("Selection");
    bool closed = false;
    rate::prompt().Show([&] { closed = true; });
    ASSERT_TRUE(driver->tap("rateYesButton"));
    EXPECT_TRUE(shown("parentalGate"));
    EXPECT_TRUE(driver->engine().takeUrls().empty());
    if (grownUp)
      EXPECT_TRUE(passGate(*driver));
    else
      driver->tap("gateCloseButton");
    driver->frames(1);
    auto urls = driver->engine().takeUrls();
    EXPECT_EQ(urls, grownUp ? std::vector<std::string>{"market://details?id=org.moneymachines.game"}
                            : std::vector<std::string>{});
    EXPECT_TRUE(closed);
    EXPECT_FALSE(shown("ratePrompt"));
    EXPECT_FALSE(shown("parentalGate"));
    EXPECT_EQ(prefs().GetInt("RatePromptDone"), grownUp ? 1 : 0);
  }
  // Any link, such as the ads manager's store page, waits for the gate the same way; a second
  // ask while the gate shows is turned away.
  run("MainMenu");
  MobAdsNetwork::instance->RateUs();
  MobAdsNetwork::instance->RateUs();
  EXPECT_TRUE(driver->engine().takeUrls().empty());
  EXPECT_TRUE(passGate(*driver));
  EXPECT_EQ(driver->engine().takeUrls().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ParentsArea, ALanguageChosenThereSpeaksAtOnceOnEveryScreenAndAtTheGate) {
  openArea();
  EXPECT_EQ(label("languageButton"), "English");
  chooseLanguage("fr");
  EXPECT_EQ(prefs().GetString("lang"), "fr");
  // The choice closes the list, and the list opened again shows it pressed in.
  EXPECT_FALSE(shown("languagePanel"));
  EXPECT_EQ(label("languageButton"), "Français");
  driver->tap("languageButton");
  EXPECT_FALSE(interactable("language_fr"));
  EXPECT_TRUE(interactable("language_en"));
  driver->back();
  driver->frames(1);
  EXPECT_FALSE(shown("languagePanel"));
  EXPECT_EQ(driver->sceneName(), "ParentsArea");
  // The screen showing changes at once, every word of it.
  EXPECT_EQ(text("areaTitle"), "Espace parents");
  EXPECT_EQ(label("doneButton"), "Terminé");
  driver->tap("doneButton");
  driver->frames(1);
  EXPECT_EQ(label("playButton"), "Jouer");
  // Every other screen of the run speaks it too, words kept across loads included.
  auto& catalog = driver->engine().catalog();
  for (const auto& entry : driver->engine().buildList()) {
    driver->loadScene(entry.name);
    driver->frames(2);
    for (auto* o : driver->engine().allObjects())
      if (auto* t = o->GetComponent<eng::TextLabel>(); t && !t->messageId.empty()) {
        const std::string* fr = catalog.find("fr", t->messageId);
        ASSERT_NE(fr, nullptr) << t->messageId;
        EXPECT_EQ(t->text, eng::fillPlaceholders(*fr, t->messageArgs))
            << entry.name << "/" << o->name();
      }
  }
  // The gate writes its numbers in French now, and a grown-up who reads French gets in.
  driver->loadScene("ParentsArea");
  EXPECT_EQ(readGate(gateQuestion(*driver), "en"), "");
  EXPECT_TRUE(passGate(*driver, "fr"));
  EXPECT_TRUE(shown("area"));
  // And the next run of the program starts in it.
  run("Selection");
  EXPECT_EQ(driver->engine().catalog().language(), "fr");
}

}  // namespace

namespace {

TEST_F(ParentsArea, VoiceOffThereSilencesItAtOnceAndOnEveryScreenUntilItIsOnAgain) {
  run("Selection");
  driver->wait(0.2);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"selection.title"});
  // Still speaking when the grown-up goes in: off cuts it short, mid-word.
  driver->loadScene("ParentsArea");
  driver->frames(1);
  ASSERT_TRUE(VoicePlayer::instance->speaking());
  ASSERT_TRUE(passGate(*driver));
  driver->takeSounds();
  driver->tap("voiceButton");
  driver->frames(1);
  EXPECT_FALSE(VoicePlayer::instance->speaking());
  EXPECT_EQ(voices(driver->takeSounds(), false), std::vector<std::string>{"selection.title"});
  EXPECT_FALSE(shown("speakerButton"));
  // Nothing is said on the next screens, neither when their words appear nor after idle
  // seconds.
  for (const char* scene : {"Selection", "AtmLogin", "MainMenu"}) {
    SCOPED_TRACE(scene);
    driver->loadScene(scene);
    driver->wait(10);
    EXPECT_FALSE(shown("speakerButton"));
    EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{});
  }
  // Nor in the next run of the program; and on again, the next screen speaks.
  run("Selection");
  driver->wait(1);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{});
  openArea();
  driver->tap("voiceButton");
  EXPECT_EQ(prefs().GetInt("voice"), 1);
  driver->loadScene("Selection");
  driver->wait(0.2);
  EXPECT_EQ(voices(driver->takeSounds()), std::vector<std::string>{"selection.title"});
  EXPECT_TRUE(shown("speakerButton"));
}

// The gate's numbers are never read out: a child who can count but not read would hear the
// answer. Neither its words appearing, nor the speaker, nor idle seconds say any of it.
TEST_F(ParentsArea, TheVoiceNeverReadsTheGateOut) {
  for (const char* at : {"ParentsArea", "Selection"}) {
    SCOPED_TRACE(at);
    run(at);
    if (std::string(at) == "Selection") driver->engine().OpenURL("https://example.org/");
    driver->wait(0.5);
    ASSERT_TRUE(shown("parentalGate"));
    driver->tap("speakerButton");
    driver->wait(10);
    for (const auto& said : voices(driver->takeSounds()))
      EXPECT_NE(said.rfind("gate.", 0), 0u) << said;
  }
}

}  // namespace
