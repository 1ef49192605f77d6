/*
 * Simulates an ad network with timers and a coroutine, taking each outcome from a scripted queue
 * first and from random rates otherwise. A load that fills marks its (format, unit) slot as loaded
 * in the shared State. Show uses up that slot for a full-screen ad and hands the run to RunAd,
 * while a banner keeps its slot and is only marked visible. Delayed work holds State by shared_ptr
 * and tests its alive flag before it reports anything. Loads are refused until Initialize has
 * answered.
 */
#include "sdk/ads/SandboxAdNetwork.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/core/Later.h"

namespace sdk {

// Shared with the answers and the ads in flight, so nothing reaches a network that was replaced.
struct SandboxAdNetwork::State {
  bool alive = true;
  // Loaded ads by (format, unit); a generation per slot, so a destroyed or replaced ad is not
  // brought back by an older load that answers late.
  std::map<std::pair<int, std::string>, uint64_t> generation;
  // A slot stays here from a filled load until a full-screen Show, a new Load or Destroy takes it
  // out.
  std::set<std::pair<int, std::string>> loaded;
  std::set<std::pair<int, std::string>> visible;
  // Counts accepted loads only; a request refused by Load is answered without being counted here.
  int pendingLoads = 0;
};

namespace {

constexpr const char* kTag = "Ads";
// How long after its end a scripted watcher closes the ad.
constexpr float kScriptedCloseAfterEnd = 0.5f;

// Invoking an empty std::function throws, so each callback goes through this test.
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// The low bit is forced on so that the seed is never zero.
uint64_t SeedOf(const std::string& name) { return std::hash<std::string>{}(name) | 1u; }

struct Showing {
  std::shared_ptr<SandboxAdNetwork::State> state;
  std::shared_ptr<ShownAd> ad;
  AdShowCallbacks callbacks;
  AdRevenueInfo revenue;
  SandboxAdNetwork::ShowScript script;
};

// One full-screen ad from its display to its close: counts down in unscaled time, grants a
// rewarded ad's reward at its end, and closes itself when scripted to.
eng::Routine RunAd(Showing s) {
  co_await eng::NextFrame();
  // Begin already took the ad screen for this ad, so it has to be given back even though nobody is
  // told.
  if (!s.state->alive) {
    AdScreen::End(s.ad.get());
    co_return;
  }
  Call(s.callbacks.onDisplayed);
  Call(s.callbacks.onPaid, s.revenue);
  const float closeEarlyAt = s.ad->duration * 0.5f;
  // A close asked within a frame (the button, or a scripted watcher) is reported in the next.
  for (;;) {
    co_await eng::NextFrame();
    // Tested before time is added, so an ad closed just before the frame that would finish it ends
    // without the reward.
    if (!s.state->alive || s.ad->closing) break;
    s.ad->elapsed += eng::Time::UnscaledDeltaTime();
    // The loop keeps running after the end until the ad is closed; rewardEarned limits the reward
    // to one call.
    if (s.ad->IsRewarded() && s.ad->Finished() && !s.ad->rewardEarned) {
      s.ad->rewardEarned = true;
      Call(s.callbacks.onRewardEarned);
    }
    using Script = SandboxAdNetwork::ShowScript;
    // For a 30 s ad, ClosedEarly closes once 15 s have elapsed and Earned at 30.5 s, after the
    // reward. WaitForPlayer matches neither test and leaves the close to others.
    if ((s.script == Script::ClosedEarly && s.ad->elapsed >= closeEarlyAt) ||
        (s.script == Script::Earned && s.ad->elapsed >= s.ad->duration + kScriptedCloseAfterEnd))
      AdScreen::Close();
  }
  // The screen is released before onHidden, so a callback that shows the next ad at once does not
  // find this one still in the way.
  AdScreen::End(s.ad.get());
  if (s.state->alive) Call(s.callbacks.onHidden);
}

}  // namespace

// The seed is read from the member _name because the parameter has been moved from by then; this
// needs _name to be declared before _random.
SandboxAdNetwork::SandboxAdNetwork(std::string name, AdNetworkSettings settings)
    : _name(std::move(name)),
      _settings(std::move(settings)),
      _state(std::make_shared<State>()),
      _random(SeedOf(_name)) {}

SandboxAdNetwork::~SandboxAdNetwork() { _state->alive = false; }

void SandboxAdNetwork::Initialize(std::function<void()> onInitialized) {
  CallAfterFrames(
      1,
      [this, state = _state, done = std::move(onInitialized)] {
        // The raw `this` in the capture may be used only after this test, since the destructor
        // clears the flag.
        if (!state->alive) return;
        // Set before the callback runs, so that `done` may start loading straight away.
        _initialized = true;
        eng::Log::Info(kTag, _name + " initialised");
        Call(done);
      },
      kTag);
}

void SandboxAdNetwork::QueueLoad(AdFormat format, LoadScript script, std::optional<float> seconds) {
  _loadScripts[static_cast<int>(format)].push_back(LoadPlan{script, seconds});
}

void SandboxAdNetwork::QueueShow(AdFormat format, ShowScript script) {
  _showScripts[static_cast<int>(format)].push_back(script);
}

// A scripted plan is used up without drawing a random number. Otherwise failure is decided first
// and fill among the rest: with failureRate 0.1 and fillRate 0.8, about 10% of loads end in Error,
// 18% in NoFill and 72% in Fill.
SandboxAdNetwork::LoadPlan SandboxAdNetwork::NextLoad(AdFormat format) {
  auto& queue = _loadScripts[static_cast<int>(format)];
  if (!queue.empty()) {
    LoadPlan plan = queue.front();
    queue.pop_front();
    return plan;
  }
  if (_random.Value() < _settings.failureRate && _settings.failureRate > 0)
    return {LoadScript::Error, std::nullopt};
  // The explicit zero test makes a fill rate of 0 refuse even a draw of exactly 0, which the
  // comparison alone would let through.
  if (_random.Value() > _settings.fillRate || _settings.fillRate <= 0)
    return {LoadScript::NoFill, std::nullopt};
  return {LoadScript::Fill, std::nullopt};
}

SandboxAdNetwork::ShowScript SandboxAdNetwork::NextShow(AdFormat format) {
  auto& queue = _showScripts[static_cast<int>(format)];
  if (!queue.empty()) {
    ShowScript script = queue.front();
    queue.pop_front();
    return script;
  }
  // The rate is tested before the draw, so at a zero rate shows take nothing from the random
  // sequence that loads also use.
  if (_settings.showFailureRate > 0 && _random.Value() < _settings.showFailureRate)
    return ShowScript::FailedToShow;
  return _defaultShow;
}

void SandboxAdNetwork::Load(AdFormat format, const std::string& unitId, LoadDone done) {
  ++_loadRequests[static_cast<int>(format)];
  const auto slot = std::make_pair(static_cast<int>(format), unitId);
  // A refused request leaves the slot as it was and keeps the queued script for the next accepted
  // load.
  if (!_initialized || !Serves(format)) {
    const std::string why = !_initialized ? "not initialised" : "does not serve this format";
    CallAfterFrames(
        1,
        [state = _state, done = std::move(done), message = _name + " " + why] {
          if (state->alive) Call(done, false, message);
        },
        kTag);
    return;
  }
  const LoadPlan plan = NextLoad(format);
  // A new load replaces the ad loaded before.
  _state->loaded.erase(slot);
  _state->visible.erase(slot);
  // If two loads of one slot overlap, they hold generations 1 and 2; when the first answers, 1 no
  // longer equals 2 and it leaves the slot alone.
  const uint64_t generation = ++_state->generation[slot];
  ++_state->pendingLoads;
  CallAfterSeconds(
      plan.seconds.value_or(_settings.loadSeconds),
      [state = _state, done = std::move(done), slot, generation, script = plan.script] {
        if (!state->alive) return;
        // Lowered before the callback, so that code in `done` sees a count without this load.
        --state->pendingLoads;
        const bool current = state->generation[slot] == generation;
        if (script == LoadScript::Fill) {
          if (current) state->loaded.insert(slot);
          Call(done, true, std::string());
        } else {
          Call(done, false,
               std::string(script == LoadScript::NoFill ? kNoFillMessage : kErrorMessage));
        }
      },
      kTag);
}

bool SandboxAdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
  return _state->loaded.count({static_cast<int>(format), unitId}) > 0;
}

