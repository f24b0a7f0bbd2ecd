#pragma once
// A coin or a note of the family's currency: its picture (assets/sprites/money/<CODE>/
// <kind>_<value>.svg, drawn from the currency's file by tools/make_money_pictures.py) at its
// real size relative to the other pieces of its kind, and its value, written by the formatter
// like every amount, as a navy label on the pale plate in the middle of the picture. The
// picture holds no words or numbers of its own.
#include <string>

#include "ui/kit.h"

namespace ui {

struct MoneyPieceLook {
  std::string code;                 // "EUR"
  bool note = false;                // else a coin
  long long value = 0;              // minor units: the picture's name
  float widthMm = 0, heightMm = 0;  // a coin's diameter is both
};

// World units a millimetre of a real piece takes: coins from about 0.9 to 1.6 units across
// (the smallest still a finger's target), notes from about 2 to 2.8 units wide.
constexpr float kCoinUnitsPerMm = 0.055f, kNoteUnitsPerMm = 0.017f;
// The label of every piece.
constexpr Color kMoneyLabel = palette::navy;

// "money/EUR/coin_50.svg"
std::string moneyPicture(const MoneyPieceLook& piece);
// The piece's size on screen, `scale` times its usual one.
Vec2 moneySize(const MoneyPieceLook& piece, float scale = 1);
// The piece named `name` at `pos` with `shownValue` written on it (a child object named
// "value"); the label sits one order above the picture, over a hidden pale "tag" that a
// screen shows when it moves the value off the plate.
GameObject* moneyPiece(Scene& s, const std::string& name, const MoneyPieceLook& piece,
                       const std::string& shownValue, Vec3 pos, int order,
                       GameObject* parent = nullptr, float scale = 1);

}  // namespace ui
