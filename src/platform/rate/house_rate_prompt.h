#pragma once
// The game's own rate prompt: a calm dialog addressed to the grown-up, built from engine
// objects on the screen layer of the current scene ("ratePrompt"). Its buttons: "Rate it"
// ("rateYesButton"), "Later" ("rateLaterButton") and "No thanks" ("rateNoButton"). Rating
// leaves the game for the store, which opens through the engine's link gate (the grown-ups'
// gate in the game); turned away there, the dialog closes as "Later".
//
// It is due when all hold: at least `eventsNeeded` custom events since it last showed, at least
// `daysBetween` days since it last showed (or never shown), and neither "No thanks" nor a rating
// so far. Its stored keys: "RatePromptEvents", "RatePromptLastDay", "RatePromptDone".
#include "platform/rate/rate_prompt.h"

namespace eng {
class GameObject;
}

namespace rate {

class HouseRatePrompt : public RatePrompt, public std::enable_shared_from_this<HouseRatePrompt> {
 public:
  int eventsNeeded = 3;
  int daysBetween = 3;
  // The store page opened after the grown-up check.
  std::string storeUrl;
  // Today as a day number; the wall clock unless a test sets it.
  std::function<long()> today;

  HouseRatePrompt();
  void IncrementCustomEvents() override;
  bool ShowIfDue(std::function<void()> onClosed) override;
  void Show(std::function<void()> onClosed) override;
  bool showing() const override;

  bool due() const;

 private:
  void build();
  void askGrownUp();
  void close(bool never);
  eng::GameObject* dialog_ = nullptr;
  unsigned long long dialogSerial_ = 0;
  std::function<void()> onClosed_;
};

}  // namespace rate
