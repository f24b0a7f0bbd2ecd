#include "game/shell/MoneyLadder.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/asset_file.h"
#include "engine/currency.h"
#include "engine/engine.h"

namespace ladder {

namespace {

constexpr const char* kOrder[] = {"count", "make10", "make20", "makeMinor", "change", "save"};
constexpr money::Amount kMostPrice = 100000000;

bool amounts(const nlohmann::json& j, std::vector<money::Amount>& into) {
  if (!j.is_array() || j.empty()) return false;
  for (auto& v : j) {
    if (!v.is_number_integer() || v.get<long long>() <= 0 || v.get<long long>() > kMostPrice)
      return false;
    into.push_back(v.get<long long>());
  }
  return true;
}

}  // namespace

std::vector<money::Amount> Step::prices() const {
  std::vector<money::Amount> out;
  if (by > 0)
    for (money::Amount p = from; p <= to; p += by) out.push_back(p);
  return out;
}

std::vector<Step> parse(const std::string& text, const std::string& code, std::string& problem) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    problem = "is damaged";
    return {};
  }
  auto it = j.find(code);
  if (it == j.end() || !it->is_object()) return {};
  std::vector<Step> steps;
  for (const char* name : kOrder) {
    auto s = it->find(name);
    if (s == it->end()) continue;
    Step step{.name = name};
    bool ok = s->is_object();
    if (ok && std::string(name) == "save") {
      auto g = s->value("goal", nlohmann::json());
      ok = g.is_number_integer() && g.get<long long>() > 0 && g.get<long long>() <= kMostPrice;
      if (ok) step.goal = g.get<long long>();
    } else if (ok) {
      std::vector<money::Amount> range;
      ok = amounts(s->value("pieces", nlohmann::json()), step.pieces) &&
           amounts(s->value("prices", nlohmann::json()), range) && range.size() == 3 &&
           range[0] <= range[1];
      if (ok) {
        step.from = range[0];
        step.to = range[1];
        step.by = range[2];
      }
      if (ok && s->contains("pay")) ok = amounts((*s)["pay"], step.pay);
    }
    if (!ok) {
      problem = "has a damaged step \"" + std::string(name) + "\" for " + code;
      return {};
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

const std::vector<Step>& of(const std::string& code) {
  static std::map<std::string, std::vector<Step>> known;
  auto it = known.find(code);
  if (it != known.end()) return it->second;
  auto& e = eng::Engine::current();
  auto file = e.asset("config/money_steps.json");
  auto read = eng::readAsset(file, eng::AssetKind::config);
  std::string problem = read.ok ? "" : read.problem;
  auto steps = read.ok ? parse(read.bytes, code, problem) : std::vector<Step>{};
  if (!problem.empty())
    e.log().error("money steps: " + file.string() + " " + problem + "; no money steps for " + code);
  return known[code] = std::move(steps);
}

}  // namespace ladder
