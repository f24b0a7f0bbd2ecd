// The money steps played headless as a child plays them: pocket money from the cash machine
// into the purse, treats paid coin by coin at the vending machines, the steps climbing with
// right answers, stepping back after mistakes, and coming back as warm-ups days later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/particle_burst.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ChildMoney.h"
#include "game/shell/GameManager.h"
#include "game/shell/SkillSteps.h"
#include "game/vending/PriceStep.h"
#include "game/vending/SavingsJar.h"
#include "game/withdrawal/CashQuiz.h"
#include "support/game_test.h"

namespace {

constexpr eng::Vec3 kTray{-0.56f, -2.94f, 0};

class MoneyPlay : public mm::test::GameTest {
 protected:
  void SetUp() override { setDay("2027-01-04"); }
  void TearDown() override { ::unsetenv("MM_TODAY"); }
  static void setDay(const char* day) { ::setenv("MM_TODAY", day, 1); }

  // A child who has done the first rounds and has `purse` (in cents) from the cash machine.
  void childWith(money::Amount purse, const std::string& steps = "") {
    open("Showcase");
    auto& prefs = engine().settings();
    // These plays are in euros: the coins of each step are the euro's.
    ASSERT_TRUE(engine().money().setCurrency("EUR"));
    prefs.SetString("lvl9", "true");
    prefs.SetString("lvl10", "true");
    prefs.SetInt("unlock", 1);
    childMoney::balances();  // opens the account
    if (purse > 0) {
      ASSERT_TRUE(childMoney::ledger().record(money::Change::withdrawal, purse, 1));
    }
    if (!steps.empty()) prefs.SetString(PriceStep::kRecordKey, steps);
  }
  void machine(const std::string& scene = "Chocolate") {
    open(scene);
    drain();
    ASSERT_TRUE(PriceStep::obj && PriceStep::obj->on());
  }
  PriceStep& step() { return *PriceStep::obj; }
  money::Amount purse() { return childMoney::balances().purse; }

  // The values of the purse's coins on show, smallest first, each labelled as the currency
  // writes it.
  std::vector<money::Amount> coins() {
    std::vector<money::Amount> out;
    for (size_t i = 0; i < 5; ++i) {
      const std::string name = "purseCoin" + std::to_string(i);
      if (!shown(name)) continue;
      EXPECT_LT(i, step().pieces().size());
      out.push_back(step().pieces()[i]);
      EXPECT_EQ(obj(name)->findChild("label")->GetComponent<eng::TextLabel>()->text,
                childMoney::text(out.back()));
    }
    return out;
  }
  // A finger takes the coin from the purse, carries it to the slot over a few frames and lets
  // it go there.
  void payCoin(size_t index) {
    dragCoin(index, obj("coinSlot")->position());
    d().wait(1.0);
  }
  void dragCoin(size_t index, eng::Vec3 to) { drag(obj("purseCoin" + std::to_string(index)), to); }
  void drag(const std::string& thing, const std::string& place) {
    drag(obj(thing), obj(place)->position());
  }
  void drag(eng::GameObject* thing, eng::Vec3 to) {
    const eng::Vec3 from = thing->position();
    d().press(from);
    for (int k = 1; k <= 6; ++k) d().move(from + (to - from) * (k / 6.0f));
    d().release();
  }
  // Pays `amount` with the fewest coins on show.
  void pay(money::Amount amount) {
    auto values = coins();
    for (size_t i = values.size(); i-- > 0;)
      while (amount >= values[i]) {
        payCoin(i);
        amount -= values[i];
      }
    ASSERT_EQ(amount, 0);
  }
  void choose(const std::string& code) {
    ASSERT_TRUE(d().tap(code.substr(0, 1)));
    ASSERT_TRUE(d().tap(code.substr(1, 1)));
  }
  // Picks A1, pays it exactly, takes the treat; the price paid.
  money::Amount buyRight(const std::string& code = "A1") {
    const auto price = step().price(code);
    choose(code);
    pay(price);
    EXPECT_TRUE(d().tap("okButton"));
    d().wait(2.1);
    d().press(kTray);
    d().release();
    d().wait(5.1);
    return price;
  }
  // Types an amount at a cash machine that has its cash and paper, and waits `seconds`.
  void takeCash(const std::string& digits, double seconds) {
    open("WithDrawal");
    GameManager::Instance()->IsCash = true;
    GameManager::Instance()->IsRecsipt = true;
    for (char c : digits) ASSERT_TRUE(d().tap(std::string("key") + c));
    ASSERT_TRUE(d().tap("keyEnter"));
    d().wait(seconds);
  }
  skills::Record stored() {
    skills::Record r;
    EXPECT_TRUE(skills::decode(engine().settings().GetString(PriceStep::kRecordKey), r));
    return r;
  }
};

}  // namespace

