#include "platform/rate/house_rate_prompt.h"

#include <chrono>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_state.h"
#include "ui/kit.h"

namespace rate {

namespace {

using eng::Vec2;
using eng::Vec3;
using ui::Msg;
namespace palette = ui::palette;
constexpr int kOrder = ui::order::ratePrompt;

std::shared_ptr<RatePrompt>& current() {
  static eng::PerRun<std::shared_ptr<RatePrompt>> p;
  return p.get();
}

// Clears the prompt's pointer when the dialog goes with its scene.
class DialogLink : public eng::Component {
 public:
  std::function<void()> onGone;
  std::function<void()> onBack;  // the back key closes the dialog as "Later"
  void Update() override {
    if (onBack && gameObject().engine().backReleased()) onBack();
  }
  void OnDestroy() override {
    if (onGone) onGone();
  }
};

// One of the dialog's answers; `primary` is the one it leads to.
void answer(eng::Scene& s, eng::GameObject* card, const std::string& name, bool primary, Vec3 pos,
            Vec2 size, const char* words, std::function<void()> onClick) {
  ui::button(s, name, primary ? "btn_primary.svg" : "btn_secondary.svg", pos, size, kOrder + 3,
             std::move(onClick), Msg{words}, 0.42f, card, primary ? palette::white : palette::navy);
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
  auto& s = *eng::Engine::current().scene();
  dialog_ = s.create("ratePrompt", nullptr, {0, 0, 0});
  dialog_->setLayer(eng::Layer::UI);
  std::weak_ptr<HouseRatePrompt> weak = weak_from_this();
  auto* link = dialog_->AddComponent<DialogLink>();
  link->onGone = [weak] {
    if (auto self = weak.lock()) self->dialog_ = nullptr;
  };
  link->onBack = [weak] {
    if (auto self = weak.lock()) self->close(false);
  };
  ui::dimmer(s, "rateDimmer", kOrder, dialog_);
  auto* card = ui::panel(s, "rateCard", "panel.svg", {0, 0, 0}, {6.0f, 7.2f}, kOrder + 1, dialog_);
  ui::sprite(s, "rateStar", "star.svg", {0, 2.75f, 0}, {1.0f, 1.0f}, kOrder + 2, card);
  ui::text(s, "rateTitle", Msg{"rate.title"}, {0, 1.85f, 0}, 0.5f, palette::navy, kOrder + 2, card,
           5.4f);
  ui::text(s, "rateText", Msg{"rate.text"}, {0, 0.75f, 0}, 0.36f, palette::navy, kOrder + 2, card,
           5.2f);
  answer(s, card, "rateYesButton", true, {0, -0.75f, 0}, {4.2f, 1.0f}, "rate.yes", [weak] {
    if (auto self = weak.lock()) self->askGrownUp();
  });
  answer(s, card, "rateLaterButton", false, {-1.35f, -2.3f, 0}, {2.5f, 0.95f}, "rate.later",
         [weak] {
           if (auto self = weak.lock()) self->close(false);
         });
  answer(s, card, "rateNoButton", false, {1.35f, -2.3f, 0}, {2.5f, 0.95f}, "rate.no", [weak] {
    if (auto self = weak.lock()) self->close(true);
  });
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
