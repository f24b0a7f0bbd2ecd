#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/AdsCallingScript.h"
#include "game/media/ConcentAndPolicy.h"
#include "game/media/MobAdsNetwork.h"
#include "game/media/TestScript.h"
#include "game/shell/finalControoler.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

namespace {

// This screen's dialogs and loading panel stack up from the dialogs' band.
constexpr int kDialog = ui::order::dialog;
eng::GameObject* testButton(eng::Scene& s, const std::string& name, eng::Vec3 pos,
                            std::function<void()> fn, const std::string& label) {
  return kit::button(s, name, "btn_secondary.svg", pos, {3.0f, 0.9f}, 20, std::move(fn), label,
                     kit::kReadableText, nullptr, kit::palette::navy);
}
}  // namespace

// The ad test panel, for developers only: every ad operation on a button, the rewarded
// counters, the consent panel and the rate prompt sample.
void buildAdTest(eng::Scene& s) {
  using namespace kit;
  cuePlayer(s);
  // Its own ads manager, so the panel works when opened on its own; after the main menu this
  // copy destroys itself and the first one serves.
  s.create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
  background(s, "bg_sky.svg");
  s.create("finalControoler")->AddComponent<finalControoler>();
  text(s, "title", "Ad test panel", {0, 3.7f, 0}, 0.55f, palette::navy, 10);

  auto* panelObj = s.create("AdsCallingScript");
  auto* ads = panelObj->AddComponent<AdsCallingScript>();
  const float lx = -1.62f, rx = 1.62f;
  testButton(
      s, "initButton", {lx, 2.6f, 0}, [ads] { ads->InitializeAds(); }, "Start ads");
  testButton(
      s, "interstitialButton", {rx, 2.6f, 0}, [ads] { ads->ShowIntersitial(); }, "Interstitial");
  testButton(
      s, "bannerButton", {lx, 1.5f, 0}, [ads] { ads->ShowBanner(); }, "Show banner");
  testButton(
      s, "hideBannerButton", {rx, 1.5f, 0}, [ads] { ads->HideBanner(); }, "Hide banner");
  testButton(
      s, "rewardedButton", {lx, 0.4f, 0}, [ads] { ads->ShowRewardedAd(); }, "Rewarded");
  text(s, "successLabel", "Rewards:", {0.9f, 0.62f, 0}, kReadableText, palette::navy, 10);
  ads->successCount =
      text(s, "successCount", "0", {2.4f, 0.62f, 0}, kReadableText, palette::paperTeal, 10)
          ->GetComponent<eng::TextLabel>();
  text(s, "failLabel", "Failures:", {0.9f, 0.12f, 0}, kReadableText, palette::navy, 10);
  ads->failCOunt = text(s, "failCOunt", "0", {2.4f, 0.12f, 0}, kReadableText, palette::inkRed, 10)
                       ->GetComponent<eng::TextLabel>();

  auto* sample = s.create("TestScript")->AddComponent<TestScript>();
  testButton(
      s, "countEventButton", {lx, -0.9f, 0}, [sample] { sample->CountEvent(); }, "Count event");
  testButton(
      s, "forcePromptButton", {rx, -0.9f, 0}, [sample] { sample->ForcePrompt(); }, "Rate prompt");

  auto* consent = s.create("ConcentAndPolicy")->AddComponent<ConcentAndPolicy>();
  testButton(
      s, "privacyButton", {lx, -2.0f, 0}, [consent] { consent->ShowPrivacy(); }, "Privacy");
  wayBack(s, "MainMenu");

  consent->consentPanel = dimmer(s, "consentPanel", kDialog);
  auto* card = panel(s, "consentCard", "panel.svg", {0, 0, 0}, {6.0f, 5.0f}, kDialog + 1,
                     consent->consentPanel);
  text(s, "consentText", "Grown-ups: may the game's ads be chosen for you?", {0, 1.2f, 0}, 0.42f,
       palette::navy, kDialog + 2, card, 5.2f);
  button(
      s, "acceptButton", "btn_primary.svg", {-1.4f, -1.0f, 0}, {2.5f, 1.1f}, kDialog + 3,
      [consent] { consent->Accept(); }, "Yes", 0.45f, card);
  button(
      s, "declineButton", "btn_secondary.svg", {1.4f, -1.0f, 0}, {2.5f, 1.1f}, kDialog + 3,
      [consent] { consent->Decline(); }, "No", 0.45f, card, palette::navy);

  consent->privacyPanel = dimmer(s, "privacyPanel", kDialog + 10);
  auto* pcard = panel(s, "privacyCard", "panel.svg", {0, 0, 0}, {6.0f, 5.0f}, kDialog + 11,
                      consent->privacyPanel);
  text(s, "privacyText",
       "Ads here are the game's own panels: nothing is sent and nothing is tracked.", {0, 1.0f, 0},
       0.4f, palette::navy, kDialog + 12, pcard, 5.2f);
  button(
      s, "privacyOkButton", "btn_primary.svg", {0, -1.3f, 0}, {2.6f, 1.1f}, kDialog + 13,
      [consent] { consent->PrivacyOkay(); }, "OK", 0.45f, pcard);
  consent->privacyPanel->SetActive(false);
}

}  // namespace scenes
