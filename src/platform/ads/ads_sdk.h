#pragma once
// The advertising SDK as the ads manager sees it: initialisation, ad requests, banner views,
// interstitials and rewarded ads with their notifications, and the mediation adapter's consent.
//
// Notifications may be raised on any thread (a real SDK picks its own). They never run where
// they are raised: each one is queued and runs on the main thread when the game drains the
// queue, once a frame. So handlers may touch scene objects, and a notification raised inside a
// call into the SDK never re-enters the caller. A notification whose ad has been destroyed, or
// whose handler has been unregistered, by the time it is drained goes nowhere.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ads {

// Work handed from any thread to the main thread.
class NotificationQueue {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  // Runs everything posted so far, in order, on the calling (main) thread. Work posted by the
  // handlers themselves waits for the next drain, so one drain always ends.
  size_t drain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
  }
  size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
};

// One notification of an ad: handlers are registered and unregistered on the main thread;
// raise() may be called from any thread.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = unsigned;

  explicit Event(std::shared_ptr<NotificationQueue> queue)
      : queue_(std::move(queue)), state_(std::make_shared<State>()) {}

  Token add(Handler h) {
    Token t = ++state_->next;
    state_->handlers.emplace_back(t, std::move(h));
    return t;
  }
  void remove(Token t) {
    auto& v = state_->handlers;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->first == t) {
        v.erase(it);
        return;
      }
  }
  void clear() { state_->handlers.clear(); }
  size_t handlerCount() const { return state_->handlers.size(); }

  // Queues the notification for the main thread. Safe from any thread.
  void raise(Args... args) const {
    std::weak_ptr<State> weak = state_;
    queue_->post([weak, args...] {
      if (auto s = weak.lock()) s->call(args...);
    });
  }
  // Runs the handlers now; main thread only (the SDK's own queued work uses it).
  void fire(Args... args) const { state_->call(args...); }

 private:
  struct State {
    Token next = 0;
    std::vector<std::pair<Token, Handler>> handlers;
    void call(Args... args) {
      // A handler may unregister itself or others: call a snapshot, skipping the removed.
      auto snapshot = handlers;
      for (auto& [t, h] : snapshot) {
        bool still = false;
        for (auto& [t2, h2] : handlers) still = still || t2 == t;
        if (still && h) h(args...);
      }
    }
  };
  std::shared_ptr<NotificationQueue> queue_;
  std::shared_ptr<State> state_;
};

// What the game asks for in an ad request.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
  AdRequest& AddKeyword(std::string k) {
    keywords.push_back(std::move(k));
    return *this;
  }
  AdRequest& AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
};

enum class AdSize { SmartBanner, Banner };
enum class AdPosition { Top, Bottom };

struct InitializationStatus {
  bool ready = true;
};

// The five notifications of a banner view and of an interstitial.
struct AdEvents {
  explicit AdEvents(const std::shared_ptr<NotificationQueue>& q)
      : OnAdLoaded(q),
        OnAdFailedToLoad(q),
        OnAdOpening(q),
        OnAdClosed(q),
        OnAdLeavingApplication(q) {}
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;  // the SDK's message
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
  // Forgets every handler (an ad that is destroyed tells no one anything more).
  void clearHandlers() {
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdClosed.clear();
    OnAdLeavingApplication.clear();
  }
};

class BannerView : public AdEvents {
 public:
  using AdEvents::AdEvents;
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Ends the view: it shows nothing more and raises nothing more.
  virtual void Destroy() = 0;
};

class InterstitialAd : public AdEvents {
 public:
  using AdEvents::AdEvents;
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  explicit RewardedAd(const std::shared_ptr<NotificationQueue>& q)
      : OnAdLoaded(q),
        OnAdFailedToLoad(q),
        OnAdOpening(q),
        OnAdFailedToShow(q),
        OnUserEarnedReward(q),
        OnAdClosed(q) {}
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<std::string> OnAdFailedToShow;
  Event<> OnUserEarnedReward;
  Event<> OnAdClosed;
};

// The SDK itself. One per run; the game reaches it through ads::sdk().
class AdsSdk {
 public:
  AdsSdk() : queue_(std::make_shared<NotificationQueue>()) {}
  virtual ~AdsSdk() = default;

  // Starts the SDK; onComplete runs on the main thread once it is ready.
  virtual void Initialize(std::function<void(InitializationStatus)> onComplete) = 0;
  // The consent flag of the mediation adapter of the second ad network.
  virtual void SetMediationConsent(bool consent) = 0;
  // The iOS option that pauses the app while an ad is in the foreground.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

  // Hands the queued notifications to the main thread; the game calls it once a frame.
  size_t drainNotifications() { return queue_->drain(); }
  const std::shared_ptr<NotificationQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<NotificationQueue> queue_;
};

// The SDK of this run: the one installed, or else the offline house-ads SDK made on first use.
AdsSdk& sdk();
std::shared_ptr<AdsSdk> sdkShared();
// Installs an SDK for the run (tests install the scripted one); null goes back to the default.
void installSdk(std::shared_ptr<AdsSdk> sdk);

}  // namespace ads
