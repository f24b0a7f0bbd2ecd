#pragma once
// The rate-this-app prompt: it counts the game's custom events and shows a dialog for the
// grown-up when its own conditions are due. The game only counts events and asks it to show.
#include <functional>
#include <memory>
#include <string>

namespace rate {

class RatePrompt {
 public:
  virtual ~RatePrompt() = default;
  // One more custom event (a finished choice, a played round).
  virtual void IncrementCustomEvents() = 0;
  // Shows the dialog if its conditions are due; onClosed runs when that dialog closes. Returns
  // whether it showed.
  virtual bool ShowIfDue(std::function<void()> onClosed) = 0;
  // Shows the dialog whatever the conditions (a developer's button), unless it shows already.
  virtual void Show(std::function<void()> onClosed) = 0;
  virtual bool showing() const = 0;
};

// The prompt of this run: the one installed, or else the house prompt made on first use.
RatePrompt& prompt();
void installPrompt(std::shared_ptr<RatePrompt> p);

}  // namespace rate
