#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/services/fundsController_t.h"
#include "scenes/entry_screen_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {
GameObject* uiText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                   eng::Color color, int order, GameObject* parent = nullptr, bool bold = false) {
  return screenText(s, name, words, pos, size, color, order, parent, 5.8f, bold);
}

// The entry fields stand right under the hint arrow's two places, so their middle is the
// arrow's x.
constexpr float kFieldX = 0.0f;
constexpr float kAccountY = kAccountFieldY;
constexpr Vec2 kTransferTouch = kEntryFieldSize;
}  // namespace

void buildFundsTransfer(Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<fundsController_t>();

  uiText(s, "title", Msg{"transfer.title"}, {0, 4.05f, 0}, 0.55f, palette::white, 5, nullptr, true);
  // Up to two lines left of the speaker's corner, the picture below them.
  auto* subtitle =
      uiText(s, "subtitle", Msg{"transfer.subtitle"}, {-0.3f, 3.36f, 0}, 0.38f, palette::yellow, 5);
  subtitle->GetComponent<eng::TextLabel>()->maxWidth = 4.6f;
  subtitle->GetComponent<eng::TextLabel>()->box = {4.6f, 0.8f};
  sprite(s, "picture", "svc_transfer.svg", {0, 2.3f, 0}, {2.9f, 1.25f}, 5)->setLayer(Layer::UI);

  // The transfer button sits where the account field appears, under the arrow's first place;
  // the field's frame covers it while an entry is open.
  // Its touch area is taller than its picture, and the account field's frame blocks that
  // whole area, so the button never peeks out from under the field.
  auto* send = button(
      s, "transferButton", "btn_primary.svg", {kFieldX, kAccountY, 0}, kEntryFieldSize, 6,
      [c] { c->MenueButton(); }, Msg{"transfer.send"}, 0.4f);
  send->GetComponent<eng::Button>()->size = kTransferTouch;

  auto screen = entryScreen(s, c,
                            {.fieldX = kFieldX,
                             .accountY = kAccountY,
                             .amountY = kAmountFieldY,
                             .arrowAt = fundsController_t::kAccountArrow,
                             .hintAt = {0, 0.42f, 0},
                             .hintSize = {5.8f, 2.3f},
                             .hintTextY = 0.35f,
                             .hintWords = "transfer.sending",
                             .slipWords = "transfer.sent",
                             .textWidth = 5.8f},
                            {.digit = [c](int d) { c->EnterPin(d); },
                             .clear = [c] { c->clear(); },
                             .cancel = [c] { c->Cancel(); },
                             .enter = [c] { c->Enter(); }},
                            [c] { c->nextScene(); });
  // The processing message covers the transfer button while the money is on its way; the
  // account field's frame blocks the button's whole touch area.
  screen.account.frame->GetComponent<eng::PointerBlocker>()->size = kTransferTouch;
}

}  // namespace scenes
