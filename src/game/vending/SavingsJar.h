#pragma once
// The savings jar on the vending menu, once the child has climbed to saving up: a big toy costs
// more than two days' pocket money, so the child puts coins from the purse into the jar, one by
// one, over days, until the jar holds the toy's price; then the toy is bought from the jar
// with a celebration. Each coin in is one change of the child's money, so the jar keeps what
// it holds across days, restarts and copies.
#include <vector>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/shell/MoneyLedger.h"

class SavingsJar : public eng::Component {
 public:
  static inline eng::Published<SavingsJar> obj;

  eng::GameObject* jarButton = nullptr;  // on the menu: opens the jar
  eng::GameObject* panel = nullptr;      // the jar's card
  eng::TextLabel* words = nullptr;       // what the toy costs, or the celebration
  eng::TextLabel* inJar = nullptr;       // what the jar holds
  eng::TextLabel* inPurse = nullptr;     // what the purse holds
  eng::FillImage* bar = nullptr;         // how far to the goal
  eng::GameObject* putIn = nullptr;      // a coin of the purse, dragged into the jar
  eng::TextLabel* putInWords = nullptr;  // what that coin is
  eng::GameObject* toy = nullptr;        // the big toy, bright once bought

  void declareReferences(eng::References& r) const override {
    r.require("jarButton", jarButton);
    r.require("panel", panel);
    r.require("words", words);
    r.require("inJar", inJar);
    r.require("inPurse", inPurse);
    r.require("bar", bar);
    r.require("putIn", putIn);
    r.require("putInWords", putInWords);
    r.require("toy", toy);
  }
  void Start() override;
  void OnDestroy() override;

  bool on() const { return on_; }
  void open();
  void close();
  // One coin (one unit of the currency's scale) from the purse into the jar: true when it went.
  bool putCoin();
  money::Amount goal() const { return goal_; }
  money::Amount coin() const { return coin_; }

 private:
  void show();
  bool on_ = false;
  money::Amount goal_ = 0, coin_ = 0;
};
