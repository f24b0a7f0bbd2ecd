#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/card/atm_pin_drag_t.h"
#include "game/card/login_t.h"
#include "game/card/pinCollision_t.h"
#include "game/shell/GameConfig.h"
#include "scenes/purse_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;
using eng::Layer;

}  // namespace

// The cash machine front: the screen in the machine's recess, the card slot with its green
// light at the right of the lower front and the card resting beneath it. Once the card is in,
// the keypad comes up over the lower front, below the screen, as on a real machine.
void buildAtmLogin(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "atm_body", "atm_body.svg", {0, -0.55f, 0}, {6.2f, 8.6f}, 0);
  sprite(s, "atm_screen", "atm_screen.svg", {0, 1.0f, 0}, {4.6f, 2.6f}, 1);

  auto* controller = s.create("controller");
  auto* login = controller->AddComponent<login_t>();

  // The screen: what to do first (until the keypad covers it) and the PIN hint, spoken in
  // that order.
  login->prompt = screenText(s, "prompt", Msg{"login.prompt"}, {0, 0.85f, 0}, 0.4f, palette::white,
                             4, nullptr, 4.2f);
  login->hint = screenText(s, "hint", Msg{"login.pinHint", {{"pin", GameConfig::get().defaultPin}}},
                           {0, 1.85f, 0}, 0.46f, palette::white, 5, nullptr, 4.2f);
  login->hint->GetComponent<eng::TextLabel>()->bold = true;
  login->hint->SetActive(false);
  login->hintChanged = s.create("hintChanged", nullptr, {0, 1.85f, 0});
  login->hintChanged->setLayer(Layer::UI);
  auto* changedText = screenText(s, "pinCodeTxtHint", Msg{"login.newPinHint", {{"pin", ""}}},
                                 {0, 0, 0}, 0.46f, palette::white, 5, login->hintChanged, 4.2f);
  login->pinCodeTxtHint = changedText->GetComponent<eng::TextLabel>();
  login->pinCodeTxtHint->bold = true;
  login->hintChanged->SetActive(false);

  // The cash slot at the foot of the front, as on the withdrawal screen's machine.
  sprite(s, "cashSlot", "cash_slot.svg", {0, -4.15f, 0}, {2.6f, 0.5f}, 2);

  // The slot: a trigger the card touches. Its face draws over the inserted card (and under
  // the held one), so the card slides in behind it rather than over it.
  auto* slot = sprite(s, "card_slot", "card_slot.svg", {1.76f, -1.93f, 0}, {1.6f, 0.5f}, 16);
  auto* slotBox = slot->AddComponent<eng::Collider2D>();
  slotBox->size = {1.6f, 0.5f};
  slotBox->isTrigger = true;

  // The card; its first child is the point above which the hint arrow hovers.
  auto* card = sprite(s, "atm_card", "card.svg", login_t::kCardHome, {1.6f, 1.0f}, 12);
  s.create("arrowAnchor", card, {0, 0.28f, 0});
  card->AddComponent<atm_pin_drag_t>();
  card->AddComponent<pinCollision_t>();
  // The slot swells and settles where the card goes, until the card is in.
  pulseHint(s, slot)->wanted = [card] { return card->GetComponent<atm_pin_drag_t>() != nullptr; };

  // Above the screen, where the keypad that comes up with the card cannot hide it.
  hitBurst(s, {0, 2.6f, 0});

  // The keypad, a little smaller than elsewhere so that it fits the lower front, on a plate
  // that closes over the slot and the card; the masked PIN shows in a white field on the
  // screen above it (covering the prompt, which has done its job by then).
  const Vec3 padCentre{0, -2.61f, 0};
  const float padScale = 0.98f;
  auto pad = keypad(s, "padButton", padCentre, 30,
                    {.digit = [login](int d) { login->EnterPin(d); },
                     .clear = [login] { login->clear(); },
                     .cancel = [login] { login->Cancel(); },
                     .enter = [login] { login->Enter(); }});
  pad.panel->setLocalScale({padScale, padScale, 1});
  // The words and digits keep the size they have on every other keypad.
  std::vector<GameObject*> keys = pad.digits;
  keys.insert(keys.end(), {pad.cancel, pad.clear, pad.enter});
  for (auto* key : keys)
    if (auto* label = key->findChild("label"))
      label->GetComponent<eng::TextLabel>()->fontSize /= padScale;
  login->padButton = pad.panel;
  login->ArrayOfPadButtons = pad.digits;
  auto unscaled = [padScale](Vec2 v) { return Vec2{v.x / padScale, v.y / padScale}; };
  auto* plate = sprite(s, "padPlate", "atm_lower_plate.svg", {0, 0, 0}, unscaled({5.28f, 4.16f}),
                       29, pad.panel);
  plate->setLayer(Layer::UI);
  const float fieldY = (0.72f - padCentre.y) / padScale;
  auto* field =
      sprite(s, "pinField", "atm_field.svg", {0, fieldY, 0}, unscaled({4.2f, 1.1f}), 31, pad.panel);
  field->setLayer(Layer::UI);
  login->pinSterics =
      screenText(s, "pinSterics", "", {0, -0.13f, 0}, 0.87f, palette::navy, 32, field)
          ->GetComponent<eng::TextLabel>();
  auto* digits = screenText(s, "pinTxt", "", {0, 0, 0}, 0.4f, palette::navy, 32, field);
  login->pinTxt = digits->GetComponent<eng::TextLabel>();
  digits->SetActive(false);  // the child sees only the asterisks
  pad.panel->SetActive(false);

  // The wrong-PIN message: kind, and says what to do.
  // Both sit just below the strip the house banner keeps along the top edge.
  // Left of the speaker button, so that it never covers the words.
  login->error = sprite(s, "error", "atm_bubble.svg", {-0.4f, 3.84f, 0}, {4.6f, 1.06f}, 40);
  login->error->setLayer(Layer::UI);
  screenText(s, "errorText", Msg{"login.wrongPin"}, {0, -0.04f, 0}, 0.36f, palette::navy, 41,
             login->error, 4.2f);
  wrongMark(s, login->error, {-2.3f, 0, 0});
  login->error->SetActive(false);

  // What the child has to spend, beside the card.
  purseShown(s, {-1.6f, -2.3f, 0}, 6, pad.panel);

  // Back to the choice of machines.
  login->homeButton = button(s, "homeButton", "btn_home.svg", kHomePlace, kHomeSize, kHomeOrder,
                             [login] { login->nextScene(); });

  hintArrow(s, {1.88f, -2.49f, 0});
  hintHand(s);
  keyGlow(s, 33)->nextKey = [login] { return login->keyToPress(); };
}

}  // namespace scenes