TEST_F(MoneyPlay, AFreshChildCountsCoinsPaysFromThePurseAndClimbsAfterThreeRight) {
  childWith(2000);
  machine();
  EXPECT_EQ(coins(), std::vector<money::Amount>{100});  // counting: one coin, 1 to 5 of it
  EXPECT_TRUE(shown("priceA1"));
  EXPECT_EQ(text("purseTxt"), childMoney::text(2000));
  choose("A1");
  EXPECT_NE(text("moneyWords").find(childMoney::text(step().price("A1"))), std::string::npos);
  money::Amount spent = 0;
  for (int i = 0; i < 3; ++i) spent += buyRight();
  EXPECT_EQ(purse(), 2000 - spent);
  EXPECT_EQ(text("purseTxt"), childMoney::text(2000 - spent));
  EXPECT_EQ(stored().step, 1);
  EXPECT_TRUE(shown("nextButton"));
  // The next visit plays the next step: an amount up to 10 with mixed coins.
  machine("CupCake");
  EXPECT_EQ(coins(), (std::vector<money::Amount>{100, 200, 500}));
  buyRight();
  // What the purse and the account hold is what a restart reads.
  auto before = childMoney::balances();
  open("Showcase");
  auto after = childMoney::balances();
  EXPECT_EQ(after.purse, before.purse);
  EXPECT_EQ(after.account, before.account);
}

// Every way a coin goes in: a finger's drag, a tap on the coin and then on the slot, and the
// keys; a coin let go short of the slot glides back to the purse and pays nothing.
TEST_F(MoneyPlay, ACoinGoesInByDragTapThenSlotOrKeysAndALooseDropGlidesBack) {
  skills::Record onMake;
  onMake.step = 1;
  childWith(2000, skills::encode(onMake));
  machine();
  ASSERT_EQ(coins(), (std::vector<money::Amount>{100, 200, 500}));
  const eng::Vec3 home = obj("purseCoin0")->position();
  dragCoin(0, {0, 0.5f, 0});  // let go over the treats
  d().wait(1.0);
  EXPECT_EQ(step().inSlot(), 0);
  mm::test::expectNear(obj("purseCoin0")->position(), home);
  EXPECT_EQ(purse(), 2000);
  payCoin(0);
  EXPECT_EQ(step().inSlot(), 100);
  mm::test::expectNear(obj("purseCoin0")->position(), home);  // the next coin of its kind
  ASSERT_TRUE(d().tap("purseCoin1"));
  EXPECT_EQ(step().inSlot(), 100);  // a tap alone takes it up, it pays nothing yet
  ASSERT_TRUE(d().tap("coinSlot"));
  d().wait(1.0);
  EXPECT_EQ(step().inSlot(), 300);
  // Keys: the focus to the coin of 1, Enter takes it, the focus is on the slot, Enter puts it in.
  for (int i = 0; i < 40 && engine().focus().focused() != obj("purseCoin0"); ++i)
    d().key(eng::Key::Tab);
  ASSERT_EQ(engine().focus().focused(), obj("purseCoin0"));
  d().key(eng::Key::Enter);
  EXPECT_EQ(engine().focus().focused(), obj("coinSlot"));
  d().key(eng::Key::Enter);
  d().wait(1.0);
  EXPECT_EQ(step().inSlot(), 400);
  EXPECT_EQ(purse(), 2000);  // nothing is spent before OK
}

