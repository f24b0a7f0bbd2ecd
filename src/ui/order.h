#pragma once
// The drawing-order bands, from the back: where each kind of thing on the screen draws, so that
// a screen's art, its dialogs, the hints, the rate prompt and the house panels never fight over
// the same numbers. A dialog takes the first few orders of its band, one a step: its dimmer,
// its card, the card's words and pictures, its buttons, their labels.
namespace ui::order {

// The full-screen picture behind a screen.
constexpr int background = -100;
// A screen's own things, from `scene` up to below `home`: the machine and its parts, the
// money and the card in a child's hand, the hint arrow.
constexpr int scene = 0;
// The home button, above everything of the screen's own.
constexpr int home = 90;
// A screen's own dialogs and its loading panel (up to 299).
constexpr int dialog = 200;
// The hint hand that shows a drag, above the screen's dialogs.
constexpr int hintHand = 500;
// The rate prompt, over any screen.
constexpr int ratePrompt = 800;
// Kept across screens, over every screen's own: the house banner strip along the top edge and
// the speaker button in its corner.
constexpr int banner = 890;
constexpr int speaker = 890;
// The full-screen house panels, over everything.
constexpr int houseAd = 900;
// The grown-ups' gate before a way out of the game, over any screen and the rate prompt.
constexpr int gate = 900;
// The focus ring of the keys and switches, over whatever it rings (the gate's pad too).
constexpr int focus = 990;

}  // namespace ui::order
