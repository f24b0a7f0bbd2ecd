// The real game headless in a family's own money: the system's locales pick the currency, a
// grown-up's choice overrides them, and every screen built after it shows the new money.
#include <regex>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/shell/GameManager.h"
#include "support/game_test.h"

namespace mm::test {
namespace {

class MoneyScreens : public GameTest {
 protected:
  GameDriver& openIn(std::vector<std::string> locales, std::string language,
                     const std::string& scene) {
    driver.reset();
    GameDriver::Options o = options();
    o.dataDir = data;
    o.scene = scene;
    o.language = std::move(language);
    o.preferredLocales = std::move(locales);
    driver = std::make_unique<GameDriver>(o);
    return *driver;
  }
  std::string label(const std::string& object) {
    auto* o = obj(object);
    if (!o) return "(no " + object + ")";
    auto* t = o->GetComponent<eng::TextLabel>();
    if (!t && o->findChild("label")) t = o->findChild("label")->GetComponent<eng::TextLabel>();
    return t ? t->text : "(no text on " + object + ")";
  }
  // The money lying at the foot of the screen once paid, left to right: each piece as
  // "name picture value", a bundle's count after it; and whether any lies under the home button
  // or off the screen.
  std::vector<std::string> paidOut(bool& misplaced) {
    std::vector<eng::GameObject*> out;
    for (auto* o : engine().allObjects())
      if (auto* pic = o->GetComponent<eng::SpriteRenderer>();
          pic && !o->parent() && o->activeInHierarchy() && pic->picture.rfind("money/", 0) == 0)
        out.push_back(o);
    std::sort(out.begin(), out.end(),
              [](auto* a, auto* b) { return a->position().x < b->position().x; });
    std::vector<std::string> seen;
    misplaced = false;
    for (auto* o : out) {
      const auto size = o->GetComponent<eng::SpriteRenderer>()->size;
      misplaced |= o->position().x - size.x / 2 < -2.42f || o->position().x + size.x / 2 > 3.34f ||
                   o->position().y - size.y / 2 < -5.0f;
      std::string line = o->name() + " " + o->GetComponent<eng::SpriteRenderer>()->picture + " " +
                         o->findChild("value")->GetComponent<eng::TextLabel>()->text;
      if (auto* count = o->findChild("count"); count && count->activeSelf())
        line += " " + count->GetComponent<eng::TextLabel>()->text;
      seen.push_back(line);
    }
    return seen;
  }
};

// The machine pays the family's real notes, coins where no note fits, the notes of the game's
// 100, 50, 20 and 10 keeping their names; the amounts the withdrawal takes are the game's
// times the currency's scale.
TEST_F(MoneyScreens, PayOutsAreTheCurrencysOwnNotesAndCoins) {
  using V = std::vector<std::string>;
  struct Case {
    std::vector<std::string> locales;
    const char* scene;
    const char* press;  // digits typed then Enter, or the fast cash button
    V pieces;
  } cases[] = {
      {{"en-GB"},
       "WithDrawal",
       "150",  // machines in Britain hold only £10 and £20 notes: no £100 or £50 comes out
       {"twenty money/GBP/note_2000.svg £20", "twenty money/GBP/note_2000.svg £20",
        "twenty money/GBP/note_2000.svg £20", "twenty money/GBP/note_2000.svg £20",
        "twenty money/GBP/note_2000.svg £20 x3", "ten money/GBP/note_1000.svg £10"}},
      {{"ja-JP"},
       "WithDrawal",
       "15000",
       {"oneHundred money/JPY/note_10000.svg ¥10,000", "fifty money/JPY/note_5000.svg ¥5,000"}},
      {{"de-CH"},
       "WithDrawal",
       "250",
       {"note_20000 money/CHF/note_20000.svg CHF\u00A0200",
        "fifty money/CHF/note_5000.svg CHF\u00A050"}},
      {{"en-US"}, "WithDrawal", "50", {"fifty money/USD/note_5000.svg $50"}},
      {{"en-GB"},
       "FastCash",
       "amount50",
       {"twenty money/GBP/note_2000.svg £20", "twenty money/GBP/note_2000.svg £20",
        "ten money/GBP/note_1000.svg £10"}},
      {{"en-CA"},
       "FastCash",
       "amount10",  // Canadian machines hold no $10 note: five $2 coins
       {"coin_200 money/CAD/coin_200.svg $2", "coin_200 money/CAD/coin_200.svg $2",
        "coin_200 money/CAD/coin_200.svg $2", "coin_200 money/CAD/coin_200.svg $2",
        "coin_200 money/CAD/coin_200.svg $2"}},
      {{"fr-FR"}, "FastCash", "amount100", {"oneHundred money/EUR/note_10000.svg 100\u00A0€"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locales[0] + " " + c.scene + " " + c.press);
    openIn(c.locales, c.locales[0].substr(0, 2), c.scene);
    GameManager::Instance()->IsCash = GameManager::Instance()->IsRecsipt = true;
    if (std::string(c.scene) == "WithDrawal") {
      type(c.press);
      ASSERT_TRUE(d().tap("keyEnter"));
    } else {
      ASSERT_TRUE(d().tap(c.press));
    }
    ASSERT_GE(untilShown(c.scene == std::string("WithDrawal") ? "nextbutton" : "nextButton", 12),
              0);
    d().wait(2);
    bool misplaced = false;
    EXPECT_EQ(paidOut(misplaced), c.pieces);
    EXPECT_FALSE(misplaced) << "a piece lies under the home button or off the screen";
  }
}

TEST_F(MoneyScreens, TheWithdrawalTakesItsAmountsTimesTheScale) {
  openIn({"ja-JP"}, "en", "WithDrawal");
  GameManager::Instance()->IsCash = GameManager::Instance()->IsRecsipt = true;
  type("150");  // ¥150: not a multiple of ¥5,000
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_TRUE(shown("hint"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(d().tap("keyClear"));
  type("5000100");  // above ¥5,000,000: emptied
  ASSERT_TRUE(d().tap("keyEnter"));
  EXPECT_EQ(text("pinTxt"), "");
  type("5000000");
  ASSERT_TRUE(d().tap("keyEnter"));
  ASSERT_GE(untilShown("nextbutton", 12), 0);
  d().wait(2);
  bool misplaced = false;
  const auto pieces = paidOut(misplaced);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces.back(), "oneHundred money/JPY/note_10000.svg ¥10,000 x495");
}

TEST_F(MoneyScreens, FastCashInYenIsTheSameFourAmountsTimesItsScale) {
  openIn({"ja-JP"}, "en", "FastCash");
  EXPECT_EQ(label("amount10"), "¥1,000");
  EXPECT_EQ(label("amount20"), "¥2,000");
  EXPECT_EQ(label("amount50"), "¥5,000");
  EXPECT_EQ(label("amount100"), "¥10,000");
}

TEST_F(MoneyScreens, BalanceAndStatementInTheLanguagesOwnWay) {
  struct Case {
    std::vector<std::string> locales;
    const char* lang;
    const char* balance;  // a pattern of the balance line
    const char* sum0;     // the statement's first line, 12 out
  } cases[] = {
      {{"de-CH"}, "de", "Dein Kontostand ist CHF\u00A0[56]'[0-9]{3}", "-CHF\u00A012"},
      {{"fr-FR"}, "fr", "Voici ton solde\u202F: [56]\u202F[0-9]{3}\u00A0€", "-12\u00A0€"},
      {{"pt-BR"}, "pt", "Seu saldo é R\\$\u00A0[56]\\.[0-9]{3}", "-R$\u00A012"},
      {{"en-GB"}, "en", "Your balance is £[56],[0-9]{3}", "-£12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    openIn(c.locales, c.lang, "BalanceInquiry");
    ASSERT_GE(untilShown("nextButton", 10), 0);
    EXPECT_TRUE(std::regex_match(label("balanceTxt"), std::regex(c.balance)))
        << label("balanceTxt");
    openIn(c.locales, c.lang, "Statement");
    EXPECT_EQ(label("sum0"), c.sum0);
  }
}

TEST_F(MoneyScreens, AGrownUpsChoiceAppliesToTheNextScreenAndIsKept) {
  openIn({"en-US"}, "en", "FastCash");
  EXPECT_EQ(label("amount20"), "$20");
  ASSERT_TRUE(engine().money().setCurrency("MXN"));
  d().loadScene("FastCash");
  EXPECT_EQ(label("amount20"), "MX$200");  // ten times: pesos have a scale of 10
  openIn({"en-US"}, "en", "BillsMenu");    // a new run keeps the choice
  auto* bill0 = obj("arrayOfBill0");
  ASSERT_NE(bill0, nullptr);
  EXPECT_EQ(bill0->findChild("billAmount")->GetComponent<eng::TextLabel>()->text,
            "Amount: MX$1,000");
}

}  // namespace
}  // namespace mm::test
