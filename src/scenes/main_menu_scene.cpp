#include "game/media/AdsConsent.h"
#include "game/media/MobAdsNetwork.h"
#include "game/shell/finalControoler.h"
#include "platform/rate/rate_prompt.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

namespace {

// The privacy policy: it must be accepted once before the menu answers.
eng::GameObject* policyPanel(eng::Scene& s, finalControoler* menu) {
  using namespace kit;
  auto* root = shell::dimmer(s, "policy", 200);
  auto* card = panel(s, "policyCard", "panel.svg", {0, 0, 0}, {6.3f, 9.0f}, 201, root);
  // The title keeps clear of the speaker button in the corner.
  auto* title = text(s, "policyTitle", Msg{"policy.title"}, {0, 3.85f, 0}, 0.5f, palette::navy, 202,
                     card, 4.4f)
                    ->GetComponent<eng::TextLabel>();
  title->bold = true;
  title->box = {4.4f, 1.0f};
  text(s, "policyStored", Msg{"policy.stored"}, {0, 2.5f, 0}, kReadableText, palette::navy, 202,
       card, 5.6f);
  text(s, "policySends", Msg{"policy.sends"}, {0, 1.0f, 0}, kReadableText, palette::navy, 202, card,
       5.6f);
  text(s, "policyAds", Msg{"policy.ads"}, {0, -0.3f, 0}, kReadableText, palette::navy, 202, card,
       5.6f);
  text(s, "policyRemove", Msg{"policy.remove"}, {0, -1.6f, 0}, kReadableText, palette::navy, 202,
       card, 5.6f);
  auto* accept = button(
      s, "PolicyButton", "btn_primary.svg", {0, -3.3f, 0}, {4.0f, 1.2f}, 203,
      [menu] { menu->policy_Ok(); }, Msg{"policy.agree"}, 0.5f, card);
  root->AddComponent<AdsConsent>()->PolicyButton = accept;
  return root;
}

eng::GameObject* exitDialog(eng::Scene& s, finalControoler* menu) {
  using namespace kit;
  auto* root = shell::dimmer(s, "exitDialogPanel", 250);
  auto* card = panel(s, "exitCard", "panel.svg", {0, 0.2f, 0}, {5.8f, 4.6f}, 251, root);
  text(s, "exitQuestion", Msg{"exit.question"}, {0, 1.0f, 0}, 0.5f, palette::navy, 252, card, 5.0f);
  button(
      s, "yesButton", "btn_secondary.svg", {-1.4f, -1.0f, 0}, {2.4f, 1.2f}, 253,
      [menu] { menu->YesQuit(); }, Msg{"common.yes"}, 0.5f, card, palette::navy);
  button(
      s, "noButton", "btn_primary.svg", {1.4f, -1.0f, 0}, {2.4f, 1.2f}, 253,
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
  auto* title = text(s, "title", Msg{"game.title"}, {0, 3.75f, 0}, 0.72f, palette::navy, 10);
  title->GetComponent<eng::TextLabel>()->bold = true;
  title->GetComponent<eng::TextLabel>()->box = {4.5f, 0.9f};  // clear of the speaker
  text(s, "subtitle", Msg{"menu.subtitle"}, {0, 2.95f, 0}, 0.44f, palette::navy, 10);
  menu->kids = sprite(s, "kids", "shell_menu_friends.svg", {0, 0.35f, 0}, {5.6f, 3.9f}, 5);

  button(
      s, "playButton", "btn_primary.svg", {0, -2.35f, 0}, {3.8f, 1.45f}, 20,
      [menu] { menu->Play(); }, Msg{"menu.play"}, 0.65f);
  button(
      s, "rateButton", "btn_secondary.svg", {-1.65f, -4.05f, 0}, {2.7f, 0.95f}, 20,
      [menu] {
        if (menu->blocked()) return;
        menu->Rate();
        rate::prompt().Show(nullptr);
      },
      Msg{"menu.rate"}, 0.4f, nullptr, palette::navy);
  button(
      s, "policyButton", "btn_secondary.svg", {1.65f, -4.05f, 0}, {2.7f, 0.95f}, 20,
      [menu] { menu->policy_btn(); }, Msg{"menu.privacy"}, 0.4f, nullptr, palette::navy);

  auto loading = shell::loadingPanel(s, 220);
  menu->loadingScreen = loading.panel;
  menu->loadingSilder = loading.slider;
  menu->exitDialogPanel = exitDialog(s, menu);
  menu->policy = policyPanel(s, menu);
  // No splash and no panel at launch: the child's first tap is on Play.
}

}  // namespace scenes
