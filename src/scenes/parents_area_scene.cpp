#include <algorithm>

#include "engine/device_voice.h"
#include "engine/focus.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/VoicePlayer.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parental_gate_panel.h"
#include "scenes/parents_kit.h"
#include "scenes/privacy_text.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

namespace {

using namespace kit;
using namespace parents;

// One volume row: the name, then "-", the level bar with its percent, "+".
void volumeRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
               eng::GameObject* parent, std::function<void(int)> change, eng::TextLabel*& value,
               eng::FillImage*& bar) {
  // The keys are square; the bar between them takes what is left, 0.2 from each.
  const float downLeft = -0.75f, barLeft = downLeft + kRowHeight + 0.2f;
  const float barRight = kControlRight - kRowHeight - 0.2f, barX = (barLeft + barRight) / 2;
  const eng::Vec2 barSize{barRight - barLeft, 0.42f};
  const auto* row = rowLabel(s, key + "Label", words, y, parent, downLeft);
  namedByRow(smallButton(
                 s, key + "DownButton", {downLeft + kRowHeight / 2, y, 0}, {kRowHeight, kRowHeight},
                 [change] { change(-1); }, "\u2212", parent),
             row, kLessName);
  auto* track =
      sprite(s, key + "Track", "shell_bar_track.svg", {barX, y, 0}, barSize, kOrder, parent);
  track->setLayer(eng::Layer::UI);
  auto* fill = s.create(key + "Bar", track, {0, 0, 0});
  fill->setLayer(eng::Layer::UI);
  bar = fill->AddComponent<eng::FillImage>();
  bar->picture = "shell_bar_fill.svg";
  bar->size = barSize;
  bar->order = kOrder + 1;
  value = screenText(s, key + "Value", "", {barX, y, 0}, 0.26f, palette::navy, kOrder + 2, parent,
                     0, true)
              ->GetComponent<eng::TextLabel>();
  namedByRow(smallButton(
                 s, key + "UpButton", {kControlRight - kRowHeight / 2, y, 0},
                 {kRowHeight, kRowHeight}, [change] { change(1); }, "+", parent),
             row, kMoreName);
}

eng::GameObject* languagePanel(eng::Scene& s, parentsAreaController* c) {
  // Two columns, as many rows as the game has languages: the card grows with them.
  const auto& catalog = eng::Engine::current().catalog();
  const auto& codes = catalog.languages();
  const int rows = static_cast<int>((codes.size() + 1) / 2);
  // Below them, whose voice speaks: only where the device has a voice of its own.
  const bool deviceVoice = eng::deviceVoice() != nullptr;
  const float height =
      std::max(6.2f, 2.9f + 1.1f * static_cast<float>(rows)) + (deviceVoice ? 1.1f : 0.0f);
  eng::GameObject* card = nullptr;
  auto* root = overCard(
      s, "language", height, [c] { c->CloseLanguages(); }, card);
  screenText(s, "languageTitle", Msg{"parents.language"}, {0, height / 2 - 0.65f, 0}, 0.42f,
             palette::navy, kDialog + 2, card, 5.6f, true);
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    auto* b = smallButton(
        s, "language_" + code, {i % 2 ? 1.4f : -1.4f, height / 2 - 1.7f - 1.1f * (i / 2), 0},
        {2.55f, kRowHeight}, [c, code] { c->SetLanguage(code); },
        parentsAreaController::languageName(catalog, code), card, kDialog + 3);
    // Each language's name is said in that language, as it is written.
    auto* said = b->AddComponent<eng::FocusName>();
    said->saidAs = "language.name";
    said->saidArgs = {{VoicePlayer::kSaidIn, code}};
    c->languages.push_back({code, b->GetComponent<eng::Button>()});
  }
  const float voiceY = height / 2 - 1.7f - 1.1f * static_cast<float>(rows);
  auto* label = screenText(s, "voiceByLabel", Msg{"parents.voiceBy"}, {-1.95f, voiceY, 0}, kLabel,
                           palette::navy, kDialog + 3, card, 1.6f);
  auto* value =
      namedByRow(smallButton(
                     s, "voiceByButton", {0.85f, voiceY, 0}, {3.6f, kRowHeight},
                     [c] { c->ToggleVoiceBy(); }, Msg{"parents.voiceGame"}, card, kDialog + 3),
                 label->GetComponent<eng::TextLabel>());
  c->voiceByValue = value->findChild("label")->GetComponent<eng::TextLabel>();
  label->SetActive(deviceVoice);
  value->SetActive(deviceVoice);
  return root;
}