// While a treat is served and shown off the purse pays nothing, and so it is not offered:
// the keys and switches skip it and its coins, a finger's tap or drag moves no coin; once the
// treat has gone they are back.
TEST_F(MoneyPlay, WhileATreatIsServedThePurseIsNotOfferedAndTakesNoCoin) {
  childWith(2000);
  machine();
  auto offered = [&] {
    std::set<std::string> names;
    for (auto* o : engine().focus().reachable())
      if (o->name() == "coinButton" || o->name().rfind("purseCoin", 0) == 0)
        names.insert(o->name());
    return names;
  };
  const std::set<std::string> purseAndCoin{"coinButton", "purseCoin0"};
  EXPECT_EQ(offered(), purseAndCoin);
  const auto price = step().price("A1");
  choose("A1");
  pay(price);
  ASSERT_TRUE(d().tap("okButton"));
  d().wait(2.1);
  d().press(kTray);
  d().release();
  d().wait(1.5);  // the treat is in the middle, shown off
  EXPECT_EQ(offered(), std::set<std::string>{});
  d().tap("coinButton");
  dragCoin(0, obj("coinSlot")->position());
  d().wait(1.0);
  EXPECT_EQ(step().inSlot(), 0);
  EXPECT_EQ(purse(), 2000 - price);
  d().wait(3.6);
  EXPECT_EQ(offered(), purseAndCoin);
  payCoin(0);
  EXPECT_EQ(step().inSlot(), 100);
}

TEST_F(MoneyPlay, MistakesNeverTakeACoinTheHelpGrowsAndTwoInARowStepBack) {
  skills::Record onMake;
  onMake.step = 1;
  childWith(2000, skills::encode(onMake));
  machine();
  ASSERT_EQ(coins().size(), 3u);
  const auto price = step().price("B2");
  choose("B2");
  // OK with nothing paid: "still to pay", twice; the coin to use glows after the second.
  ASSERT_TRUE(d().tap("okButton"));
  EXPECT_FALSE(shown("coinGlow"));
  ASSERT_TRUE(d().tap("okButton"));
  EXPECT_TRUE(shown("coinGlow"));
  EXPECT_EQ(stored().step, 0);  // gently down, for the next treat
  EXPECT_EQ(purse(), 2000);
  // Too much: the extra coin comes back, and the purse keeps it.
  pay(price);
  const auto before = step().inSlot();
  payCoin(0);
  EXPECT_EQ(step().inSlot(), before);
  EXPECT_EQ(stored().help, skills::Help::hand);
  ASSERT_TRUE(d().tap("okButton"));
  d().wait(2.1);
  EXPECT_EQ(purse(), 2000 - price);
  // The next treat is a counting one again.
  EXPECT_EQ(coins(), std::vector<money::Amount>{100});
}

TEST_F(MoneyPlay, AStepMasteredComesBackAsAWarmUpOnALaterDay) {
  childWith(5000);
  machine();
  for (int i = 0; i < 3; ++i) buyRight();
  ASSERT_EQ(stored().step, 1);
  // The same day the child goes on climbing.
  machine();
  EXPECT_EQ(coins().size(), 3u);
  // A day later the first treat is a counting one, once; then the climb goes on.
  setDay("2027-01-05");
  machine();
  EXPECT_TRUE(stored().task.warmup);
  EXPECT_EQ(coins(), std::vector<money::Amount>{100});
  buyRight();
  EXPECT_FALSE(stored().task.warmup);
  EXPECT_EQ(coins().size(), 3u);
  EXPECT_EQ(stored().step, 1);
}

