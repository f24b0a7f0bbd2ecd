#include "game/media/VoicePlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/device_voice.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/ogg_length.h"
#include "engine/sprite.h"
#include "ui/kit.h"

namespace {
// The digits of a placeholder, spoken one by one as a PIN is read out.
const char* const kDigits[10] = {"digit.0", "digit.1", "digit.2", "digit.3", "digit.4",
                                 "digit.5", "digit.6", "digit.7", "digit.8", "digit.9"};
// The hidden placeholder beside a shown amount that says which amount it is: "<name>:amount"
// = "<minor units> <currency code>".
constexpr const char* kAmountSuffix = ":amount";
// The hidden placeholder of a date: ":date" = "<day> <month>".
constexpr const char* kDate = ":date";
constexpr eng::Vec2 kSpeakerSize{0.92f, 0.92f};
// How often the screen is looked over for new instructions: soon enough to feel at once, rare
// enough that a still screen costs next to nothing.
constexpr double kLookEvery = 0.1;

bool visible(const eng::GameObject& o, const eng::TextLabel& t) {
  return o.activeInHierarchy() && t.color.a > 0.01f && !t.text.empty();
}

// The band of the drawing order a label is in: what a dialog, the rate prompt or a house panel
// says is the step while it is up, and the screen's own words under it wait until it goes.
int band(int order) {
  if (order >= ui::order::houseAd) return 3;
  if (order >= ui::order::ratePrompt) return 2;
  if (order >= ui::order::dialog) return 1;
  return 0;
}
}  // namespace

VoicePlayer& VoicePlayer::of(eng::Engine& engine) {
  if (instance && &instance->gameObject().engine() == &engine) return *instance;
  auto* root = engine.create("voice");
  engine.DontDestroyOnLoad(root);
  auto* v = root->AddComponent<VoicePlayer>();
  v->source_ = root->AddComponent<eng::AudioSource>();
  // Not an effect: the grown-up turns the voice on and off, and the effects volume leaves it.
  v->source_->kind = eng::SoundKind::Voice;
  v->speaker_ = ui::button(
      *engine.scene(), "speakerButton", "btn_speaker.svg", kSpeakerAt, kSpeakerSize,
      ui::order::speaker, [v] { v->sayAgain(); }, "", ui::kReadableText, root);
  v->loadSpoken();
  instance.publish(v);
  return *v;
}

void VoicePlayer::loadSpoken() {
  auto file = gameObject().engine().asset("voice/spoken.json");
  std::ifstream in(file);
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("instructions") || !j["instructions"].is_array()) {
    gameObject().engine().log().error("Voice list " + file.string() +
                                      " couldn't be read: no instruction will be spoken");
    return;
  }
  for (const auto& id : j["instructions"])
    if (id.is_string()) spoken_.insert(id.get<std::string>());
  if (j.contains("onceAScreen") && j["onceAScreen"].is_array())
    for (const auto& id : j["onceAScreen"])
      if (id.is_string()) once_.insert(id.get<std::string>());
  // Which device voice suits each language, and at what rate.
  std::ifstream voicesIn(gameObject().engine().asset("voice/voices.json"));
  auto voices = nlohmann::json::parse(voicesIn, nullptr, false);
  if (voices.is_object() && voices.contains("languages") && voices["languages"].is_object())
    for (const auto& [code, v] : voices["languages"].items()) {
      if (!v.is_object()) continue;
      DeviceSettings d;
      d.tag = v.value("tag", code);
      d.rate = v.value("deviceRate", 1.0f);
      device_[code] = d;
      for (auto [key, into] : {std::pair{"days", &days_}, std::pair{"months", &months_}})
        if (v.contains(key) && v[key].is_array())
          for (const auto& w : v[key])
            (*into)[code].push_back(w.is_string() ? w.get<std::string>() : "");
    }
  // Where the clips are not beside the game (the browser fetches them as they are heard), a
  // list of their lengths times the voice before a clip arrives.
  std::ifstream listIn(gameObject().engine().asset("voice/lengths.json"));
  if (!listIn) return;
  auto list = nlohmann::json::parse(listIn, nullptr, false);
  if (!list.is_object()) return;
  for (const auto& [key, seconds] : list.items())
    if (seconds.is_number() && seconds.get<double>() > 0) lengths_[key] = seconds.get<double>();
}

