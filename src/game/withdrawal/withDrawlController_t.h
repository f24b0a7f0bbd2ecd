#pragma once
// The withdrawal screen: the amount keypad and its rules, the pay-out, and the servicing of
// the machine (the service door screws, the cash bundle and the receipt roll) on the same
// screen. The machine state for the run lives in GameManager: the first accepted amount of a
// run finds the machine out of cash, the second out of receipt paper, later ones pay out.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"
#include "engine/run_state.h"
#include "engine/sprite.h"
#include "game/shell/CashOut.h"

class withDrawlController_t : public eng::Component {
 public:
  // The live controller, set at scene start.
  static inline eng::Published<withDrawlController_t> obj;
  // The controller of the scene object "controller", as the servicing components reach it.
  static withDrawlController_t* inScene();

  // Scene references, filled in by the scene builder.
  eng::TextLabel* pinTxt = nullptr;
  eng::GameObject* padButton = nullptr;
  eng::GameObject* hint = nullptr;
  eng::GameObject* textLid = nullptr;
  eng::GameObject* closeLid = nullptr;
  eng::GameObject* slip = nullptr;
  eng::GameObject* nextbutton = nullptr;
  eng::GameObject* text1 = nullptr;
  eng::GameObject* text2 = nullptr;
  eng::GameObject* outofCash = nullptr;
  eng::GameObject* cashpopup = nullptr;
  eng::GameObject* screwDriver = nullptr;
  eng::GameObject* screwDriverTop = nullptr;
  eng::GameObject* door = nullptr;
  eng::GameObject* cash = nullptr;
  std::string openScrew;                     // picture of a loosened screw
  std::string closeScrew;                    // picture of a tightened screw
  std::array<eng::GameObject*, 4> screws{};  // in the order they go back in
  eng::GameObject* outofRecepit = nullptr;
  eng::GameObject* recepitPopup = nullptr;
  eng::GameObject* reciptDoor = nullptr;
  eng::GameObject* roll = nullptr;
  // The notes (and coins) of the family's currency that the machine pays out, as templates.
  payout::CashOut cashOut;

  // State of one visit.
  std::int64_t prefix = 0;           // hundreds (of the game's amounts) still to come out
  std::int64_t postfix = 0;          // the fifty that follows them, else 0
  bool stopPressing = false;         // keypad lock: keys only beep while set
  eng::GameObject* screw = nullptr;  // the screw the screwdriver reached last
  int toUntie = 0;                   // screws loosened (0-4), then also screws tightened (up to 8)
  int totie = 0;                     // index in `screws` of the screw going back in (0-4)

  void declareReferences(eng::References& r) const override {
    r.require("pinTxt", pinTxt);
    r.require("padButton", padButton);
    r.require("hint", hint);
    r.require("textLid", textLid);
    r.require("closeLid", closeLid);
    r.require("slip", slip);
    r.require("nextbutton", nextbutton);
    r.require("text1", text1);
    r.require("text2", text2);
    r.require("outofCash", outofCash);
    r.require("cashpopup", cashpopup);
    r.require("screwDriver", screwDriver);
    r.require("screwDriverTop", screwDriverTop);
    r.require("door", door);
    r.require("cash", cash);
    r.require("screws", screws);
    r.require("outofRecepit", outofRecepit);
    r.require("recepitPopup", recepitPopup);
    r.require("reciptDoor", reciptDoor);
    r.require("roll", roll);
    r.require("cashOut", cashOut.templates());
  }
  void Start() override;
  void OnDestroy() override;

  // Keypad and next button.
  void EnterPin(int val);
  void clear();
  void Cancel();
  void Enter();
  void nextScene();
  // The way back was taken: a finished lesson stays earned, a service left half done comes
  // back on the next visit (the machine is still out of cash or paper).
  void leaving();

  // Servicing steps, called by the servicing components.
  void srewTop(eng::GameObject* placees);
  void Untie();
  void Tie();
  void cashPlaced(eng::GameObject* temp);
  void receiptPlaced(eng::GameObject* temp);

  // The typed text as an amount; empty when it is empty or too large for 64 bits.
  static std::optional<std::int64_t> parseAmount(const std::string& text);

  // The amounts the machine takes: 50 to 50000 in steps of 50, in main units times the
  // currency's scale.
  static constexpr std::int64_t kMaxAmount = 50000, kStep = 50;
  // The pay-out's slides spread over at most this long.
  static constexpr double kNoteSeconds = 6.0;
  // Where the notes come out and the row they lie in, fully on screen and clear of the home
  // button at the bottom left.
  static constexpr eng::Vec3 kNoteOut{0, -4.2f, 0};
  static constexpr float kNoteRowY = -4.47f, kNoteRowWidth = 6.55f, kNoteWidth = 1.8f;
  static constexpr float kRowLeftmost = -2.36f;

  // Timed routines, each started by the controller on itself; they end with the scene.
  eng::Routine cashAdding();
  eng::Routine receiptAdding();
  eng::Routine generate100();
  eng::Routine generate50();
  eng::Routine closingPop();

 private:
  void refuse();
  // The machine is out of cash or paper: `notice` says so in place of the amount's question.
  void showNotice(eng::GameObject* notice);
  void popupSays(const char* id);
  void bringBackScrew();
  void addCash();
  void planPayout(std::int64_t amount);
  eng::GameObject* spawnNote();
  double step_ = 2.0;  // seconds between notes
  void showSlip();
  void setText(const std::string& t);
  float amountFontSize_ = 0;
  std::string text() const;
};
