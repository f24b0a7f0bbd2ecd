#include "engine/game_object.h"
#include "engine/sprite.h"
#include "game/media/Basics.h"
#include "game/media/ScrollSnapRect.h"
#include "game/media/Sequences.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
using namespace kit;

GameObject* block(Scene& s, const std::string& name, Vec3 pos, Color colour) {
  auto* o = sprite(s, name, "vend_sample_block.svg", pos, {0.8f, 0.8f}, 5);
  o->GetComponent<eng::SpriteRenderer>()->color = colour;
  return o;
}
}  // namespace

// The developers' corner: the tween samples on top and the paged scroll view below.
void buildSamples(eng::Scene& s) {
  cuePlayer(s);
  background(s, "bg_sky.svg");
  auto* title = text(s, "title", "Samples", {0, 4.08f, 0}, 0.5f, palette::navy, 5);
  title->GetComponent<eng::TextLabel>()->bold = true;

  text(s, "basicsTitle", "Basics", {0, 3.6f, 0}, 0.4f, palette::navy, 5);
  auto* basics = s.create("basics")->AddComponent<Basics>();
  basics->moveCube = block(s, "moveCube", {-2.6f, 2.6f, 0}, Color::white());
  basics->rotateCube = block(s, "rotateCube", {0.0f, 2.6f, 0}, palette::grey);
  basics->scaleCube = block(s, "scaleCube", {1.3f, 2.6f, 0}, palette::grey);
  basics->colorCube = block(s, "colorCube", {2.6f, 2.6f, 0}, Color::white());

  text(s, "sequencesTitle", "Sequences", {0, 1.4f, 0}, 0.4f, palette::navy, 5);
  auto* sequences = s.create("sequences")->AddComponent<Sequences>();
  sequences->cube = block(s, "sequenceCube", {-1.0f, 0.5f, 0}, Color::white());

  // Three pages, one screen wide each, so only the current one is on screen.
  auto* view = s.create("scrollView", nullptr, {0, -2.3f, 0});
  auto* pages = s.create("pages", view);
  const char* const words[3] = {"One", "Two", "Three"};
  const Color colours[3] = {palette::teal, palette::orange, palette::purple};
  for (int i = 0; i < 3; ++i) {
    auto* page = s.create("page" + std::to_string(i), pages);
    auto* card = sprite(s, "card", "vend_menu_card.svg", {0, 0, 0}, {4.2f, 2.6f}, 5, page);
    card->GetComponent<eng::SpriteRenderer>()->color = colours[i];
    text(s, "word", words[i], {0, 0, 0}, 0.6f, palette::white, 6, page);
  }
  auto* scroll = view->AddComponent<ScrollSnapRect>();
  scroll->container = pages;
  scroll->viewSize = {6.6667f, 3.0f};
  for (int i = 0; i < 3; ++i)
    scroll->pageSelectionIcons.push_back(button(s, "pageIcon" + std::to_string(i), "coin.svg",
                                                {-1.0f + i * 1.0f, -4.2f, 0}, {0.8f, 0.8f}, 20,
                                                [scroll, i] { scroll->SetPage(i); }));
  scroll->selectedColor = Color::white();
  scroll->unselectedColor = Color::hex(0xFFFFFF, 0.35f);
  scroll->prevButton = button(
      s, "prevButton", "vend_key_letter.svg", {-2.75f, -2.3f, 0}, {0.85f, 0.85f}, 20,
      [scroll] { scroll->PreviousScreen(); }, "<", 0.5f, nullptr, palette::navy);
  scroll->nextButton = button(
      s, "nextButton", "vend_key_letter.svg", {2.75f, -2.3f, 0}, {0.85f, 0.85f}, 20,
      [scroll] { scroll->NextScreen(); }, ">", 0.5f, nullptr, palette::navy);
  kit::wayBack(s, "MainMenu");
}

}  // namespace scenes