eng::GameObject* resetPanel(eng::Scene& s, parentsAreaController* c) {
  auto* root = dimmer(s, "resetPanel", kDialog);
  auto* card = panel(s, "resetCard", "panel.svg", {0, 0, 0}, {5.8f, 4.4f}, kDialog + 1, root);
  c->resetQuestion = screenText(s, "resetQuestion", "", {0, 0.85f, 0}, 0.34f, palette::navy,
                                kDialog + 2, card, 5.2f)
                         ->GetComponent<eng::TextLabel>();
  auto* yes = button(
      s, "resetYesButton", "btn_secondary.svg", {-1.4f, -1.1f, 0}, {2.4f, 0.95f}, kDialog + 3,
      [c] { c->ConfirmReset(); }, Msg{"parents.resetYes"}, 0.32f, card, kDeepRed);
  c->resetYesLabel = yes->findChild("label")->GetComponent<eng::TextLabel>();
  button(
      s, "resetKeepButton", "btn_primary.svg", {1.4f, -1.1f, 0}, {2.4f, 0.95f}, kDialog + 3,
      [c] { c->KeepProgress(); }, Msg{"parents.resetKeep"}, 0.32f, card);
  return root;
}

eng::GameObject* privacyPanel(eng::Scene& s, parentsAreaController* c) {
  eng::GameObject* card = nullptr;
  auto* root = overCard(
      s, "privacy", 9.0f, [c] { c->ClosePrivacy(); }, card);
  privacyText(s, card, 3.85f, kDialog + 2);
  savesNoticeAt(s, "privacySavesNotice", card, {0, -2.55f, 0}, kDialog + 2);
  return root;
}

}  // namespace

// The parents' area: the gate first, then every setting a grown-up may want, one row each.
void buildParentsArea(eng::Scene& s) {
  cuePlayer(s);
  background(s, "shell_menu_bg.svg");
  auto* c = s.create("parentsAreaController")->AddComponent<parentsAreaController>();

  auto* area = s.create("area");
  area->setLayer(eng::Layer::UI);
  c->area = area;
  // Below the house banner's strip at the top.
  panel(s, "areaCard", "panel.svg", {0, -0.3f, 0}, {6.5f, 9.3f}, kOrder - 1, area);
  // The title, then Done, then the speaker button in its corner.
  auto* title = screenText(s, "areaTitle", Msg{"parents.title"}, {kRowLeft, 3.75f, 0}, 0.46f,
                           palette::navy, kOrder, area, 0, true)
                    ->GetComponent<eng::TextLabel>();
  title->align = eng::TextLabel::Align::Left;
  title->box = {2.85f, kRowHeight};
  button(
      s, "doneButton", "btn_primary.svg", {1.05f, 3.75f, 0}, {1.9f, kRowHeight}, kOrder,
      [c] { c->Done(); }, Msg{"parents.done"}, 0.3f, area);

  // Rows 1.05 apart: 0.9 targets with 0.15 between them.
  const float row = kRowHeight + 0.15f;
  float y = 2.7f;
  c->languageValue = buttonRow(
      s, "language", Msg{"parents.language"}, y, area, [c] { c->ShowLanguages(); }, Msg{});
  c->voiceValue = buttonRow(
      s, "voice", Msg{"parents.voice"}, y -= row, area, [c] { c->ToggleVoice(); },
      Msg{"parents.on"});
  volumeRow(
      s, "music", Msg{"parents.music"}, y -= row, area, [c](int d) { c->ChangeMusic(d); },
      c->musicValue, c->musicBar);
  volumeRow(
      s, "effects", Msg{"parents.effects"}, y -= row, area, [c](int d) { c->ChangeEffects(d); },
      c->effectsValue, c->effectsBar);
  c->adsValue = buttonRow(
      s, "ads", Msg{"parents.ads"}, y -= row, area, [c] { c->ToggleAds(); }, Msg{"parents.off"});
  screenText(s, "adsNote", Msg{"parents.adsNote"}, {0, y - 0.72f, 0}, 0.22f, palette::navy, kOrder,
             area, 5.8f);

  // The panels of their own: the family's money, the child's steps, ways to play.
  const eng::Vec2 third{1.83f, kRowHeight};
  moneyPanel(s, c, area, {-1.985f, y -= 1.45f, 0}, third);
  childPanel(s, c, area, {0, y, 0}, third);
  accessPanel(s, c, area, {1.985f, y, 0}, third);
  y -= row;
  smallButton(
      s, "resetButton", {-1.5f, y, 0}, {2.8f, kRowHeight}, [c] { c->AskReset(); },
      Msg{"parents.reset"}, area)
      ->findChild("label")
      ->GetComponent<eng::TextLabel>()
      ->color = kDeepRed;
  smallButton(
      s, "privacyButton", {1.5f, y, 0}, {2.8f, kRowHeight}, [c] { c->ShowPrivacy(); },
      Msg{"parents.privacy"}, area);
  c->status = screenText(s, "status", "", {0, y - 0.68f, 0}, 0.24f, palette::paperTeal, kOrder,
                         area, 5.8f, true)
                  ->GetComponent<eng::TextLabel>();
  savesNoticeAt(s, "savesNotice", area, {0, y - 0.68f, 0}, kOrder, c->status);

  c->languagePanel = languagePanel(s, c);
  c->resetPanel = resetPanel(s, c);
  c->privacyPanel = privacyPanel(s, c);
  area->SetActive(false);

  c->gate = &parentalGate(
                 s,
                 [c](bool passed) {
                   if (passed)
                     c->GatePassed();
                   else
                     c->Done();
                 },
                 100)
                 ->gameObject();
}

}  // namespace scenes