void VoicePlayer::Start() { lastHeard_ = gameObject().engine().time(); }

void VoicePlayer::OnDestroy() { instance.retract(this); }

bool VoicePlayer::enabled() const {
  return gameObject().engine().settings().GetInt(kSetting, 1) != 0;
}

void VoicePlayer::placeSpeaker(eng::Vec3 at) {
  if (speaker_) speaker_->setLocalPosition(at);
}

void VoicePlayer::say(const std::string& id, const eng::TextArgs& args) {
  // Asked for while it is being said (it came with the screen, and then its step began): it
  // goes on whole rather than starting again, and it alone is the step's.
  const size_t of = part_ < parts_.size() ? parts_[part_].of : current_.size();
  const bool onDevice = onDevice_ && !asideNow_ && current_.size() == 1;
  if ((of < current_.size() || onDevice) && current_[onDevice ? 0 : of] == Instruction{id, args}) {
    std::vector<Part> rest;
    for (size_t k = part_; k < parts_.size(); ++k)
      if (parts_[k].of == of) rest.push_back(parts_[k]), rest.back().of = 0;
    parts_ = std::move(rest);
    part_ = 0;
    current_ = {{id, args}};
    asked_ = {true};
    return;
  }
  speak({{id, args}}, {true});
}

void VoicePlayer::sayAside(const std::string& id, const eng::TextArgs& args) {
  sayAside({{id, args}});
}

void VoicePlayer::sayAside(std::vector<std::pair<std::string, eng::TextArgs>> words) {
  stop();
  aside_ = std::move(words);
  asideNow_ = true;
  lastHeard_ = gameObject().engine().time();
  if (!enabled()) return;
  if (!speakOnDevice(aside_)) speakClips();
}

const std::vector<VoicePlayer::Instruction>& VoicePlayer::saying() const {
  return asideNow_ ? aside_ : current_;
}

void VoicePlayer::sayAmount(long long minorUnits, const std::string& currency) {
  speak({{"", amountArgs("", "", minorUnits, currency)}}, {true});
}

eng::TextArgs VoicePlayer::amountArgs(const std::string& name, const std::string& shown,
                                      long long minorUnits, const std::string& currency) {
  return {{name, shown}, {name + kAmountSuffix, std::to_string(minorUnits) + " " + currency}};
}

eng::TextArgs VoicePlayer::dateArgs(eng::TextArgs shown, int day, int month) {
  shown.emplace_back(kDate, std::to_string(day) + " " + std::to_string(month));
  return shown;
}

namespace {
// "3 12" -> 3 and 12, each within its range; false for anything else.
bool parseDate(const std::string& saidAs, int& day, int& month) {
  return std::sscanf(saidAs.c_str(), "%d %d", &day, &month) == 2 && day >= 1 && day <= 31 &&
         month >= 1 && month <= 12;
}
const std::string* dateOf(const eng::TextArgs& args) {
  for (const auto& [name, value] : args)
    if (name == kDate) return &value;
  return nullptr;
}
}  // namespace

std::string VoicePlayer::dateWords(const std::string& saidAs) {
  int day = 0, month = 0;
  const std::string& lang = gameObject().engine().catalog().language();
  if (!parseDate(saidAs, day, month) || days_[lang].size() < 31 || months_[lang].size() < 12)
    return {};
  return days_[lang][day - 1] + " " + months_[lang][month - 1];
}

eng::TextArgs VoicePlayer::moneyArgs(const std::string& name, long long minorUnits) {
  return amountArgs(name, eng::MoneyText(minorUnits), minorUnits, eng::CurrentCurrency().code);
}

