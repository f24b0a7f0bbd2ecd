#pragma once
// One vending machine: a coin goes in, a letter and a number pick a product, OK drops it into
// the tray, and ObjectTap takes it out. The same controller runs the three machine scenes; they
// differ only in their scene contents and in the progress key the next button writes.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class PriceStep;

class vendingController_t : public eng::Component {
 public:
  // The controller of the current machine scene, for ObjectTap.
  static inline eng::Published<vendingController_t> obj;

  // Scene contents. Each product's object name is its code: a letter button's name followed
  // by a number button's name ("A1").
  std::vector<eng::GameObject*> items;
  std::vector<eng::GameObject*> charButtons;
  std::vector<eng::GameObject*> intButtons;
  eng::GameObject* coin = nullptr;         // template of the coin that travels into the slot
  eng::GameObject* hider = nullptr;        // cover over the keypad while an order is served
  eng::GameObject* screenFader = nullptr;  // dims the machine while a product is presented
  eng::GameObject* glow = nullptr;         // put behind the presented product
  eng::GameObject* FinalButtons = nullptr;
  eng::GameObject* nextButton = nullptr;
  eng::TextLabel* moneyTxt = nullptr;

  std::string orderName, orderNumber, arrangedName;
  int moenyCount = 0;   // coins in the machine and not yet spent
  int odrerNumber = 0;  // products taken out of the tray in this scene
  bool generateCoin = true;
  bool padStoper = false;  // an order is being served
  eng::GameObject* tempObj = nullptr;

  // Where the glow waits between presentations, off screen.
  static constexpr eng::Vec3 kGlowPark{7.53f, 0.4893466f, 0};

  void declareReferences(eng::References& r) const override {
    r.require("items", items);
    r.require("charButtons", charButtons);
    r.require("intButtons", intButtons);
    r.require("coin", coin);
    r.require("hider", hider);
    r.require("screenFader", screenFader);
    r.require("glow", glow);
    r.require("FinalButtons", FinalButtons);
    r.require("nextButton", nextButton);
    r.require("moneyTxt", moneyTxt);
  }
  void Start() override;
  void OnDestroy() override;

  void Press(eng::Button* val);
  void PressInt(eng::Button* val);
  void Ok();
  void Coin();
  void showNextButton();
  void showFinalButtons();
  void nextScene();
  void mainMenu();
  void Restart();
  void Rate() {}

 private:
  // Marks `pressed` as the chosen one of its row; every other button of the row can replace it.
  static void choose(const std::vector<eng::GameObject*>& row, eng::Button* pressed);
  static void enableAll(const std::vector<eng::GameObject*>& row);
  void showMoney();
  // The machine's money step, when it plays one (the treats have prices).
  static PriceStep* moneyStep();
  void dispense(const eng::GameObject* product);
};
