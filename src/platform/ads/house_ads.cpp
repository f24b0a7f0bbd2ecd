#include "platform/ads/house_ads.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "ui/kit.h"

namespace ads {

namespace {

using eng::GameObject;
using eng::Vec3;
using ui::Msg;
namespace order = ui::order;
namespace palette = ui::palette;

// The banner: a slim strip along the very top edge (y 4.40 to 4.96). Screens keep their
// buttons and titles below it.
constexpr float kBannerY = 4.68f, kBannerWidth = 6.4f, kBannerHeight = 0.56f;

// Tips for the panels (message ids): the house ads only ever advertise the game's own lessons.
const char* const kTips[] = {
    "ads.tipCard",
    "ads.tipVending",
    "ads.tipCount",
    "ads.tipGrownUp",
};

// Tells the ad when its panel goes (closed, or the engine ends), so it never keeps a stale
// pointer to an object.
class HousePanelLink : public eng::Component {
 public:
  std::function<void()> onGone;
  void OnDestroy() override {
    if (onGone) onGone();
  }
};

// Counts the rewarded panel down on game time, then calls done once.
class RewardCountdown : public eng::Component {
 public:
  static constexpr double kWakeLate = 0.02;
  double left = HouseAdsSdk::kRewardSeconds;
  eng::TextLabel* label = nullptr;
  std::function<void()> done;
  void Start() override {
    // The count changes by itself: a front end that sleeps on still screens is woken for
    // each new number (a little after it is due) and for the end.
    for (int k = static_cast<int>(std::ceil(left)) - 1; k >= 0; --k)
      Invoke([] {}, left - k + kWakeLate);
  }
  void Update() override {
    if (left <= 0) return;
    left -= gameObject().engine().deltaTime();
    if (left > 0) {
      if (label)
        label->setMessage("ads.starIn",
                          {{"seconds", std::to_string(static_cast<int>(std::ceil(left)))}});
      return;
    }
    if (label) label->setMessage("ads.starEarned");
    if (done) done();
  }
};

// One full-screen house panel at a time, as with a real SDK.
bool fullScreenShowing() {
  auto& e = eng::Engine::current();
  return e.Find("houseInterstitial") || e.Find("houseRewarded");
}

// A root kept across loads on the screen layer of the current scene; the panel's parts are
// its children and stay with it.
GameObject* persistentRoot(eng::Scene& s, const std::string& name, Vec3 pos,
                           std::function<void()> onGone) {
  auto* root = s.create(name, nullptr, pos);
  root->setLayer(eng::Layer::UI);
  root->engine().DontDestroyOnLoad(root);
  root->AddComponent<HousePanelLink>()->onGone = std::move(onGone);
  return root;
}

// Takes a panel down without telling its ad (the ad asked for it); `panel` is left empty.
void removePersistentRoot(GameObject*& panel) {
  if (!panel) return;
  auto* p = std::exchange(panel, nullptr);
  if (auto* link = p->GetComponent<HousePanelLink>()) link->onGone = nullptr;
  if (auto* timer = p->GetComponent<RewardCountdown>()) timer->done = nullptr;
  if (eng::Engine::hasCurrent()) eng::Engine::current().Destroy(p);
}

// A full-screen dimmer that keeps presses off the scene, and the card in its middle.
GameObject* modalPanel(eng::Scene& s, GameObject* root, float height) {
  ui::dimmer(s, "adDimmer", order::houseAd, root);
  return ui::panel(s, "adCard", "shell_house_panel.svg", {0, 0, 0}, {5.8f, height},
                   order::houseAd + 1, root);
}

// The panel's one way out.
void closeButton(eng::Scene& s, GameObject* card, const char* words, std::function<void()> close) {
  ui::button(s, "adCloseButton", "btn_primary.svg", {0, -2.0f, 0}, {3.6f, 1.3f}, order::houseAd + 3,
             std::move(close), Msg{words}, 0.55f, card);
}

// --------------------------------------------------------------------------- banner

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  explicit HouseBanner(std::shared_ptr<NotificationQueue> q)
      : BannerView(q), queue_(std::move(q)) {}
  ~HouseBanner() override { removePanel(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    queue()->post([weak] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      self->loaded_ = true;
      if (self->wanted_) self->makePanel();
      self->OnAdLoaded.fire();
    });
  }
  void Show() override {
    if (destroyed_) return;
    wanted_ = true;
    if (loaded_) makePanel();
  }
  void Hide() override {
    wanted_ = false;
    if (panel_) panel_->SetActive(false);
  }
  void Destroy() override {
    destroyed_ = true;
    wanted_ = false;
    removePanel();
    clearHandlers();
  }