std::vector<std::string> VoicePlayer::amountClips(long long minorUnits,
                                                  const std::string& currency) {
  auto& engine = gameObject().engine();
  const std::string& lang = engine.catalog().language();
  // A code is three capital letters; anything else names no file of ours.
  if (currency.size() != 3 ||
      !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return {};
  // The loader says once when a file is damaged; a missing file or a language without names
  // is said once here.
  auto& money = engine.money();
  const eng::Currency* found = money.find(currency);
  const bool shipped =
      std::find(money.codes().begin(), money.codes().end(), currency) != money.codes().end();
  if (!found || !found->names.count(lang)) {
    if ((found || !shipped) && unspoken_.insert(lang + "/" + currency).second)
      engine.log().error("Currency " + engine.asset("money/" + currency + ".json").string() +
                         (found ? " has no names in " + lang : " is missing") +
                         ": its amounts are not spoken");
    return {};
  }
  return eng::spokenAmount(engine.catalog().numbers(lang), *found, lang, minorUnits);
}

namespace {
// "5000 EUR" -> 5000 and "EUR".
bool parseAmount(const std::string& spokenAs, long long& minor, std::string& code) {
  auto space = spokenAs.find(' ');
  if (space == std::string::npos) return false;
  try {
    minor = std::stoll(spokenAs.substr(0, space));
  } catch (const std::exception&) {
    return false;
  }
  code = spokenAs.substr(space + 1);
  return true;
}
}  // namespace

void VoicePlayer::addAmount(const std::string& spokenAs) {
  long long minor = 0;
  std::string code;
  if (!parseAmount(spokenAs, minor, code)) return;
  for (const auto& clip : amountClips(minor, code)) addClip(clip, clip);
}

// What the clips of an amount say, for a device voice that reads words.
std::string VoicePlayer::amountWords(const std::string& spokenAs) {
  long long minor = 0;
  std::string code;
  if (!parseAmount(spokenAs, minor, code)) return {};
  auto clips = amountClips(minor, code);
  if (clips.empty()) return {};
  auto& engine = gameObject().engine();
  const std::string& lang = engine.catalog().language();
  const auto& numbers = engine.catalog().numbers(lang);
  auto said = numbers.vocabulary();
  for (auto& [clip, text] : eng::currencyVocabulary(numbers, *engine.money().find(code), lang))
    said[clip] = text;
  std::string out;
  for (const auto& clip : clips) out += (out.empty() ? "" : " ") + said[clip];
  return out;
}

void VoicePlayer::sayAgain() {
  std::vector<bool> asked;
  auto step = stepNow(&asked);
  if (!step.empty()) speak(std::move(step), std::move(asked));
}

std::vector<std::pair<std::string, eng::TextArgs>> VoicePlayer::currentStep() const {
  return stepNow(nullptr);
}

// What was said last, as far as it is still on the screen or a step asked for it; else the
// instructions that came into view last and are still there (a mistake's bubble gone, the
// step it interrupted). A title said when its screen opened is not the step.
std::vector<VoicePlayer::Instruction> VoicePlayer::stepNow(std::vector<bool>* asked) const {
  std::vector<Instruction> out;
  auto inView = [&](const std::string& id) {
    return std::any_of(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.id == id; });
  };
  for (size_t k = 0; k < current_.size(); ++k)
    if ((k < asked_.size() && asked_[k]) || inView(current_[k].first)) {
      out.push_back(current_[k]);
      if (asked) asked->push_back(k < asked_.size() && asked_[k]);
    }
  if (!out.empty()) return out;
  auto counts = [&](const Shown& s) { return !(once_.count(s.id) && saidHere_.count(s.id)); };
  double latest = -1;
  for (const Shown& s : shown_)
    if (counts(s)) latest = std::max(latest, s.since);
  if (latest < 0) return out;
  std::vector<const eng::TextLabel*> labels;
  for (const eng::TextLabel* t : gameObject().engine().labels())
    if (std::any_of(shown_.begin(), shown_.end(), [&](const Shown& s) {
          return s.since == latest && counts(s) && s.serial == t->gameObject().serial() &&
                 s.id == t->messageId;
        }))
      labels.push_back(t);
  inSceneOrder(labels);
  for (const eng::TextLabel* t : labels) {
    out.emplace_back(t->messageId, t->messageArgs);
    if (asked) asked->push_back(false);
  }
  return out;
}

