// The voice says the step the child is on: what to do after a mistake, and nothing that the
// screen has already left behind. Read as the script mode's `sounds` reports it (the voice id
// of each clip started).
#include <gtest/gtest.h>

#include "game/shell/GameConfig.h"
#include "support/game_test.h"

namespace {

class VoiceSteps : public mm::test::GameTest {
 protected:
  // The voice ids started since the last look.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (auto& e : d().takeSounds())
      if (e.start && !e.voice.empty()) out.push_back(e.voice);
    return out;
  }
  // Voices heard over `seconds` of game time.
  std::vector<std::string> heardOver(double seconds) {
    d().wait(seconds);
    return heard();
  }
  // The card dragged into the slot, and the keypad up.
  void insertCard() {
    ASSERT_TRUE(d().press("atm_card"));
    ASSERT_TRUE(d().move("card_slot"));
    d().release();
  }
  // "Your PIN is 7, 3, 9, 5", as the voice says it.
  static std::vector<std::string> pinHint() {
    std::vector<std::string> out{"login.pinHint"};
    for (char c : GameConfig::get().defaultPin) out.push_back(std::string("digit.") + c);
    return out;
  }
};

// A page sounds nothing until the child's first touch opens its sound.
struct LockedSound : eng::AudioSink {
  bool open = false;
  void start(const eng::AudioSource&) override {}
  void stop(const eng::AudioSource&) override {}
  bool audible() override { return open; }
};

// The bill menu's question is asked once, when the screen opens. After that the voice says
// what to type next, and once a bill is paid the title and the voice offer another bill or
// Next, never the question behind the child.
TEST_F(VoiceSteps, TheBillScreenSaysTheStepOfThePaymentNotTheMenuQuestion) {
  open("BillsMenu");
  const std::vector<std::string> account{"bills.typeAccount"}, amount{"bills.typeAmount"};
  auto title = [&] { return d().find("menuTitle")->GetComponent<eng::TextLabel>()->messageId; };
  EXPECT_EQ(heardOver(5), std::vector<std::string>{"bills.title"});
  ASSERT_TRUE(d().tap("bill0"));
  EXPECT_EQ(heardOver(3), account);
  // The repeat after a quiet while says the same step, once.
  EXPECT_EQ(heardOver(9), account);
  ASSERT_TRUE(d().tap("newPin"));
  type("1244");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(3), std::vector<std::string>{"entry.wrongAccount"});
  // Clearing the mistake goes back to the step it interrupted.
  ASSERT_TRUE(d().tap("keyClear"));
  EXPECT_EQ(heardOver(3), account);
  ASSERT_TRUE(d().tap("keyCancel"));
  ASSERT_TRUE(d().tap("newPin"));
  type("1243");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(3), amount);
  ASSERT_TRUE(d().tap("RePin"));
  type("100");
  ASSERT_TRUE(d().tap("keyEnter"));
  auto paying = heardOver(6);
  EXPECT_TRUE(has(paying, "bills.paying")) << testing::PrintToString(paying);
  EXPECT_TRUE(has(paying, "bills.another")) << testing::PrintToString(paying);
  EXPECT_FALSE(has(paying, "bills.title")) << testing::PrintToString(paying);
  EXPECT_EQ(title(), "bills.another");
  EXPECT_EQ(heardOver(9), std::vector<std::string>{"bills.another"});
  // A second bill on the same visit has its own steps again.
  ASSERT_TRUE(d().tap("bill1"));
  EXPECT_EQ(heardOver(3), account);
}

// The transfer takes any account number, which nothing on the screen says: the voice does, and
// then asks for the amount; the repeat says the field being typed, not the screen's subtitle.
TEST_F(VoiceSteps, TheTransferSaysWhatToTypeInEachField) {
  open("FundsTransfer");
  EXPECT_EQ(heardOver(5), std::vector<std::string>{"transfer.subtitle"});
  ASSERT_TRUE(d().tap("transferButton"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"transfer.typeAccount"});
  ASSERT_TRUE(d().tap("newPin"));
  type("4321");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"transfer.typeAmount"});
  EXPECT_EQ(heardOver(9), std::vector<std::string>{"transfer.typeAmount"});
  ASSERT_TRUE(d().tap("RePin"));
  ASSERT_TRUE(d().tap("keyCancel"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"transfer.typeAccount"});
}

