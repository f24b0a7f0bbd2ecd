#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/card/pinChangerController_t.h"
#include "game/card/pinchangerCollider_t.h"
#include "scenes/entry_screen_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;
using eng::Layer;

// The fields, each just below the hint arrow's place for it.
constexpr float kNewPinY = pinChangerController_t::kArrowNewPin.y - 0.75f;
constexpr float kRePinY = pinChangerController_t::kArrowRePin.y - 0.75f;

// A tappable entry field: a white box saying what goes in, with the asterisks at its right.
GameObject* field(Scene& s, const std::string& name, const Msg& caption, Vec3 pos, bool tappable,
                  eng::TextLabel*& stars) {
  auto* box = sprite(s, name, "atm_field.svg", pos, {4.6f, 0.8f}, 5);
  auto* hit = box->AddComponent<eng::Collider2D>();
  hit->size = {4.6f, 0.9f};  // the whole box and a little more: a comfortable touch target
  hit->setEnabled(tappable);
  box->AddComponent<pinchangerCollider_t>();
  auto* words = text(s, "caption", caption, {-2.0f, 0, 0}, 0.4f, palette::inkBlue, 6, box);
  words->GetComponent<eng::TextLabel>()->align = eng::TextLabel::Align::Left;
  words->GetComponent<eng::TextLabel>()->bold = true;
  stars = text(s, "pinSterics" + std::string(name == "newPin" ? "" : "2"), "", {1.0f, -0.1f, 0},
               0.6f, palette::navy, 6, box)
              ->GetComponent<eng::TextLabel>();
  return box;
}
}  // namespace

// The PIN change screen: a new PIN in the first field, the same again in the second, each
// right under one of the hint arrow's places, all under the title and clear of the keypad that
// comes up at the foot, as on the other entry screens.
void buildPinChange(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_bank.svg");
  sprite(s, "atm_screen", "atm_screen.svg", {0, -0.3f, 0}, {6.3f, 9.3f}, 0);

  auto* controller = s.create("controller");
  auto* pc = controller->AddComponent<pinChangerController_t>();

  // The title sits inside the screen, below the strip the house banner keeps at the top.
  auto* title =
      screenText(s, "title", Msg{"pinChange.title"}, {0, 3.6f, 0}, 0.42f, palette::white, 5);
  title->GetComponent<eng::TextLabel>()->bold = true;
  // One line between the title and the picture: a longer text shrinks rather than wraps.
  screenText(s, "howTo", Msg{"pinChange.howTo"}, {0, 3.05f, 0}, 0.42f, palette::white, 5, nullptr,
             5.2f)
      ->GetComponent<eng::TextLabel>()
      ->box = {5.2f, 0.5f};
  // Where the keypad will come up; it covers the picture, nothing to read.
  sprite(s, "keyPicture", "atm_icon_pin.svg", {0, -1.45f, 0}, {1.5f, 1.5f}, 2);

  field(s, "newPin", Msg{"pinChange.newPin"}, {0, kNewPinY, 0}, true, pc->pinSterics);
  field(s, "RePin", Msg{"pinChange.again"}, {0, kRePinY, 0}, false, pc->pinSterics2);

  auto* digits1 = screenText(s, "pinTxt", "", {1.0f, kNewPinY, 0}, 0.4f, palette::navy, 6);
  pc->pinTxt = digits1->GetComponent<eng::TextLabel>();
  digits1->SetActive(false);  // the child sees only the asterisks
  auto* digits2 = screenText(s, "pinTxt2", "", {1.0f, kRePinY, 0}, 0.4f, palette::navy, 6);
  pc->pinTxt2 = digits2->GetComponent<eng::TextLabel>();
  digits2->SetActive(false);

  pc->hidden1 = sprite(s, "hidden1", "atm_tick.svg", {2.0f, kNewPinY, 0}, {0.5f, 0.5f}, 7);
  pc->hidden1->SetActive(false);

  // Between the second field and the keypad, which stays up for the second try.
  pc->hint = sprite(s, "hint", "atm_bubble.svg", {0, -0.21f, 0}, {5.6f, 0.72f}, 20);
  pc->hint->setLayer(Layer::UI);
  // The words keep to the right of the cross that marks the mismatch as a wrong answer.
  constexpr float kWordsX = 0.3f, kWordsWidth = 4.6f;
  auto* mismatch = screenText(s, "hintText", Msg{"pinChange.mismatch"}, {kWordsX, 0.15f, 0}, 0.3f,
                              palette::navy, 21, pc->hint, kWordsWidth);
  mismatch->GetComponent<eng::TextLabel>()->box = {kWordsWidth, 0.34f};
  screenText(s, "hintAgain", Msg{"pinChange.typeAgain"}, {kWordsX, -0.17f, 0}, 0.3f, palette::navy,
             21, pc->hint, kWordsWidth)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;
  wrongMark(s, pc->hint, {-2.45f, 0, 0});
  pc->hint->SetActive(false);

  // Success covers the mismatch message: a corrected second entry may still have it shown.
  pc->hidden2 = sprite(s, "hidden2", "atm_bubble.svg", {0, -3.0f, 0}, {5.6f, 1.1f}, 22);
  pc->hidden2->setLayer(Layer::UI);
  auto* done = screenText(s, "hidden2Text", Msg{"pinChange.saved"}, {0, 0.02f, 0}, 0.44f,
                          palette::paperTeal, 23, pc->hidden2, 5.2f);
  done->GetComponent<eng::TextLabel>()->bold = true;
  pc->hidden2->SetActive(false);
  pc->nextButton = button(s, "nextButton", "btn_next.svg", {0, -4.25f, 0}, {3.0f, 1.1f}, 20,
                          thenBreak([pc] { pc->nextScene(); }), Msg{"common.next"}, 0.44f);
  pc->nextButton->SetActive(false);
  // Leaving before the second entry matches keeps the old PIN: only the change stores one.
  wayBack(s, "AtmOptions");

  auto pad = keypad(s, "padButton", kEntryKeypadAt, 30,
                    {.digit = [pc](int d) { pc->EnterPin(d); },
                     .clear = [pc] { pc->clear(); },
                     .cancel = [pc] { pc->Cancel(); },
                     .enter = [pc] { pc->Enter(); }});
  pad.panel->setLocalScale({kEntryKeypadScale, kEntryKeypadScale, 1});
  pc->padButton = pad.panel;
  pc->ArrayOfPadButtons = pad.digits;
  pc->enterButton = pad.enter;
  pad.enter->GetComponent<eng::Button>()->interactable = false;
  pad.enter->GetComponent<eng::Button>()->onClickWhileOff = [pc] { pc->enterTooSoon(); };
  pad.panel->SetActive(false);

  hitBurst(s, {0, -1.1f, 0});
  auto* arrow = hintArrow(s, pinChangerController_t::kArrowNewPin);
  arrow->GetComponent<eng::SpriteRenderer>()->size = {0.6f, 0.66f};
}

}  // namespace scenes
