#include "engine/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng {

namespace {
// Centres closer than this in height read as one row.
constexpr float kRowTolerance = 0.35f;
// A press and release this close together, this quickly, is a tap, not a drag.
constexpr float kTapDistance = 0.4f;
constexpr double kTapSeconds = 1.0;
// A place smaller than a fingertip is hit anywhere within this of its centre.
constexpr float kPlaceReach = 0.6f;
// The route's drag: frames from the thing to its place, and how long it waits for the thing
// to be free to take (a screwdriver still sliding home after a tap).
constexpr int kDragFrames = 12;
constexpr double kDragPatience = 2.0;

struct Entry {
  GameObject* object;
  Vec2 centre;
  bool words = false;
};

// Left to right, rows from the top.
void readingOrder(std::vector<Entry>& found) {
  std::stable_sort(found.begin(), found.end(),
                   [](const Entry& a, const Entry& b) { return a.centre.y > b.centre.y; });
  for (size_t row = 0; row < found.size();) {
    size_t end = row + 1;
    while (end < found.size() && found[row].centre.y - found[end].centre.y < kRowTolerance) ++end;
    std::stable_sort(found.begin() + static_cast<long>(row), found.begin() + static_cast<long>(end),
                     [](const Entry& a, const Entry& b) { return a.centre.x < b.centre.x; });
    row = end;
  }
}

// The words shown on an object and its children, in the order they were built.
void labelsOf(const GameObject& o, std::vector<const TextLabel*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* t = o.GetComponent<TextLabel>(); t && !t->text.empty()) out.push_back(t);
  for (const GameObject* c : o.children()) labelsOf(*c, out);
}

bool inside(Vec2 p, Vec2 centre, Vec2 half) {
  return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
}
}  // namespace

