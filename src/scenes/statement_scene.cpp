#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/media/VoicePlayer.h"
#include "game/services/miniControllerr_t.h"
#include "game/shell/ChildMoney.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {

GameObject* uiText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                   eng::Color color, int order, GameObject* parent = nullptr,
                   eng::TextLabel::Align align = eng::TextLabel::Align::Center, bool bold = false) {
  auto* o = text(s, name, words, pos, size, color, order, parent);
  o->setLayer(Layer::UI);
  auto* t = o->GetComponent<eng::TextLabel>();
  t->align = align;
  t->bold = bold;
  return o;
}

// What the account did: date, where (with a little picture for those who cannot read the word
// yet), and how much in or out, in minor units.
struct Line {
  Msg date;
  const char* picture;
  const char* what;  // message id
  money::Amount amount;
};
// Before the money steps, a pretend month.
std::vector<Line> pretendMonth() {
  auto day = [](const char* d) {
    return Msg{"statement.date", VoicePlayer::dateArgs({{"day", d}}, std::stoi(d), 12)};
  };
  auto in = [](int n) { return eng::CurrentCurrency().gameAmount(n); };
  return {{day("01"), "svc_icon_toy.svg", "statement.toyShop", -in(12)},
          {day("03"), "coin.svg", "statement.pocketMoney", in(20)},
          {day("05"), "svc_icon_bread.svg", "statement.bakery", -in(4)},
          {day("08"), "svc_icon_book.svg", "statement.bookShop", -in(9)}};
}

constexpr size_t kMostLines = 4;

// From the first money step on, the child's own: the latest changes of the account.
std::vector<Line> ownHistory() {
  std::vector<Line> out;
  for (const auto& e : childMoney::balances().history) {
    Line l{};
    switch (e.kind) {
      case money::Change::withdrawal:
        l = {{}, "coin.svg", "statement.cashOut", -e.amount};
        break;
      case money::Change::bill:
        l = {{}, "svc_bill_power.svg", "statement.billPaid", -e.amount};
        break;
      case money::Change::transfer:
        l = {{}, "svc_transfer.svg", "statement.sent", -e.amount};
        break;
      case money::Change::wage:
        l = {{}, "atm_icon_cash.svg", "statement.wage", e.amount};
        break;
      case money::Change::topUp:
        l = {{}, "star.svg", "statement.gift", e.amount};
        break;
      default:
        continue;  // the purse's and the jar's, and the opening
    }
    const auto d = childMoney::dateOf(e.day);
    l.date = {"statement.dayMonth", VoicePlayer::dateArgs({{"day", std::to_string(d.day)},
                                                           {"month", std::to_string(d.month)}},
                                                          d.day, d.month)};
    out.push_back(std::move(l));
  }
  if (out.size() > kMostLines) out.erase(out.begin(), out.end() - kMostLines);
  return out;
}

// "+€20", "-€12": the sign first, the amount as the family writes it; the voice says it.
eng::TextArgs signedAmount(money::Amount amount) {
  const auto minor = amount < 0 ? -amount : amount;
  return VoicePlayer::amountArgs("amount", (amount < 0 ? "-" : "+") + eng::MoneyText(minor), minor,
                                 eng::CurrentCurrency().code);
}
}  // namespace

void buildStatement(Scene& s) {
  using Align = eng::TextLabel::Align;
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<miniControllerr_t>();

  uiText(s, "title", Msg{"statement.title"}, {0, 4.0f, 0}, 0.55f, palette::white, 5, nullptr,
         Align::Center, true);

  auto* info = sprite(s, "info", "panel.svg", {0, 1.8f, 0}, {5.0f, 2.6f}, 5);
  sprite(s, "infoPicture", "svc_hourglass.svg", {0, 0.55f, 0}, {0.8f, 1.0f}, 6, info);
  uiText(s, "infoText", Msg{"statement.printing"}, {0, -0.25f, 0}, 0.42f, palette::navy, 6, info);
  uiText(s, "infoWait", Msg{"common.pleaseWait"}, {0, -0.85f, 0}, 0.38f, palette::inkBlue, 6, info);
  info->setLayer(Layer::UI);
  c->info = info;

  // The statement as a little table: dates on the left, shops in the middle, sums on the right.
  auto* slip = sprite(s, "slip", "svc_slip_big.svg", {0, 1.3f, 0}, {5.4f, 4.6f}, 8);
  uiText(s, "slipTitle", Msg{"statement.slipTitle"}, {0, 1.6f, 0}, 0.42f, palette::navy, 9, slip,
         Align::Center, true);
  float y = 0.85f;
  const auto lines = childMoney::stepsOn() ? ownHistory() : pretendMonth();
  if (lines.empty())
    uiText(s, "nothingYet", Msg{"statement.nothingYet"}, {0, y - 0.72f, 0}, 0.36f, palette::navy, 9,
           slip);
  for (size_t i = 0; i < lines.size(); ++i, y -= 0.72f) {
    const auto& l = lines[i];
    const std::string n = std::to_string(i);
    const eng::Color sum = l.amount > 0 ? palette::paperTeal : palette::inkRed;
    uiText(s, "date" + n, l.date, {-2.3f, y, 0}, 0.36f, palette::navy, 9, slip, Align::Left);
    sprite(s, "icon" + n, l.picture, {-0.72f, y, 0}, {0.5f, 0.5f}, 9, slip)->setLayer(Layer::UI);
    uiText(s, "what" + n, Msg{l.what}, {-0.35f, y, 0}, 0.36f, palette::navy, 9, slip, Align::Left);
    uiText(s, "sum" + n, Msg{"statement.sum", signedAmount(l.amount)}, {2.3f, y, 0}, 0.36f, sum, 9,
           slip, Align::Right, true);
  }
  slip->setLayer(Layer::UI);
  slip->SetActive(false);
  c->slip = slip;

  c->nextButton = button(s, "nextButton", "btn_next.svg", {0, -2.6f, 0}, {2.6f, 1.1f}, 8,
                         thenBreak([c] { c->nextScene(); }), Msg{"common.next"}, 0.45f);
  c->nextButton->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  c->nextButton->SetActive(false);
  wayBack(s, "AtmOptions", [c] {
    if (c->nextButton->activeSelf()) c->nextScene();
  });
  hitBurst(s, {0, 1.3f, 0});
}

}  // namespace scenes
