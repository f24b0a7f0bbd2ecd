#pragma once
// The cash machine's two money steps, once the money steps have begun. How much?: after a
// payout the child taps, among three amounts, the one that came out. Enough for it: before
// typing, a treat is shown with its price and the child picks the smallest of three amounts
// that buys it (then types it). Each answer is one task of the steps' rule, on a ladder of its
// own (stored "skills.atm"); a wrong tap takes nothing and the help grows: the words again,
// then the right amount glows, then the hand shows it.
#include <string>
#include <vector>

#include "engine/currency.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "game/shell/MoneyLedger.h"
#include "game/shell/SkillSteps.h"

class DragHint;

class CashQuiz : public eng::Component {
 public:
  static inline eng::Published<CashQuiz> obj;

  eng::GameObject* panel = nullptr;       // the question, over the machine's display
  eng::TextLabel* words = nullptr;        // what the machine asks
  std::vector<eng::GameObject*> amounts;  // the three amounts to tap
  eng::GameObject* treat = nullptr;       // the treat of Enough for it
  eng::GameObject* glow = nullptr;        // behind the right amount, when the help grows
  eng::GameObject* next = nullptr;        // the machine's next button, held back meanwhile
  eng::GameObject* pad = nullptr;         // the amount keypad: it opens over the purse's place
  eng::GameObject* hint = nullptr;        // the machine's words under the amount
  eng::GameObject* purse = nullptr;       // the child's purse, as at the vending machines
  eng::TextLabel* purseTxt = nullptr;     // what it holds
  DragHint* hand = nullptr;

  void declareReferences(eng::References& r) const override {
    r.require("panel", panel);
    r.require("words", words);
    r.require("amounts", amounts);
    r.require("treat", treat);
    r.require("glow", glow);
    r.require("next", next);
    r.require("hint", hint);
    r.require("purse", purse);
    r.require("purseTxt", purseTxt);
    r.require("hand", hand);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The payout of `amount` reached the purse.
  static void paidOut(money::Amount amount);
  // The payout is done: How much? when it is the child's task.
  static void afterPayout();
  void pick(int i);

  enum class Asking { nothing, howMuch, enough };
  Asking asking() const { return asking_; }
  money::Amount offered(int i) const { return offered_[static_cast<size_t>(i)]; }
  int right() const { return right_; }
  const skills::Record& record() const { return record_; }

  static constexpr const char* kSteps[] = {"howMuch", "enough"};

 private:
  void ask(Asking what, money::Amount rightAmount, std::vector<money::Amount> wrong);
  void askEnough();
  void mistake(const std::string& id, const eng::TextArgs& args);
  void showHelp();
  void store();
  void showPurse();

  bool on_ = false;
  skills::Rules rules_{2, -1};
  skills::Record record_;
  Asking asking_ = Asking::nothing;
  money::Amount paid_ = 0, price_ = 0;
  std::vector<money::Amount> offered_ = {0, 0, 0};
  int right_ = -1;
};
