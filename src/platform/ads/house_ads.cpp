#include "platform/ads/house_ads.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"

namespace ads {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr Color kNavy = Color::hex(0x1D2B53);
constexpr Color kWhite = Color::hex(0xFFFFFF);
constexpr int kOrder = 900;  // above every scene's own panels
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

GameObject* part(eng::Engine& e, GameObject* parent, const std::string& name, Vec3 pos) {
  return e.create(name, parent, pos);
}

GameObject* picture(eng::Engine& e, GameObject* parent, const std::string& name,
                    const std::string& file, Vec3 pos, Vec2 size, int order) {
  auto* o = part(e, parent, name, pos);
  o->AddComponent<eng::SpriteRenderer>(file, size, order);
  return o;
}

// `id` names the words in the message catalog.
eng::TextLabel* words(eng::Engine& e, GameObject* parent, const std::string& name,
                      const std::string& id, Vec3 pos, float size, Color color, int order,
                      float maxWidth, const eng::TextArgs& args = {}) {
  auto* o = part(e, parent, name, pos);
  auto* t = o->AddComponent<eng::TextLabel>("", size, color, order);
  t->setMessage(id, args);
  t->maxWidth = maxWidth;
  return t;
}

// A root kept across loads on the screen layer; children made after this stay with it.
GameObject* persistentRoot(eng::Engine& e, const std::string& name, Vec3 pos,
                           std::function<void()> onGone) {
  auto* root = e.create(name, nullptr, pos);
  e.DontDestroyOnLoad(root);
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
GameObject* modalPanel(eng::Engine& e, GameObject* root, float height) {
  auto* dim = picture(e, root, "adDimmer", "panel_dark.svg", {0, 0, 0}, {6.6667f, 10}, kOrder);
  dim->AddComponent<eng::PointerBlocker>(Vec2{6.6667f, 10});
  auto* card =
      picture(e, root, "adCard", "shell_house_panel.svg", {0, 0, 0}, {5.8f, height}, kOrder + 1);
  card->AddComponent<eng::PointerBlocker>(Vec2{5.8f, height});
  return card;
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
    auto& e = eng::Engine::current();
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    panel_ = persistentRoot(e, "houseBanner", {0, kBannerY, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    picture(e, panel_, "bannerStrip", "shell_house_banner.svg", {0, 0, 0},
            {kBannerWidth, kBannerHeight}, kOrder - 10);
    picture(e, panel_, "bannerCoin", "coin.svg", {-2.88f, 0, 0}, {0.42f, 0.42f}, kOrder - 9);
    words(e, panel_, "bannerText", "ads.banner", {0.15f, 0, 0}, 0.3f, kNavy, kOrder - 9, 5.6f);
    panel_->setLayer(eng::Layer::UI);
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
    auto& e = eng::Engine::current();
    std::weak_ptr<HouseInterstitial> weak = weak_from_this();
    panel_ = persistentRoot(e, "houseInterstitial", {0, 0, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    auto* card = modalPanel(e, panel_, 6.2f);
    picture(e, card, "adStar", "star.svg", {0, 2.1f, 0}, {1.3f, 1.3f}, kOrder + 2);
    words(e, card, "adTip", tip_, {0, 0.45f, 0}, 0.45f, kNavy, kOrder + 2, 5.0f);
    auto* close = picture(e, card, "adCloseButton", "btn_primary.svg", {0, -2.0f, 0}, {3.6f, 1.3f},
                          kOrder + 3);
    close->AddComponent<eng::Button>([weak] {
      if (auto self = weak.lock()) self->close();
    });
    words(e, close, "label", "ads.ok", {0, 0, 0}, 0.55f, kWhite, kOrder + 4, 3.3f);
    panel_->setLayer(eng::Layer::UI);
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
    auto& e = eng::Engine::current();
    std::weak_ptr<HouseRewarded> weak = weak_from_this();
    panel_ = persistentRoot(e, "houseRewarded", {0, 0, 0}, [weak] {
      if (auto self = weak.lock()) self->panel_ = nullptr;
    });
    auto* card = modalPanel(e, panel_, 6.2f);
    picture(e, card, "adStar", "star.svg", {0, 1.9f, 0}, {1.6f, 1.6f}, kOrder + 2);
    auto* count = words(e, card, "adCountdown", "ads.starIn", {0, 0.3f, 0}, 0.45f, kNavy,
                        kOrder + 2, 5.0f, {{"seconds", "3"}});
    auto* close = picture(e, card, "adCloseButton", "btn_primary.svg", {0, -2.0f, 0}, {3.6f, 1.3f},
                          kOrder + 3);
    close->AddComponent<eng::Button>([weak] {
      if (auto self = weak.lock()) self->close();
    });
    words(e, close, "label", "ads.close", {0, 0, 0}, 0.55f, kWhite, kOrder + 4, 3.3f);
    auto* timer = panel_->AddComponent<RewardCountdown>();
    timer->label = count;
    timer->done = [weak] {
      if (auto self = weak.lock()) self->OnUserEarnedReward.raise();
    };
    panel_->setLayer(eng::Layer::UI);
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
