#pragma once
// A vending machine's money steps, once its first round is done: every treat has a price, the
// child pays it from their own purse, coin by coin, and the counter counts what is in. Paid
// exactly, the treat comes; too little and the machine says what is still to pay, too much
// and it gives the extra coin back. Each treat bought is one task of the steps' rule; the help
// grows with each mistake: the words again, then the coin to use glows, then the hand shows
// it. An empty purse shows the way to the cash machine.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/shell/MoneyLadder.h"
#include "game/shell/SkillSteps.h"

class vendingController_t;
class DragHint;

class PriceStep : public eng::Component {
 public:
  // The machine's money step, while its scene plays one.
  static inline eng::Published<PriceStep> obj;

  vendingController_t* machine = nullptr;
  std::vector<eng::TextLabel*> prices;     // one under each treat, in the order of its items
  std::vector<eng::GameObject*> tags;      // the treats' codes, moved aside for the prices
  std::vector<eng::GameObject*> coins;     // the purse's coins, one button for each value
  eng::TextLabel* purseTxt = nullptr;      // what the purse holds
  eng::TextLabel* words = nullptr;         // what the machine says
  eng::GameObject* cashMachine = nullptr;  // the way to the cash machine
  eng::GameObject* coinGlow = nullptr;     // behind the coin to use
  eng::GameObject* slot = nullptr;         // where the coins go
  DragHint* hand = nullptr;
  // The progress key of the machine's first round; one that is not a lesson's key ("lvl..")
  // is written here when the first round ends.
  std::string firstRoundKey;

  void declareReferences(eng::References& r) const override {
    r.require("machine", machine);
    r.require("prices", prices);
    r.require("tags", tags);
    r.require("coins", coins);
    r.require("purseTxt", purseTxt);
    r.require("words", words);
    r.require("cashMachine", cashMachine);
    r.require("coinGlow", coinGlow);
    r.require("slot", slot);
    r.require("hand", hand);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool on() const { return on_; }
  money::Amount price(const std::string& code) const;
  money::Amount inSlot() const { return inSlot_; }
  const skills::Record& record() const { return record_; }

  // The controller's steps, in money mode.
  void codeChosen(const std::string& code);
  void pay(int coin);
  // True when the chosen treat is paid exactly: the purchase is made and the treat may drop.
  bool checkout(const std::string& code);
  void GoToCashMachine();

  static constexpr const char* kRecordKey = "skills.vending";

 private:
  void beginTask();
  void mistake(const std::string& id, money::Amount amount);
  void showPurse();
  void showHelp();
  void say(const std::string& id, money::Amount amount);
  money::Amount purseLeft() const;
  eng::GameObject* coinToUse() const;
  void store();

  bool on_ = false;
  skills::Rules rules_;
  skills::Record record_;
  ladder::Step step_;
  std::vector<money::Amount> pieces_, itemPrices_;
  std::string code_;
  money::Amount inSlot_ = 0;
  int flying_ = 0;  // coins on their way into the slot
};
