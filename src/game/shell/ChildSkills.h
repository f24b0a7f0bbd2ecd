#pragma once
// What the parents' area shows and sets of the child's money steps, with no screen of its own:
// call these from a panel, nothing here draws.
//
//   for (const auto& s : childSkills::report()) {
//     row(catalog.text(s.wordsKey));            // "Pays an exact price up to 10 with mixed coins"
//     row(catalog.text(s.curriculumKey));       // the curriculum line, or the skill in plain words
//     if (s.reached) row(childSkills::dateText(s.reachedDay));
//     if (s.current) mark();                    // where the child plays now
//   }
//   childSkills::setHold(2);       // hold the child on the third vending step; -1 follows again
//   childSkills::setAllowance(30); // the cash machine's daily most, in the game's own units
//   childSkills::topUp(50);        // a grown-up's gift into the account (false: over the bound)
//
// The vending machines' steps come first, in the order the child climbs them, then the cash
// machine's two (How much? and Enough for it), which climb on their own. Only steps the chosen
// currency has are listed (no minor-unit step for the yen). Everything is read from and
// written to the game's own settings: it stays on the device.
#include <string>
#include <vector>

#include "game/shell/MoneyLedger.h"

namespace childSkills {

struct StepReport {
  std::string name;            // "count", "make10", ..., "change", "save", "howMuch", "enough"
  bool atCashMachine = false;  // one of the cash machine's steps (not held by setHold)
  int index = 0;               // in its own ladder; setHold takes a vending step's index
  std::string wordsKey;        // catalog id: the step as a grown-up says it
  std::string curriculumKey;   // catalog id: the curriculum line it follows, or plain words
  bool reached = false;
  long long reachedDay = -1;  // days since 1970-01-01, -1 when not reached
  bool current = false;       // the step the child climbs on now
  bool mastered = false;      // three right without help, not lost since
};

std::vector<StepReport> report();

// A day of report() as the language writes a date ("3.1.2027", "3/1/2027"), through the
// catalog's "skills.date" message.
std::string dateText(long long day);

// The vending step a grown-up holds the child on (stored "holdStep"), -1 when the steps follow
// the child. setHold refuses (false) an index that is not one of the vending steps.
int hold();
bool setHold(int index);

// The daily allowance in the game's own units (before the currency's scale; 20 by default).
// setAllowance refuses anything outside 1 to 1000.
int allowance();
bool setAllowance(int units);

// A grown-up's gift into the account, in the game's own units; false (nothing given) when
// it is not 1 to 1000 or would take the account over what a child could hold.
bool topUp(int units);

// The child's money now, in the chosen currency's minor units (for the panel's amounts through
// eng::MoneyText).
money::Balances balances();

}  // namespace childSkills
