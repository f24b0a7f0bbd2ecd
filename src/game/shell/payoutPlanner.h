#pragma once
// What a cash machine pays for an amount: the fewest pieces of what a machine of that currency
// pays out (its cash-machine notes, and its coins where a value needs them), largest first;
// and where each of them lies at the foot of the screen. Pure: no engine, no scene.
#include <vector>

#include "engine/currency.h"
#include "engine/math.h"

namespace payout {

struct Plan {
  std::vector<eng::MoneyPiece> pieces;  // largest first; empty when the amount cannot be paid
  bool paid() const { return !pieces.empty(); }
};

// What a cash machine of the currency holds: its cash-machine notes and every coin, one piece
// a value (a note where a value is both), largest first.
std::vector<eng::MoneyPiece> machinePieces(const eng::Currency& currency);

// The fewest pieces that make `amount` (minor units); none for an amount of 0 or less, or one
// that no sum of the currency's pieces makes.
Plan plan(const eng::Currency& currency, eng::Amount amount);

// At most this many pieces lie side by side; the rest go out as one bundle on the last.
constexpr int kSideBySide = 6;

struct Laid {
  eng::MoneyPiece piece;
  int count = 1;  // the last one laid may stand for a bundle of the same piece and the rest
  eng::Vec3 place;
};

// The pieces laid side by side along the row's width, centred on `middle` where they fit, all
// within the row and never further left than `leftmost` (the home button's right edge), at
// most kSideBySide of them; what is left over is counted on the last one.
std::vector<Laid> layOut(const Plan& plan, eng::Vec3 middle, float rowWidth, float pieceWidth,
                         float leftmost);

}  // namespace payout