TEST_F(MoneyPlay, AnEmptyPurseShowsTheWayToTheCashMachine) {
  childWith(0);
  machine();
  EXPECT_TRUE(shown("cashMachineButton"));
  EXPECT_NE(text("moneyWords"), "");
  // Nothing to pay with: the way to the cash machine stands where the coins were, and the
  // purse gives nothing.
  EXPECT_TRUE(coins().empty());
  ASSERT_TRUE(d().tap("coinButton"));
  d().wait(1);
  EXPECT_EQ(step().inSlot(), 0);
  ASSERT_TRUE(d().tap("cashMachineButton"));
  d().frames(2);
  EXPECT_EQ(d().sceneName(), "AtmLogin");
}

TEST_F(MoneyPlay, TheCashMachinePaysPocketMoneyIntoThePurseUpToTheDaysAllowance) {
  childWith(0);
  const auto account = childMoney::balances().account;
  auto withdraw = [&](const std::string& digits) { takeCash(digits, 1); };
  withdraw("15");
  EXPECT_EQ(purse(), 1500);
  EXPECT_EQ(childMoney::balances().account, account - 1500);
  EXPECT_EQ(text("hintWords"), "Up to " + childMoney::text(500) + " today");
  // Today's allowance is 20: 10 more is refused, kindly, and nothing moves.
  withdraw("10");
  EXPECT_TRUE(shown("hintWords"));
  EXPECT_NE(text("hintWords").find("5"), std::string::npos);
  EXPECT_EQ(purse(), 1500);
  // Tomorrow there is a new allowance.
  setDay("2027-01-05");
  withdraw("10");
  EXPECT_EQ(purse(), 2500);
  // The balance inquiry shows the account as it is.
  open("BalanceInquiry");
  d().wait(8);
  EXPECT_NE(text("balanceTxt").find(eng::MoneyText(account - 2500)), std::string::npos)
      << text("balanceTxt");
  // The statement lists the child's own changes of the account, each with its day, and a
  // transfer leaves the account.
  open("FundsTransfer");
  for (const char* tap : {"transferButton", "newPin", "key1", "key2", "key3", "key4", "keyEnter",
                          "RePin", "key0", "key0", "key7", "keyEnter"})
    ASSERT_TRUE(d().tap(tap)) << tap;
  d().wait(3);
  EXPECT_EQ(childMoney::balances().account, account - 2500 - 700);
  open("Statement");
  d().wait(8);
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"4/1", "-" + eng::MoneyText(1500)},
      {"5/1", "-" + eng::MoneyText(1000)},
      {"5/1", "-" + eng::MoneyText(700)}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto n = std::to_string(i);
    EXPECT_EQ(text("date" + n), lines[i].first) << i;
    EXPECT_EQ(text("sum" + n), lines[i].second) << i;
  }
  EXPECT_EQ(text("what0"), "Cash machine");
  EXPECT_EQ(text("what2"), "Sent");
  EXPECT_FALSE(shown("date3"));
}

