#pragma once
// Plays a pointer script (the docs' play-throughs) by another route, as a child who cannot
// drag, or uses keys or one switch, would: each tap becomes the route's way to that object,
// each drag the route's tap-then-place, each circling of a screw the route's turning steps.
// The other commands (waits, dumps, prefs) run as they are, so the same checks read the run.
#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"

namespace mm::test {

enum class Route {
  Keys,       // Tab to the object, Enter
  OneSwitch,  // the focus scans by itself; Space when it is on the object
  TwoSwitch,  // one switch (Space) moves the focus on, the other (Enter) acts
  Taps,       // taps only: the thing, then its place; the turn button for a screw
};

class RoutePlayer {
 public:
  // The switches are set up as a grown-up would store them; `scanEvery` in tenths of a second.
  RoutePlayer(GameDriver& d, std::ostream& out, Route route, int scanEvery = 5)
      : d_(d), runner_(d, out), route_(route) {
    auto& settings = d.engine().settings();
    if (route == Route::OneSwitch) {
      settings.SetInt(eng::FocusRoute::kSwitchMode, 1);
      settings.SetInt(eng::FocusRoute::kSwitchSeconds10, scanEvery);
    } else if (route == Route::TwoSwitch) {
      settings.SetInt(eng::FocusRoute::kSwitchMode, 2);
    }
  }

  // Runs every line; the status a script run would end with (1 if any step failed).
  int run(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string cmd, a, b;
      words >> cmd >> a >> b;
      if (skipping_) {
        if (cmd == "release") skipping_ = false;
        continue;
      }
      if (cmd == "tap") {
        act(a);
      } else if (cmd == "press") {
        eng::GameObject* o = nullptr;
        if (b.empty())
          o = d_.find(a);
        else
          o = under({std::stof(a), std::stof(b)});
        drag(o, line);
        skipping_ = true;
      } else if (cmd == "back") {
        press(eng::Key::Escape);
      } else if (!runner_.runLine(line)) {
        break;
      }
    }
    return runner_.failed() || !problems.empty() ? 1 : 0;
  }

  std::vector<std::string> problems;  // what the route could not do, with where
  long keys = 0;                      // keys or switch presses used
  // The presses as tools/xplay plays them to the real window: "wait S" and "key NAME" lines.
  std::string transcript;

 private:
  eng::FocusRoute& focus() { return d_.engine().focus(); }

  // The reachable object a finger pressing here would take. The routes take the screws in
  // the game's own order, which a pointer script need not follow: a press that misses while a
  // screw waits to be turned turns that screw.
  eng::GameObject* under(eng::Vec2 w) {
    eng::GameObject* turning = nullptr;
    for (auto* o : focus().reachable()) {
      eng::Vec2 c, h;
      if (eng::FocusRoute::areaOf(*o, c, h) && std::fabs(w.x - c.x) <= h.x &&
          std::fabs(w.y - c.y) <= h.y)
        return o;
      if (auto* f = o->GetComponent<eng::Focusable>(); f && f->onKey) turning = o;
    }
    return turning;
  }

  void press(eng::Key k) {
    static const char* const kNames[] = {"tab",  "shift-tab", "left",  "right", "up",
                                         "down", "enter",     "space", "escape"};
    const double now = d_.engine().time();
    transcript +=
        "wait " + std::to_string(now - lastPress_) + "\nkey " + kNames[static_cast<int>(k)] + "\n";
    lastPress_ = now;
    ++keys;
    d_.key(k);
  }

  // Brings the focus onto `o` by the route; false when it never gets there. A house panel
  // that came up meanwhile (a slow route meets more of them) is closed first, as a child would.
  bool reach(eng::GameObject* o) {
    closeWhatCovers(o);
    return reachOnly(o);
  }

  void closeWhatCovers(eng::GameObject* o) {
    auto list = focus().reachable();
    if (o && std::find(list.begin(), list.end(), o) != list.end()) return;
    eng::GameObject* close = d_.find("adCloseButton");
    if (!close || close == o) return;
    if (route_ == Route::Taps) {
      d_.tap("adCloseButton");
    } else {
      if (!reachOnly(close)) return;
      actOnFocus();
    }
    d_.frames(1);
  }

