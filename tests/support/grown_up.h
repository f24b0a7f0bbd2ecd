#pragma once
// A grown-up at the gate: reads the numbers written out in words and types their digits.
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/headless/game_driver.h"

namespace mm::test {

// The digits the gate's question asks for, read from its words as a grown-up reads them
// ("Type these numbers: fifty-three, eighteen, seventy-one" -> "531871"); empty when a word is
// no number of 10..99 in `lang`.
inline std::string readGate(const std::string& question, const std::string& lang = "en") {
  auto colon = question.find(':');
  if (colon == std::string::npos) return {};
  std::string digits, rest = question.substr(colon + 1);
  size_t at = 0;
  while (at <= rest.size()) {
    size_t comma = rest.find(',', at);
    std::string word = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    while (!word.empty() && word.front() == ' ') word.erase(word.begin());
    while (!word.empty() && word.back() == ' ') word.pop_back();
    int found = -1;
    for (int n = 10; n <= 99; ++n)
      if (eng::Engine::current().catalog().numbers(lang).written(n) == word) found = n;
    if (found < 0) return {};
    digits += std::to_string(found);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return digits;
}

inline std::string gateQuestion(GameDriver& d) {
  auto* q = d.find("gateQuestion");
  return q ? q->GetComponent<eng::TextLabel>()->text : std::string();
}

// Types `digits` on the gate's pad and presses OK.
inline void typeAtGate(GameDriver& d, const std::string& digits) {
  for (char c : digits) d.tap(std::string("gateKey") + c);
  d.tap("gateKeyOk");
}

// Answers the gate that shows; false when none shows or its words cannot be read.
inline bool passGate(GameDriver& d, const std::string& lang = "en") {
  std::string digits = readGate(gateQuestion(d), lang);
  if (digits.size() != 6) return false;
  typeAtGate(d, digits);
  return true;
}

}  // namespace mm::test