void VoicePlayer::inSceneOrder(std::vector<const eng::TextLabel*>& labels) const {
  if (labels.size() < 2) return;
  std::map<const eng::GameObject*, size_t> place;
  for (const eng::GameObject* o : gameObject().engine().allObjects())
    place.emplace(o, place.size());
  std::stable_sort(labels.begin(), labels.end(), [&](auto* a, auto* b) {
    return place[&a->gameObject()] < place[&b->gameObject()];
  });
}

void VoicePlayer::stop() {
  if (onDevice_) {
    onDevice_ = false;
    if (auto* device = eng::deviceVoice()) device->cancel();
    if (!saying().empty())
      gameObject().engine().reportSound({false, "", saying()[0].first, "device"});
  }
  // Also when the clip's time is up: a clip fetched and decoded on demand starts late and may
  // still be sounding after the time its length gave it.
  if (source_) source_->Stop();
  parts_.clear();
  part_ = 0;
  asideNow_ = false;
}

void VoicePlayer::speak(std::vector<Instruction> group, std::vector<bool> asked) {
  stop();
  current_ = std::move(group);
  asked.resize(current_.size(), false);
  asked_ = std::move(asked);
  for (const auto& what : current_) saidHere_.insert(what.first);
  repeated_ = false;
  lastHeard_ = gameObject().engine().time();
  if (!enabled()) return;
  if (!speakOnDevice(current_)) speakClips();
}

void VoicePlayer::speakClips() {
  parts_.clear();
  part_ = 0;
  const auto& group = saying();
  for (size_t k = 0; k < group.size(); ++k) {
    const size_t first = parts_.size();
    addParts(group[k]);
    for (size_t p = first; p < parts_.size(); ++p) parts_[p].of = asideNow_ ? kAsidePart : k;
  }
  startPart();
}

// The whole group as one utterance, its placeholders' digits one by one as the clips say them.
bool VoicePlayer::speakOnDevice(const std::vector<Instruction>& group) {
  auto* device = eng::deviceVoice();
  auto& engine = gameObject().engine();
  if (!device || engine.settings().GetString(kBySetting) != "device") return false;
  const auto& catalog = engine.catalog();
  auto found = device_.find(catalog.language());
  const DeviceSettings settings =
      found != device_.end() ? found->second : DeviceSettings{catalog.language(), 1.0f};
  if (!device->has(settings.tag)) return false;
  std::string words;
  for (const auto& [id, args] : group) {
    if (id.empty()) {  // an amount on its own
      for (const auto& [name, value] : args)
        if (name == kAmountSuffix) words += (words.empty() ? "" : " ") + amountWords(value);
      continue;
    }
    if (const std::string* date = dateOf(args)) {
      auto said = dateWords(*date);
      if (!said.empty()) {
        words += (words.empty() ? "" : " ") + said;
        continue;
      }
    }
    eng::TextArgs spaced;
    for (const auto& [name, value] : args) {
      if (name.ends_with(kAmountSuffix)) continue;
      const std::string spokenAs = name + kAmountSuffix;
      auto amount = std::find_if(args.begin(), args.end(),
                                 [&](const auto& a) { return a.first == spokenAs; });
      if (amount != args.end()) {
        spaced.emplace_back(name, amountWords(amount->second));
        continue;
      }
      std::string digits;
      for (char c : value)
        if (c >= '0' && c <= '9') digits += std::string(digits.empty() ? "" : ", ") + c;
      spaced.emplace_back(name, digits.empty() ? value : digits);
    }
    if (!words.empty()) words += ' ';
    words += catalog.text(id, spaced);
  }
  device->speak(words, settings.tag, settings.rate);
  onDevice_ = true;
  for (const auto& what : group) engine.reportSound({true, "", what.first, "device"});
  return true;
}

