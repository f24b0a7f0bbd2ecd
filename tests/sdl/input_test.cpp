// Window events to the engine's pointer and back key, on the real showcase scene.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/game_object.h"
#include "engine/particle_burst.h"
#include "engine/ui.h"
#include "frontends/headless/game_driver.h"
#include "frontends/sdl/sdl_input.h"
#include "sdl_fixture.h"

namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event key(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

class InputTest : public sdltest::SdlTest {
 protected:
  // The showcase on a wide high-density window: 500 x 540 points, 1000 x 1080 pixels, so the
  // 2:3 view (720 pixels wide) has a bar of 140 pixels (70 points) on each side.
  void SetUp() override {
    SdlTest::SetUp();
    mm::GameDriver::Options o;
    o.game = app::game();
    o.scene = "Showcase";
    o.screenWidth = 1000;
    o.screenHeight = 1080;
    driver = std::make_unique<mm::GameDriver>(o);
    input.setSizes(500, 540, 1000, 1080);
  }
  void feed(const SDL_Event& e) { input.feed(e, driver->engine()); }
  // The window point (in points) over a world point.
  SDL_Point pointOf(eng::Vec3 w) {
    eng::Vec2 s = driver->toScreen(w);
    return {static_cast<int>(s.x / 2), static_cast<int>((1080 - s.y) / 2)};
  }
  bool playHeld() { return driver->find("playButton")->GetComponent<eng::Button>()->pressed(); }
  std::unique_ptr<mm::GameDriver> driver;
  mmsdl::InputRouter input;
};

TEST_F(InputTest, MousePressesWhatIsUnderItOnAHighDensityWindow) {
  SDL_Point p = pointOf(driver->find("playButton")->position());
  feed(mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y));
  driver->frames(1);
  EXPECT_TRUE(playHeld());
  feed(mouse(SDL_MOUSEBUTTONUP, p.x, p.y));
  driver->frames(1);
  EXPECT_FALSE(playHeld());
  EXPECT_EQ(driver->find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);
}

TEST_F(InputTest, APressOnTheLetterBoxDoesNothing) {
  SDL_Point p = pointOf(driver->find("playButton")->position());
  for (int x : {10, 490}) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, x, p.y));
    driver->frames(1);
    EXPECT_FALSE(driver->engine().pointerHeld()) << x;
    EXPECT_EQ(driver->engine().pressedObject(), nullptr) << x;
    // Dragging onto the button and letting go there clicks nothing either.
    feed(mouse(SDL_MOUSEMOTION, p.x, p.y));
    feed(mouse(SDL_MOUSEBUTTONUP, p.x, p.y));
    driver->frames(1);
  }
  EXPECT_EQ(driver->find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 0);
}

TEST_F(InputTest, OneFingerDrivesThePointerAndTouchMiceAreIgnored) {
  eng::Vec2 s = driver->toScreen(driver->find("playButton")->position());
  float fx = s.x / 1000, fy = 1 - s.y / 1080;
  // The mouse events SDL makes from a touch would press a second time.
  SDL_Point p = pointOf(driver->find("playButton")->position());
  feed(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  feed(finger(SDL_FINGERDOWN, fx, fy, 1));
  feed(finger(SDL_FINGERDOWN, 0.5f, 0.1f, 2));  // a second finger: ignored
  driver->frames(1);
  EXPECT_TRUE(playHeld());
  feed(finger(SDL_FINGERUP, 0.5f, 0.1f, 2));
  driver->frames(1);
  EXPECT_TRUE(playHeld()) << "the second finger's lift does not release";
  feed(mouse(SDL_MOUSEBUTTONUP, p.x, p.y, SDL_TOUCH_MOUSEID));
  feed(finger(SDL_FINGERUP, fx, fy, 1));
  driver->frames(1);
  EXPECT_FALSE(playHeld());
  EXPECT_EQ(driver->find("Hit")->GetComponent<eng::ParticleBurst>()->plays(), 1);
}

TEST_F(InputTest, EscapeAndTheBackKeyAreTheBackKey) {
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    feed(key(code));
    driver->frames(1);
    EXPECT_TRUE(driver->engine().backReleased()) << code;
    driver->frames(1);
    EXPECT_FALSE(driver->engine().backReleased());
  }
  feed(key(SDL_SCANCODE_A));
  driver->frames(1);
  EXPECT_FALSE(driver->engine().backReleased());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(input.feed(quit, driver->engine()));
}

}  // namespace
