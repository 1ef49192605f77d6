#pragma once
// A skeleton asset: bones in a tree, slots that show one attachment (a sprite) each on a bone,
// skins that choose the attachments, and animations that key bone translation, rotation and
// scale, slot colour and attachment, with named events at times. Read from content/skeletons/
// (files of "type": "Skeleton"):
//
//   { "type": "Skeleton",
//     "bones": [ { "name": "root" },
//                { "name": "arm", "parent": "root", "position": [0.2, 0.5], "rotation": 10,
//                  "scale": [1, 1] } ],
//     "slots": [ { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#ffffff" } ],
//     "skins": { "default": { "arm": { "arm": { "sprite": "knight/arm", "position": [0, -0.1],
//                                               "rotation": 0, "scale": [1, 1] } } },
//                "gold":    { "arm": { "arm": { "sprite": "knight/arm_gold" } } } },
//     "animations": {
//       "attack": { "duration": 0.6,
//                   "bones": { "arm": { "rotate": [ { "time": 0, "value": 0, "curve": "OutQuad" },
//                                                   { "time": 0.3, "value": -90 } ],
//                                       "translate": [ { "time": 0, "value": [0, 0] } ],
//                                       "scale": [ { "time": 0, "value": [1, 1] } ] } },
//                   "slots": { "arm": { "color": [ { "time": 0, "value": "#ffffffff" } ],
//                                       "attachment": [ { "time": 0.5, "name": null } ] } },
//                   "events": [ { "time": 0.3, "name": "Attack" } ] } } }
//
// Bones list parents before children (the first bone is the root). Keyed translation and
// rotation add to the bone's setup values, keyed scale multiplies them; slot colours replace
// the setup colour. A key's "curve" ("linear" by default, "stepped" or an ease name such as
// "InOutSine") shapes the way to the next key. An animation lasts "duration" when given, else
// until its last key or event. Positions are world units, angles degrees counter-clockwise.
// Slots draw in list order. A skin missing an attachment falls back to the "default" skin.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/content/Asset.h"
#include "engine/core/Math.h"

namespace eng {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for the root
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color color = Color::White();
};

struct AttachmentData {
  std::string sprite;  // "sheet/name"
  Vec2 position;       // in the bone's space
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SkinData {
  std::string name;
  // Per slot index: attachment name -> attachment.
  std::vector<std::map<std::string, AttachmentData, std::less<>>> attachments;
  const AttachmentData* Find(int slot, std::string_view attachment) const;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe<Vec2>> translate;
  std::vector<Keyframe<float>> rotate;
  std::vector<Keyframe<Vec2>> scale;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Keyframe<Color>> color;
  std::vector<AttachmentKey> attachment;
};

struct EventData {
  float time = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventData> events;  // sorted by time
  bool HasEvent(std::string_view eventName) const;
};

class SkeletonData : public Asset {
 public:
  static constexpr const char* kType = "Skeleton";

  // Reads a skeleton file's parsed JSON. Null when it cannot be used; every problem goes to
  // `errors` as "<file>: field.path: what is wrong" (without the file when `file` is empty).
  static std::shared_ptr<SkeletonData> Parse(const nlohmann::ordered_json& json,
                                             const std::string& file,
                                             std::vector<std::string>* errors);

  const std::vector<BoneData>& Bones() const { return _bones; }
  const std::vector<SlotData>& Slots() const { return _slots; }
  const std::vector<SkinData>& Skins() const { return _skins; }
  const std::vector<AnimationData>& Animations() const { return _animations; }

  int FindBone(std::string_view name) const;  // -1 when missing
  int FindSlot(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  const SkinData* DefaultSkin() const { return FindSkin("default"); }
  const AnimationData* FindAnimation(std::string_view name) const;
  // Seconds; 0 for a missing animation.
  float Duration(std::string_view animation) const;

  // A check that content which plays named animations can run at load: each problem names the
  // animation ("animations.attack: has no \"Attack\" event"). A missing animation is a problem.
  std::vector<std::string> RequireEvent(std::string_view animation,
                                        std::string_view eventName) const;

 private:
  std::vector<BoneData> _bones;
  std::vector<SlotData> _slots;
  std::vector<SkinData> _skins;
  std::vector<AnimationData> _animations;
  friend struct SkeletonParser;
};

// Load-time checks of skeletons: the loader runs every registered check on each skeleton it
// reads and reports their problems with the file, so content that needs certain events (a
// battle's attack animations and their hit event) is refused by the content check, not found
// missing in play. A check is kept until removed; it must not throw.
using SkeletonCheck = std::function<void(const SkeletonData&, std::vector<std::string>& problems)>;
using SkeletonCheckId = uint64_t;
SkeletonCheckId AddSkeletonCheck(SkeletonCheck check);
void RemoveSkeletonCheck(SkeletonCheckId id);
// Runs the registered checks on `skeleton`.
std::vector<std::string> RunSkeletonChecks(const SkeletonData& skeleton);
// A check that every animation whose name `matches` has the event `eventName`.
SkeletonCheck RequireEventCheck(std::function<bool(std::string_view animation)> matches,
                                std::string eventName);

// Registers the "Skeleton" loader with the asset database (runs by itself before main).
void RegisterSkeletonLoader();

}  // namespace eng
