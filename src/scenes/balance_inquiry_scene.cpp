#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/services/miniControllerr_t.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace kit;
using eng::Layer;

namespace {

GameObject* uiText(Scene& s, const std::string& name, const Msg& words, Vec3 pos, float size,
                   eng::Color color, int order, GameObject* parent = nullptr, bool bold = false) {
  return screenText(s, name, words, pos, size, color, order, parent, 4.6f, bold);
}
}  // namespace

void buildBalanceInquiry(Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "screen", "atm_screen.svg", {0, 0, 0}, {6.4f, 9.7f}, -40);
  auto* c = s.create("controller")->AddComponent<miniControllerr_t>();

  uiText(s, "title", Msg{"balance.title"}, {0, 4.0f, 0}, 0.55f, palette::white, 5, nullptr, true);

  auto* info = sprite(s, "info", "panel.svg", {0, 1.8f, 0}, {5.0f, 2.6f}, 5);
  sprite(s, "infoPicture", "svc_hourglass.svg", {0, 0.55f, 0}, {0.8f, 1.0f}, 6, info);
  uiText(s, "infoText", Msg{"balance.checking"}, {0, -0.25f, 0}, 0.42f, palette::navy, 6, info);
  uiText(s, "infoWait", Msg{"common.pleaseWait"}, {0, -0.85f, 0}, 0.38f, palette::inkBlue, 6, info);
  info->setLayer(Layer::UI);
  c->info = info;

  auto* slip = sprite(s, "slip", "svc_slip_big.svg", {0, 1.4f, 0}, {4.8f, 4.0f}, 8);
  uiText(s, "slipTitle", Msg{"common.receipt"}, {0, 1.3f, 0}, 0.42f, palette::navy, 9, slip, true);
  uiText(s, "slipKind", Msg{"balance.slipKind"}, {0, 0.6f, 0}, 0.38f, palette::navy, 9, slip);
  auto* balance =
      uiText(s, "balanceTxt", Msg{}, {0, -0.3f, 0}, 0.42f, palette::paperTeal, 9, slip, true);
  uiText(s, "slipThanks", Msg{"common.thankYou"}, {0, -1.2f, 0}, 0.38f, palette::paperTeal, 9,
         slip);
  slip->setLayer(Layer::UI);
  slip->SetActive(false);
  c->slip = slip;
  c->balanceTxt = balance->GetComponent<eng::TextLabel>();

  c->nextButton = button(s, "nextButton", "btn_next.svg", {0, -2.6f, 0}, {2.6f, 1.1f}, 8,
                         thenBreak([c] { c->nextScene(); }), Msg{"common.next"}, 0.45f);
  c->nextButton->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  c->nextButton->SetActive(false);
  wayBack(s, "AtmOptions", [c] {
    if (c->nextButton->activeSelf()) c->nextScene();
  });
  hitBurst(s, {0, 1.4f, 0});
}

}  // namespace scenes
