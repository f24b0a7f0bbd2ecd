// Every money step played in each of the six languages, each in the currency of the language's
// family: every instruction that comes into view is spoken, in that language, with no clip
// missing, and every price, coin and purse amount on the screen is written as that currency
// is written. A child who listens: the player lets the voice finish before each touch.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "app/game.h"
#include "engine/catalog.h"
#include "engine/currency.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"
#include "game/vending/PriceStep.h"
#include "game/vending/SavingsJar.h"
#include "game/withdrawal/CashQuiz.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "support/temp_dir.h"

namespace {

constexpr eng::Vec3 kTray{-0.56f, -2.94f, 0};

class Listener {
 public:
  Listener(mm::GameDriver& game, std::string lang) : game_(game), lang_(std::move(lang)) {}
  void hear() {
    for (auto& e : game_.takeSounds())
      if (e.start && !e.voice.empty()) {
        spoken_.insert(e.voice);
        EXPECT_EQ(e.clip.rfind("voice/" + lang_ + "/", 0), 0u) << e.clip;
      }
  }
  void listen() {
    game_.wait(0.11);  // the voice looks over the screen ten times a second
    while (VoicePlayer::instance && VoicePlayer::instance->speaking()) game_.frames(1);
    hear();
  }
  void tap(const std::string& name) {
    listen();
    // An ad or the rate prompt that came up while the child listened is closed first.
    for (const char* close : {"adCloseButton", "rateLaterButton"})
      if (game_.engine().Find(close)) {
        game_.tap(close);
        game_.wait(0.5);
        listen();
      }
    ASSERT_TRUE(game_.tap(name)) << lang_ << ": " << name;
    hear();
  }
  const std::set<std::string>& spoken() const { return spoken_; }

 private:
  mm::GameDriver& game_;
  std::string lang_;
  std::set<std::string> spoken_;
};

std::string steps(int step) {
  skills::Record r;
  r.step = step;
  r.task.step = step;
  r.reached[step] = 1;
  return skills::encode(r);
}

std::string shown(mm::GameDriver& game, const std::string& name) {
  auto* o = game.engine().Find(name);
  auto* t = o ? o->GetComponent<eng::TextLabel>() : nullptr;
  return t ? t->text : "(no " + name + ")";
}

TEST(MoneyVoice, EveryStepIsSpokenAndWrittenInEveryLanguageInItsCurrency) {
  for (const auto& lang : eng::Catalog::languagesIn(mm::findAssets() / "lang")) {
    SCOPED_TRACE(lang);
    const std::string code = eng::defaultCurrencyOfLanguage(lang);
    eng::Currency currency;
    std::string problem;
    ASSERT_TRUE(eng::readCurrency(mm::findAssets() / "money" / (code + ".json"), currency, problem))
        << problem;
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "settings.json")
        << R"({"currency":")" << code
        << R"(","lvl9":"true","lvl10":"true","unlock":1,"PolicyOff":"true","ledger.)" << code
        << R"(":"0|open:o:)" << currency.gameAmount(6000) << ":1 w1:w:" << currency.gameAmount(300)
        << ":1\"}\n";
    mm::GameDriver::Options o;
    o.game = app::game();
    o.dataDir = dir.path();
    o.language = lang;
    o.scene = "VendingMenu";
    mm::GameDriver game(o);
    ASSERT_EQ(eng::CurrentCurrency().code, code);
    Listener ear(game, lang);
    auto& prefs = game.engine().settings();
    const auto& ladder = ladder::of(code);
    const money::Amount pocket = currency.gameAmount(300);
    money::Amount spent = 0;

    // Each vending step once, paid right: the prices, coins and purse as the currency writes
    // them, every word the machine says heard.
    for (int s = 0; s < static_cast<int>(ladder.size()) && ladder[s].name != "save"; ++s) {
      SCOPED_TRACE(ladder[s].name);
      prefs.SetString(PriceStep::kRecordKey, steps(s));
      game.loadScene("Chocolate");
      ear.listen();
      auto* step = PriceStep::obj.get();
      ASSERT_TRUE(step && step->on());
      const auto price = step->price("A1");
      EXPECT_EQ(shown(game, "purseTxt"), eng::MoneyText(pocket - spent));
      EXPECT_EQ(shown(game, "priceA1"), eng::MoneyText(price));
      for (size_t i = 0; i < step->pieces().size(); ++i) {
        auto* label = game.engine().Find("purseCoin" + std::to_string(i))->findChild("label");
        EXPECT_EQ(label->GetComponent<eng::TextLabel>()->text, eng::MoneyText(step->pieces()[i]));
      }
      ear.tap("A");
      ear.tap("1");
      auto pay = [&](size_t coin) {
        ear.tap("purseCoin" + std::to_string(coin));
        ear.tap("coinSlot");
        game.wait(1.0);
      };
      if (ladder[s].name == "change") {
        pay(0);
        ear.tap("okButton");
        game.wait(0.6);
        ASSERT_GE(step->rightHandful(), 0);
        ear.tap("handful" + std::to_string(step->rightHandful()));
        ear.tap("coinButton");
        game.wait(1.0);
      } else {
        money::Amount due = price;
        for (size_t i = step->pieces().size(); i-- > 0;)
          while (due >= step->pieces()[i]) {
            pay(i);
            due -= step->pieces()[i];
          }
        ASSERT_EQ(due, 0);
        ear.tap("okButton");
      }
      game.wait(2.1);
      ear.listen();
      game.press(kTray);
      game.release();
      game.wait(5.1);
      spent += price;
    }

