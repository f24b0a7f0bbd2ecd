#pragma once
// Fast cash: one press on an amount button takes out that amount in the family's money (one
// note where the currency has a note of it, else the fewest notes and coins), then the slip
// and the next button come out. Once the money steps have begun the money is the child's own:
// the buttons offer pocket money, it comes from their account into their purse, and an amount
// over the balance or what is left of the day's allowance is refused with the words that say
// why, the buttons staying for a smaller one.
#include <span>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "game/shell/CashOut.h"
#include "game/shell/ChildMoney.h"

class fastCashController_t : public eng::Component {
 public:
  static inline eng::Published<fastCashController_t> obj;

  eng::TextLabel* pinTxt = nullptr;
  eng::GameObject* padButton = nullptr;
  // The notes (and coins) the machine pays out, as templates.
  payout::CashOut cashOut;
  eng::GameObject* textLid = nullptr;
  eng::GameObject* textLid1 = nullptr;
  eng::GameObject* slip = nullptr;
  eng::GameObject* nextButton = nullptr;
  // Backspace and cancel, which have nothing left to do once the cash is out.
  eng::GameObject* clearKey = nullptr;
  eng::GameObject* cancelKey = nullptr;
  // The machine's words under the keys in the money steps ("hintWords" on it); optional.
  eng::GameObject* hint = nullptr;

  bool stopPressing = false;
  int value = 0;
  int prefix = 0;
  int postfix = 0;

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("padButton", padButton);
    r.require("cashOut", cashOut.templates());
    r.require("textLid", textLid);
    r.require("textLid1", textLid1);
    r.require("slip", slip);
    r.require("nextButton", nextButton);
  }
  void Start() override;
  void OnDestroy() override;

  void EnterPin(const std::string& val);
  void clear();
  void Cancel();
  void nextScene();
  void Enter();

  eng::Routine generate100();
  eng::Routine generate50();

  // The amounts of the buttons, in main units before the currency's scale; only these pay.
  static constexpr int kAmounts[] = {10, 20, 50, 100};
  // The same in the money steps: a coin or two, or one small note, within the day's allowance
  // (20 unless a grown-up changed it).
  static constexpr int kPocketAmounts[] = {2, 5, 10, 20};
  // The buttons of the screen as it opens now.
  static std::span<const int> amounts();
  // Where the money comes out and the row it comes to rest in, clear of the home button.
  static constexpr eng::Vec3 kOut{0, -4.167f, 0};
  static constexpr float kRowY = -4.39f, kRowWidth = 6.55f, kRowLeftmost = -2.36f;
  static constexpr float kNoteWidth = 2.4f;

 private:
  std::string typed_;    // the digits of the amount pressed; the screen shows it formatted
  bool pocket_ = false;  // the money steps: the child's own money
  void showTyped();
  bool offered(int amount) const;
  // Refuses the press with the words that say why.
  void refuse(childMoney::Refusal why);
};
