#include "ui/money_piece.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/sprite.h"

namespace ui {

namespace {
// The plate the value is written on, as a share of the picture (tools/make_money_pictures.py
// draws it so): a coin's plate is 0.7 of its radius, a note's is its middle.
constexpr float kCoinPlate = 0.66f, kNotePlateWidth = 0.46f, kNotePlateHeight = 0.5f;
}  // namespace

std::string moneyPicture(const MoneyPieceLook& piece) {
  return "money/" + piece.code + "/" + (piece.note ? "note_" : "coin_") +
         std::to_string(piece.value) + ".svg";
}

Vec2 moneySize(const MoneyPieceLook& piece, float scale) {
  const float k = (piece.note ? kNoteUnitsPerMm : kCoinUnitsPerMm) * scale;
  return {piece.widthMm * k, (piece.heightMm > 0 ? piece.heightMm : piece.widthMm) * k};
}

GameObject* moneyPiece(Scene& s, const std::string& name, const MoneyPieceLook& piece,
                       const std::string& shownValue, Vec3 pos, int order, GameObject* parent,
                       float scale) {
  const Vec2 size = moneySize(piece, scale);
  auto* o = sprite(s, name, moneyPicture(piece), pos, size, order, parent);
  const Vec2 plate = piece.note ? Vec2{size.x * kNotePlateWidth, size.y * kNotePlateHeight}
                                : Vec2{size.x * kCoinPlate, size.y * kCoinPlate * 0.6f};
  // Behind the value, hidden: where another piece lies over this one's plate, the value moves
  // to the part still in sight and this pale tag keeps it readable on any colour of paper.
  auto* tag = sprite(s, "tag", "money_tag.svg", {0, 0, 0}, plate, order + 1, o);
  tag->SetActive(false);
  // As large as the plate lets it be: the value is the largest thing on a piece.
  const float font = std::max(kReadableText, plate.y * 0.8f);
  auto* label = text(s, "value", shownValue, {0, 0, 0}, font, kMoneyLabel, order + 1, o);
  auto* t = label->GetComponent<eng::TextLabel>();
  t->bold = true;
  t->box = plate;
  return o;
}

}  // namespace ui
