#pragma once
// The engine: one world with a current scene, objects kept across loads, time, input,
// tweens, timed routines, trigger contacts, stored settings, audio, log and random numbers.
//
// A component's Awake runs when it is attached, outside the frame order.
// Frame order (step): keys and switches (the focus moves or acts; a tap-then-place drag plays
// its next pointer event); input events; Start of components attached since the last frame;
// pointer press/drag/release steps; Update; timed routines and delayed calls; tweens and
// animations; trigger contacts that began this frame; removals and destructions marked during
// the frame; then a pending scene load (the last request of the frame wins); then the focus
// settles (off what went, hid or got covered). The front end
// draws after the step. Update and contacts visit the scene's components first, then those of
// objects kept across loads, each group in the order the components were attached.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/catalog.h"
#include "engine/component.h"
#include "engine/focus.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/tween.h"

namespace eng {

class Collider;
class FontMetrics;
class GameObject;
class Money;
class NumberFormat;
class TextLabel;

// Where the front end hears what audio sources do.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void start(const AudioSource& src) = 0;
  virtual void stop(const AudioSource& src) = 0;
  // Whether a started clip is still sounding (false lets a source count as silent again).
  virtual bool sounding(const AudioSource&) { return true; }
  // The source's output volume changed while it may be sounding (a grown-up moved a slider,
  // the music ducked under the voice).
  virtual void volumeChanged(const AudioSource&) {}
  // Whether what starts now can be heard: a page sounds nothing before the first gesture.
  virtual bool audible() { return true; }
};

struct SoundEvent {
  bool start;
  std::string clip;
  std::string voice;  // the message a voice clip speaks
  std::string by;     // "device" where the device's own voice says it, not a clip
};

struct EngineConfig {
  std::filesystem::path dataDir;    // stored settings; empty keeps them in memory
  std::filesystem::path assetsDir;  // sprites, sounds, fonts, config
  unsigned long long seed = 0;      // 0: seeded from the clock
  // The language asked for on the command line (empty: the stored one, else the system's).
  std::string language;
  // The system's preferred locales, most wanted first, as the front end finds them.
  std::vector<std::string> preferredLocales;
  // The system asks for less motion (the browser's prefers-reduced-motion).
  bool reducedMotion = false;
  // How the platform writes amounts and picks plural forms (null: the plain stand-in).
  std::shared_ptr<NumberFormat> numbers;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to (the last one made that still lives).
  static Engine& current();
  static bool hasCurrent();

  // Build list.
  void addScene(std::string name, SceneBuilder build);
  const std::vector<BuildEntry>& buildList() const { return buildList_; }
  int sceneIndex(const std::string& name) const;
  // Requests a load after the current frame; an unknown name or index logs one error line
  // and leaves the current scene running.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up, tests); returns false for an unknown scene.
  bool loadSceneNow(const std::string& name);
  bool loadSceneNow(int buildIndex);
  Scene* scene() const { return scene_.get(); }
  std::string sceneName() const;
  // Scenes loaded so far: a new value is a new scene, even one made where the old one lay.
  unsigned long long sceneLoads() const { return sceneLoads_; }

