/*
 * Stores log lines in a bounded history, a separate error list and a queue that take() empties,
 * after passing each to the optional echo callback.
 */
#include "engine/log.h"

#include <utility>

namespace eng {

namespace {
// Keeps the whole-run history bounded: a long soak writes many per-frame lines.
constexpr size_t kMaxHistory = 4096;
}  // namespace

void Log::debug(std::string line) {
  if (echo) echo(line, false);
  // At 4096 lines the oldest 2048 go at once, so the costly shift happens rarely.
  if (all_.size() >= kMaxHistory) all_.erase(all_.begin(), all_.begin() + kMaxHistory / 2);
  all_.push_back(line);
  // Once 100000 lines wait, newer ones skip this queue until take() is called.
  if (pending_.size() < 100000) pending_.push_back(std::move(line));
}

void Log::error(std::string line) {
  if (echo) echo(line, true);
  if (errors_.size() >= kMaxHistory)
    errors_.erase(errors_.begin(), errors_.begin() + kMaxHistory / 2);
  errors_.push_back(line);
  if (all_.size() >= kMaxHistory) all_.erase(all_.begin(), all_.begin() + kMaxHistory / 2);
  all_.push_back(line);
  if (pending_.size() < 100000) pending_.push_back(std::move(line));
}

std::vector<std::string> Log::take() { return std::exchange(pending_, {}); }

}  // namespace eng