// The device says when it is done; where it could not speak, the clips say it instead.
void VoicePlayer::followDevice() {
  auto* device = eng::deviceVoice();
  auto state = device ? device->state() : eng::DeviceVoice::State::Failed;
  if (state == eng::DeviceVoice::State::Speaking) return;
  onDevice_ = false;
  lastHeard_ = gameObject().engine().time();
  if (state != eng::DeviceVoice::State::Failed) return;
  if (!deviceFailed_) {
    deviceFailed_ = true;
    gameObject().engine().log().error(
        "The device's voice could not speak: the game's own clips speak instead");
  }
  speakClips();
}

// A message without placeholders is one clip; one with them is spoken as its words before the
// first placeholder (<id>), the placeholder's digits, the words after it (<id>.1), and so on.
void VoicePlayer::addParts(const Instruction& what) {
  const auto& [id, args] = what;
  if (id.empty()) {  // an amount on its own
    for (const auto& [name, value] : args)
      if (name == kAmountSuffix) addAmount(value);
    return;
  }
  if (const std::string* date = dateOf(args)) {
    int day = 0, month = 0;
    if (parseDate(*date, day, month)) {
      addClip(id, "day." + std::to_string(day));
      addClip("month." + std::to_string(month), "month." + std::to_string(month));
      return;
    }
  }
  const auto& catalog = gameObject().engine().catalog();
  std::string language = catalog.language();
  for (const auto& [name, value] : args)
    if (name == kSaidIn && catalog.known(value)) language = value;
  clipLanguage_ = language == catalog.language() ? "" : language;
  struct Reset {
    std::string& language;
    ~Reset() { language.clear(); }
  } reset{clipLanguage_};
  const std::string* text = catalog.find(language, id);
  if (!text) text = catalog.find(eng::Catalog::kFallback, id);
  if (!text) {
    // A word of the voice's word list, which no catalog holds (a currency's name).
    if (id.starts_with("money.")) addClip(id, id);
    return;
  }
  const auto names = eng::placeholdersOf(*text);
  if (names.empty()) {
    addClip(id, id);
    return;
  }
  size_t pos = 0;
  for (size_t k = 0; k <= names.size(); ++k) {
    size_t open = k < names.size() ? text->find("{{", pos) : std::string::npos;
    std::string words = text->substr(pos, open == std::string::npos ? open : open - pos);
    bool hasWords = false;
    for (unsigned char c : words) hasWords = hasWords || std::isalpha(c) || c >= 0x80;
    if (hasWords) addClip(id, k == 0 ? id : id + "." + std::to_string(k));
    if (k == names.size()) break;
    pos = text->find("}}", open) + 2;
    auto amount = std::find_if(args.begin(), args.end(),
                               [&](const auto& a) { return a.first == names[k] + kAmountSuffix; });
    if (amount != args.end()) {
      addAmount(amount->second);
      continue;
    }
    for (const auto& [name, value] : args)
      if (name == names[k])
        for (char c : value)
          if (c >= '0' && c <= '9') addClip(kDigits[c - '0'], kDigits[c - '0']);
  }
}

void VoicePlayer::addClip(const std::string& id, const std::string& stem) {
  auto& engine = gameObject().engine();
  const std::string& language = clipLanguage_.empty() ? engine.catalog().language() : clipLanguage_;
  std::string clip = "voice/" + language + "/" + stem;
  auto file = engine.asset(clip + ".ogg");
  auto seconds = eng::oggSeconds(file);
  if (auto listed = lengths_.find(language + "/" + stem); !seconds && listed != lengths_.end())
    seconds = listed->second;
  if (!seconds) {
    if (missing_.insert(clip).second)
      engine.log().error("Voice clip " + file.string() + " is missing: the text shows without it");
    return;
  }
  parts_.push_back({id, clip, *seconds});
}

void VoicePlayer::startPart() {
  if (!speaking() || !source_) return;
  const Part& p = parts_[part_];
  source_->clip = p.clip;
  source_->voice = p.id;
  source_->Play();
  partEnds_ = gameObject().engine().time() + p.seconds;
  // A page sounds nothing before the child's first touch: what is said then is said again.
  unheard_ = !gameObject().engine().soundAudible();
}