// Left alone on a screen, the child hears its step when it opens and once more after the quiet
// while, the same words whole, and then the voice rests: no loop, no other line.
TEST_F(VoiceSteps, EveryScreenLeftAloneSaysItsStepOnceMore) {
  for (const char* scene :
       {"Selection", "AtmLogin", "AtmOptions", "WithDrawal", "FastCash", "FundsTransfer",
        "BillsMenu", "PinChange", "VendingMenu", "Chocolate", "CupCake", "Food"}) {
    SCOPED_TRACE(scene);
    open(scene);
    std::vector<std::pair<double, std::string>> said;
    while (now() < 40) {
      d().frames(1);
      for (auto& v : heard()) said.emplace_back(now(), v);
    }
    ASSERT_FALSE(said.empty()) << "a silent screen";
    ASSERT_EQ(said.size() % 2, 0u) << testing::PrintToString(said);
    const size_t half = said.size() / 2;
    for (size_t i = 0; i < half; ++i) EXPECT_EQ(said[i].second, said[half + i].second);
    // The repeat comes after the quiet while, not as the first words end.
    EXPECT_GE(said[half].first - said[half - 1].first, 8.0) << testing::PrintToString(said);
  }
}

// On the card screen the PIN is said once and whole, even when the card goes in while it is
// being said; and after a wrong PIN is cleared away the repeat says the PIN, the step the
// child is on, not the card's prompt that the keypad has replaced.
TEST_F(VoiceSteps, TheCardScreenSaysThePinOnceWholeAndRepeatsTheStepTheChildIsOn) {
  open("AtmLogin");
  std::vector<std::string> all;
  while (!has(all, "login.pinHint") && now() < 10) {
    d().frames(1);
    for (auto& v : heard()) all.push_back(v);
  }
  ASSERT_TRUE(has(all, "login.pinHint")) << testing::PrintToString(all);
  insertCard();
  for (auto& v : heardOver(8)) all.push_back(v);
  std::vector<std::string> once{"login.prompt"};
  for (auto& v : pinHint()) once.push_back(v);
  EXPECT_EQ(all, once);

  type("1111");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(6), std::vector<std::string>{"login.wrongPin"});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(d().tap("keyClear"));
  ASSERT_FALSE(shown("error"));
  EXPECT_EQ(heardOver(13), pinHint());
  // The card sent back: pushing it in is the step again, and said so.
  ASSERT_TRUE(d().tap("keyCancel"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"login.prompt"});
}

// A panel over the screen is the step while it is up: the voice (and the speaker) says what
// the panel is, and the screen's own instruction once the panel has gone.
TEST_F(VoiceSteps, APanelOverTheScreenIsTheStepAndTheScreenIsSaidWhenItGoes) {
  open("MainMenu");  // the first run's privacy panel
  EXPECT_EQ(heardOver(6), std::vector<std::string>{"policy.title"});
  ASSERT_TRUE(d().tap("speakerButton"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"policy.title"});
  ASSERT_TRUE(d().tap("PolicyButton"));
  EXPECT_EQ(heardOver(5), std::vector<std::string>{"menu.subtitle"});
  ASSERT_TRUE(d().tap("policyButton"));
  EXPECT_EQ(heardOver(4), std::vector<std::string>{"policy.title"});
}

// What the voice said before the sound could be heard (a phone's page before its first touch)
// is said at that first touch: the step the child is on, once.
TEST_F(VoiceSteps, WhatWasSaidBeforeTheSoundOpenedIsSaidAtTheFirstTouch) {
  LockedSound sink;
  open("AtmLogin");
  engine().setAudioSink(&sink);
  EXPECT_EQ(heardOver(6).front(), "login.prompt");
  sink.open = true;  // the page's first touch opens the sound
  d().press(eng::Vec3{-2.0f, 2.5f, 0});
  d().release();
  auto again = heardOver(6);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "login.prompt");
  // Heard now, it is not said at the next touch.
  d().press(eng::Vec3{-2.0f, 2.5f, 0});
  d().release();
  EXPECT_EQ(heardOver(1), std::vector<std::string>{});
  engine().setAudioSink(nullptr);
}

TEST_F(VoiceSteps, APinTypedDifferentlyTheSecondTimeIsToldToTypeItAgain) {
  open("PinChange");
  d().wait(1);
  ASSERT_TRUE(d().tap("newPin"));
  type("1234");
  ASSERT_TRUE(d().tap("keyEnter"));
  ASSERT_TRUE(d().tap("RePin"));
  type("1243");
  heard();
  ASSERT_TRUE(d().tap("keyEnter"));
  const std::vector<std::string> told{"pinChange.mismatch", "pinChange.typeAgain"};
  EXPECT_EQ(heardOver(6), told);
  // Told again only when it happens again.
  type("5");
  EXPECT_EQ(heardOver(1), std::vector<std::string>{});
  type("555");
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(heardOver(6), told);
}