// Fast cash in the money steps is pocket money too: from the account into the purse, within
// the day's allowance and the balance; a press over either is refused with the words that say
// why (the voice says them), nothing moves, and a smaller amount still pays.
TEST_F(MoneyPlay, FastCashPaysPocketMoneyIntoThePurseAndSaysWhyItRefusesMore) {
  childWith(0);
  const auto account = childMoney::balances().account;
  auto saying = [&](const std::string& id) {
    for (auto& [said, args] : VoicePlayer::of(engine()).current())
      if (said == id) return true;
    return false;
  };
  auto take = [&](int amount) {
    ASSERT_TRUE(d().tap("amount" + std::to_string(amount)));
    ASSERT_GE(untilShown("slip"), 0) << amount;
    ASSERT_TRUE(d().tap("nextButton"));
    d().frames(2);
  };
  open("FastCash");
  for (int amount : {2, 5, 10, 20}) EXPECT_TRUE(shown("amount" + std::to_string(amount)));
  for (int amount : {50, 100}) EXPECT_FALSE(shown("amount" + std::to_string(amount)));
  EXPECT_EQ(text("hintWords"), "Up to " + childMoney::text(2000) + " today");
  take(10);
  EXPECT_EQ(purse(), 1000);
  EXPECT_EQ(childMoney::balances().account, account - 1000);

  open("FastCash");
  EXPECT_EQ(text("hintWords"), "Up to " + childMoney::text(1000) + " today");
  startedClips();
  ASSERT_TRUE(d().tap("amount20"));
  d().wait(1.5);
  EXPECT_EQ(text("hintWords"), "Today you can take up to " + childMoney::text(1000));
  EXPECT_TRUE(saying("pocket.overAllowance"));
  EXPECT_EQ(soundStarts("refused"), 1);
  EXPECT_TRUE(shown("padButton"));
  EXPECT_EQ(d().find("twenty"), nullptr) << "nothing comes out";
  EXPECT_EQ(purse(), 1000);
  take(5);
  EXPECT_EQ(purse(), 1500);

  // Another day, an account with only €3 in it: €5 is refused as more than it holds.
  setDay("2027-01-05");
  ASSERT_TRUE(childMoney::fromAccount(money::Change::bill, childMoney::balances().account - 300));
  open("FastCash");
  ASSERT_TRUE(d().tap("amount5"));
  d().wait(1.5);
  EXPECT_EQ(text("hintWords"), "Your account has only " + childMoney::text(300));
  EXPECT_TRUE(saying("pocket.overBalance"));
  EXPECT_EQ(purse(), 1500);
  take(2);
  EXPECT_EQ(purse(), 1700);
  EXPECT_EQ(childMoney::balances().account, 100);
  // The statement lists fast cash as the cash machine's, each on its day.
  open("Statement");
  d().wait(8);
  EXPECT_EQ(text("sum0"), "-" + eng::MoneyText(1000));
  EXPECT_EQ(text("sum1"), "-" + eng::MoneyText(500));
  EXPECT_EQ(text("what0"), "Cash machine");
}

TEST_F(MoneyPlay, TheChangeStepPaysWithABiggerCoinAndTheChildPicksTheRightHandful) {
  skills::Record onChange;
  onChange.step = 4;  // count, make10, make20, makeMinor, change
  childWith(2000, skills::encode(onChange));
  machine();
  ASSERT_EQ(coins(), std::vector<money::Amount>{500});  // one bigger coin pays
  const auto price = step().price("A1");
  ASSERT_LT(price, 500);
  choose("A1");
  payCoin(0);
  EXPECT_EQ(step().inSlot(), 500);
  // A second big coin is one too many: it comes back.
  payCoin(0);
  EXPECT_EQ(step().inSlot(), 500);
  ASSERT_TRUE(d().tap("okButton"));
  d().wait(0.5);
  // The purchase is made when OK is pressed: the change is the child's whatever comes next.
  EXPECT_EQ(purse(), 2000 - price);
  ASSERT_GE(step().rightHandful(), 0);
  EXPECT_EQ(step().changeDue(), 500 - price);
  auto sum = [&](int i) {
    money::Amount n = 0;
    for (auto v : step().handful(i)) n += v;
    return n;
  };
  const int right = step().rightHandful(), wrong = (right + 1) % 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(shown("handful" + std::to_string(i)));
    EXPECT_EQ(sum(i) == 500 - price, i == right) << i;
  }
  // A wrong handful put in the purse: kind words, nothing taken, it goes back with the others.
  const eng::Vec3 home = obj("handful" + std::to_string(wrong))->position();
  drag("handful" + std::to_string(wrong), "coinButton");
  d().wait(0.5);
  EXPECT_EQ(purse(), 2000 - price);
  EXPECT_TRUE(shown("handful" + std::to_string(right)));
  mm::test::expectNear(obj("handful" + std::to_string(wrong))->position(), home);
  EXPECT_EQ(text("moneyWords"), "Not that one. Count the coins again!");
  // The right one, tapped and then the purse tapped.
  ASSERT_TRUE(d().tap("handful" + std::to_string(right)));
  EXPECT_EQ(step().rightHandful(), right);
  ASSERT_TRUE(d().tap("coinButton"));
  d().wait(2.1);
  EXPECT_FALSE(shown("handful0"));
  EXPECT_EQ(step().rightHandful(), -1);
  d().press(kTray);
  d().release();
  d().wait(5.1);
  EXPECT_EQ(purse(), 2000 - price);
  // A coin too many and a wrong handful: two mistakes in a row step back to paying exactly
  // with small coins.
  EXPECT_EQ(stored().step, 3);
  EXPECT_EQ(coins(), (std::vector<money::Amount>{10, 20, 50, 100, 200}));
}

