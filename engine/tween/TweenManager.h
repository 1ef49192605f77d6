#pragma once
// Owns every tween, sequence and delayed call of one engine and advances them once per frame.
// Game code goes through Tweens (engine/tween/Tweens.h) and the handles; this is the engine side.
//
// Cores are pooled in fixed blocks (stable addresses, reused after release), and the live
// top-level ones are listed in creation order, so a frame walks contiguous memory and allocates
// nothing. A killed core stays in place, marked dead, until the sweep at the end of the next
// Update, so a callback can never free the tween that is calling it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace eng {

class Object;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every live top-level tween by the delta of its clock. Tweens created while this
  // runs (in callbacks) first advance in the next Update.
  void Update(float scaledDt, float unscaledDt);
  // Drops every tween without calling anything back (shutdown, tests).
  void Clear();

  // Live top-level tweens, sequences and delayed calls.
  int ActiveCount() const;

  // --- used by the handles and the Tweens front end ------------------------------------------

  // A fresh core with its defaults for `kind`. Its address is stable until it is released.
  detail::TweenCore& Create(detail::TweenKind kind);
  static detail::TweenKey KeyOf(const detail::TweenCore& core) { return {core.slot, core.id}; }
  // The core `key` names, dead or not, or null once it was released.
  detail::TweenCore* Find(detail::TweenKey key);
  const detail::TweenCore* Find(detail::TweenKey key) const;

  void Kill(detail::TweenKey key, bool complete);
  void Complete(detail::TweenKey key);
  int KillMatching(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
  bool AnyMatching(const std::function<bool(const detail::TweenCore&)>& match) const;

  // Sequence building; each logs and does nothing when the sequence or the tween can't take it.
  enum class Place : uint8_t { Append, Prepend, Join, Insert };
  void SequenceAdd(detail::TweenKey sequence, detail::TweenKey tween, Place place, float atTime);
  void SequenceAddCallback(detail::TweenKey sequence, float atTime, bool append,
                           std::function<void()> callback);
  void SequenceAddInterval(detail::TweenKey sequence, float seconds, bool prepend);

 private:
  static constexpr uint32_t kBlockShift = 8;
  static constexpr uint32_t kBlockSize = 1u << kBlockShift;
  struct Block {
    detail::TweenCore cores[kBlockSize];
  };

  detail::TweenCore& CoreAt(uint32_t slot) {
    return _blocks[slot >> kBlockShift]->cores[slot & (kBlockSize - 1)];
  }
  const detail::TweenCore& CoreAt(uint32_t slot) const {
    return _blocks[slot >> kBlockShift]->cores[slot & (kBlockSize - 1)];
  }
  detail::TweenCore* Child(const detail::SequenceEntry& entry);
  detail::TweenCore* SequenceForBuilding(detail::TweenKey key, const char* what);

  // Playing.
  void Advance(detail::TweenCore& c, float dt);
  bool Begin(detail::TweenCore& c);
  void Play(detail::TweenCore& c, double dt);
  void Finish(detail::TweenCore& c, bool natural);
  void Render(detail::TweenCore& c, float position, int64_t cycle, bool silent);
  void RenderSequence(detail::TweenCore& seq, float position, int64_t cycle, bool silent);
  void Goto(detail::TweenCore& seq, float to, bool silent);
  void PlayNested(detail::TweenCore& child, detail::SequenceEntry& entry, float local, bool forward,
                  bool silent);
  void Rewind(detail::TweenCore& seq);
  float Eased(detail::TweenCore& c, float t);

  // Values.
  bool TargetAlive(const detail::TweenCore& c) const;
  bool Capture(detail::TweenCore& c);
  bool Apply(detail::TweenCore& c, const detail::TweenValue& v);
  bool Read(detail::TweenCore& c, detail::TweenValue& out);

  // Ending.
  void KillNow(detail::TweenCore& c, bool callbacks);
  void Fire(detail::TweenCore& c, detail::TweenCallback which);
  void FireEntry(detail::TweenCore& seq, detail::SequenceEntry& entry);
  void Sweep();
  void ReleaseTree(uint32_t slot);
  void Release(uint32_t slot);
  void ClearNow();

  // Depth of calls that run callbacks; sweeping waits until it is back to 0.
  struct Busy {
    explicit Busy(TweenManager& m) : manager(m) { ++manager._depth; }
    ~Busy();
    TweenManager& manager;
  };

  std::vector<std::unique_ptr<Block>> _blocks;
  uint32_t _slotCount = 0;      // slots ever handed out
  std::vector<uint32_t> _free;  // released slots, reused first
  std::vector<uint32_t>
      _active;  // top-level cores in creation order (dead or nested ones until swept)
  std::vector<uint32_t> _scratch;  // reused by Sweep
  int _depth = 0;
  bool _dirty = false;         // something died or was nested since the last sweep
  bool _clearPending = false;  // Clear() was asked while callbacks were running
};

}  // namespace eng