  bool reachOnly(eng::GameObject* o) {
    if (route_ == Route::OneSwitch) {
      const double limit =
          (static_cast<double>(focus().reachable().size()) + 2) * focus().scanEvery();
      for (double t = 0; t <= limit && focus().focused() != o; t += GameDriver::kFrame)
        d_.frames(1);
    } else {
      const eng::Key next = route_ == Route::TwoSwitch ? eng::Key::Space : eng::Key::Tab;
      for (size_t i = 0; i < focus().reachable().size() + 2 && focus().focused() != o; ++i)
        press(next);
    }
    return focus().focused() == o;
  }

  // Acts on the focus; a tap or drag that the route plays for it is let finish.
  // Where the route stood, for a problem's report.
  std::string where() {
    std::string s = " in " + d_.sceneName() + " at " + std::to_string(d_.engine().time()) +
                    " s; focus on " + (focus().focused() ? focus().focused()->name() : "nothing") +
                    "; reachable:";
    for (auto* o : focus().reachable()) s += " " + o->name();
    return s;
  }

  void actOnFocus() {
    press(route_ == Route::OneSwitch ? eng::Key::Space : eng::Key::Enter);
    for (int i = 0; i < 300 && focus().dragging(); ++i) d_.frames(1);
  }

  void act(const std::string& name) {
    eng::GameObject* o = d_.find(name);
    if (route_ == Route::Taps) {
      closeWhatCovers(o);
      if (!d_.tap(name)) problems.push_back("no " + name + " to tap" + where());
      return;
    }
    if (!o || !reach(o)) {
      problems.push_back("the focus never reached " + name + where());
      return;
    }
    actOnFocus();
  }

  void tapAt(eng::Vec3 w) {
    d_.press(w);
    d_.release();
  }

  void drag(eng::GameObject* o, const std::string& line) {
    if (!o) {
      problems.push_back("nothing reachable under '" + line + "' in " + d_.sceneName());
      return;
    }
    if (auto* p = o->GetComponent<eng::Placeable>(); p && p->offered()) {
      eng::GameObject* place = p->place;
      if (route_ == Route::Taps) {
        tapAt(o->position());
        tapAt(place->position());
      } else {
        if (!reach(o)) {
          problems.push_back("the focus never reached " + o->name() + where());
          return;
        }
        actOnFocus();
        if (!reach(place)) {
          problems.push_back("the focus never reached the place of " + o->name());
          return;
        }
        actOnFocus();
      }
      for (int i = 0; i < 300 && focus().dragging(); ++i) d_.frames(1);
      return;
    }
    auto* f = o->GetComponent<eng::Focusable>();
    if (f && !f->onKey) {
      // A press and release in place: a tap on a control that answers a finger's press.
      if (route_ == Route::Taps) {
        tapAt(o->position());
      } else if (!reach(o)) {
        problems.push_back("the focus never reached " + o->name());
      } else {
        actOnFocus();
      }
      return;
    }
    if (f) {
      // A screw: turned a step at a time until it is done and its turning goes.
      if (route_ == Route::Taps) {
        for (int i = 0; i < 40 && d_.find("turnButton"); ++i) d_.tap("turnButton");
      } else {
        if (!reach(o)) {
          problems.push_back("the focus never reached the screw");
          return;
        }
        for (int i = 0; i < 40 && o->GetComponent<eng::Focusable>(); ++i)
          press(route_ == Route::OneSwitch   ? eng::Key::Space
                : route_ == Route::TwoSwitch ? eng::Key::Enter
                                             : eng::Key::Right);
      }
      return;
    }
    problems.push_back("'" + line + "' presses " + o->name() + ", which is not dragged");
  }

  GameDriver& d_;
  ScriptRunner runner_;
  Route route_;
  bool skipping_ = false;
  double lastPress_ = 0;
};

}  // namespace mm::test