// A move that cannot work yet is never met with silence or a bare click: a soft "not quite"
// and, where it helps, the voice saying what to do.
TEST_F(VoiceSteps, WrongMovesGetAGentleSoundAndWhatToDo) {
  struct Case {
    const char* scene;
    std::vector<const char*> before;  // taps that set the moment up
    const char* tap;
    const char* voice;  // "" : the sound alone
  };
  const Case cases[] = {
      {"Food", {}, "okButton", "vending.insertCoin"},
      {"Food", {"coinButton", "!wait"}, "okButton", "vending.pickCode"},
      {"Food", {"coinButton", "!wait", "C"}, "okButton", "vending.pickCode"},
      {"PinChange", {"newPin", "key1", "key2", "key3"}, "keyEnter", "pinChange.howTo"},
      {"VendingMenu", {}, "rateButton", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.tap);
    open(c.scene);
    d().wait(5);  // the screen's own instruction said
    for (const char* t : c.before) {
      // The instruction a coin brings is heard out: one still being said goes on whole.
      if (std::string(t) == "!wait")
        d().wait(5);
      else
        ASSERT_TRUE(d().tap(t)) << t;
    }
    d().wait(0.5);
    d().takeSounds();
    ASSERT_TRUE(d().tap(c.tap));
    d().frames(2);
    std::vector<std::string> clips, voices;
    for (auto& e : d().takeSounds())
      if (e.start) (e.voice.empty() ? clips : voices).push_back(e.voice.empty() ? e.clip : e.voice);
    EXPECT_TRUE(has(clips, "refused")) << "no gentle sound";
    EXPECT_EQ(voices, c.voice[0] ? std::vector<std::string>{c.voice} : std::vector<std::string>{});
  }
}

}  // namespace

namespace {

class VoiceResults : public VoiceSteps {
 protected:
  // Whether `want` were heard in that order, with anything between.
  static bool inOrder(const std::vector<std::string>& heard, const std::vector<std::string>& want) {
    size_t k = 0;
    for (const auto& h : heard)
      if (k < want.size() && h == want[k]) ++k;
    return k == want.size();
  }
};

// What the child (or the grown-up beside them) is shown as a result or asked is said too.
TEST_F(VoiceResults, ResultsAndQuestionsAreSpoken) {
  struct Case {
    const char* scene;
    std::vector<const char*> taps;  // "!back": the back key
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"BalanceInquiry", {}, {"balance.checking", "balance.yourBalance"}},
      {"Statement",
       {},
       {"statement.printing", "statement.date", "month.12", "statement.toyShop", "statement.date",
        "month.12", "statement.pocketMoney", "statement.bakery", "statement.bookShop"}},
      {"MainMenu", {"!back"}, {"exit.question"}},
      {"MainMenu", {"rateButton"}, {"rate.text"}},
      {"MainMenu", {"policyButton"}, {"policy.title"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" ") + (c.taps.empty() ? "" : c.taps[0]));
    open(c.scene);
    d().wait(4);
    if (shown("PolicyButton")) {  // the first run's privacy panel, agreed to
      ASSERT_TRUE(d().tap("PolicyButton"));
      d().wait(4);
    }
    auto all = heard();
    for (const char* t : c.taps) {
      if (std::string(t) == "!back")
        d().back();
      else
        ASSERT_TRUE(d().tap(t)) << t;
    }
    for (auto& v : heardOver(22)) all.push_back(v);
    EXPECT_TRUE(inOrder(all, c.said)) << testing::PrintToString(all);
  }
}

// The balance and the statement's sums are said in words of the family's money, never read
// out digit by digit; and once said, the balance is what the speaker says again.
TEST_F(VoiceResults, AmountsAreSaidInWordsOfTheFamilysMoney) {
  for (const char* code : {"GBP", "JPY"}) {
    SCOPED_TRACE(code);
    open("BalanceInquiry");
    prefs().SetString("currency", code);
    auto balance = heardOver(20);
    auto at = std::find(balance.begin(), balance.end(), "balance.yourBalance");
    ASSERT_NE(at, balance.end()) << testing::PrintToString(balance);
    std::vector<std::string> amount(at + 1, balance.end());
    ASSERT_GE(amount.size(), 2u);
    EXPECT_EQ(amount.front().rfind("number.", 0), 0u) << amount.front();
    EXPECT_EQ(amount.back(), std::string("money.") + code + ".other");
    for (const auto& v : amount) EXPECT_EQ(v.rfind("digit.", 0), std::string::npos) << v;
    ASSERT_TRUE(d().tap("speakerButton"));
    auto again = heardOver(8);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "balance.yourBalance");

    open("Statement");
    prefs().SetString("currency", code);
    auto lines = heardOver(30);
    EXPECT_EQ(count(lines, std::string("money.") + code + ".other"), 4)
        << testing::PrintToString(lines);
  }
}

}  // namespace