 private:
  const std::shared_ptr<NotificationQueue>& queue() const { return queue_; }
  void makePanel() {
    if (panel_) {
      panel_->SetActive(true);
      return;
    }
    if (!eng::Engine::hasCurrent()) return;
    auto& s = *eng::Engine::current().scene();
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    panel_ = persistentRoot(s, "houseBanner", {0, kBannerY, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    ui::sprite(s, "bannerStrip", "shell_house_banner.svg", {0, 0, 0}, {kBannerWidth, kBannerHeight},
               order::banner, panel_);
    ui::sprite(s, "bannerCoin", "coin.svg", {-2.88f, 0, 0}, {0.42f, 0.42f}, order::banner + 1,
               panel_);
    ui::text(s, "bannerText", Msg{"ads.banner"}, {0.15f, 0, 0}, 0.3f, palette::navy,
             order::banner + 1, panel_, 5.6f);
  }
  void removePanel() { removePersistentRoot(panel_); }
  std::shared_ptr<NotificationQueue> queue_;
  bool loaded_ = false, wanted_ = false, destroyed_ = false;
  GameObject* panel_ = nullptr;
};

// --------------------------------------------------------------------------- interstitial

class HouseInterstitial : public InterstitialAd,
                          public std::enable_shared_from_this<HouseInterstitial> {
 public:
  HouseInterstitial(std::shared_ptr<NotificationQueue> q, std::string tip)
      : InterstitialAd(q), queue_(std::move(q)), tip_(std::move(tip)) {}
  ~HouseInterstitial() override { removePanel(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    std::weak_ptr<HouseInterstitial> weak = weak_from_this();
    queue_->post([weak] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      self->loaded_ = true;
      self->OnAdLoaded.fire();
    });
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    if (!IsLoaded() || panel_ || !eng::Engine::hasCurrent() || fullScreenShowing()) return;
    loaded_ = false;  // a shown ad is used up
    auto& s = *eng::Engine::current().scene();
    std::weak_ptr<HouseInterstitial> weak = weak_from_this();
    panel_ = persistentRoot(s, "houseInterstitial", {0, 0, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    auto* card = modalPanel(s, panel_, 6.2f);
    ui::sprite(s, "adStar", "star.svg", {0, 2.1f, 0}, {1.3f, 1.3f}, order::houseAd + 2, card);
    ui::text(s, "adTip", Msg{tip_}, {0, 0.45f, 0}, 0.45f, palette::navy, order::houseAd + 2, card,
             5.0f);
    closeButton(s, card, "ads.ok", [weak] {
      if (auto self = weak.lock()) self->close();
    });
    OnAdOpening.raise();
  }
  void Destroy() override {
    destroyed_ = true;
    removePanel();
    clearHandlers();
  }

 private:
  void close() {
    removePanel();
    OnAdClosed.raise();
  }
  void removePanel() { removePersistentRoot(panel_); }
  std::shared_ptr<NotificationQueue> queue_;
  std::string tip_;
  bool loaded_ = false, destroyed_ = false;
  GameObject* panel_ = nullptr;
};

// --------------------------------------------------------------------------- rewarded

class HouseRewarded : public RewardedAd, public std::enable_shared_from_this<HouseRewarded> {
 public:
  explicit HouseRewarded(std::shared_ptr<NotificationQueue> q)
      : RewardedAd(q), queue_(std::move(q)) {}
  ~HouseRewarded() override { removePanel(); }

  void LoadAd(const AdRequest&) override {
    std::weak_ptr<HouseRewarded> weak = weak_from_this();
    queue_->post([weak] {
      auto self = weak.lock();
      if (!self) return;
      self->loaded_ = true;
      self->OnAdLoaded.fire();
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_ || panel_ || !eng::Engine::hasCurrent() || fullScreenShowing()) {
      OnAdFailedToShow.raise("The reward is not ready yet");
      return;
    }
    loaded_ = false;
    auto& s = *eng::Engine::current().scene();
    std::weak_ptr<HouseRewarded> weak = weak_from_this();
    panel_ = persistentRoot(s, "houseRewarded", {0, 0, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    auto* card = modalPanel(s, panel_, 6.2f);
    ui::sprite(s, "adStar", "star.svg", {0, 1.9f, 0}, {1.6f, 1.6f}, order::houseAd + 2, card);
    auto* count = ui::text(s, "adCountdown", Msg{"ads.starIn", {{"seconds", "3"}}}, {0, 0.3f, 0},
                           0.45f, palette::navy, order::houseAd + 2, card, 5.0f);
    closeButton(s, card, "ads.close", [weak] {
      if (auto self = weak.lock()) self->close();
    });
    auto* timer = panel_->AddComponent<RewardCountdown>();
    timer->label = count->GetComponent<eng::TextLabel>();
    timer->done = [weak] {
      if (auto self = weak.lock()) self->OnUserEarnedReward.raise();
    };
    OnAdOpening.raise();
  }

 private:
  void close() {
    removePanel();
    OnAdClosed.raise();
  }
  void removePanel() { removePersistentRoot(panel_); }
  std::shared_ptr<NotificationQueue> queue_;
  bool loaded_ = false;
  GameObject* panel_ = nullptr;
};

}  // namespace

void HouseAdsSdk::Initialize(std::function<void(InitializationStatus)> onComplete) {
  queue()->post([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(InitializationStatus{});
  });
}

std::shared_ptr<BannerView> HouseAdsSdk::CreateBannerView(const std::string&, AdSize, AdPosition) {
  return std::make_shared<HouseBanner>(queue());
}

std::shared_ptr<InterstitialAd> HouseAdsSdk::CreateInterstitialAd(const std::string&) {
  constexpr int kTipCount = sizeof(kTips) / sizeof(kTips[0]);
  return std::make_shared<HouseInterstitial>(queue(), kTips[shown_++ % kTipCount]);
}

std::shared_ptr<RewardedAd> HouseAdsSdk::CreateRewardedAd(const std::string&) {
  return std::make_shared<HouseRewarded>(queue());
}

}  // namespace ads
