#include "game/shell/ParentalGate.h"
#include "game/shell/parentsAreaController.h"
#include "scenes/parental_gate_panel.h"
#include "scenes/privacy_text.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/shell_panels.h"

namespace scenes {

namespace {

using namespace kit;

// Laid out for a grown-up: smaller words than the child's screens, the same calm colours.
constexpr float kLabel = 0.3f;
constexpr float kRowLeft = -2.95f;
constexpr int kOrder = 20;
// The red of the art, deepened so that small words on the light button stay easy to read.
constexpr eng::Color kDeepRed = eng::Color::hex(0xB8323A);

eng::TextLabel* rowLabel(eng::Scene& s, const std::string& name, const Msg& words, float y,
                         eng::GameObject* parent) {
  auto* t = screenText(s, name, words, {kRowLeft, y, 0}, kLabel, palette::navy, kOrder, parent)
                ->GetComponent<eng::TextLabel>();
  t->align = eng::TextLabel::Align::Left;
  return t;
}

// `label` is a catalog message, or a sign that no language changes ("+").
template <class Label>
eng::GameObject* smallButton(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Vec2 size,
                             std::function<void()> fn, const Label& label,
                             eng::GameObject* parent) {
  return button(s, name, "btn_secondary.svg", pos, size, kOrder, std::move(fn), label, kLabel,
                parent, palette::navy);
}

// One volume row: the name, then "-", the level bar with its percent, "+".
void volumeRow(eng::Scene& s, const std::string& key, const Msg& words, float y,
               eng::GameObject* parent, std::function<void(int)> change, eng::TextLabel*& value,
               eng::FillImage*& bar) {
  rowLabel(s, key + "Label", words, y, parent);
  smallButton(
      s, key + "DownButton", {-0.35f, y, 0}, {0.8f, 0.7f}, [change] { change(-1); }, "\u2212",
      parent);
  auto* track =
      sprite(s, key + "Track", "shell_bar_track.svg", {1.05f, y, 0}, {1.8f, 0.42f}, kOrder, parent);
  track->setLayer(eng::Layer::UI);
  auto* fill = s.create(key + "Bar", track, {0, 0, 0});
  fill->setLayer(eng::Layer::UI);
  bar = fill->AddComponent<eng::FillImage>();
  bar->picture = "shell_bar_fill.svg";
  bar->size = {1.8f, 0.42f};
  bar->order = kOrder + 1;
  value = screenText(s, key + "Value", "", {1.05f, y, 0}, 0.26f, palette::navy, kOrder + 2, parent,
                     0, true)
              ->GetComponent<eng::TextLabel>();
  smallButton(
      s, key + "UpButton", {2.45f, y, 0}, {0.8f, 0.7f}, [change] { change(1); }, "+", parent);
}

eng::GameObject* resetPanel(eng::Scene& s, parentsAreaController* c) {
  auto* root = shell::dimmer(s, "resetPanel", 200);
  auto* card = panel(s, "resetCard", "panel.svg", {0, 0, 0}, {5.8f, 4.4f}, 201, root);
  c->resetQuestion =
      screenText(s, "resetQuestion", "", {0, 0.85f, 0}, 0.34f, palette::navy, 202, card, 5.2f)
          ->GetComponent<eng::TextLabel>();
  auto* yes = button(
      s, "resetYesButton", "btn_secondary.svg", {-1.4f, -1.1f, 0}, {2.4f, 0.9f}, 203,
      [c] { c->ConfirmReset(); }, Msg{"parents.resetYes"}, 0.32f, card, kDeepRed);
  c->resetYesLabel = yes->findChild("label")->GetComponent<eng::TextLabel>();
  button(
      s, "resetKeepButton", "btn_primary.svg", {1.4f, -1.1f, 0}, {2.4f, 0.9f}, 203,
      [c] { c->KeepProgress(); }, Msg{"parents.resetKeep"}, 0.32f, card);
  return root;
}

eng::GameObject* privacyPanel(eng::Scene& s, parentsAreaController* c) {
  auto* root = shell::dimmer(s, "privacyPanel", 200);
  auto* card = panel(s, "privacyCard", "panel.svg", {0, 0, 0}, {6.3f, 9.0f}, 201, root);
  privacyText(s, card, 3.85f, 202);
  button(
      s, "privacyCloseButton", "btn_primary.svg", {0, -3.4f, 0}, {3.0f, 0.9f}, 203,
      [c] { c->ClosePrivacy(); }, Msg{"parents.privacyClose"}, 0.36f, card);
  return root;
}

}  // namespace

// The parents' area: the gate first, then every setting a grown-up may want.
void buildParentsArea(eng::Scene& s) {
  cuePlayer(s);
  background(s, "shell_menu_bg.svg");
  auto* c = s.create("parentsAreaController")->AddComponent<parentsAreaController>();

  auto* area = s.create("area");
  area->setLayer(eng::Layer::UI);
  c->area = area;
  panel(s, "areaCard", "panel.svg", {0, -0.3f, 0}, {6.5f, 9.0f}, kOrder - 1, area);
  screenText(s, "areaTitle", Msg{"parents.title"}, {kRowLeft, 3.8f, 0}, 0.46f, palette::navy,
             kOrder, area, 0, true)
      ->GetComponent<eng::TextLabel>()
      ->align = eng::TextLabel::Align::Left;

  rowLabel(s, "languageLabel", Msg{"parents.language"}, 3.3f, area);
  struct Language {
    const char* code;
    const char* name;  // each in its own language, so anyone finds theirs
  };
  const Language names[] = {{"en", "parents.languageName.en"}, {"es", "parents.languageName.es"},
                            {"fr", "parents.languageName.fr"}, {"de", "parents.languageName.de"},
                            {"pt", "parents.languageName.pt"}, {"it", "parents.languageName.it"}};
  for (int i = 0; i < 6; ++i) {
    std::string code = names[i].code;
    auto* b = smallButton(
        s, "language_" + code, {-1.95f + 1.95f * (i % 3), 2.65f - 0.85f * (i / 3), 0},
        {1.85f, 0.72f}, [c, code] { c->SetLanguage(code); }, Msg{names[i].name}, area);
    c->languages.push_back({code, b->GetComponent<eng::Button>()});
  }

  rowLabel(s, "voiceLabel", Msg{"parents.voice"}, 0.9f, area);
  c->voiceValue = smallButton(
                      s, "voiceButton", {1.95f, 0.9f, 0}, {1.85f, 0.72f}, [c] { c->ToggleVoice(); },
                      Msg{"parents.on"}, area)
                      ->findChild("label")
                      ->GetComponent<eng::TextLabel>();
  volumeRow(
      s, "music", Msg{"parents.music"}, 0.05f, area, [c](int d) { c->ChangeMusic(d); },
      c->musicValue, c->musicBar);
  volumeRow(
      s, "effects", Msg{"parents.effects"}, -0.8f, area, [c](int d) { c->ChangeEffects(d); },
      c->effectsValue, c->effectsBar);

  rowLabel(s, "adsLabel", Msg{"parents.ads"}, -1.65f, area);
  c->adsValue = smallButton(
                    s, "adsButton", {1.95f, -1.65f, 0}, {1.85f, 0.72f}, [c] { c->ToggleAds(); },
                    Msg{"parents.off"}, area)
                    ->findChild("label")
                    ->GetComponent<eng::TextLabel>();
  screenText(s, "adsNote", Msg{"parents.adsNote"}, {0, -2.3f, 0}, 0.22f, palette::navy, kOrder,
             area, 5.8f);

  smallButton(
      s, "openAllButton", {0, -3.05f, 0}, {5.8f, 0.72f}, [c] { c->OpenAll(); },
      Msg{"parents.openAll"}, area);
  smallButton(
      s, "resetButton", {-1.5f, -3.85f, 0}, {2.8f, 0.72f}, [c] { c->AskReset(); },
      Msg{"parents.reset"}, area)
      ->findChild("label")
      ->GetComponent<eng::TextLabel>()
      ->color = kDeepRed;
  smallButton(
      s, "privacyButton", {1.5f, -3.85f, 0}, {2.8f, 0.72f}, [c] { c->ShowPrivacy(); },
      Msg{"parents.privacy"}, area);
  c->status = screenText(s, "status", "", {0, -4.45f, 0}, 0.24f, palette::paperTeal, kOrder, area,
                         5.8f, true)
                  ->GetComponent<eng::TextLabel>();
  button(
      s, "doneButton", "btn_primary.svg", {2.1f, 3.8f, 0}, {1.7f, 0.72f}, kOrder,
      [c] { c->Done(); }, Msg{"parents.done"}, 0.3f, area);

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
