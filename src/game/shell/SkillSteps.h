#pragma once
// The one rule that moves a child up and down the money steps. It never looks at a clock of
// its own: the day is handed in, so a test moves time by days at will.
//
// A step goes up after three right answers in a row without help, and gently down after two
// mistakes in a row. A mistake never takes anything away: the help grows instead (the voice
// says it again, then the coin to use glows, then the showing hand does it). A step mastered
// comes back once as a warm-up on a later day (after at least one day, and again after at least
// seven) between the child's own tasks; a warm-up gone wrong steps the child back one step.
// Nothing ever waits for a day to come: a task is always ready.
#include <map>
#include <string>

namespace skills {

constexpr int kUpAfter = 3;
constexpr int kDownAfter = 2;

enum class Help { none = 0, voiceAgain = 1, glow = 2, hand = 3 };

struct Task {
  int step = 0;
  bool warmup = false;
  bool operator==(const Task&) const = default;
};

struct Mastery {
  long long day = 0;  // when the step was mastered
  int warmups = 0;    // warm-ups had since (0, 1 or 2)
  bool operator==(const Mastery&) const = default;
};

struct Record {
  int step = 0;    // where the child climbs now
  int streak = 0;  // right answers in a row without help
  int misses = 0;  // mistakes in a row
  Help help = Help::none;
  Task task;            // the task being played (begun by begin())
  bool missed = false;  // a mistake in this task
  long long lastWarmupDay = -1;
  std::map<int, Mastery> mastered;
  std::map<int, long long> reached;  // each step's first day, for the grown-ups
  bool operator==(const Record&) const = default;
};

// How the steps may move: `hold` >= 0 keeps the child on that step (a grown-up's choice).
struct Rules {
  int steps = 1;  // the ladder's length
  int hold = -1;
};

enum class Event { mistake, solved };

// The task to play now on `today`: a due warm-up (at most one a day), else the child's step.
Task nextTask(const Record& r, long long today, const Rules& rules);
// The record with that task begun.
Record begin(Record r, long long today, const Rules& rules);
// The record after a mistake in, or the end of, the task begun.
Record after(Record r, Event e, long long today, const Rules& rules);

// The record as stored (setting "skills.<ladder>") and read back; a damaged text reads as a
// fresh child (false).
std::string encode(const Record& r);
bool decode(const std::string& text, Record& into);

}  // namespace skills
