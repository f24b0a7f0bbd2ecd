#pragma once
// The routes to the screen that need no dragging finger: a focus that keys and switches move
// over the usable objects in reading order and act on, and tap-then-place for every drag whose
// place is declared. A drag done by these routes reaches the game as the same press, moves and
// release a finger would make, so every drag component gets the routes without knowing them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/catalog.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Engine;
class GameObject;

enum class Key { Tab, BackTab, Left, Right, Up, Down, Enter, Space, Escape };
// "tab", "shift-tab", "left", "right", "up", "down", "enter", "space", "escape".
bool keyFromName(const std::string& name, Key& out);

// Makes an object reachable by focus besides the buttons: what Enter, Space or a switch does,
// and the other keys it uses (the arrows turning a screw).
class Focusable : public Copyable<Focusable> {
 public:
  // Unset: acting on it taps it, with the press and release a finger would make.
  std::function<void()> onActivate;
  std::function<bool(Key)> onKey;  // true: the key was used here
  Vec2 size{0, 0};                 // zero: the collider's, else the sprite's
};

// Words that tell what an object is for where its own cannot: the label of the row it sets,
// said first ("Music" before "+"), and a message said instead of a sign that is no word.
// `rowId`: a message said first where no row's label names the object (the purse before the
// amount written on it). `saidAs`: what the voice says for words it has no clip of, which stay
// the name on the page (a language's own name, said in that language).
class FocusName : public Copyable<FocusName> {
 public:
  const GameObject* row = nullptr;
  std::string rowId;
  std::string messageId;
  std::string saidAs;
  TextArgs saidArgs;
};

// A thing the child drags to a place. Tapped (or acted on through the focus), it is carried;
// a tap on its place (or acting on the place) then makes the drag. It lasts as long as the
// drag component that declared it: a thing already placed is no longer offered.
class Placeable : public Component {
 public:
  GameObject* place = nullptr;
  // The part of the thing that has to reach the place (a screwdriver's tip); null: the thing.
  GameObject* tip = nullptr;
  // The component that drags the thing; compared by address only, never followed.
  const Component* drag = nullptr;
  bool offered() const;
};

// Declares where the thing that `drag` drags goes; called again, it names a new place.
void offerPlace(const Component& drag, GameObject* place, GameObject* tip = nullptr);

// How one-switch scanning moves the focus by itself.
struct Scanning {
  double every = 0;  // seconds between moves; 0: as the stored settings say
};

// How switches drive the focus, from the stored setting "switchMode". With one switch the
// focus moves by itself and Space or Enter acts; with two, Space moves and Enter acts.
enum class SwitchMode { Off = 0, OneSwitch = 1, TwoSwitch = 2 };

// What an object is called for a screen reader and for the voice naming the focus: the words
// shown on it, else (a picture with no words) the catalog's "focusNames.<scene>.<object>",
// "focusNames.<object>" or "focusNames.<picture>". `text` is in the game's language;
// `messageId` and `args` say which message it is, empty for words no catalog holds (digits,
// codes, two captions at once).
// `rowId` and `rowArgs`: the message of the row said before it, if it has one (FocusName).
struct SpokenName {
  std::string text;
  std::string messageId;
  TextArgs args;
  std::string rowId;
  TextArgs rowArgs;
};

// What a screen reader reads, in reading order: `words` for words shown outside anything the
// focus reaches (a question, an amount, a row's name), else a reachable object.
struct Readable {
  GameObject* object;
  bool words;
};

class FocusRoute {
 public:
  explicit FocusRoute(Engine& engine) : engine_(engine) {}

