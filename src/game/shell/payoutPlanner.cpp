#include "game/shell/payoutPlanner.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace payout {

std::vector<eng::MoneyPiece> machinePieces(const eng::Currency& currency) {
  std::vector<eng::MoneyPiece> out;
  for (const auto& p : currency.pieces) {
    if (p.isNote() && !p.atm) continue;
    auto same = std::find_if(out.begin(), out.end(),
                             [&](const eng::MoneyPiece& o) { return o.value == p.value; });
    if (same == out.end())
      out.push_back(p);
    else if (p.isNote())
      *same = p;
  }
  std::sort(out.begin(), out.end(),
            [](const eng::MoneyPiece& a, const eng::MoneyPiece& b) { return a.value > b.value; });
  return out;
}

namespace {

// Beyond this many of the largest piece, the fewest pieces only add more of the largest: the
// table below covers the rest, whatever the amount.
constexpr eng::Amount kTableOfLargest = 20;

}  // namespace

Plan plan(const eng::Currency& currency, eng::Amount amount) {
  Plan result;
  const auto pieces = machinePieces(currency);
  if (amount <= 0 || pieces.empty()) return result;
  eng::Amount step = 0;
  for (const auto& p : pieces) step = std::gcd(step, p.value);
  if (amount % step != 0) return result;

  const eng::Amount largest = pieces.front().value;
  const eng::Amount bulk =
      amount > largest * kTableOfLargest ? (amount - largest * kTableOfLargest) / largest : 0;
  const eng::Amount rest = (amount - bulk * largest) / step;

  // fewest[v]: the fewest pieces that make v steps; last[v]: the piece that made it.
  std::vector<int> fewest(static_cast<size_t>(rest) + 1, INT_MAX);
  std::vector<int> last(static_cast<size_t>(rest) + 1, -1);
  fewest[0] = 0;
  for (eng::Amount v = 1; v <= rest; ++v)
    for (size_t i = 0; i < pieces.size(); ++i) {
      const eng::Amount w = pieces[i].value / step;
      if (w > v || fewest[static_cast<size_t>(v - w)] == INT_MAX) continue;
      if (fewest[static_cast<size_t>(v - w)] + 1 < fewest[static_cast<size_t>(v)]) {
        fewest[static_cast<size_t>(v)] = fewest[static_cast<size_t>(v - w)] + 1;
        last[static_cast<size_t>(v)] = static_cast<int>(i);
      }
    }
  if (fewest[static_cast<size_t>(rest)] == INT_MAX) return result;

  result.pieces.assign(static_cast<size_t>(bulk), pieces.front());
  for (eng::Amount v = rest; v > 0;
       v -= pieces[static_cast<size_t>(last[static_cast<size_t>(v)])].value / step)
    result.pieces.push_back(pieces[static_cast<size_t>(last[static_cast<size_t>(v)])]);
  std::stable_sort(result.pieces.begin(), result.pieces.end(),
                   [](const auto& a, const auto& b) { return a.value > b.value; });
  return result;
}

std::vector<Laid> layOut(const Plan& plan, eng::Vec3 middle, float rowWidth, float pieceWidth,
                         float leftmost) {
  // Runs of one value, largest first, each given one place and the places left over shared
  // out one at a time, largest first, so that few pieces all lie in sight.
  struct Run {
    eng::MoneyPiece piece;
    int count = 0, places = 1;
  };
  std::vector<Run> runs;
  for (const auto& p : plan.pieces) {
    if (runs.empty() || runs.back().piece.value != p.value) runs.push_back({p, 0, 1});
    ++runs.back().count;
  }
  if (runs.size() > static_cast<size_t>(kSideBySide)) {
    // Too many kinds for one row: the last place holds everything from there on.
    int rest = 0;
    for (size_t i = kSideBySide - 1; i < runs.size(); ++i) rest += runs[i].count;
    runs.resize(kSideBySide);
    runs.back().count = rest;
  }
  int free = kSideBySide - static_cast<int>(runs.size());
  for (bool gave = true; free > 0 && gave;) {
    gave = false;
    for (auto& r : runs)
      if (free > 0 && r.count > r.places) {
        ++r.places;
        --free;
        gave = true;
      }
  }
  std::vector<Laid> laid;
  for (const auto& r : runs)
    for (int k = 0; k < r.places; ++k)
      laid.push_back({r.piece, k + 1 == r.places ? r.count - (r.places - 1) : 1, {}});

  // The row ends at its own right end; on the left at its own end or the home button,
  // whichever comes first, and the pieces close up to stay within both.
  const int n = static_cast<int>(laid.size());
  const float right = middle.x + rowWidth / 2;
  const float leftEdge = std::max(middle.x - rowWidth / 2, leftmost);
  const float span = std::max(0.0f, right - leftEdge - pieceWidth);
  const float gap = n > 1 ? std::min(pieceWidth + 0.1f, span / static_cast<float>(n - 1)) : 0.0f;
  float left = middle.x - gap * static_cast<float>(n - 1) / 2;
  left = std::max(left, leftEdge + pieceWidth / 2);
  for (int i = 0; i < n; ++i)
    laid[static_cast<size_t>(i)].place = {left + gap * static_cast<float>(i), middle.y, middle.z};
  return laid;
}

}  // namespace payout
