#include "game/shell/SkillSteps.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace skills {

namespace {

constexpr long long kWarmupAfter[] = {1, 7};

int clampStep(int step, const Rules& rules) { return std::clamp(step, 0, rules.steps - 1); }

// The child is back below `step`: what was mastered there is to be mastered again.
void forgetFrom(Record& r, int step) {
  r.mastered.erase(r.mastered.lower_bound(step), r.mastered.end());
}

void moveTo(Record& r, int step, long long today) {
  r.step = step;
  r.reached.try_emplace(step, today);
  forgetFrom(r, step);
}

}  // namespace

Task nextTask(const Record& r, long long today, const Rules& rules) {
  Task own{rules.hold >= 0 ? clampStep(rules.hold, rules) : clampStep(r.step, rules), false};
  if (r.lastWarmupDay == today) return own;
  for (auto& [step, m] : r.mastered) {
    if (step >= own.step || m.warmups >= 2) continue;
    if (today >= m.day + kWarmupAfter[m.warmups]) return {step, true};
  }
  return own;
}

Record begin(Record r, long long today, const Rules& rules) {
  r.task = nextTask(r, today, rules);
  r.help = Help::none;
  r.missed = false;
  r.reached.try_emplace(r.task.step, today);
  return r;
}

Record after(Record r, Event e, long long today, const Rules& rules) {
  const bool follow = rules.hold < 0;
  if (e == Event::mistake) {
    r.help =
        static_cast<Help>(std::min(static_cast<int>(r.help) + 1, static_cast<int>(Help::hand)));
    r.streak = 0;
    r.missed = true;
    if (++r.misses >= kDownAfter && !r.task.warmup) {
      r.misses = 0;
      if (follow && r.step > 0) moveTo(r, r.step - 1, today);
    }
    return r;
  }
  const bool helped = r.missed || r.help != Help::none;
  r.misses = 0;
  if (r.task.warmup) {
    auto it = r.mastered.find(r.task.step);
    if (it != r.mastered.end()) ++it->second.warmups;
    r.lastWarmupDay = today;
    if (r.missed && follow && r.step > 0) moveTo(r, r.step - 1, today);
  } else if (helped) {
    r.streak = 0;
  } else if (++r.streak >= kUpAfter) {
    r.streak = 0;
    if (follow && r.task.step == r.step && r.step + 1 < rules.steps) {
      r.mastered[r.step] = {today, 0};
      moveTo(r, r.step + 1, today);
    }
  }
  r.help = Help::none;
  r.missed = false;
  return r;
}

std::string encode(const Record& r) {
  nlohmann::json j = {{"step", r.step},
                      {"streak", r.streak},
                      {"misses", r.misses},
                      {"help", static_cast<int>(r.help)},
                      {"task", {r.task.step, r.task.warmup}},
                      {"missed", r.missed},
                      {"warmupDay", r.lastWarmupDay}};
  auto& m = j["mastered"] = nlohmann::json::array();
  for (auto& [step, v] : r.mastered) m.push_back({step, v.day, v.warmups});
  auto& reached = j["reached"] = nlohmann::json::array();
  for (auto& [step, day] : r.reached) reached.push_back({step, day});
  return j.dump();
}

bool decode(const std::string& text, Record& into) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  Record r;
  auto small = [](const nlohmann::json& v, int lo, int hi, int& out) {
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
  };
  auto day = [](const nlohmann::json& v, long long& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<long long>();
    return out >= -1 && out <= 2932896;
  };
  constexpr int kMostSteps = 64;
  int help = 0;
  if (!j.is_object() || !small(j.value("step", nlohmann::json()), 0, kMostSteps, r.step) ||
      !small(j.value("streak", nlohmann::json()), 0, kUpAfter, r.streak) ||
      !small(j.value("misses", nlohmann::json()), 0, kDownAfter, r.misses) ||
      !small(j.value("help", nlohmann::json()), 0, 3, help) ||
      !day(j.value("warmupDay", nlohmann::json()), r.lastWarmupDay))
    return false;
  r.help = static_cast<Help>(help);
  auto task = j.value("task", nlohmann::json());
  if (!task.is_array() || task.size() != 2 || !small(task[0], 0, kMostSteps, r.task.step) ||
      !task[1].is_boolean() || !j.value("missed", nlohmann::json()).is_boolean())
    return false;
  r.task.warmup = task[1].get<bool>();
  r.missed = j["missed"].get<bool>();
  for (auto& m : j.value("mastered", nlohmann::json::array())) {
    int step = 0, warmups = 0;
    long long d = 0;
    if (!m.is_array() || m.size() != 3 || !small(m[0], 0, kMostSteps, step) || !day(m[1], d) ||
        !small(m[2], 0, 2, warmups))
      return false;
    r.mastered[step] = {d, warmups};
  }
  for (auto& m : j.value("reached", nlohmann::json::array())) {
    int step = 0;
    long long d = 0;
    if (!m.is_array() || m.size() != 2 || !small(m[0], 0, kMostSteps, step) || !day(m[1], d))
      return false;
    r.reached[step] = d;
  }
  into = r;
  return true;
}

}  // namespace skills
