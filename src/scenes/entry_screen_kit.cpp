#include "scenes/entry_screen_kit.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/card/pinchangerCollider_t.h"

namespace kit {

using eng::Layer;

namespace {
constexpr Vec2 kFieldSize = kEntryFieldSize;

// One entry row: its caption, its frame (which takes stray presses), and inside the frame the
// tap target that opens the keypad, with the typed digits on it.
EntryField entryField(Scene& s, const EntryScreenLayout& l, const std::string& frameName,
                      const std::string& captionName, const Msg& caption,
                      const std::string& targetName, const std::string& shownName, float y,
                      eng::TextLabel*& shown) {
  EntryField f;
  f.caption = screenText(s, captionName, caption, {l.fieldX - 2.2f, y, 0}, 0.38f, palette::white,
                         10, nullptr, l.textWidth, true);
  f.frame = panel(s, frameName, "atm_field.svg", {l.fieldX, y, 0}, kFieldSize, 10);
  auto* target = sprite(s, targetName, "", {0, 0, 0}, kFieldSize, 12, f.frame);
  target->setLayer(Layer::UI);
  target->AddComponent<eng::Collider2D>()->size = kFieldSize;
  target->AddComponent<pinchangerCollider_t>();
  shown =
      screenText(s, shownName, "", {0, 0, 0}, 0.5f, palette::navy, 13, target, l.textWidth, true)
          ->GetComponent<eng::TextLabel>();
  f.caption->SetActive(false);
  f.frame->SetActive(false);
  return f;
}

// The typed digits, kept apart from what the fields show.
eng::TextLabel* typedDigits(Scene& s, const std::string& name) {
  auto* o = s.create(name);
  auto* label = o->AddComponent<eng::TextLabel>("", 0.4f);
  o->SetActive(false);
  return label;
}
}  // namespace

EntryScreen entryScreen(Scene& s, TwoFieldEntry* c, const EntryScreenLayout& l,
                        KeypadActions actions, std::function<void()> next) {
  auto words = [&](const std::string& name, const Msg& w, Vec3 pos, float size, Color color,
                   int order, GameObject* parent, bool bold = false) {
    return screenText(s, name, w, pos, size, color, order, parent, l.textWidth, bold);
  };
  // The hint arrow points down at the account field, then at the amount field.
  auto* arrow = hintArrow(s, l.arrowAt);
  arrow->GetComponent<eng::SpriteRenderer>()->size = {0.55f, 0.45f};
  arrow->setLayer(Layer::UI);

  EntryScreen screen;
  screen.account = entryField(s, l, "accountField", "accountTxt", Msg{"entry.account"}, "newPin",
                              "pinSterics", l.accountY, c->pinSterics);
  screen.amount = entryField(s, l, "amountField", "amountTxt", Msg{"entry.amount"}, "RePin",
                             "pinSterics2", l.amountY, c->pinSterics2);
  c->accountField = screen.account.frame;
  c->accountTxt = screen.account.caption;
  c->amountField = screen.amount.frame;
  c->amountTxt = screen.amount.caption;
  c->pinTxt = typedDigits(s, "pinTxt");
  c->pinTxt2 = typedDigits(s, "pinTxt2");

  c->hidden1 = doneMark(s, {l.fieldX, l.accountY, 0});
  c->hidden2 = s.create("hidden2");
  c->hidden2->SetActive(false);

  c->hint = panel(s, "hint", "atm_bubble.svg", l.hintAt, l.hintSize, 14);
  words("hintText", Msg{l.hintWords}, {0.3f, l.hintTextY, 0}, 0.45f, palette::navy, 15, c->hint,
        true);
  words("hintWait", Msg{"common.pleaseWait"}, {0.3f, -0.35f, 0}, 0.38f, palette::inkBlue, 15,
        c->hint);
  sprite(s, "hintPicture", "svc_hourglass.svg", {-2.2f, 0, 0}, {0.6f, 0.75f}, 15, c->hint)
      ->setLayer(Layer::UI);
  c->hint->SetActive(false);

  // Just below the amount field and just above the bottom of the screen, at a scale that
  // keeps every key a fingertip wide.
  auto pad = keypad(s, "padButton", kEntryKeypadAt, 30, std::move(actions));
  pad.panel->setLocalScale({kEntryKeypadScale, kEntryKeypadScale, 1});
  pad.enter->GetComponent<eng::Button>()->interactable = false;
  pad.panel->SetActive(false);
  c->padButton = pad.panel;
  c->enterButton = pad.enter;
  c->ArrayOfPadButtons = pad.digits;

  // Below the bill tiles, which come back with it, and right of the home button.
  const Vec3 slipAt{-1.1f, -2.85f, 0};
  auto* slip = sprite(s, "slip", "svc_slip.svg", slipAt, {2.6f, 2.5f}, 8);
  words("slipTitle", Msg{"common.receipt"}, {0, 0.75f, 0}, 0.38f, palette::navy, 9, slip, true);
  words("slipLine", Msg{l.slipWords}, {0, 0.22f, 0}, 0.36f, palette::navy, 9, slip);
  auto* amount = text(s, "slipAmount", "", {0, -0.32f, 0}, 0.42f, palette::navy, 9, slip);
  amount->GetComponent<eng::TextLabel>()->bold = true;
  amount->GetComponent<eng::TextLabel>()->box = {2.3f, 0.5f};
  c->slipAmount = amount->GetComponent<eng::TextLabel>();
  words("slipThanks", Msg{"common.thankYou"}, {0, -0.85f, 0}, 0.36f, palette::paperTeal, 9, slip);
  slip->setLayer(Layer::UI);
  slip->SetActive(false);
  c->slip = slip;

  // Home is one tap away at every step; leaving once the slip is out keeps the lesson earned.
  wayBack(s, "AtmOptions", [c, next] {
    if (c->nextButton && c->nextButton->activeSelf() && next) next();
  });
  c->nextButton = button(s, "nextButton", "btn_next.svg", {1.5f, -3.0f, 0}, {2.4f, 1.1f}, 8,
                         thenBreak(next), Msg{"common.next"}, 0.45f);
  c->nextButton->findChild("label")->setLocalPosition({-0.2f, 0, 0});  // clear of the chevron
  c->nextButton->SetActive(false);
  hitBurst(s, slipAt);
  return screen;
}

}  // namespace kit