  // Queued until the next step, like the pointer's events.
  void key(Key k) { keys_.push_back(k); }
  GameObject* focused() const { return focus_; }
  GameObject* carried() const { return carried_; }
  // The ring shows once keys or switches are used and goes at the next press of a pointer.
  bool ringShown() const { return shown_ && focus_; }
  // What the focus can reach now, in reading order: left to right, rows from the top.
  std::vector<GameObject*> reachable() const;
  // Everything reachable and the words shown uncovered around it, in reading order.
  std::vector<Readable> readable() const;
  // The box an object offers to a finger, in world units: centre and half sizes.
  static bool areaOf(const GameObject& o, Vec2& centre, Vec2& half);
  // Whether a drag of this route is under way (its events are the route's, not a finger's).
  bool dragging() const { return drag_.thing != nullptr; }
  bool busy() const { return !keys_.empty() || dragging(); }
  Scanning scanning;
  static constexpr const char* kSwitchMode = "switchMode";
  static constexpr const char* kSwitchSeconds10 = "switchSeconds10";  // tenths, 5 to 60
  static constexpr const char* kSayFocus = "sayFocus";                // 1: the voice names it
  SwitchMode switchMode() const;
  // Seconds between the scanning's moves now; 0 when it does not scan.
  double scanEvery() const;
  SpokenName nameOf(const GameObject& o) const;
  // Told the name of each new focus while "sayFocus" is 1 (the game's voice says it).
  std::function<void(const SpokenName&)> sayName;
  // The instruction the voice says now, in the game's language (the page reads it out).
  std::function<std::string()> instruction;
  // Puts the focus on `o` and shows the ring, as keys would; false when `o` is not reachable.
  bool focusOn(GameObject* o);
  // Acts on `o` as Enter would with the focus on it (a screen reader's button pressed).
  bool activate(GameObject* o);
  // Called at the end of each frame, once the focus has settled (the ring follows it here).
  std::function<void()> onSettled;
  // The game time at which scanning moves the focus next; +infinity when it does not.
  double nextScanTime() const;

  // Steps the engine calls.
  void beforeInput();  // keys, scanning and the route's drags, before the pointer's
  void afterFrame();   // a focus that went (hidden, covered, its scene gone) moves on
  void sceneLoaded();  // nothing carried or focused survives a scene
  // A finger's press at `world`: true when the route takes it (the carried thing's place).
  bool pointerPressed(Vec2 world, GameObject* target);
  void pointerReleased(GameObject* target, Vec2 world);
  void forget(const GameObject* o);

 private:
  void settle();
  // After the focus went: puts it on what is nearest where it was; true when it did.
  bool findAgain();
  // Whether a finger could reach `o` now (shown, in view, uncovered); its centre if so.
  bool shows(GameObject& o, Vec2& centre) const;
  bool isCarriedPlace(const GameObject* o) const;
  void moveFocus(int by);
  void moveToward(Key k);
  void act();
  void setFocus(GameObject* o);
  void carry(GameObject* thing);
  void startDrag(GameObject* thing, bool tapOnly = false);
  bool takesPresses(const GameObject& o) const;

  Engine& engine_;
  std::deque<Key> keys_;
  GameObject* focus_ = nullptr;
  GameObject* carried_ = nullptr;
  Vec2 lastFocusAt_{};
  bool shown_ = false;
  double lastScan_ = 0;
  // A drag of this route: the finger it plays presses the thing once it can be taken, goes
  // straight to the place over a few frames, and lets go there.
  struct RouteDrag {
    GameObject* thing = nullptr;
    bool pressed = false;
    bool tapOnly = false;  // a tap where the thing is (a control that answers a finger's press)
    int frame = 0;
    Vec2 grip{}, delta{};
    double giveUpAt = 0;
  };
  RouteDrag drag_;
  // The press of a finger on a placeable thing, to tell a tap from a drag.
  GameObject* pressedThing_ = nullptr;
  Vec2 pressedAt_{};
  double pressedTime_ = 0;
  bool fresh_ = false;  // a new scene: the focus starts at its first object
  bool lost_ = false;   // the focus went; the next key finds what is nearest where it was
  const GameObject* named_ = nullptr;  // the focus the voice named last
};

}  // namespace eng
