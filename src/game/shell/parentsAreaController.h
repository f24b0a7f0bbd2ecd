#pragma once
// The parents' area ("ParentsArea"), reached from the main menu's small "Grown-ups" button.
// The scene opens on the grown-ups' gate; only once it is passed does the area show: the
// language, spoken instructions, music and effects volumes, personalised ads, resetting all
// progress (asked twice) and the privacy text, and the panels of their own files (the money,
// the child's steps with opening every lesson, ways to play). Each change is stored and
// applied at once.
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class parentsAreaController : public eng::Component {
 public:
  // Set in the scene.
  eng::GameObject* gate = nullptr;  // the gate that covers the area until it is passed
  eng::GameObject* area = nullptr;  // everything else, hidden until then
  struct LanguageChoice {
    std::string code;
    eng::Button* button = nullptr;
  };
  std::vector<LanguageChoice> languages;     // on the language panel
  eng::GameObject* languagePanel = nullptr;  // every language, over the area
  eng::TextLabel* languageValue = nullptr;   // the language in use, on the button that opens it
  eng::TextLabel* voiceValue = nullptr;
  eng::TextLabel* voiceByValue = nullptr;  // whose voice speaks, on the language panel
  eng::TextLabel* musicValue = nullptr;
  eng::FillImage* musicBar = nullptr;
  eng::TextLabel* effectsValue = nullptr;
  eng::FillImage* effectsBar = nullptr;
  eng::TextLabel* adsValue = nullptr;
  eng::TextLabel* status = nullptr;       // what the last action did
  eng::GameObject* resetPanel = nullptr;  // the two questions before a reset
  eng::TextLabel* resetQuestion = nullptr;
  eng::TextLabel* resetYesLabel = nullptr;
  eng::GameObject* privacyPanel = nullptr;
  // The panels of their own files over the area (the money, the child's steps ...): the back
  // key closes the one that shows.
  std::vector<eng::GameObject*> panels;

  void declareReferences(eng::References& r) const override {
    for (auto [field, ref] : {std::pair<const char*, const void*>{"gate", gate},
                              {"area", area},
                              {"languagePanel", languagePanel},
                              {"languageValue", languageValue},
                              {"voiceValue", voiceValue},
                              {"voiceByValue", voiceByValue},
                              {"musicValue", musicValue},
                              {"musicBar", musicBar},
                              {"effectsValue", effectsValue},
                              {"effectsBar", effectsBar},
                              {"adsValue", adsValue},
                              {"status", status},
                              {"resetPanel", resetPanel},
                              {"resetQuestion", resetQuestion},
                              {"resetYesLabel", resetYesLabel},
                              {"privacyPanel", privacyPanel}})
      r.require(field, ref);
    if (languages.empty()) r.require("languages", nullptr);
    for (const auto& choice : languages) r.require("languages.button", choice.button);
  }
  void Start() override;
  void Update() override;

  // The gate was passed: the area shows.
  void GatePassed();
  bool open() const { return area && area->activeSelf(); }

  void ShowLanguages();
  void CloseLanguages();
  void SetLanguage(const std::string& code);
  // A language's name as its own speakers write it ("language.name" of its own catalog), so
  // anyone finds theirs whatever the game speaks now.
  static std::string languageName(const eng::Catalog& catalog, const std::string& code);
  void ToggleVoice();
  // The game's own clips or the device's own voice (where it has one).
  void ToggleVoiceBy();
  void ChangeMusic(int steps);
  void ChangeEffects(int steps);
  void ToggleAds();
  void AskReset();
  void ConfirmReset();
  void KeepProgress();
  void ShowPrivacy();
  void ClosePrivacy();
  void Done();

  // A click, then the panel shown or hidden.
  void showPanel(eng::GameObject* panel, bool on);
  // The look of a chosen button (blue with white words) or of one not chosen (light, navy).
  static void showChosen(eng::TextLabel* label, bool chosen);
  // A switch: "On" on the blue button, "Off" on the light one.
  static void showSwitch(eng::TextLabel* label, bool on);

 private:
  void refresh();
  int resetStep_ = 0;
};