// An instruction label that has just come into view is spoken; several that come together
// are spoken one after the other, in the order of the scene.
void VoicePlayer::watchLabels() {
  auto& engine = gameObject().engine();
  if (engine.sceneLoads() != scene_) {
    scene_ = engine.sceneLoads();
    current_.clear();
    asked_.clear();
    saidHere_.clear();
  } else if (engine.time() < nextLook_) {
    // A label shown in this step is looked at next time, which a still screen must wake for.
    if (!engine.moving()) wakeAt(nextLook_);
    return;
  }
  nextLook_ = engine.time() + kLookEvery;
  // Only the engine's labels are looked at, never every object; an object's first label is
  // the one it shows.
  now_.clear();
  std::vector<const eng::TextLabel*> inView, appeared;
  int top = 0;
  for (const eng::TextLabel* t : engine.labels()) {
    const eng::GameObject& o = t->gameObject();
    if (t->messageId.empty() || t->removed() || o.destroyed() || !visible(o, *t)) continue;
    if (o.GetComponent<eng::TextLabel>() != t || !isInstruction(t->messageId)) continue;
    inView.push_back(t);
    top = std::max(top, band(t->order));
  }
  for (const eng::TextLabel* t : inView) {
    const eng::GameObject& o = t->gameObject();
    if (band(t->order) < top) continue;  // under a panel: not in view for the voice
    // A label whose words change ("Still to pay: 1.50", then "1.00") is news as well.
    Shown key{o.serial(), t->messageId, t->messageArgs, engine.time()};
    auto was = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) {
      return s.serial == key.serial && s.id == key.id && s.args == key.args;
    });
    if (was != shown_.end()) {
      key.since = was->since;
    } else {
      seen_.insert(t->messageId);
      // A title back on the screen it opened is no news.
      if (!(once_.count(t->messageId) && saidHere_.count(t->messageId))) appeared.push_back(t);
    }
    now_.push_back(std::move(key));
  }
  std::swap(shown_, now_);
  if (appeared.empty()) return;
  // Several at once (a new screen) are spoken in the order of the scene.
  inSceneOrder(appeared);
  std::vector<Instruction> group;
  for (const eng::TextLabel* t : appeared) group.emplace_back(t->messageId, t->messageArgs);
  speak(std::move(group));
}

void VoicePlayer::Update() {
  auto& engine = gameObject().engine();
  const bool on = enabled();
  if (speaker_ && speaker_->activeSelf() != on) speaker_->SetActive(on);
  if (!on && speaking()) stop();
  watchLabels();
  if (unheard_ && engine.soundAudible()) {
    unheard_ = false;
    if (on && !onDevice_) sayAgain();
  }
  if (onDevice_) followDevice();
  const double now = engine.time();
  if (part_ < parts_.size() && now >= partEnds_) {
    ++part_;
    if (part_ < parts_.size())
      startPart();
    else
      lastHeard_ = partEnds_;
  }
  // Once a while after the child last touched anything or heard the voice, it says the
  // instruction again, once, until the next touch.
  if (engine.lastInputTime() > lastHeard_) {
    lastHeard_ = engine.lastInputTime();
    repeated_ = false;
  }
  if (on && !speaking() && !repeated_ && !current_.empty() && now - lastHeard_ >= kIdleRepeat) {
    sayAgain();
    repeated_ = true;
  }
  if (part_ < parts_.size())
    wakeAt(partEnds_);
  else if (on && !repeated_ && !current_.empty())
    wakeAt(lastHeard_ + kIdleRepeat);
}

// The window and the page sleep while nothing moves and nothing is due, so the voice's own
// times (the next part, the repeat, a look put off) are made due: a call that does nothing
// but wake the screen when they come. One at a time: the earliest, then the next from there.
void VoicePlayer::wakeAt(double t) {
  const double now = gameObject().engine().time();
  if (t <= now || (wake_ > now && wake_ <= t)) return;
  wake_ = t;
  // A hair late, so that the step it wakes is past the time, not a rounding short of it.
  Invoke([] {}, t - now + 1e-6);
}
