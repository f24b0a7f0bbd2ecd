#include "game/shell/ParentalGate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/game_object.h"
#include "game/media/AudioScript.h"

namespace {

double wallNow() {
  if (ParentalGate::wallClock) return ParentalGate::wallClock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void ParentalGate::restoreStored() {
  // Within a run the game's own clock keeps them; the stored ones are for a new run.
  if (restored) return;
  restored = true;
  auto& e = gameObject().engine();
  auto& stored = e.settings();
  wrongInARow = std::max<int>(wrongInARow,
                              std::clamp(stored.GetInt(kStoredWrong), 0, kWrongBeforeCoolDown - 1));
  const std::string end = stored.GetString(kStoredCoolDownEnd);
  char* rest = nullptr;
  const double until = std::strtod(end.c_str(), &rest);
  if (end.empty() || *rest != '\0' || !std::isfinite(until)) return;
  // A clock set back would stretch the wait; one set forward ends it: never past 30 s.
  const double left = std::clamp(until - wallNow(), 0.0, kCoolDownSeconds);
  if (left > 0) coolDownUntil = std::max<double>(coolDownUntil, e.time() + left);
}

void ParentalGate::storeWrong() {
  gameObject().engine().settings().SetInt(kStoredWrong, wrongInARow);
}

bool ParentalGate::coolingDown() const { return gameObject().engine().time() < coolDownUntil; }

void ParentalGate::Begin() {
  restoreStored();
  newQuestion();
  if (message) message->setMessage("");
  shownSeconds_ = -1;
  showCoolDown();
}

void ParentalGate::newQuestion() {
  auto& e = gameObject().engine();
  // Written in the language the game speaks.
  const auto& numbers = e.catalog().numbers(e.catalog().language());
  std::string words;
  answer_.clear();
  for (int i = 0; i < kNumbers; ++i) {
    int n = e.randomInt(10, 100);
    answer_ += std::to_string(n);
    if (i) words += ", ";
    words += numbers.written(n);
  }
  typed_.clear();
  if (question) question->setMessage("gate.ask", {{"numbers", words}});
  showEntry();
}

void ParentalGate::showEntry() {
  if (!entry) return;
  std::string shown;
  for (int i = 0; i < kDigits; ++i) {
    if (i && i % 2 == 0) shown += "   ";
    shown += i < static_cast<int>(typed_.size()) ? typed_[static_cast<size_t>(i)] : '_';
  }
  entry->text = shown;
}

void ParentalGate::setPad(bool on) {
  for (auto* b : pad) b->interactable = on;
}

void ParentalGate::Update() {
  if (decided_) return;
  showCoolDown();
  if (gameObject().engine().backReleased()) Close();
}

void ParentalGate::showCoolDown() {
  if (coolingDown()) {
    int left = static_cast<int>(std::ceil(coolDownUntil - gameObject().engine().time()));
    if (left != shownSeconds_) {
      shownSeconds_ = left;
      setPad(false);
      if (message) message->setMessage("gate.wait", {{"count", std::to_string(left)}});
    }
  } else if (shownSeconds_ >= 0) {
    shownSeconds_ = -1;
    setPad(true);
    if (message) message->setMessage("");
  }
}

void ParentalGate::EnterDigit(int digit) {
  if (decided_ || coolingDown() || digit < 0 || digit > 9) return;
  playCue(-111);
  if (static_cast<int>(typed_.size()) >= kDigits) return;
  typed_ += static_cast<char>('0' + digit);
  showEntry();
}

void ParentalGate::Delete() {
  if (decided_ || coolingDown()) return;
  playCue(-111);
  if (!typed_.empty()) typed_.pop_back();
  showEntry();
}

void ParentalGate::Enter() {
  if (decided_ || coolingDown()) return;
  playCue(0);
  if (static_cast<int>(typed_.size()) < kDigits) {
    if (message) message->setMessage("gate.incomplete");
    return;
  }
  ++tries;
  if (typed_ == answer_) {
    ++passes;
    wrongInARow = 0;
    storeWrong();
    decide(true);
    return;
  }
  // A new question after every wrong answer: trying the same digits again gains nothing.
  newQuestion();
  if (++wrongInARow >= kWrongBeforeCoolDown) {
    wrongInARow = 0;
    coolDownUntil = gameObject().engine().time() + kCoolDownSeconds;
    char end[32];
    std::snprintf(end, sizeof end, "%.3f", wallNow() + kCoolDownSeconds);
    gameObject().engine().settings().SetString(kStoredCoolDownEnd, end);
    showCoolDown();
  } else if (message) {
    message->setMessage("gate.wrong");
  }
  storeWrong();
}

void ParentalGate::Close() {
  if (decided_) return;
  playCue(0);
  decide(false);
}

void ParentalGate::decide(bool passed) {
  decided_ = true;
  if (auto done = std::exchange(onDecided, nullptr)) done(passed);
}
