#pragma once
// The art palette, the one list of the game's colours: every screen, house panel and dialog
// takes its colours from here.
#include "engine/math.h"

namespace ui::palette {

using eng::Color;

constexpr Color navy = Color::hex(0x1D2B53);
constexpr Color blue = Color::hex(0x2E86DE);
constexpr Color teal = Color::hex(0x10AC84);
constexpr Color yellow = Color::hex(0xFECA57);
constexpr Color orange = Color::hex(0xFF9F43);
constexpr Color red = Color::hex(0xEE5253);
constexpr Color purple = Color::hex(0x8854D0);
constexpr Color grey = Color::hex(0xDFE4EA);
constexpr Color white = Color::hex(0xFFFFFF);
// Inks for words: the teal, blue and red deepened so that words on white paper or on a
// light key read at 4.5:1 or better (the art's bright shades are for faces, not for words).
constexpr Color paperTeal = Color::hex(0x08735A);
constexpr Color inkBlue = Color::hex(0x1B5FA6);
constexpr Color inkRed = Color::hex(0xB52F30);

}  // namespace ui::palette
