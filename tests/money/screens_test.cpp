// The real game headless in a family's own money: the system's locales pick the currency, a
// grown-up's choice overrides them, and every screen built after it shows the new money.
#include <regex>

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
};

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
