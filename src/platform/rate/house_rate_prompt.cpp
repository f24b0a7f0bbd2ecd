#include "platform/rate/house_rate_prompt.h"

#include <chrono>

#include "engine/engine.h"

namespace rate {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr Color kNavy = Color::hex(0x1D2B53);
constexpr Color kWhite = Color::hex(0xFFFFFF);
constexpr int kOrder = 800;

std::shared_ptr<RatePrompt>& current() {
  static eng::PerRun<std::shared_ptr<RatePrompt>> p;
  return p.get();
}

// Clears the prompt's pointer when the dialog goes with its scene.
class DialogLink : public eng::Component {
 public:
  std::function<void()> onGone;
  void OnDestroy() override {
    if (onGone) onGone();
  }
};

GameObject* picture(GameObject* parent, const std::string& name, const std::string& file, Vec3 pos,
                    Vec2 size, int order) {
  auto* o = eng::Engine::current().create(name, parent, pos);
  o->AddComponent<eng::SpriteRenderer>(file, size, order);
  o->setLayer(eng::Layer::UI);
  return o;
}

// `id` names the words in the message catalog.
eng::TextLabel* words(GameObject* parent, const std::string& name, const std::string& id, Vec3 pos,
                      float size, Color color, int order, float maxWidth) {
  auto* o = eng::Engine::current().create(name, parent, pos);
  auto* t = o->AddComponent<eng::TextLabel>("", size, color, order);
  t->setMessage(id);
  t->maxWidth = maxWidth;
  o->setLayer(eng::Layer::UI);
  return t;
}

GameObject* button(GameObject* parent, const std::string& name, const std::string& file, Vec3 pos,
                   Vec2 size, const std::string& label, std::function<void()> onClick,
                   Color labelColor = kWhite) {
  auto* b = picture(parent, name, file, pos, size, kOrder + 3);
  b->AddComponent<eng::Button>(std::move(onClick));
  words(b, "label", label, {0, 0, 0}, 0.42f, labelColor, kOrder + 4, size.x * 0.9f);
  return b;
}

}  // namespace

RatePrompt& prompt() {
  if (!current()) current() = std::make_shared<HouseRatePrompt>();
  return *current();
}

void installPrompt(std::shared_ptr<RatePrompt> p) { current() = std::move(p); }

HouseRatePrompt::HouseRatePrompt() {
  today = [] {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<hours>(system_clock::now().time_since_epoch()).count() /
                             24);
  };
}

void HouseRatePrompt::IncrementCustomEvents() {
  auto& prefs = eng::Prefs();
  prefs.SetInt("RatePromptEvents", prefs.GetInt("RatePromptEvents") + 1);
}

bool HouseRatePrompt::due() const {
  const auto& prefs = eng::Prefs();
  if (prefs.GetInt("RatePromptDone") == 1) return false;
  if (prefs.GetInt("RatePromptEvents") < eventsNeeded) return false;
  if (prefs.HasKey("RatePromptLastDay") &&
      today() - prefs.GetInt("RatePromptLastDay") < daysBetween)
    return false;
  return true;
}

bool HouseRatePrompt::showing() const { return dialog_ != nullptr; }

bool HouseRatePrompt::ShowIfDue(std::function<void()> onClosed) {
  if (showing() || !eng::Engine::hasCurrent() || !due()) return false;
  Show(std::move(onClosed));
  return true;
}

void HouseRatePrompt::Show(std::function<void()> onClosed) {
  if (showing() || !eng::Engine::hasCurrent()) return;
  auto& prefs = eng::Prefs();
  prefs.SetInt("RatePromptLastDay", static_cast<int>(today()));
  prefs.SetInt("RatePromptEvents", 0);
  onClosed_ = std::move(onClosed);
  build();
}

void HouseRatePrompt::build() {
  auto& e = eng::Engine::current();
  dialog_ = e.create("ratePrompt", nullptr, {0, 0, 0});
  dialog_->setLayer(eng::Layer::UI);
  std::weak_ptr<HouseRatePrompt> weak = weak_from_this();
  dialog_->AddComponent<DialogLink>()->onGone = [weak] {
    if (auto self = weak.lock()) self->dialog_ = nullptr;
  };
  auto* dim = picture(dialog_, "rateDimmer", "panel_dark.svg", {0, 0, 0}, {6.6667f, 10}, kOrder);
  dim->AddComponent<eng::PointerBlocker>(Vec2{6.6667f, 10});
  auto* card = picture(dialog_, "rateCard", "panel.svg", {0, 0, 0}, {6.0f, 7.2f}, kOrder + 1);
  card->AddComponent<eng::PointerBlocker>(Vec2{6.0f, 7.2f});
  picture(card, "rateStar", "star.svg", {0, 2.75f, 0}, {1.0f, 1.0f}, kOrder + 2);
  words(card, "rateTitle", "rate.title", {0, 1.85f, 0}, 0.5f, kNavy, kOrder + 2, 5.4f);
  words(card, "rateText", "rate.text", {0, 0.75f, 0}, 0.36f, kNavy, kOrder + 2, 5.2f);
  button(card, "rateYesButton", "btn_primary.svg", {0, -0.75f, 0}, {4.2f, 1.0f}, "rate.yes",
         [weak] {
           if (auto self = weak.lock()) self->askGrownUp();
         });
  button(
      card, "rateLaterButton", "btn_secondary.svg", {-1.35f, -2.3f, 0}, {2.5f, 0.95f}, "rate.later",
      [weak] {
        if (auto self = weak.lock()) self->close(false);
      },
      kNavy);
  button(
      card, "rateNoButton", "btn_secondary.svg", {1.35f, -2.3f, 0}, {2.5f, 0.95f}, "rate.no",
      [weak] {
        if (auto self = weak.lock()) self->close(true);
      },
      kNavy);
}

void HouseRatePrompt::askGrownUp() {
  if (!dialog_) return;
  if (storeUrl.empty()) {
    close(true);
    return;
  }
  // The store is a way out of the game: the engine's link gate asks a grown-up first, over
  // this dialog. Turned away, the dialog closes as "Later".
  for (const char* gone : {"rateYesButton", "rateLaterButton", "rateNoButton"})
    if (auto* o = dialog_->findChild(gone)) o->SetActive(false);
  std::weak_ptr<HouseRatePrompt> weak = weak_from_this();
  eng::Engine::current().OpenURL(storeUrl, [weak](bool opened) {
    if (auto self = weak.lock()) self->close(opened);
  });
}

void HouseRatePrompt::close(bool never) {
  if (never) eng::Prefs().SetInt("RatePromptDone", 1);
  if (dialog_) {
    auto* d = std::exchange(dialog_, nullptr);
    if (auto* link = d->GetComponent<DialogLink>()) link->onGone = nullptr;
    eng::Destroy(d);
  }
  if (auto done = std::exchange(onClosed_, nullptr)) done();
}

}  // namespace rate