TEST_F(MoneyPlay, AtTheCashMachineTheChildSaysHowMuchCameOutThenPicksWhatIsEnoughForATreat) {
  childWith(0);
  auto withdraw = [&](const std::string& digits) { takeCash(digits, 9); };
  auto quiz = [] { return CashQuiz::obj.get(); };
  auto tapAmount = [&](money::Amount a) {
    for (int i = 0; i < 3; ++i)
      if (quiz()->offered(i) == a) return d().tap("quizAmount" + std::to_string(i));
    ADD_FAILURE() << a << " is not offered";
    return false;
  };
  // While the keypad is open over its place the purse makes way; it is back for the payout.
  open("WithDrawal");
  EXPECT_TRUE(shown("padButton"));
  EXPECT_FALSE(shown("atmPurse"));
  withdraw("5");
  ASSERT_TRUE(quiz());
  EXPECT_TRUE(shown("atmPurse"));
  ASSERT_EQ(quiz()->asking(), CashQuiz::Asking::howMuch);
  EXPECT_FALSE(shown("nextbutton"));  // the answer first
  std::set<money::Amount> offered;
  for (int i = 0; i < 3; ++i) {
    offered.insert(quiz()->offered(i));
    EXPECT_EQ(obj("quizAmount" + std::to_string(i))
                  ->findChild("label")
                  ->GetComponent<eng::TextLabel>()
                  ->text,
              childMoney::text(quiz()->offered(i)));
  }
  EXPECT_EQ(offered.size(), 3u);
  EXPECT_TRUE(offered.count(500));
  // A wrong tap takes nothing and asks again; the right one lets the child go on.
  const int wrong = (quiz()->right() + 1) % 3;
  ASSERT_TRUE(d().tap("quizAmount" + std::to_string(wrong)));
  EXPECT_EQ(quiz()->asking(), CashQuiz::Asking::howMuch);
  EXPECT_EQ(purse(), 500);
  // The purse on the cash machine tells its new amount only once the child has counted.
  EXPECT_EQ(text("atmPurseTxt"), childMoney::text(0));
  ASSERT_TRUE(tapAmount(500));
  EXPECT_TRUE(shown("nextbutton"));
  EXPECT_EQ(text("atmPurseTxt"), childMoney::text(500));
  EXPECT_EQ(quiz()->record().streak, 0);  // helped by the mistake: no step up yet
  // Three right in a row without help: the next visit asks Enough for it.
  for (int k = 0; k < 3; ++k) {
    withdraw("1");
    ASSERT_EQ(quiz()->asking(), CashQuiz::Asking::howMuch) << k;
    ASSERT_TRUE(tapAmount(100));
  }
  EXPECT_EQ(quiz()->record().step, 1);
  open("WithDrawal");
  ASSERT_EQ(quiz()->asking(), CashQuiz::Asking::enough);
  EXPECT_TRUE(shown("quizTreat"));
  std::vector<money::Amount> amounts{quiz()->offered(0), quiz()->offered(1), quiz()->offered(2)};
  std::sort(amounts.begin(), amounts.end());
  // The smallest that buys it is the middle one: the one below is not enough.
  EXPECT_EQ(quiz()->offered(quiz()->right()), amounts[1]);
  ASSERT_TRUE(tapAmount(amounts[2]));   // enough, but not the least
  ASSERT_TRUE(tapAmount(amounts[0]));   // too little
  EXPECT_EQ(quiz()->record().step, 0);  // two mistakes in a row: back to How much?
  ASSERT_TRUE(tapAmount(amounts[1]));
  EXPECT_FALSE(shown("cashQuiz"));
  EXPECT_NE(text("hintWords").find(childMoney::text(amounts[1])), std::string::npos);
}

