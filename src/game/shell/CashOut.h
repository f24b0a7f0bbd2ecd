#pragma once
// The money a cash machine hands out, as the child sees it: the real notes (and coins, where a
// value needs them) of the family's currency, planned by payoutPlanner, coming out of the slot
// one after the other and coming to rest side by side, at most six of them, the last standing
// for a bundle of the rest. The withdrawal and fast cash share it.
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/shell/payoutPlanner.h"

namespace payout {

// The name of a piece's objects: a note of the game's 100, 50, 20 or 10 (main units times the
// scale) keeps the name those notes have always had ("oneHundred", "fifty", "twenty", "ten"),
// so a ¥10,000 note is "oneHundred"; any other piece is named by its id ("note_500", "coin_200").
std::string pieceName(const eng::Currency& currency, const eng::MoneyPiece& piece);

class CashOut {
 public:
  // The hidden templates, one for each piece a machine of `currency` pays out, each `width`
  // wide for the largest note and the others at their real sizes beside it, made at `at` on
  // the screen layer. Each has its value written on it ("value"), a "count" badge for a bundle
  // and a "tag" behind the value for when the next piece covers the middle of this one.
  void makeTemplates(eng::Scene& s, const eng::Currency& currency, float width, eng::Vec3 at);
  const std::vector<eng::GameObject*>& templates() const { return templates_; }

  // Plans `amount` (minor units) and lays it out along the row at `row` (its middle), `rowWidth`
  // wide, never left of `leftmost` and no piece's foot below `foot` (a tall coin sits a little
  // higher); false when nothing the machine holds makes it.
  bool plan(eng::Amount amount, eng::Vec3 row, float rowWidth, float leftmost,
            float foot = kScreenFoot);
  static constexpr float kScreenFoot = -4.97f;
  int pieces() const { return static_cast<int>(laid_.size()); }
  int spawned() const { return next_; }
  // The next piece: a copy of its template at `from`, drawn above every note before it (the
  // game-wide sorting counter), sliding to its place over `seconds`. Null when all are out.
  eng::GameObject* spawnNext(eng::Vec3 from, double seconds);

 private:
  eng::Currency currency_;
  std::vector<eng::GameObject*> templates_;
  std::vector<std::pair<eng::Amount, eng::GameObject*>> byValue_;
  std::vector<Laid> laid_;
  int next_ = 0;
  eng::GameObject* templateOf(eng::Amount value) const;
  float widthOf(eng::Amount value) const;
};

}  // namespace payout
