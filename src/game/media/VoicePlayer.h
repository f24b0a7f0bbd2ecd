#pragma once
// The voice: speaks each instruction a child needs to hear, in the game's language, from the
// clips in assets/voice/<lang>/. An instruction is spoken once when its text appears on the
// screen (a label showing a message listed in assets/voice/spoken.json) or when a step asks
// for it; the speaker button says it again, and so does the voice itself after a while with
// nothing touched. One voice at a time: a new instruction cuts the old one off. The voice says
// the step the child is on: what is said again is what is still on the screen (or what a step
// asked for), never a line the screen has left behind, and a step asking for what is being
// said lets it go on whole. Kept across scene loads, so that it runs on its own clock and
// channel, apart from the cue player.
// Where a grown-up chose the device's own voice ("voiceBy" = "device") and the device has one
// for the language, that voice says the instructions instead, by the same rules; the clips
// speak whenever it is missing or fails.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_state.h"
#include "engine/spoken_amount.h"
#include "engine/sprite.h"

class VoicePlayer : public eng::Component {
 public:
  // The voice player of the engine, made with its speaker button on first use; null before.
  static inline eng::Published<VoicePlayer> instance;
  static VoicePlayer& of(eng::Engine& engine);
  // Whether the voice is speaking now (the music ducks under it).
  static bool speakingNow() { return instance && instance->speaking(); }

  // The stored setting that turns the voice off when it is 0.
  static constexpr const char* kSetting = "voice";
  static constexpr const char* kBySetting = "voiceBy";
  static constexpr double kIdleRepeat = 8.0;  // seconds with nothing touched
  static constexpr eng::Vec3 kSpeakerAt{2.73f, 3.92f, 0};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Speaks one instruction now; placeholders are read out digit by digit, or as amounts of
  // money where amountArgs() made them.
  void say(const std::string& id, const eng::TextArgs& args = {});
  // Says a short word beside the step (the name of what the focus is on): it cuts the voice
  // off as a new instruction does, but the step stays what it was, so the speaker button, the
  // repeat after a quiet while and the page's live line go on saying the instruction.
  void sayAside(const std::string& id, const eng::TextArgs& args = {});
  // Several messages aside as one utterance (a setting's row, then its value).
  void sayAside(std::vector<std::pair<std::string, eng::TextArgs>> words);
  // The word being said aside now; null when none is.
  const std::pair<std::string, eng::TextArgs>* aside() const {
    return asideNow_ && speaking() ? &aside_.front() : nullptr;
  }
  // Every message of what is said aside now; empty when nothing is.
  std::vector<std::pair<std::string, eng::TextArgs>> asideWords() const {
    return asideNow_ && speaking() ? aside_ : std::vector<std::pair<std::string, eng::TextArgs>>{};
  }
  // Speaks an amount (in the currency's minor units) in words with the currency's names, as
  // one utterance: "fifty euros", "one pound fifty".
  void sayAmount(long long minorUnits, const std::string& currency);
  // A placeholder that shows `shown` (the formatted amount) and is spoken as that amount in
  // words rather than digit by digit.
  static eng::TextArgs amountArgs(const std::string& name, const std::string& shown,
                                  long long minorUnits, const std::string& currency);
  // The same for an amount of the family's currency, shown as the game writes it ("$5,267").
  static eng::TextArgs moneyArgs(const std::string& name, long long minorUnits);
  // A date's message ("{{day}}/{{month}}") said as the language says a date ("the third of
  // December"): its day and month clips, whatever the message writes.
  static eng::TextArgs dateArgs(eng::TextArgs shown, int day, int month);
  // The hidden placeholder that has a message said in another of the game's languages, from
  // that language's clips: {kSaidIn, "de"} (a language's own name on the parents' area).
  static constexpr const char* kSaidIn = ":in";
  // The clips that say an amount in the game's language; empty (and one log line) where the
  // currency's file or names can't be read.
  std::vector<std::string> amountClips(long long minorUnits, const std::string& currency);
  // Speaks the current step's instruction again (the speaker button).
  void sayAgain();
  // What the voice would say again now: the instructions of the step the child is on.
  std::vector<std::pair<std::string, eng::TextArgs>> currentStep() const;
  void stop();
  bool speaking() const { return part_ < parts_.size() || onDevice_; }
  bool enabled() const;
  bool isInstruction(const std::string& id) const { return spoken_.count(id) > 0; }
  // The speaker button's place on this screen (the scene's cue player puts it at kSpeakerAt).
  void placeSpeaker(eng::Vec3 at);
  const std::vector<std::pair<std::string, eng::TextArgs>>& current() const { return current_; }
  // Every instruction whose text has come into view since the voice was made.
  const std::set<std::string>& seen() const { return seen_; }

