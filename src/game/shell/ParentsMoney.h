#pragma once
// The parents' area's money panel: every currency the game ships, each by its symbol and its
// name in the game's language; the chosen one is stored ("currency") and every amount the game
// shows from then on is written in it. The child's purse and account are kept per currency, so
// switching converts nothing and switching back finds them as they were.
#include <string>
#include <vector>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class parentsAreaController;

class parentsMoney : public eng::Component {
 public:
  // Set in the scene.
  parentsAreaController* area = nullptr;
  eng::GameObject* panel = nullptr;  // the choices, over the area
  eng::TextLabel* value = nullptr;   // the currency in use, on the button that opens the panel
  struct Choice {
    std::string code;
    eng::Button* button = nullptr;
  };
  std::vector<Choice> choices;

  void declareReferences(eng::References& r) const override;
  void Start() override;
  void Update() override;

  void Show();
  void Close();
  void Choose(const std::string& code);

  // What the panel's button says for one currency: its symbol and its name.
  static eng::TextArgs wordsFor(const eng::Currency& c, const std::string& language);

 private:
  void refresh();
  std::string shownIn_;  // the language the words were last written in
};
