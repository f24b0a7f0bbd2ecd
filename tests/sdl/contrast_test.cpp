// Every word on every screen reads well on whatever lies beneath it: the contrast between a
// label's colour and the pixels under it (drawn by the real painter, with the words left out)
// is at least 4.5:1, the bar for text a child must read. Labels hidden at the start (dialogs,
// keypads, slips, notices, the first run's privacy panel) are checked by showing each hidden
// group on its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "app/game.h"
#include "engine/currency.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"
#include "frontends/render/draw_list.h"
#include "frontends/sdl/painter.h"
#include "sdl_fixture.h"
#include "support/temp_dir.h"
#include "ui/money_piece.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 480, kH = 720;
constexpr double kMinContrast = 4.5;

double channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class Canvas {
 public:
  explicit Canvas(eng::Log& log)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        painter_(std::in_place, renderer_, mm::findAssets(), log) {}
  ~Canvas() {
    painter_.reset();  // its pictures belong to the renderer: they go first
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // The frame without its words.
  void draw(const eng::Engine& e) {
    render::DrawList list = render::buildDrawList(e);
    std::erase_if(list.items, [](auto& it) { return it.kind == render::DrawItem::Kind::Text; });
    painter_->draw(list);
    SDL_RenderFlush(renderer_);
  }
  double luminanceAt(int x, int y) const {
    Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return luminance(((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0);
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::optional<mmsdl::Painter> painter_;
};

bool hasWords(const eng::GameObject* o) {
  if (auto* t = o->GetComponent<eng::TextLabel>(); t && !t->text.empty()) return true;
  for (auto* c : o->children())
    if (hasWords(c)) return true;
  return false;
}

// The median contrast of a label with the pixels under the middle of its line.
double labelContrast(const eng::Engine& e, const Canvas& canvas, const eng::GameObject* o) {
  const auto* t = o->GetComponent<eng::TextLabel>();
  const eng::Vec3 s = o->lossyScale();
  float w = 0.45f * t->fontSize * static_cast<float>(t->text.size());
  if (t->maxWidth > 0) w = std::min(w, t->maxWidth);
  w *= std::abs(s.x);
  const float h = t->fontSize * std::abs(s.y) * 0.6f;
  eng::Vec3 c = o->position();
  if (t->align == eng::TextLabel::Align::Left) c.x += w / 2;
  if (t->align == eng::TextLabel::Align::Right) c.x -= w / 2;
  const eng::Affine toPx = render::worldToPixels(e.camera());
  const eng::Vec2 lo = toPx.apply(eng::Vec2{c.x - w * 0.4f, c.y + h / 2});
  const eng::Vec2 hi = toPx.apply(eng::Vec2{c.x + w * 0.4f, c.y - h / 2});
  const double text = luminance(t->color.r, t->color.g, t->color.b);
  std::vector<double> found;
  for (int y = std::max(0, int(lo.y)); y < std::min(kH, int(hi.y)); ++y)
    for (int x = std::max(0, int(lo.x)); x < std::min(kW, int(hi.x)); ++x)
      found.push_back(contrast(text, canvas.luminanceAt(x, y)));
  if (found.empty()) return 99;  // off screen: nothing to read
  std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
  return found[found.size() / 2];
}

// Labels this measure cannot judge, each with its reason; a label not listed here that reads
// under 4.5:1 fails. Keep this list short and shrinking.
const std::set<std::string> kKnown = {
    // Under an opaque cover or the keypad at the moment they are measured, not as a child
    // sees them (the cover carries its own dark word; the keypad is away by then).
    "AtmOptions: label \"Pay bills\"", "AtmOptions: label \"Fast cash\"",
    "AtmOptions: label \"Statement\"", "AtmOptions: label \"Send money\"",
    "AtmOptions: label \"Balance\"", "WithDrawal: takeCash \"Take your money!\"",
    "BillsMenu: amountTxt \"Amount\"", "BillsMenu: accountTxt \"Account\"",
    "BillsMenu: doneText \"Done!\"", "FundsTransfer: doneText \"Done!\"",
    "VendingMenu: label \"Cupcakes\"",
    // The developer-only panels, which no button of the game opens (only --scene does).
    "AdTest: title \"Ad test panel\"", "AdTest: label \"Start ads\"",
    "AdTest: label \"Interstitial\"", "AdTest: label \"Count event\"", "Samples: word \"One\""};

void checkVisible(const eng::Engine& e, const Canvas& canvas, const eng::GameObject* under,
                  std::vector<std::string>& faults) {
  for (auto* o : e.allObjects()) {
    auto* t = o->GetComponent<eng::TextLabel>();
    if (!t || t->text.empty() || t->color.a < 0.99f || !o->activeInHierarchy()) continue;
    if (under) {
      bool inside = false;
      for (auto* p = o; p; p = p->parent()) inside |= p == under;
      if (!inside) continue;
    }
    const double c = labelContrast(e, canvas, o);
    if (c < kMinContrast) {
      std::ostringstream id, line;
      id << e.sceneName() << ": " << o->name() << " \"" << t->text << "\"";
      if (kKnown.count(id.str())) continue;
      line << id.str() << " " << c << ":1";
      faults.push_back(line.str());
    }
  }
}

class Contrast : public sdltest::SdlTest {};

TEST_F(Contrast, EveryLabelOfEveryScreenReadsAtLeastFourAndAHalfToOne) {
  testing_support::TempDir dir;
  std::vector<std::string> faults;
  mm::GameDriver d(
      {.game = app::game(), .dataDir = dir.path(), .screenWidth = kW, .screenHeight = kH});
  // The privacy panel of the first run is one of the hidden groups, measured on its own, and
  // the menu under it is measured as every later visit shows it.
  d.engine().settings().SetInt("PolicyOff", 100);
  Canvas canvas(d.engine().log());
  for (const auto& entry : d.engine().buildList()) {
    d.loadScene(entry.name);
    d.frames(2);
    canvas.draw(d.engine());
    checkVisible(d.engine(), canvas, nullptr, faults);
    // Each group the scene hides at first, shown on its own over the rest.
    std::vector<eng::GameObject*> hidden;
    for (auto* o : d.engine().scene()->roots())
      if (!o->activeSelf() && hasWords(o)) hidden.push_back(o);
    // A screen that opens on the grown-ups' gate shows the rest only once it is passed.
    eng::GameObject* gate = d.engine().Find("parentalGate");
    if (gate && !gate->activeSelf()) gate = nullptr;
    for (auto* o : hidden) {
      o->SetActive(true);
      if (gate) gate->SetActive(false);
      canvas.draw(d.engine());
      checkVisible(d.engine(), canvas, o, faults);
      if (gate) gate->SetActive(true);
      o->SetActive(false);
    }
  }
  std::ostringstream all;
  for (const auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " labels read too faintly:" << all.str();
}

// Each coin and note of every currency, with its value written on it as the game writes it
// (the symbol and the number: the longest the label gets), one at a time in the middle.
TEST_F(Contrast, EveryCoinAndNoteShowsItsValueAtLeastFourAndAHalfToOne) {
  testing_support::TempDir dir;
  std::vector<std::string> faults;
  mm::GameDriver d(
      {.game = app::game(), .dataDir = dir.path(), .screenWidth = kW, .screenHeight = kH});
  d.loadScene("Selection");
  d.frames(2);
  Canvas canvas(d.engine().log());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(mm::findAssets() / "money", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    auto currency = nlohmann::json::parse(in);
    long long unit = 1;
    for (int k = 0; k < currency["minor"].get<int>(); ++k) unit *= 10;
    for (const auto& p : currency["pieces"]) {
      ui::MoneyPieceLook look{currency["code"], p["kind"] == "note", p["value"]};
      look.widthMm = p["size"].is_array() ? p["size"][0].get<float>() : p["size"].get<float>();
      look.heightMm = p["size"].is_array() ? p["size"][1].get<float>() : look.widthMm;
      const long long v = look.value;
      std::string shown = currency["symbol"].get<std::string>() + " " +
                          (v % unit ? std::to_string(v) : std::to_string(v / unit));
      auto* piece = ui::moneyPiece(*d.engine().scene(), "piece", look, shown, {0, 0, 0}, 60);
      d.frames(1);
      canvas.draw(d.engine());
      const size_t before = faults.size();
      checkVisible(d.engine(), canvas, piece, faults);
      for (size_t k = before; k < faults.size(); ++k) faults[k] += " on " + ui::moneyPicture(look);
      piece->SetActive(false);
    }
  }
  std::ostringstream all;
  for (const auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " values read too faintly:" << all.str();
}

// The purse's amount on every screen that shows it, in every currency, at the longest a child
// comes to hold (over a thousand, with the minor unit where there is one): it used to be white
// on the purse's gold coin.
TEST_F(Contrast, ThePursesAmountReadsAtLeastFourAndAHalfToOneInEveryCurrency) {
  testing_support::TempDir dir;
  std::vector<std::string> faults;
  mm::GameDriver d(
      {.game = app::game(), .dataDir = dir.path(), .screenWidth = kW, .screenHeight = kH});
  auto& prefs = d.engine().settings();
  for (const char* key : {"lvl9", "lvl10"}) prefs.SetString(key, "true");
  prefs.SetInt("unlock", 1);
  prefs.SetInt("PolicyOff", 100);
  Canvas canvas(d.engine().log());
  for (const auto& code : eng::currencyCodes(mm::findAssets() / "money")) {
    ASSERT_TRUE(d.engine().money().setCurrency(code));
    const auto& currency = eng::CurrentCurrency();
    const long long held = currency.gameAmount(1234) + (currency.minor > 0 ? 55 : 0);
    prefs.SetString("ledger." + code, "0|open:o:" + std::to_string(currency.gameAmount(6000)) +
                                          ":1 w1:w:" + std::to_string(held) + ":1");
    for (const auto& [scene, purse] : {std::pair{"Chocolate", "coinButton"},
                                       {"AtmOptions", "atmPurse"},
                                       {"FastCash", "atmPurse"}}) {
      d.loadScene(scene);
      d.frames(2);
      auto* shown = d.find(purse);
      ASSERT_NE(shown, nullptr) << code << " " << scene;
      canvas.draw(d.engine());
      const size_t before = faults.size();
      checkVisible(d.engine(), canvas, shown, faults);
      for (size_t k = before; k < faults.size(); ++k) faults[k] += " in " + code;
    }
  }
  std::ostringstream all;
  for (const auto& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " purses read too faintly:" << all.str();
}

}  // namespace