 private:
  struct Part {
    std::string id;    // what the sounds report: the message, or digit.N
    std::string clip;  // voice/<lang>/<stem>, under assets
    double seconds = 0;
    size_t of = 0;  // the instruction of current_ it says
  };
  using Instruction = std::pair<std::string, eng::TextArgs>;
  void speak(std::vector<Instruction> group, std::vector<bool> asked = {});
  // What the clips or the device are saying: the step, or the word aside.
  const std::vector<Instruction>& saying() const;
  std::vector<Instruction> stepNow(std::vector<bool>* asked) const;
  void inSceneOrder(std::vector<const eng::TextLabel*>& labels) const;
  void speakClips();
  bool speakOnDevice(const std::vector<Instruction>& group);
  void followDevice();
  void addParts(const Instruction& what);
  void addClip(const std::string& id, const std::string& stem);
  std::string clipLanguage_;  // the language whose clips addClip takes; empty: the game's
  void addAmount(const std::string& spokenAs);
  std::string amountWords(const std::string& spokenAs);
  void startPart();
  void watchLabels();
  void wakeAt(double t);
  void loadSpoken();

  eng::AudioSource* source_ = nullptr;
  eng::GameObject* speaker_ = nullptr;
  std::set<std::string> spoken_;
  std::map<std::string, double> lengths_;  // "<lang>/<stem>": seconds, where the clips are away
  std::vector<Instruction> current_;
  std::vector<bool> asked_;         // for each of current_: a step asked for it, no label showed it
  std::set<std::string> once_;      // said when their screen opens, not when they come back on it
  std::set<std::string> saidHere_;  // instructions said since the scene loaded
  std::vector<Part> parts_;
  // Parts of the word aside belong to no instruction of current_.
  static constexpr size_t kAsidePart = static_cast<size_t>(-1);
  std::vector<Instruction> aside_;  // the word aside said last, alone
  bool asideNow_ = false;           // the clips or the device say it, not the step
  size_t part_ = 0;
  double partEnds_ = 0, lastHeard_ = 0, nextLook_ = 0;
  double wake_ = -1;  // when the screen is woken next for the voice
  bool repeated_ = false;
  unsigned long long scene_ = 0;  // the engine's scene load this voice last looked at
  struct Shown {
    unsigned long long serial;  // the label's object
    std::string id;
    eng::TextArgs args;
    double since;  // when it came into view
  };
  std::vector<Shown> shown_, now_;  // labels seen last look, this one
  bool unheard_ = false;            // a clip started while the front end could not sound it yet
  std::set<std::string> missing_;   // clips already reported
  std::set<std::string> seen_;
  std::set<std::string> unspoken_;  // "<lang>/<code>": a currency without names there, reported
  struct DeviceSettings {
    std::string tag;    // the language tag a device voice must speak
    float rate = 1.0f;  // the device voice's rate for a child's pace
  };
  std::map<std::string, DeviceSettings> device_;  // by language, from voices.json
  // The words of day.N and month.N, by language, for a device voice.
  std::map<std::string, std::vector<std::string>> days_, months_;
  std::string dateWords(const std::string& saidAs);
  bool onDevice_ = false;
  bool deviceFailed_ = false;  // reported once
};