    // Saving: a coin into the jar.
    prefs.SetString(PriceStep::kRecordKey, steps(static_cast<int>(ladder.size()) - 1));
    game.loadScene("VendingMenu");
    ear.tap("jarButton");
    ear.listen();
    {  // carried by a finger
      const eng::Vec3 from = game.engine().Find("jarPutIn")->position();
      const eng::Vec3 to = game.engine().Find("jarPicture")->position();
      game.press(from);
      for (int k = 1; k <= 6; ++k) game.move(from + (to - from) * (k / 6.0f));
      game.release();
      game.wait(0.5);
    }
    ASSERT_TRUE(SavingsJar::obj);
    EXPECT_NE(shown(game, "jarAmount").find(eng::MoneyText(SavingsJar::obj->coin())),
              std::string::npos)
        << shown(game, "jarAmount");
    ear.listen();

    // The cash machine: How much? after a payout of 5, then Enough for it.
    auto atm = [&] {
      game.loadScene("WithDrawal");
      game.wait(1.0);
      GameManager::Instance()->IsCash = true;
      GameManager::Instance()->IsRecsipt = true;
      ear.listen();
    };
    atm();
    for (char d : std::to_string(5 * currency.scale)) ear.tap(std::string("key") + d);
    ear.tap("keyEnter");
    game.wait(9);
    ASSERT_TRUE(CashQuiz::obj);
    ASSERT_EQ(CashQuiz::obj->asking(), CashQuiz::Asking::howMuch);
    for (int i = 0; i < 3; ++i) {
      auto* label = game.engine().Find("quizAmount" + std::to_string(i))->findChild("label");
      EXPECT_EQ(label->GetComponent<eng::TextLabel>()->text,
                eng::MoneyText(CashQuiz::obj->offered(i)));
    }
    ear.tap("quizAmount" + std::to_string((CashQuiz::obj->right() + 1) % 3));
    ear.tap("quizAmount" + std::to_string(CashQuiz::obj->right()));
    ear.listen();
    skills::Record enough;
    enough.step = enough.task.step = 1;
    prefs.SetString("skills.atm", skills::encode(enough));
    atm();
    ASSERT_EQ(CashQuiz::obj->asking(), CashQuiz::Asking::enough);
    ear.tap("quizAmount" + std::to_string(CashQuiz::obj->right()));
    ear.listen();

    // Fast cash: more than is left today is refused, in words.
    game.loadScene("FastCash");
    ear.tap("amount20");
    ear.listen();
    EXPECT_EQ(prefs.GetString("ledger." + code)
                  .find(":w:" + std::to_string(20 * currency.scale * currency.unit())),
              std::string::npos);

    ASSERT_TRUE(VoicePlayer::instance);
    const auto& seen = VoicePlayer::instance->seen();
    // A message that is only its amount ("{{amount}}") is heard as the amount's own clips.
    auto wordless = [&](const std::string& id) {
      const std::string* text = game.engine().catalog().find(lang, id);
      return text && std::regex_replace(*text, std::regex(R"(\{\{[^}]*\}\}|\W)"), "").empty();
    };
    for (const char* id : {"vending.money.paid", "vending.money.whichChange",
                           "cashQuiz.howMuch.ask", "cashQuiz.enough.ask", "pocket.overAllowance"})
      EXPECT_TRUE(seen.count(id)) << id << " never came into view";
    for (const auto& id : seen)
      EXPECT_TRUE(ear.spoken().count(id) || wordless(id)) << id << " unspoken";
    for (const auto& line : game.engine().log().all())
      EXPECT_EQ(line.find("Voice clip"), std::string::npos) << line;
  }
}

}  // namespace