  // Objects.
  GameObject* create(const std::string& name, GameObject* parent = nullptr, Vec3 localPos = {});
  // First active object of that name: the scene's, then those kept across loads.
  GameObject* Find(const std::string& name) const;
  // First object of that name, active or not.
  GameObject* FindAny(const std::string& name) const;
  // Every object, scene first, depth first, inactive ones included.
  std::vector<GameObject*> allObjects() const;
  // A copy of `original` (children and copyable components included), active, as a root.
  GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationZ = 0);
  GameObject* Instantiate(const GameObject* original);
  void Destroy(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<GameObject*>& persistentObjects() const { return persistentRoots_; }

  // Time.
  void step(double dt);
  double time() const { return time_; }
  double deltaTime() const { return dt_; }
  unsigned long long frameCount() const { return frame_; }
  // Whether anything moves by itself or is due now: an animation, a burst, a routine or delayed
  // call due, input waiting, the pointer held, a scene load pending, a component about to
  // start. When false, a frame looks like the last one unless something outside the steps
  // changed what is drawn (the front ends tell that from the draw list); a front end may then
  // sleep until input or nextDueTime(), and the game time slept goes into the next step, so
  // waits fire at their times.
  bool moving() const;
  // The game time at which the earliest routine or delayed call is due; +infinity when none.
  double nextDueTime() const;

  // Input, fed by the front end before step(). Positions are screen pixels, y up.
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp();
  void pointerUp(Vec2 screen);
  void backKey();  // pressed and released
  // A key pressed: it moves or acts on the focus (Escape is the back key). The same for a
  // switch, which a front end hands over as Space or Enter.
  void keyDown(Key k) { focus_.key(k); }
  FocusRoute& focus() { return focus_; }
  const FocusRoute& focus() const { return focus_; }
  bool backReleased() const { return backReleased_; }
  bool pointerHeld() const { return pointer_.held; }
  // Game time of the last press, release or back key (0 before any).
  double lastInputTime() const { return lastInput_; }
  Vec2 pointerScreen() const { return pointer_.screen; }
  GameObject* pressedObject() const { return pointer_.target; }
  bool multiTouch = true;
  bool cursorVisible = true;

  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Settings& settings() { return *settings_; }
  const Catalog& catalog() const { return *catalog_; }
  // Less motion, as the system asks or a grown-up chose (the stored setting "reduceMotion" 1):
  // the looping animations of the value facility (bobs, pulses, rocking, spins) and particle
  // bursts do not run; the tweens that carry the game's steps do.
  bool reducedMotion() const {
    return config_.reducedMotion || settings_->GetInt("reduceMotion") == 1;
  }
  // The currency the game plays in and amounts written in it (made on first use).
  Money& money();
  // The font's widths for fitting labels, read when first needed (a run that draws nothing
  // never reads them); null when no font could be read.
  const FontMetrics* fonts() const;
  // Switches the language and stores the choice as the setting "lang": every label showing a
  // message (this scene's and those kept across loads) says it in the new language at once,
  // and the scenes built after it speak it too.
  void setLanguage(const std::string& code);
  // Every text label attached to a live object, in attach order: what shows words, without a
  // walk over every object.
  const std::vector<TextLabel*>& labels() const { return labels_; }
  Log& log() { return log_; }
  TweenRunner& tweens() { return tweens_; }

  // Uniform random numbers from one seedable source.
  int randomInt(int minInclusive, int maxExclusive);
  float randomFloat(float minInclusive, float maxInclusive);
  std::mt19937_64& rng() { return rng_; }

  // Audio.
  void setAudioSink(AudioSink* sink) { sink_ = sink; }
  bool soundAudible() const { return !sink_ || sink_->audible(); }
  // The volume of each kind of sound, 0 to 1, applied at once to what is playing.
  float volumeOf(SoundKind kind) const { return kindVolume_[static_cast<int>(kind)]; }
  void setVolumeOf(SoundKind kind, float volume);
  std::vector<SoundEvent> takeSounds() { return std::exchange(sounds_, {}); }
  // A sound no audio source plays (the device's own voice), reported with the others.
  void reportSound(SoundEvent ev);

  // Requests carried out by the front end.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Asks to open a link out of the game. With a gate set, the link opens only once the gate
  // lets it; `done` hears whether it opened (a gate may also never answer: its scene ended).
  void OpenURL(std::string url, std::function<void(bool opened)> done = {});
  // The links opened since the last call (the newest 100); the front end opens them.
  std::vector<std::string> takeUrls() { return std::exchange(urls_, {}); }
  // The same links, kept apart for the script mode's `links`, so that a script sees them even
  // where a running front end has taken them to open (the browser).
  std::vector<std::string> takeLinksReport() { return std::exchange(linksReport_, {}); }
  using LinkGate = std::function<void(const std::string& url, std::function<void(bool)> decide)>;
  LinkGate linkGate;

  const EngineConfig& config() const { return config_; }
  std::filesystem::path asset(const std::string& relative) const {
    return config_.assetsDir / relative;
  }

  // Bookkeeping for invariant checks and benchmarks.
  size_t routineCount() const { return routines_.size(); }
  // Components that own a live routine or delayed call.
  std::vector<const Component*> routineOwners() const;

  // Calls fn when a scene has been built (the game hooks process-wide set-up here).
  std::function<void(Scene&)> onSceneLoaded;

 private:
  friend class GameObject;
  friend class Component;
  friend class AudioSource;
  friend class Scene;
  friend class ParticleBurst;
  friend class FocusRoute;
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;      // a coroutine, or
    std::function<void()> call;  // a delayed call
    double due;
    unsigned long long lastFrame;
  };
  struct PointerState {
    bool held = false;
    Vec2 screen{};
    GameObject* target = nullptr;
    bool targetIsButton = false;
  };
  enum class InputKind { Down, Move, Up };
  struct InputEvent {
    InputKind kind;
    Vec2 screen;
  };

  void registerObject(GameObject* obj);
  // Moves the ownership of obj and its children to the kept objects, or back to the scene.
  void moveOwnership(GameObject* obj, bool persistent);
  // The components that each frame visits (those with an Update, and the colliders), so a
  // frame costs nothing for objects that are only pictures.
  void registerComponent(Component* c);
  void unregisterComponent(const Component* c);
  void startRoutine(Component* owner, Routine r);
  void invoke(Component* owner, std::function<void()> fn, double seconds);
  void runStarts();
  void dispatchInput();
  void runUpdates();
  void runRoutines();
  void runContacts();
  void flushRemovals();
  void applyPendingLoad();
  void checkReferences(const Scene& scene);
  void unloadScene();
  void destroyNow(GameObject* obj);
  void dropComponent(GameObject* obj, Component* c);
  GameObject* pick(Vec2 world, bool& isButton) const;
  PointerEvent pointerEvent() const;
  void forgetObject(GameObject* obj);
  void audioStart(AudioSource& src);
  void audioStop(AudioSource& src);
  void audioVolume(AudioSource& src);
  template <class F>
  void forEachObject(F&& f) const;
  // Frames are needed until game time t (a particle burst flying).
  void animateUntil(double t) { animateUntil_ = std::max(animateUntil_, t); }

  EngineConfig config_;
  Log log_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Catalog> catalog_;
  mutable std::unique_ptr<FontMetrics> fonts_;
  mutable bool fontsRead_ = false;
  std::unique_ptr<Money> money_;
  Camera camera_;
  TweenRunner tweens_;
  std::mt19937_64 rng_;
  std::vector<BuildEntry> buildList_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;  // holds the objects kept across loads
  std::vector<GameObject*> persistentRoots_;
  std::optional<int> pendingLoad_;
  double time_ = 0, dt_ = 0;
  unsigned long long frame_ = 0;
  unsigned long long serials_ = 0;
  unsigned long long sceneLoads_ = 0;
  std::vector<Component*> pendingStart_;
  // Whether a start may be due: a component attached or an object shown since the last pass.
  // Those waiting on hidden objects cost nothing while nothing is shown.
  bool startsDue_ = false;
  std::vector<TextLabel*> labels_;
  std::vector<Component*> updaters_;  // attach order
  struct ColliderEntry {
    Collider* collider;
    bool is3D;
  };
  std::vector<ColliderEntry> colliders_;  // attach order
  std::vector<std::pair<GameObject*, Component*>> pendingRemoval_;
  std::vector<GameObject*> pendingDestroy_;
  std::deque<RoutineEntry> routines_;
  std::set<std::pair<const Collider*, const Collider*>> touching_;
  std::vector<InputEvent> input_;
  PointerState pointer_;
  bool backQueued_ = false, backReleased_ = false;
  double lastInput_ = 0;
  AudioSink* sink_ = nullptr;
  std::vector<SoundEvent> sounds_;
  bool quitRequested_ = false;
  std::vector<std::string> urls_, linksReport_;
  void linkOpened(const std::string& url);
  float kindVolume_[3] = {1.0f, 1.0f, 1.0f};
  Engine* previous_ = nullptr;
  bool inStep_ = false;
  FocusRoute focus_{*this};
  bool inRoutineStep_ = false;
  double routineClock_ = 0;
  double animateUntil_ = -1;
};

// Short forms for game code, acting on Engine::current().
GameObject* Find(const std::string& name);
void Destroy(GameObject* obj);
Settings& Prefs();
// The text of a catalog message in the current language.
std::string Tr(const std::string& id);
std::string Tr(const std::string& id, const TextArgs& args);
void Debug(const std::string& line);
void Error(const std::string& line);
std::string ActiveSceneName();

}  // namespace eng
