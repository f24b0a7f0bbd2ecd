#include "game/shell/CashOut.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "game/shell/StaticVariables.h"
#include "ui/money_piece.h"

namespace payout {

namespace {

ui::MoneyPieceLook lookOf(const eng::Currency& currency, const eng::MoneyPiece& piece) {
  return {currency.code, piece.isNote(), piece.value, piece.width, piece.height};
}

eng::TextLabel* labelOf(eng::GameObject* o, const char* name) {
  auto* child = o ? o->findChild(name) : nullptr;
  return child ? child->GetComponent<eng::TextLabel>() : nullptr;
}

}  // namespace

std::string pieceName(const eng::Currency& currency, const eng::MoneyPiece& piece) {
  if (piece.isNote()) {
    const std::pair<eng::Amount, const char*> named[] = {
        {100, "oneHundred"}, {50, "fifty"}, {20, "twenty"}, {10, "ten"}};
    for (const auto& [game, name] : named)
      if (piece.value == currency.gameAmount(game)) return name;
  }
  return piece.id();
}

void CashOut::makeTemplates(eng::Scene& s, const eng::Currency& currency, float width,
                            eng::Vec3 at) {
  currency_ = currency;
  const auto pieces = machinePieces(currency);
  float widest = 0;
  for (const auto& p : pieces)
    if (p.isNote()) widest = std::max(widest, ui::moneySize(lookOf(currency, p)).x);
  // One scale for every piece, so a coin beside a note keeps its real size against it.
  const float scale = widest > 0 ? width / widest : 1;
  for (const auto& p : pieces) {
    auto* o = ui::moneyPiece(s, pieceName(currency, p), lookOf(currency, p),
                             eng::MoneyText(p.value), at, 3, nullptr, scale);
    const eng::Vec2 size = ui::moneySize(lookOf(currency, p), scale);
    // A bundle's count: a badge over the piece's top right corner, in sight on the last piece.
    const eng::Vec3 corner{size.x / 2 - 0.35f, size.y / 2 - 0.05f, 0};
    ui::sprite(s, "countTag", "money_tag.svg", corner, {0.8f, 0.4f}, 3, o)->SetActive(false);
    auto* count = ui::text(s, "count", "", corner, 0.3f, ui::kMoneyLabel, 3, o);
    auto* label = count->GetComponent<eng::TextLabel>();
    label->bold = true;
    label->box = {0.72f, 0.34f};
    count->SetActive(false);
    o->setLayer(eng::Layer::UI);
    o->SetActive(false);
    templates_.push_back(o);
    byValue_.emplace_back(p.value, o);
  }
}

eng::GameObject* CashOut::templateOf(eng::Amount value) const {
  for (const auto& [v, o] : byValue_)
    if (v == value) return o;
  return nullptr;
}

float CashOut::widthOf(eng::Amount value) const {
  auto* o = templateOf(value);
  auto* pic = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
  return pic ? pic->size.x : 0;
}

bool CashOut::plan(eng::Amount amount, eng::Vec3 row, float rowWidth, float leftmost, float foot) {
  laid_.clear();
  next_ = 0;
  const Plan p = payout::plan(currency_, amount);
  float widest = 0;
  for (const auto& piece : p.pieces) widest = std::max(widest, widthOf(piece.value));
  laid_ = layOut(p, row, rowWidth, widest, leftmost);
  for (auto& l : laid_)
    if (auto* o = templateOf(l.piece.value))
      l.place.y = std::max(l.place.y, foot + o->GetComponent<eng::SpriteRenderer>()->size.y / 2);
  return p.paid();
}

eng::GameObject* CashOut::spawnNext(eng::Vec3 from, double seconds) {
  if (next_ >= pieces()) return nullptr;
  const Laid& l = laid_[static_cast<size_t>(next_)];
  const Laid* after = next_ + 1 < pieces() ? &laid_[static_cast<size_t>(next_ + 1)] : nullptr;
  ++next_;
  const eng::GameObject* tmpl = templateOf(l.piece.value);
  if (!tmpl) return nullptr;
  auto* copy = eng::Engine::current().Instantiate(tmpl, from, 0);
  const int order = StaticVariables::noteSort++;
  if (auto* pic = copy->GetComponent<eng::SpriteRenderer>()) pic->order = order;
  // What is printed on the piece belongs to it: above its own picture, below the next piece.
  for (auto* child : copy->children()) {
    if (auto* label = child->GetComponent<eng::TextLabel>()) label->order = order;
    if (auto* pic = child->GetComponent<eng::SpriteRenderer>()) pic->order = order;
  }
  const float width = widthOf(l.piece.value);
  const bool bundle = l.count > 1;
  if (bundle)
    if (auto* label = labelOf(copy, "count")) {
      label->text = "x" + std::to_string(l.count);
      copy->findChild("count")->SetActive(true);
      copy->findChild("countTag")->SetActive(true);
    }
  auto* label = labelOf(copy, "value");
  if (after && label) {
    // The next piece will lie over this one's right part: where it would cover the value,
    // the value moves to the strip left in sight, on its tag, and a bundle's count under it.
    const float strip =
        (after->place.x - widthOf(after->piece.value) / 2) - (l.place.x - width / 2);
    if (strip < width / 2 + label->box.x / 2) {
      const float room = std::max(0.3f, strip - 0.08f), x = -width / 2 + 0.04f + room / 2;
      const float high = bundle ? 0.34f : label->box.y;
      const auto put = [&](const char* text, const char* tag, float y) {
        copy->findChild(text)->setLocalPosition({x, y, 0});
        auto* t = labelOf(copy, text);
        t->box = {room - 0.06f, high};
        t->minFontSize = 0.18f;
        auto* back = copy->findChild(tag);
        back->setLocalPosition({x, y, 0});
        back->GetComponent<eng::SpriteRenderer>()->size = {room, high};
        back->SetActive(true);
      };
      put("value", "tag", bundle ? 0.18f : 0.0f);
      if (bundle) put("count", "countTag", -0.2f);
    }
  }
  copy->SetActive(true);
  eng::tween::move(copy, l.place, seconds);
  return copy;
}

}  // namespace payout