TEST_F(MoneyPlay, TheSavingsJarKeepsCoinsAcrossDaysUntilTheBigToyIsBought) {
  // Before the child climbs to saving up, the menu has no jar.
  childWith(2000);
  open("VendingMenu");
  EXPECT_FALSE(shown("jarButton"));
  skills::Record saving;
  saving.step = 5;  // past the change
  saving.reached = {{5, childMoney::today()}};
  engine().settings().SetString(PriceStep::kRecordKey, skills::encode(saving));
  // The machines go on with change meanwhile.
  machine();
  EXPECT_EQ(coins(), std::vector<money::Amount>{500});
  open("VendingMenu");
  ASSERT_TRUE(d().tap("jarButton"));
  ASSERT_TRUE(shown("jarCard"));
  const auto goal = SavingsJar::obj->goal();
  EXPECT_GT(goal, 2 * childMoney::allowance());  // more than two days of pocket money
  EXPECT_EQ(text("jarWords"), "The big toy costs " + childMoney::text(goal) + ". Save up for it!");
  // The first coin tapped and then the jar tapped, the others carried up by a finger; one let
  // go on the toy instead glides back and saves nothing.
  ASSERT_TRUE(d().tap("jarPutIn"));
  ASSERT_TRUE(d().tap("jarPicture"));
  d().frames(20);
  EXPECT_EQ(childMoney::balances().jar, 100);
  drag(obj("jarPutIn"), obj("jarToy")->position());
  d().wait(0.5);
  EXPECT_EQ(childMoney::balances().jar, 100);
  for (int i = 1; i < 20; ++i) drag("jarPutIn", "jarPicture");
  EXPECT_EQ(childMoney::balances().jar, 2000);
  EXPECT_EQ(purse(), 0);
  ASSERT_TRUE(d().tap("jarPutIn"));  // nothing left to put in: nothing moves
  EXPECT_EQ(childMoney::balances().jar, 2000);
  // Another day, more pocket money: the jar still holds what went in.
  setDay("2027-01-05");
  ASSERT_TRUE(childMoney::ledger().record(money::Change::withdrawal, 4000, childMoney::today()));
  open("VendingMenu");
  ASSERT_TRUE(d().tap("jarButton"));
  EXPECT_EQ(text("jarAmount"), "In the jar: " + childMoney::text(2000));
  while (childMoney::balances().jar + SavingsJar::obj->coin() < goal)
    drag("jarPutIn", "jarPicture");
  drag("jarPutIn", "jarPicture");
  // The goal: the jar buys the toy, with a celebration, and is empty again.
  EXPECT_EQ(childMoney::balances().jar, 0);
  EXPECT_EQ(purse(), 6000 - goal);
  EXPECT_NE(text("jarWords").find(childMoney::text(goal)), std::string::npos);
  EXPECT_GT(obj("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);
}

// The purse is on the cash machine's screens once the money is the child's own, with what it
// holds; before that, none of them shows one.
TEST_F(MoneyPlay, ThePurseShowsWhatItHoldsOnTheCashMachinesScreens) {
  open("Showcase");
  for (const char* scene : {"AtmLogin", "AtmOptions", "FastCash"}) {
    open(scene);
    EXPECT_FALSE(shown("atmPurse")) << scene;
  }
  childWith(1250);
  for (const char* scene : {"AtmLogin", "AtmOptions", "FastCash"}) {
    open(scene);
    EXPECT_TRUE(shown("atmPurse")) << scene;
    EXPECT_EQ(text("atmPurseTxt"), childMoney::text(1250)) << scene;
  }
  // Fast cash's slip comes out over the purse's place: the purse makes way for it.
  ASSERT_TRUE(d().tap("amount10"));
  d().wait(8);
  EXPECT_TRUE(shown("slip"));
  EXPECT_FALSE(shown("atmPurse"));
}