int SandboxAdNetwork::PendingLoads() const { return _state->pendingLoads; }

bool SandboxAdNetwork::IsVisible(AdFormat format, const std::string& unitId) const {
  return _state->visible.count({static_cast<int>(format), unitId}) > 0;
}

AdRevenueInfo SandboxAdNetwork::Revenue(AdFormat format, const std::string& unitId,
                                        const std::string& placement) const {
  AdRevenueInfo info;
  info.networkName = _name;
  info.unitId = unitId;
  info.format = format;
  info.placement = placement;
  info.revenue = _settings.revenueUsd;
  // Rounded, not truncated, because the product can land just below a whole number; 0.015 gives
  // 15000 micros.
  info.valueMicros = static_cast<int64_t>(std::llround(_settings.revenueUsd * 1e6));
  info.currency = "USD";
  return info;
}

// Returns false, with no callback, only when the slot holds no loaded ad. True means the request
// was taken, and it may still end in onDisplayFailed.
bool SandboxAdNetwork::Show(AdFormat format, const std::string& unitId,
                            const std::string& placement, AdShowCallbacks callbacks) {
  const auto slot = std::make_pair(static_cast<int>(format), unitId);
  if (!_state->loaded.count(slot)) return false;
  ++_shows[static_cast<int>(format)];

  if (!IsFullScreen(format)) {
    // Showing a banner that is already visible succeeds but reports and pays nothing more; after
    // Hide, the next Show counts as a new impression.
    const bool wasVisible = !_state->visible.insert(slot).second;
    if (wasVisible) return true;
    CallAfterFrames(
        1,
        [state = _state, callbacks = std::move(callbacks),
         info = Revenue(format, unitId, placement)] {
          if (!state->alive) return;
          Call(callbacks.onDisplayed);
          Call(callbacks.onPaid, info);
        },
        kTag);
    return true;
  }

  // The ad is spent even if the show then fails, so another attempt needs a new load.
  _state->loaded.erase(slot);
  const ShowScript script = NextShow(format);
  auto ad = std::make_shared<ShownAd>();
  ad->networkName = _name;
  ad->unitId = unitId;
  ad->format = format;
  ad->duration = _settings.AdSeconds(format);
  // A scripted failure is checked first, so Begin is not called and the screen is not taken for
  // it.
  std::string failure;
  if (script == ShowScript::FailedToShow)
    failure = "The ad could not be shown";
  else if (!AdScreen::Begin(ad, {}))
    failure = "Another ad is on the screen";
  if (!failure.empty()) {
    eng::Log::Info(kTag, _name + " " + AdFormatName(format) + ": " + failure);
    CallAfterFrames(
        1,
        [state = _state, onFailed = std::move(callbacks.onDisplayFailed), failure] {
          if (state->alive) Call(onFailed, failure);
        },
        kTag);
    return true;
  }
  eng::Log::Info(kTag, _name + " shows " + AdFormatName(format) + " (" +
                           std::to_string(static_cast<int>(std::ceil(ad->duration))) + " s)");
  // The routine owns copies of all it needs through Showing, so it can outlive this object.
  eng::Routines::StartDetached(
      RunAd(Showing{_state, ad, std::move(callbacks), Revenue(format, unitId, placement), script}));
  return true;
}

// The banner stays loaded and can be shown again without another load.
void SandboxAdNetwork::Hide(AdFormat format, const std::string& unitId) {
  _state->visible.erase({static_cast<int>(format), unitId});
}

void SandboxAdNetwork::Destroy(AdFormat format, const std::string& unitId) {
  const auto slot = std::make_pair(static_cast<int>(format), unitId);
  _state->loaded.erase(slot);
  _state->visible.erase(slot);
  // Raised, not erased: a counter restarted from zero could come to match a load still in flight.
  ++_state->generation[slot];
}

}  // namespace sdk