bool keyFromName(const std::string& name, Key& out) {
  static const std::pair<const char*, Key> kNames[] = {
      {"tab", Key::Tab},      {"shift-tab", Key::BackTab},
      {"left", Key::Left},    {"right", Key::Right},
      {"up", Key::Up},        {"down", Key::Down},
      {"enter", Key::Enter},  {"space", Key::Space},
      {"escape", Key::Escape}};
  for (auto& [n, k] : kNames)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

bool Placeable::offered() const {
  if (!place || !drag || place->destroyed() || !place->activeInHierarchy()) return false;
  for (auto& c : gameObject().components())
    if (c.get() == drag) return !c->removed();
  return false;
}

void offerPlace(const Component& drag, GameObject* place, GameObject* tip) {
  GameObject& thing = drag.gameObject();
  auto* p = thing.GetComponent<Placeable>();
  if (!p) p = thing.AddComponent<Placeable>();
  p->place = place;
  p->tip = tip;
  p->drag = &drag;
}

bool FocusRoute::areaOf(const GameObject& o, Vec2& centre, Vec2& half) {
  Vec2 size{0, 0};
  Vec2 offset{0, 0};
  if (auto* f = o.GetComponent<Focusable>()) size = f->size;
  if (size.x <= 0 || size.y <= 0)
    if (auto* b = o.GetComponent<Button>()) size = b->size;
  if (size.x <= 0 || size.y <= 0)
    if (auto* c = o.GetComponent<Collider>()) {
      size = c->size;
      offset = c->offset;
    }
  if (size.x <= 0 || size.y <= 0)
    if (auto* s = o.GetComponent<SpriteRenderer>()) size = s->size;
  if (size.x <= 0 || size.y <= 0) return false;
  const Vec3 k = o.lossyScale();
  const Vec2 c = o.worldMatrix().apply(offset);
  centre = {c.x, c.y};
  half = {size.x * std::fabs(k.x) / 2, size.y * std::fabs(k.y) / 2};
  return true;
}

bool FocusRoute::takesPresses(const GameObject& o) const {
  if (auto* b = o.GetComponent<Button>()) return b->interactable || b->onClickWhileOff;
  if (o.GetComponent<Focusable>()) return true;
  if (auto* p = o.GetComponent<Placeable>()) {
    auto* c = o.GetComponent<Collider>();
    return p->offered() && c && c->enabled();
  }
  return false;
}

bool FocusRoute::shows(GameObject& o, Vec2& centre) const {
  if (o.destroyed() || !o.activeInHierarchy() || !takesPresses(o)) return false;
  const Camera& cam = engine_.camera();
  Vec2 half;
  if (!areaOf(o, centre, half) || std::fabs(centre.x) > cam.halfWidth() ||
      std::fabs(centre.y) > cam.halfHeight)
    return false;
  // Reachable only where a finger could reach it: some of it shows, uncovered.
  const Vec2 probes[] = {{0, 0}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
  for (Vec2 p : probes) {
    bool isButton = false;
    if (engine_.pick({centre.x + p.x * half.x, centre.y + p.y * half.y}, isButton) == &o)
      return true;
  }
  return false;
}

bool FocusRoute::isCarriedPlace(const GameObject* o) const {
  if (!carried_ || !o) return false;
  auto* p = carried_->GetComponent<Placeable>();
  return p && p->offered() && p->place == o;
}

std::vector<GameObject*> FocusRoute::reachable() const {
  std::vector<Entry> found;
  for (GameObject* o : engine_.allObjects()) {
    Vec2 c;
    if (shows(*o, c)) found.push_back({o, c});
  }
  // The carried thing's place is reachable while it is carried, whatever it is.
  if (carried_)
    if (auto* p = carried_->GetComponent<Placeable>(); p && p->offered()) {
      Vec2 c, half;
      if (!areaOf(*p->place, c, half)) c = {p->place->position().x, p->place->position().y};
      found.push_back({p->place, c});
    }
  readingOrder(found);
  std::vector<GameObject*> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back(e.object);
  return out;
}

void FocusRoute::setFocus(GameObject* o) {
  focus_ = o;
  if (!o) return;
  Vec2 c, half;
  if (areaOf(*o, c, half))
    lastFocusAt_ = c;
  else
    lastFocusAt_ = {o->position().x, o->position().y};
}

void FocusRoute::moveFocus(int by) {
  if (findAgain()) return;
  auto list = reachable();
  if (list.empty()) {
    setFocus(nullptr);
    return;
  }
  auto it = std::find(list.begin(), list.end(), focus_);
  if (it == list.end()) {
    setFocus(by > 0 ? list.front() : list.back());
    return;
  }
  const long n = static_cast<long>(list.size());
  long i = ((it - list.begin()) + by) % n;
  if (i < 0) i += n;
  setFocus(list[static_cast<size_t>(i)]);
}

void FocusRoute::moveToward(Key k) {
  if (findAgain()) return;
  if (!focus_) {
    moveFocus(1);
    return;
  }
  const Vec2 from = lastFocusAt_;
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (GameObject* o : reachable()) {
    if (o == focus_) continue;
    Vec2 c, half;
    if (!areaOf(*o, c, half)) continue;
    const float dx = c.x - from.x, dy = c.y - from.y;
    float along = 0, across = 0;
    switch (k) {
      case Key::Right:
        along = dx, across = dy;
        break;
      case Key::Left:
        along = -dx, across = dy;
        break;
      case Key::Up:
        along = dy, across = dx;
        break;
      default:
        along = -dy, across = dx;
        break;
    }
    if (along <= 0.05f) continue;
    // Straight ahead beats nearer but off to the side, as the eye reads a keypad.
    const float score = along + 2 * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (best) setFocus(best);
}

void FocusRoute::carry(GameObject* thing) {
  carried_ = thing;
  auto* p = thing->GetComponent<Placeable>();
  // With keys, the next step is the place: the focus goes there at once.
  if (shown_ && p && p->place) setFocus(p->place);
}

void FocusRoute::act() {
  if (findAgain()) return;
  GameObject* o = focus_;
  if (!o) {
    moveFocus(1);
    return;
  }
  lastScan_ = engine_.time();
  if (carried_) {
    auto* p = carried_->GetComponent<Placeable>();
    GameObject* thing = carried_;
    carried_ = nullptr;
    if (p && p->offered() && o == p->place) {
      startDrag(thing);
      return;
    }
    if (o == thing) return;  // acting on it again puts it down
  }
  if (auto* p = o->GetComponent<Placeable>(); p && p->offered()) {
    carry(o);
    return;
  }
  if (auto* f = o->GetComponent<Focusable>()) {
    auto fn = f->onActivate;
    if (fn)
      fn();
    else
      startDrag(o, /*tapOnly=*/true);
    return;
  }
  if (auto* b = o->GetComponent<Button>()) {
    // The handler may replace itself, so it is copied before it runs.
    auto fn = b->interactable ? b->onClick : b->onClickWhileOff;
    if (fn) fn();
  }
}

void FocusRoute::startDrag(GameObject* thing, bool tapOnly) {
  drag_ = RouteDrag{};
  drag_.thing = thing;
  drag_.tapOnly = tapOnly;
  drag_.giveUpAt = engine_.time() + kDragPatience;
}

SwitchMode FocusRoute::switchMode() const {
  const int m = engine_.settings().GetInt(kSwitchMode, 0);
  return m == 1 ? SwitchMode::OneSwitch : m == 2 ? SwitchMode::TwoSwitch : SwitchMode::Off;
}

double FocusRoute::scanEvery() const {
  if (scanning.every > 0) return scanning.every;
  if (switchMode() != SwitchMode::OneSwitch) return 0;
  return std::clamp(engine_.settings().GetInt(kSwitchSeconds10, 20), 5, 60) / 10.0;
}

namespace {
constexpr float kSamePlace = 0.2f;  // world units: a shadow's offset, well under a coin apart

// The words shown on an object and its children as one name.
SpokenName shownWords(const GameObject& o) {
  SpokenName out;
  std::vector<const TextLabel*> labels;
  labelsOf(o, labels);
  size_t words = 0;
  const TextLabel* last = nullptr;
  for (const TextLabel* t : labels) {
    // A caption drawn twice in one place (its shadow, a second state) is read once; the same
    // words side by side are said each time (two coins of a kind in a handful).
    if (last && last->text == t->text) {
      const Vec3 a = last->gameObject().position(), b = t->gameObject().position();
      if (std::abs(a.x - b.x) < kSamePlace && std::abs(a.y - b.y) < kSamePlace) continue;
    }
    last = t;
    out.text += (out.text.empty() ? "" : " ") + t->text;
    ++words;
    if (out.messageId.empty() && !t->messageId.empty()) {
      out.messageId = t->messageId;
      out.args = t->messageArgs;
    }
  }
  // Two captions make one name that no single message says.
  if (words > 1) out.messageId.clear(), out.args.clear();
  return out;
}
}  // namespace

SpokenName FocusRoute::nameOf(const GameObject& o) const {
  const Catalog& catalog = engine_.catalog();
  const auto* named = o.GetComponent<FocusName>();
  SpokenName out;
  if (named && !named->messageId.empty() && catalog.has(named->messageId)) {
    out.messageId = named->messageId;
    out.text = catalog.text(named->messageId);
  } else {
    out = shownWords(o);
    if (named && !named->saidAs.empty() && !out.text.empty()) {
      out.messageId = named->saidAs;
      out.args = named->saidArgs;
    }
  }
  if (named && !out.text.empty()) {
    SpokenName row;
    if (named->row) {
      row = shownWords(*named->row);
    } else if (!named->rowId.empty() && catalog.has(named->rowId)) {
      row.messageId = named->rowId;
      row.text = catalog.text(named->rowId);
    }
    if (!row.text.empty()) {
      out.text = row.text + ", " + out.text;
      out.rowId = row.messageId;
      out.rowArgs = row.args;
    }
  }
  if (!out.text.empty()) return out;
  // A picture with no words on it: the catalog names it, for this screen, for any screen, or
  // by what it shows (the same treat has one name on every machine).
  std::string picture;
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    picture = s->picture;
    if (auto dot = picture.rfind('.'); dot != std::string::npos) picture.resize(dot);
  }
  for (const std::string& id : {"focusNames." + engine_.sceneName() + "." + o.name(),
                                "focusNames." + o.name(), "focusNames." + picture})
    if (id.back() != '.' && catalog.has(id)) {
      out.messageId = id;
      out.text = catalog.text(id);
      return out;
    }
  return out;
}

std::vector<Readable> FocusRoute::readable() const {
  const std::vector<GameObject*> reach = reachable();
  std::vector<Entry> found;
  for (GameObject* o : reach) {
    Vec2 c, half;
    if (!areaOf(*o, c, half)) c = {o->position().x, o->position().y};
    found.push_back({o, c});
  }
  const Camera& cam = engine_.camera();
  for (GameObject* o : engine_.allObjects()) {
    const auto* t = o->GetComponent<TextLabel>();
    if (!t || t->text.empty() || t->color.a < 0.05f || o->destroyed() || !o->activeInHierarchy())
      continue;
    // Words on something the focus reaches are its name already.
    bool onReachable = false;
    for (const GameObject* p = o; p && !onReachable; p = p->parent())
      onReachable = std::find(reach.begin(), reach.end(), p) != reach.end();
    if (onReachable) continue;
    const Vec2 c = o->worldMatrix().apply({0, 0});
    if (std::fabs(c.x) > cam.halfWidth() || std::fabs(c.y) > cam.halfHeight) continue;
    // Under a dialog's cover the words are not read, as a finger cannot reach what is there.
    bool isButton = false;
    const GameObject* top = engine_.pick(c, isButton);
    if (top && top != o) {
      int topOrder = 0;
      if (auto* s = top->GetComponent<SpriteRenderer>()) topOrder = s->order;
      if (auto* tt = top->GetComponent<TextLabel>()) topOrder = tt->order;
      if (std::pair{static_cast<int>(top->layer()), topOrder} >
          std::pair{static_cast<int>(o->layer()), t->order})
        continue;
    }
    found.push_back({o, c, true});
  }
  readingOrder(found);
  std::vector<Readable> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back({e.object, e.words});
  return out;
}

bool FocusRoute::focusOn(GameObject* o) {
  if (!o) return false;
  Vec2 c;
  if (!shows(*o, c) && !isCarriedPlace(o)) return false;
  shown_ = true;
  fresh_ = lost_ = false;
  setFocus(o);
  return true;
}

bool FocusRoute::activate(GameObject* o) {
  if (dragging() || !focusOn(o)) return false;
  act();
  return true;
}

double FocusRoute::nextScanTime() const {
  const double every = scanEvery();
  if (every <= 0) return std::numeric_limits<double>::infinity();
  return lastScan_ + every;
}

void FocusRoute::beforeInput() {
  const double now = engine_.time();
  const bool twoSwitch = !keys_.empty() && switchMode() == SwitchMode::TwoSwitch;
  while (!keys_.empty()) {
    Key k = keys_.front();
    keys_.pop_front();
    // Two switches: the one that sends Space moves the focus on, the other acts.
    if (twoSwitch && k == Key::Space) k = Key::Tab;
    if (k == Key::Escape) {
      if (carried_)
        carried_ = nullptr;
      else
        engine_.backKey();
      continue;
    }
    shown_ = true;
    switch (k) {
      case Key::Tab:
        moveFocus(1);
        break;
      case Key::BackTab:
        moveFocus(-1);
        break;
      case Key::Enter:
      case Key::Space:
        act();
        break;
      default:
        if (focus_)
          if (auto* f = focus_->GetComponent<Focusable>(); f && f->onKey && f->onKey(k)) break;
        moveToward(k);
        break;
    }
    if (k != Key::Enter && k != Key::Space) lastScan_ = now;
  }
  if (const double every = scanEvery(); every > 0 && now + 1e-9 >= lastScan_ + every) {
    shown_ = true;
    lastScan_ = now;
    moveFocus(1);
  }
  if (!drag_.thing) return;
  GameObject* thing = drag_.thing;
  const Camera& cam = engine_.camera();
  if (!drag_.pressed) {
    auto* p = thing->GetComponent<Placeable>();
    Vec2 c, half;
    bool isButton = false;
    if ((!drag_.tapOnly && (!p || !p->offered())) || now > drag_.giveUpAt ||
        !thing->activeInHierarchy() || !areaOf(*thing, c, half)) {
      drag_ = RouteDrag{};
      return;
    }
    if (engine_.pointerHeld() || engine_.pick(c, isButton) != thing) return;  // not free yet
    drag_.grip = c;
    if (!drag_.tapOnly) {
      const Vec3 tip = p->tip ? p->tip->position() : thing->position();
      Vec2 to, toHalf;
      if (!areaOf(*p->place, to, toHalf)) to = {p->place->position().x, p->place->position().y};
      drag_.delta = {to.x - tip.x, to.y - tip.y};
    }
    drag_.pressed = true;
    engine_.pointerDown(cam.WorldToScreen({c.x, c.y, 0}));
    return;
  }
  ++drag_.frame;
  const float t = std::min(1.0f, static_cast<float>(drag_.frame) / kDragFrames);
  const Vec3 at{drag_.grip.x + drag_.delta.x * t, drag_.grip.y + drag_.delta.y * t, 0};
  if (!drag_.tapOnly && drag_.frame <= kDragFrames) {
    engine_.pointerMove(cam.WorldToScreen(at));
  } else {
    engine_.pointerUp(cam.WorldToScreen(at));
    drag_ = RouteDrag{};
  }
}

void FocusRoute::afterFrame() {
  settle();
  if (onSettled) onSettled();
  GameObject* now = ringShown() ? focus_ : nullptr;
  if (now == named_) return;
  named_ = now;
  if (now && sayName && engine_.settings().GetInt(kSayFocus, 0) == 1) sayName(nameOf(*now));
}

void FocusRoute::settle() {
  if (carried_) {
    auto* p = carried_->GetComponent<Placeable>();
    if (!p || !p->offered() || !carried_->activeInHierarchy()) carried_ = nullptr;
  }
  if (!shown_) return;
  if (fresh_) {
    fresh_ = lost_ = false;
    auto list = reachable();
    setFocus(list.empty() ? nullptr : list.front());
    return;
  }
  Vec2 c;
  if (!focus_ || isCarriedPlace(focus_) || shows(*focus_, c)) return;
  // It went (the card went in, a panel closed): no ring until the next key, which finds what
  // is nearest then, once the screen has shown what comes next.
  focus_ = nullptr;
  lost_ = true;
}

bool FocusRoute::findAgain() {
  if (focus_ || !lost_) return false;
  lost_ = false;
  GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::infinity();
  for (GameObject* o : reachable()) {
    Vec2 c, half;
    if (!areaOf(*o, c, half)) continue;
    const float d = std::hypot(c.x - lastFocusAt_.x, c.y - lastFocusAt_.y);
    if (d < bestD) bestD = d, best = o;
  }
  setFocus(best);
  return best != nullptr;
}

void FocusRoute::sceneLoaded() {
  focus_ = nullptr;
  carried_ = nullptr;
  pressedThing_ = nullptr;
  dropDrag();
  named_ = nullptr;
  fresh_ = true;
  lost_ = false;
}

void FocusRoute::forget(const GameObject* o) {
  if (named_ == o) named_ = nullptr;
  if (focus_ == o) focus_ = nullptr;
  if (carried_ == o) carried_ = nullptr;
  if (pressedThing_ == o) pressedThing_ = nullptr;
  if (drag_.thing == o) dropDrag();
}

// A drag of ours that has pressed the pointer lets it go, as a finger lifted would: held on, it
// would swallow every press that follows.
void FocusRoute::dropDrag() {
  if (drag_.pressed) engine_.pointerUp();
  drag_ = RouteDrag{};
}

bool FocusRoute::pointerPressed(Vec2 world, GameObject* target) {
  if (dragging()) return false;
  shown_ = false;
  pressedThing_ = nullptr;
  if (carried_) {
    GameObject* thing = carried_;
    carried_ = nullptr;
    auto* p = thing->GetComponent<Placeable>();
    if (p && p->offered() && target != thing) {
      Vec2 c, half;
      if (!areaOf(*p->place, c, half)) c = {p->place->position().x, p->place->position().y};
      half = {std::max(half.x, kPlaceReach), std::max(half.y, kPlaceReach)};
      if (inside(world, c, half)) {
        startDrag(thing);
        return true;
      }
    }
  }
  if (target)
    if (auto* p = target->GetComponent<Placeable>(); p && p->offered()) {
      pressedThing_ = target;
      pressedAt_ = world;
      pressedTime_ = engine_.time();
    }
  return false;
}

void FocusRoute::pointerReleased(GameObject* target, Vec2 world) {
  if (dragging()) return;
  GameObject* thing = std::exchange(pressedThing_, nullptr);
  if (!thing || thing != target) return;
  if (std::hypot(world.x - pressedAt_.x, world.y - pressedAt_.y) > kTapDistance) return;
  if (engine_.time() - pressedTime_ > kTapSeconds) return;
  carry(thing);
}

}  // namespace eng
