#include "game/media/VoicePlayer.h"
#include "game/services/miniControllerr_t.h"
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

// What the child's pretend account did this month: date, where (with a little picture for
// those who cannot read the word yet), and how much in or out.
struct Line {
  const char* day;  // of December
  const char* picture;
  const char* what;  // message id
  int amount;        // of the game's own amounts: in, or out when below 0
};
constexpr Line kLines[] = {{"01", "svc_icon_toy.svg", "statement.toyShop", -12},
                           {"03", "coin.svg", "statement.pocketMoney", 20},
                           {"05", "svc_icon_bread.svg", "statement.bakery", -4},
                           {"08", "svc_icon_book.svg", "statement.bookShop", -9}};

// "+€20", "-€12": the sign first, the amount as the family writes it; the voice says it.
eng::TextArgs signedAmount(int amount) {
  const auto minor = eng::CurrentCurrency().gameAmount(amount < 0 ? -amount : amount);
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
  for (size_t i = 0; i < std::size(kLines); ++i, y -= 0.72f) {
    const auto& l = kLines[i];
    const std::string n = std::to_string(i);
    const eng::Color sum = l.amount > 0 ? palette::paperTeal : palette::inkRed;
    uiText(s, "date" + n, Msg{"statement.date", {{"day", l.day}}}, {-2.3f, y, 0}, 0.36f,
           palette::navy, 9, slip, Align::Left);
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
  hitBurst(s, {0, 1.3f, 0})->setLayer(Layer::UI);  // the confetti flies over the slip
}

}  // namespace scenes
