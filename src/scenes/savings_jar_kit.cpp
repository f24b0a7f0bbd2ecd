#include "scenes/savings_jar_kit.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/shell/MoneyDrag.h"
#include "game/vending/SavingsJar.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {
using namespace kit;

// Over the menu and its buttons.
constexpr int kCardOrder = 40;
constexpr Vec2 kCardSize{5.6f, 7.2f};
constexpr Vec2 kBarSize{4.6f, 0.42f};
constexpr Vec2 kCoinSize{0.95f, 0.95f};
}  // namespace

void buildSavingsJar(Scene& s) {
  auto* jar = s.create("savingsJar")->AddComponent<SavingsJar>();
  jar->jarButton = button(s, "jarButton", "savings_jar.svg", {-1.35f, -4.35f, 0}, {0.95f, 1.14f},
                          20, [jar] { jar->open(); });
  jar->jarButton->setLayer(eng::Layer::UI);
  auto* veil = dimmer(s, "jarCard", kCardOrder);
  jar->panel = veil;
  auto* card = panel(s, "jarPanel", "panel.svg", {0, 0.3f, 0}, kCardSize, kCardOrder + 1, veil);
  jar->toy =
      sprite(s, "jarToy", "svc_tile_toys.svg", {0, 2.6f, 0}, {2.0f, 1.6f}, kCardOrder + 2, card);
  auto* picture = sprite(s, "jarPicture", "savings_jar.svg", {-1.9f, 2.6f, 0}, {1.0f, 1.2f},
                         kCardOrder + 2, card);
  auto caption = [&](const char* name, float y, float size, bool bold) {
    auto* t = text(s, name, "", {0, y, 0}, size, palette::navy, kCardOrder + 2, card, 5.0f)
                  ->GetComponent<eng::TextLabel>();
    t->bold = bold;
    return t;
  };
  jar->words = caption("jarWords", 1.2f, kReadableText, true);
  auto* track =
      sprite(s, "jarTrack", "shell_bar_track.svg", {0, 0.35f, 0}, kBarSize, kCardOrder + 2, card);
  auto* fill = s.create("jarBar", track, {0, 0, 0});
  jar->bar = fill->AddComponent<eng::FillImage>();
  jar->bar->picture = "shell_bar_fill.svg";
  jar->bar->size = kBarSize;
  jar->bar->order = kCardOrder + 3;
  jar->inJar = caption("jarAmount", -0.25f, 0.42f, true);
  jar->inPurse = caption("jarPurse", -0.8f, kReadableText, false);
  // A coin of the purse, carried up into the jar; what it is beside it.
  jar->putIn =
      sprite(s, "jarPutIn", "coin.svg", {-1.3f, -1.8f, 0}, kCoinSize, kCardOrder + 3, card);
  jar->putIn->setLayer(eng::Layer::UI);
  screenText(s, "label", "", {0, 0, 0}, 0.34f, palette::navy, kCardOrder + 4, jar->putIn,
             kCoinSize.x * 0.92f);
  auto* drag = jar->putIn->AddComponent<MoneyDrag>();
  drag->place = picture;
  drag->dropped = [jar](eng::Vec3) { return jar->putCoin(); };
  jar->putInWords = text(s, "jarPutInWords", "", {0.6f, -1.8f, 0}, kReadableText, palette::navy,
                         kCardOrder + 2, card, 3.0f)
                        ->GetComponent<eng::TextLabel>();
  button(
      s, "jarClose", "btn_secondary.svg", {0, -2.95f, 0}, {2.6f, 0.95f}, kCardOrder + 2,
      [jar] { jar->close(); }, Msg{"jar.close"}, 0.4f, card, palette::navy);
  hitBurst(s, {0, 1.0f, 0})->setLayer(eng::Layer::UI);
}

}  // namespace scenes
