#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AdsConsent.h"
#include "game/media/AudioScript.h"
#include "game/media/MobAdsNetwork.h"
#include "game/shell/finalControoler.h"
#include "platform/rate/rate_prompt.h"
#include "scenes/privacy_text.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

namespace {

// This screen's dialogs and loading panel stack up from the dialogs' band.
constexpr int kDialog = ui::order::dialog;

// The privacy policy: it must be accepted once before the menu answers.
eng::GameObject* policyPanel(eng::Scene& s, finalControoler* menu) {
  using namespace kit;
  auto* root = dimmer(s, "policy", kDialog);
  auto* card = panel(s, "policyCard", "panel.svg", {0, 0, 0}, {6.3f, 9.0f}, kDialog + 1, root);
  privacyText(s, card, 3.85f, kDialog + 2);
  // The child's button stays the one way on; this line is for the grown-up reading along.
  text(s, "policyParents", Msg{"policy.parentsLine"}, {0, -2.45f, 0}, 0.26f, palette::navy,
       kDialog + 2, card, 5.6f);
  auto* accept = button(
      s, "PolicyButton", "btn_primary.svg", {0, -3.55f, 0}, {4.0f, 1.2f}, kDialog + 3,
      [menu] { menu->policy_Ok(); }, Msg{"policy.agree"}, 0.5f, card);
  root->AddComponent<AdsConsent>()->PolicyButton = accept;
  return root;
}

eng::GameObject* exitDialog(eng::Scene& s, finalControoler* menu) {
  using namespace kit;
  auto* root = dimmer(s, "exitDialogPanel", kDialog + 50);
  auto* card = panel(s, "exitCard", "panel.svg", {0, 0.2f, 0}, {5.8f, 4.6f}, kDialog + 51, root);
  text(s, "exitQuestion", Msg{"exit.question"}, {0, 1.0f, 0}, 0.5f, palette::navy, kDialog + 52,
       card, 5.0f);
  button(
      s, "yesButton", "btn_secondary.svg", {-1.4f, -1.0f, 0}, {2.4f, 1.2f}, kDialog + 53,
      [menu] { menu->YesQuit(); }, Msg{"common.yes"}, 0.5f, card, palette::navy);
  button(
      s, "noButton", "btn_primary.svg", {1.4f, -1.0f, 0}, {2.4f, 1.2f}, kDialog + 53,
      [menu] { menu->NoQuit(); }, Msg{"common.no"}, 0.5f, card);
  return root;
}

}  // namespace

// The main menu: the first scene of the game. It holds the ads manager, which then stays for
// the whole run.
void buildMainMenu(eng::Scene& s) {
  using namespace kit;
  cuePlayer(s);
  auto* adsObject = s.create("MobAdsNetwork");
  adsObject->AddComponent<MobAdsNetwork>();

  auto* bg = background(s, "shell_menu_bg.svg");
  auto* menu = s.create("finalControoler")->AddComponent<finalControoler>();
  menu->canvas = bg;
  // For grown-ups, in the top left corner (the top right one is the speaker's), far from the
  // child's buttons at the foot; it leads to their gate. Under the house banner's strip.
  button(
      s, "grownUpsButton", "btn_secondary.svg", {-2.2f, 3.8f, 0}, {2.0f, 0.9f}, 20,
      [menu] {
        if (menu->blocked()) return;
        playCue(0);
        eng::Engine::current().LoadScene("ParentsArea");
      },
      Msg{"menu.grownUps"}, 0.3f, nullptr, palette::navy);
  auto* title = text(s, "title", Msg{"game.title"}, {0, 2.85f, 0}, 0.72f, palette::navy, 10);
  title->GetComponent<eng::TextLabel>()->bold = true;
  title->GetComponent<eng::TextLabel>()->box = {4.5f, 0.9f};  // clear of the corners' buttons
  text(s, "subtitle", Msg{"menu.subtitle"}, {0, 2.15f, 0}, 0.44f, palette::navy, 10);
  menu->kids = sprite(s, "kids", "shell_menu_friends.svg", {0, -0.05f, 0}, {5.3f, 3.7f}, 5);

  button(
      s, "playButton", "btn_primary.svg", {0, -2.65f, 0}, {3.8f, 1.45f}, 20,
      [menu] { menu->Play(); }, Msg{"menu.play"}, 0.65f);
  button(
      s, "rateButton", "btn_secondary.svg", {-1.65f, -4.1f, 0}, {2.7f, 0.9f}, 20,
      [menu] {
        if (menu->blocked()) return;
        menu->Rate();
        rate::prompt().Show(nullptr);
      },
      Msg{"menu.rate"}, 0.4f, nullptr, palette::navy);
  button(
      s, "policyButton", "btn_secondary.svg", {1.65f, -4.1f, 0}, {2.7f, 0.9f}, 20,
      [menu] { menu->policy_btn(); }, Msg{"menu.privacy"}, 0.4f, nullptr, palette::navy);

  auto loading = shell::loadingPanel(s, kDialog + 20);
  menu->loadingScreen = loading.panel;
  menu->loadingSilder = loading.slider;
  menu->exitDialogPanel = exitDialog(s, menu);
  menu->policy = policyPanel(s, menu);
  // No splash and no panel at launch: the child's first tap is on Play.
}

}  // namespace scenes
