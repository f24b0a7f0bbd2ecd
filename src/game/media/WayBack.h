#pragma once
// The way back from a screen: the back key leads to the screen above, and the home button in
// one tap to where a child picks what to play next (the choice of machines; from there, the
// main menu), so a child is never more than one tap from somewhere familiar. Before it leaves,
// the screen gets a word in: it keeps what the child has earned and undoes what is half done.
#include <functional>
#include <string>

#include "engine/engine.h"

class WayBack : public eng::Component {
 public:
  std::string to;                       // the screen above: the back key's
  std::string home;                     // the home button's; empty: the screen above
  std::function<void()> beforeLeaving;  // the screen's own last word; may be empty
  // Whether this component answers the back key; off where the screen's controller already
  // does (the login, the menus), so that one press never loads twice.
  bool backKey = true;
  // Whether leaving is allowed now (a dialog of the screen may want the back key itself).
  std::function<bool()> canLeave;

  void Update() override;
  // The back key: the click, the screen's last word, then the screen above.
  void Leave();
  // The home button: the same, to `home`.
  void GoHome();

 private:
  void leaveFor(const std::string& where);
  bool leaving_ = false;
};
