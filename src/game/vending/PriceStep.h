#pragma once
// A vending machine's money steps, once its first round is done: every treat has a price, the
// child pays it from their own purse, coin by coin, and the counter counts what is in. Paid
// exactly, the treat comes; too little and the machine says what is still to pay, too much
// and it gives the extra coin back. In the change step the child pays with one bigger coin or
// note; the machine drops three handfuls of coins and the child puts the one that is the right
// change into the purse before the treat comes (the purchase is written when OK is pressed, so
// the change is in the purse whatever happens next). Each treat bought is one task of the
// steps' rule; the help grows with each mistake: the words again, then the coin to use glows,
// then the hand shows it. An empty purse shows the way to the cash machine. The coins and the
// handfuls are carried by a finger (or tapped and then their place tapped, or by the keys).
#include <string>
#include <vector>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "game/shell/ChildMoney.h"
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
  std::vector<eng::GameObject*> coins;     // the purse's coins, one for each value, dragged
  eng::TextLabel* purseTxt = nullptr;      // what the purse holds
  eng::GameObject* purse = nullptr;        // the purse the coins come from (a button)
  eng::TextLabel* words = nullptr;         // what the machine says
  eng::GameObject* cashMachine = nullptr;  // the way to the cash machine
  eng::GameObject* coinGlow = nullptr;     // behind the coin to use
  eng::GameObject* slot = nullptr;         // where the coins go
  DragHint* hand = nullptr;
  // The three handfuls of change to choose from; each has pieces "piece0".."piece5".
  std::vector<eng::GameObject*> handfuls;
  static constexpr int kHandfulPieces = 6;
  // The progress key of the machine's first round; one that is not a lesson's key ("lvl..")
  // is written here when the first round ends.
  std::string firstRoundKey;

  void declareReferences(eng::References& r) const override {
    r.require("machine", machine);
    r.require("prices", prices);
    r.require("tags", tags);
    r.require("coins", coins);
    r.require("purseTxt", purseTxt);
    r.require("purse", purse);
    r.require("words", words);
    r.require("cashMachine", cashMachine);
    r.require("coinGlow", coinGlow);
    r.require("slot", slot);
    r.require("hand", hand);
    r.require("handfuls", handfuls);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool on() const { return on_; }
  money::Amount price(const std::string& code) const;
  money::Amount inSlot() const { return inSlot_; }
  // The values of the purse's coin buttons, in their order (smallest first).
  const std::vector<money::Amount>& pieces() const { return pieces_; }
  const skills::Record& record() const { return record_; }

  // The controller's steps, in money mode.
  void codeChosen(const std::string& code);
  // A coin of the purse let go over the slot at `from`: true when the machine took it.
  bool pay(int coin, eng::Vec3 from);
  // True when the chosen treat is paid exactly: the purchase is made and the treat may drop.
  bool checkout(const std::string& code);
  // The child puts one of the handfuls of change into the purse: true when it is the change.
  bool pickChange(int handful);
  // The handful that is the right change while the child chooses, else -1; the change due.
  int rightHandful() const { return rightHandful_; }
  money::Amount changeDue() const { return change_; }
  // What each handful holds, for the handful `i` on show.
  const std::vector<money::Amount>& handful(int i) const {
    return handfulCoins_[static_cast<size_t>(i)];
  }
  void GoToCashMachine();
  // The fewest of `pieces` that make `amount` exactly, largest first; empty when none do.
  static std::vector<money::Amount> coinsFor(money::Amount amount,
                                             const std::vector<money::Amount>& pieces);

  static constexpr const char* kRecordKey = childMoney::kVendingSteps;

 private:
  void beginTask();
  void mistake(const std::string& id, money::Amount amount);
  void showPurse();
  void showHelp();
  void say(const std::string& id, money::Amount amount);
  money::Amount purseLeft() const;
  eng::GameObject* coinToUse() const;
  void store();
  bool changeStep() const { return step_.name == "change"; }
  void offerChange(money::Amount change);
  void dressHandful(int i, const std::vector<money::Amount>& coins);

  bool on_ = false;
  int playable_ = 1;  // the steps a machine plays (the last of them again while saving)
  skills::Rules rules_;
  skills::Record record_;
  ladder::Step step_;
  std::vector<money::Amount> pieces_, itemPrices_;
  std::string code_;
  money::Amount inSlot_ = 0;
  int flying_ = 0;  // coins on their way into the slot
  money::Amount change_ = 0;
  int rightHandful_ = -1;
  bool changeChecked_ = false;  // the right change was picked: OK drops the treat
  std::vector<std::vector<money::Amount>> handfulCoins_{3};
};
