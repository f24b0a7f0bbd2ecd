#include "scenes/cash_quiz_kit.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/withdrawal/CashQuiz.h"
#include "game/withdrawal/withDrawlController_t.h"
#include "scenes/purse_kit.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {
using namespace kit;

// Over the display and the receipt, under the hand.
constexpr int kQuizOrder = 36;
constexpr Vec3 kPanelAt{0, 2.45f, 0};
constexpr Vec2 kPanelSize{5.4f, 3.1f};
constexpr float kAmountY = -0.85f, kAmountGap = 1.75f;
constexpr Vec2 kAmountSize{1.55f, 0.95f};
constexpr Vec3 kPurseAt{2.3f, -0.3f, 0};
constexpr int kPurseOrder = 6;
}  // namespace

void buildCashQuiz(Scene& s, withDrawlController_t* machine, DragHint* hand) {
  auto* q = machine->gameObject().AddComponent<CashQuiz>();
  q->next = machine->nextbutton;
  q->pad = machine->padButton;
  q->hint = machine->hint;
  // The purse beside the cash box, where the money goes.
  const auto shown = purse(s, "atmPurse", kPurseAt, kPurseOrder);
  q->purse = shown.purse;
  q->purseTxt = shown.amount;
  q->hand = hand;
  q->panel = panel(s, "cashQuiz", "panel.svg", kPanelAt, kPanelSize, kQuizOrder);
  q->words = text(s, "quizWords", "", {0, 0.25f, 0}, kReadableText, palette::navy, kQuizOrder + 1,
                  q->panel, 5.0f)
                 ->GetComponent<eng::TextLabel>();
  q->words->bold = true;
  q->treat = sprite(s, "quizTreat", "vend_choc_heart.svg", {0, 1.0f, 0}, {0.8f, 0.8f},
                    kQuizOrder + 1, q->panel);
  q->glow = sprite(s, "quizGlow", "vend_glow.svg", {0, kAmountY, 0}, {2.1f, 1.3f}, kQuizOrder + 1,
                   q->panel);
  for (int i = 0; i < 3; ++i)
    q->amounts.push_back(button(
        s, "quizAmount" + std::to_string(i), "btn_primary.svg",
        {kAmountGap * static_cast<float>(i - 1), kAmountY, 0}, kAmountSize, kQuizOrder + 2,
        [q, i] { q->pick(i); }, "0", 0.42f, q->panel));
}

}  // namespace scenes
