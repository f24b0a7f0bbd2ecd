// The cash machine and a vending machine played in the script mode in every language, each with
// its own currency and two others: the withdrawal serviced and paid out, the balance, a
// transfer and a vending machine's first coin, every amount on screen written as that
// language writes that money and the hint's amounts spoken with the currency's names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/money.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "game/shell/CashOut.h"
#include "support/temp_dir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kDocs = fs::path(MM_SOURCE_ASSETS).parent_path() / "docs";

// The withdrawal lesson's first two amounts, which service the machine, from the committed
// script of the cash machine lessons; amounts times the scale (¥15,000 where dollars are 150).
std::string servicing(int scale) {
  std::ifstream in(kDocs / "play_atm_lessons.script");
  EXPECT_TRUE(in);
  std::string out, zeros;
  for (int s = scale; s > 1; s /= 10) zeros += "tap key0\n";
  int line = 0;
  for (std::string l; std::getline(in, l) && ++line <= 808;) {
    if (l == "tap keyEnter") out += zeros;
    out += l + "\n";
  }
  return out;
}

std::string digitsOf(long long n) {
  std::string out;
  for (char ch : std::to_string(n)) out += std::string("tap key") + ch + "\n";
  return out;
}

// What the script printed: each dump's objects, the voices heard, any command that failed.
struct Played {
  std::vector<json> lines;
  // The objects of the n-th dump of that name.
  std::vector<json> dump(const std::string& name, size_t n = 0) const {
    for (auto& l : lines)
      if (l.contains("objects") && !l["objects"].empty() && l["objects"][0]["name"] == name &&
          n-- == 0)
        return l["objects"];
    return {};
  }
  std::string text(const std::string& name) const {
    for (auto& o : dump(name))
      if (o["active"] == true && o.contains("text")) return o["text"];
    return "(no " + name + " shown)";
  }
  std::vector<std::string> voices() const {
    std::vector<std::string> out;
    for (auto& l : lines)
      for (auto& s : l.value("sounds", json::array()))
        if (s.contains("voice")) out.push_back(s["voice"]);
    return out;
  }
  bool failed() const {
    bool any = false;
    for (auto& l : lines)
      if (l.contains("error")) {
        ADD_FAILURE() << l["error"];
        any = true;
      }
    return any;
  }
};

TEST(MoneyPlaythrough, EveryLanguageWithItsOwnCurrencyAndTwoOthers) {
  const std::map<std::string, std::vector<std::string>> plays = {
      {"en", {"USD", "GBP", "JPY"}}, {"es", {"EUR", "MXN", "GBP"}}, {"fr", {"EUR", "CAD", "JPY"}},
      {"de", {"EUR", "CHF", "GBP"}}, {"pt", {"BRL", "EUR", "JPY"}}, {"it", {"EUR", "CHF", "JPY"}}};
  for (const auto& [lang, codes] : plays)
    for (const auto& code : codes) {
      SCOPED_TRACE(lang + " " + code);
      testing_support::TempDir dir;
      mm::GameDriver d(
          {.game = app::game(), .dataDir = dir.path(), .scene = "AtmOptions", .language = lang});
      auto& money = d.engine().money();
      ASSERT_TRUE(money.setCurrency(code));
      const eng::Currency& cur = money.currency();
      auto written = [&](eng::Amount minor) { return money.text(cur, lang, minor); };
      const long long withdrawal = 150LL * cur.scale, transfer = 500;

      std::string script = "scene AtmOptions\n" + servicing(cur.scale);
      // The third amount pays out; a wrong one first shows the hint, which speaks its amounts.
      script += "wait 0.5\nsounds\ntap key7\ntap keyEnter\nwait 12\nsounds\n";
      script += "tap keyClear\n" + digitsOf(withdrawal) + "tap keyEnter\nwait 10\n";
      script += "dump pinTxt\ndump value\ndump count\n";
      script += "scene BalanceInquiry\nwait 9\ndump balanceTxt\n";
      script += "scene FundsTransfer\nwait 0.5\ntap transferButton\nwait 0.3\ntap newPin\n";
      script += "wait 0.3\n" + digitsOf(4321) + "tap keyEnter\nwait 0.3\ntap RePin\nwait 0.3\n";
      script += digitsOf(transfer) + "tap keyEnter\nwait 5\ndump slipAmount\n";
      script += "scene Chocolate\nwait 0.5\ntap coinButton\nwait 3\ndump moneyTxt\ndump value\n";

      std::istringstream in(script);
      std::ostringstream out;
      mm::ScriptRunner runner(d, out);
      EXPECT_EQ(runner.run(in), 0);
      Played p;
      std::istringstream back(out.str());
      for (std::string l; std::getline(back, l);) p.lines.push_back(json::parse(l));
      ASSERT_FALSE(p.failed());

      // The amount, once taken, is money; the pieces paid are the currency's, named as the
      // game names them, and add up to it with the bundle's count.
      EXPECT_EQ(p.text("pinTxt"), written(withdrawal * cur.unit()));
      std::map<std::string, eng::MoneyPiece> byText;
      for (const auto& piece : payout::machinePieces(cur)) byText[written(piece.value)] = piece;
      eng::Amount paid = 0;
      int pieces = 0;
      std::map<std::string, long long> counts;  // a bundle's count, by its note's name
      for (auto& c : p.dump("count"))
        if (c["active"] == true)
          counts[c["path"]] = std::stoll(c["text"].get<std::string>().substr(1));
      for (auto& v : p.dump("value", 0)) {
        if (v["active"] != true) continue;
        const std::string name = v["path"], shown = v["text"];
        ASSERT_TRUE(byText.count(shown)) << shown << " is no piece a machine pays out";
        EXPECT_EQ(name, payout::pieceName(cur, byText[shown]));
        paid += byText[shown].value * (counts.count(name) ? counts[name] : 1);
        ++pieces;
        counts.erase(name);
      }
      EXPECT_EQ(paid, withdrawal * cur.unit());
      EXPECT_LE(pieces, payout::kSideBySide);

      // The hint's amounts are said with the currency's names.
      const auto voices = p.voices();
      EXPECT_NE(std::find_if(
                    voices.begin(), voices.end(),
                    [&](const std::string& v) { return v.rfind("money." + code + ".", 0) == 0; }),
                voices.end())
          << "no amount of the hint was spoken as money";

      // The balance: whatever amount it is, written in the language's way with the currency.
      const std::string balance = p.text("balanceTxt");
      std::string digits;
      for (char ch : balance)
        if (ch >= '0' && ch <= '9') digits += ch;
      ASSERT_FALSE(digits.empty()) << balance;
      EXPECT_NE(balance.find(written(std::stoll(digits) * cur.unit())), std::string::npos)
          << balance;

      EXPECT_EQ(p.text("slipAmount"), written(transfer * cur.unit()));

      // The vending machine takes a real coin of the currency and counts it as money.
      const eng::MoneyPiece* coin = cur.vendingCoin();
      ASSERT_NE(coin, nullptr);
      EXPECT_EQ(p.text("moneyTxt"), written(coin->value));
      bool coinShown = false;
      for (auto& v : p.dump("value", 1))
        coinShown |= v["path"] == "coin" && v["text"] == written(coin->value);
      EXPECT_TRUE(coinShown) << "the coin has its value written on it";
    }
}

}  // namespace
