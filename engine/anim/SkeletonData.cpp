/*
 * Turns skeleton JSON into a SkeletonData whose names are resolved to indices, and keeps a
 * registry of extra checks that the loader runs on each skeleton it parses. Reading goes bones,
 * slots, skins, animations, because each step looks up names stored by the earlier ones. A bad
 * entry is reported and skipped so that one run can list many problems, and Parse then returns
 * null. The loader registers itself during static initialisation.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/AnimLoaders.h"
#include "engine/anim/detail/KeyReader.h"
#include "engine/content/JsonReader.h"

namespace eng {

using anim_detail::kMaxKeyTime;
using anim_detail::ReadKeys;

// A slot outside the skin's list counts as not found, like an unknown name. The returned pointer
// refers into the map and lives as long as the skin data does.
const AttachmentData* SkinData::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= attachments.size()) return nullptr;
  const auto& bySlot = attachments[static_cast<size_t>(slot)];
  auto it = bySlot.find(attachment);
  return it == bySlot.end() ? nullptr : &it->second;
}

bool AnimationData::HasEvent(std::string_view eventName) const {
  return std::any_of(events.begin(), events.end(),
                     [&](const EventData& e) { return e.name == eventName; });
}

// A linear search in list order. ReadBones also uses it on the half-filled list, where it finds
// earlier bones only.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into _skins, so it must not be kept while skins are still being added: growth
// of the vector would move them.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkinData& s : _skins)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const AnimationData& a : _animations)
    if (a.name == name) return &a;
  return nullptr;
}

float SkeletonData::Duration(std::string_view animation) const {
  const AnimationData* a = FindAnimation(animation);
  return a ? a->duration : 0;
}

// Gives at most one problem, since a missing animation is not also reported for its missing event.
std::vector<std::string> SkeletonData::RequireEvent(std::string_view animation,
                                                    std::string_view eventName) const {
  std::vector<std::string> problems;
  const std::string path = "animations." + std::string(animation);
  const AnimationData* a = FindAnimation(animation);
  if (!a)
    problems.push_back(path + ": missing (an animation with a \"" + std::string(eventName) +
                       "\" event is needed)");
  else if (!a->HasEvent(eventName))
    problems.push_back(path + ": has no \"" + std::string(eventName) + "\" event");
  return problems;
}

// --- reading ---------------------------------------------------------------------------------

struct SkeletonParser {
  SkeletonData& out;
  JsonReader& reader;

  // Reads the bones in file order and stores each only once its parent is resolved. A refused bone
  // is not stored, so children that name it are reported as well.
  void ReadBones(const JsonCursor& list) {
    if (!list.ExpectList(1)) return;
    for (const JsonCursor& b : list.Elements()) {
      if (!b.ExpectObject()) continue;
      b.OnlyFields({"name", "parent", "position", "rotation", "scale"});
      BoneData bone;
      if (!b["name"].Require(bone.name)) continue;
      if (out.FindBone(bone.name) >= 0) {
        b["name"].Fail("another bone is named \"" + bone.name + "\"");
        continue;
      }
      std::string parent;
      if (b["parent"].Read(parent) && !parent.empty()) {
        // The bone itself is not in the list yet, so naming itself or a later bone fails here.
        // That rules out cycles and lets Skeleton::UpdateWorldTransform work in a single pass.
        bone.parent = out.FindBone(parent);
        if (bone.parent < 0) {
          b["parent"].Fail("no earlier bone is named \"" + parent + "\"");
          continue;
        }
      } else if (!out._bones.empty() && !b["parent"].Exists()) {
        b["parent"].Fail("missing (only the first bone is the root)");
        continue;
      }
      b["position"].Read(bone.position);
      // The limit allows 100 full turns either way (36000 / 360).
      b["rotation"].Read(bone.rotation, -36000.f, 36000.f);
      anim_detail::ReadScale(b["scale"], bone.scale);
      out._bones.push_back(std::move(bone));
    }
  }

  // Needs the bones read first. The order of the stored slots is the draw order, and their
  // positions are the indices that skins and timelines use.
  void ReadSlots(const JsonCursor& list) {
    if (!list.Exists()) return;
    if (!list.ExpectList()) return;
    for (const JsonCursor& s : list.Elements()) {
      if (!s.ExpectObject()) continue;
      s.OnlyFields({"name", "bone", "attachment", "color"});
      SlotData slot;
      std::string bone;
      if (!s["name"].Require(slot.name) || !s["bone"].Require(bone)) continue;
      if (out.FindSlot(slot.name) >= 0) {
        s["name"].Fail("another slot is named \"" + slot.name + "\"");
        continue;
      }
      slot.bone = out.FindBone(bone);
      if (slot.bone < 0) {
        s["bone"].Fail("no bone is named \"" + bone + "\"");
        continue;
      }
      // An explicit null is accepted and leaves the name empty, so the setup pose shows nothing in
      // this slot.
      if (!s["attachment"].IsNull()) s["attachment"].Read(slot.attachment);
      s["color"].Read(slot.color);
      out._slots.push_back(std::move(slot));
    }
  }

  void ReadSkins(const JsonCursor& skins) {
    if (!skins.Exists()) return;
    if (!skins.ExpectObject()) return;
    for (const auto& [skinName, skin] : skins.Members()) {
      if (!skin.ExpectObject()) continue;
      SkinData data;
      data.name = skinName;
      // One map per slot, so a slot index can be used directly; slots this skin does not mention
      // keep an empty map. The slots must be complete by now.
      data.attachments.resize(out._slots.size());
      for (const auto& [slotName, slot] : skin.Members()) {
        const int index = out.FindSlot(slotName);
        if (index < 0) {
          slot.Fail("no slot is named \"" + std::string(slotName) + "\"");
          continue;
        }
        if (!slot.ExpectObject()) continue;
        for (const auto& [attachmentName, a] : slot.Members()) {
          if (!a.ExpectObject()) continue;
          a.OnlyFields({"sprite", "position", "rotation", "scale"});
          AttachmentData attachment;
          if (!a["sprite"].Require(attachment.sprite)) continue;
          // A name such as "knight/arm" passes, while "arm" alone is refused because it names no
          // sheet.
          if (attachment.sprite.find('/') == std::string::npos) {
            a["sprite"].Fail("must name \"sheet/sprite\", got \"" + attachment.sprite + "\"");
            continue;
          }
          a["position"].Read(attachment.position);
          a["rotation"].Read(attachment.rotation, -36000.f, 36000.f);
          anim_detail::ReadScale(a["scale"], attachment.scale);
          data.attachments[static_cast<size_t>(index)].emplace(attachmentName, attachment);
        }
      }
      out._skins.push_back(std::move(data));
    }
  }

  // Setup attachments must exist in the default skin, so the setup pose draws.
  void CheckSetupAttachments(const JsonCursor& root) {
    // Null when the file has no default skin; then each slot with a setup attachment is reported.
    const SkinData* def = out.DefaultSkin();
    for (size_t i = 0; i < out._slots.size(); ++i) {
      const SlotData& slot = out._slots[i];
      if (slot.attachment.empty()) continue;
      if (!def || !def->Find(static_cast<int>(i), slot.attachment))
        root["slots"].Fail(slot.name + ": attachment \"" + slot.attachment +
                           "\" is not in the \"default\" skin");
    }
  }

  // One skin having the name is enough, because the skin is chosen at run time. Where neither that
  // skin nor the default has it, Skeleton::SlotAttachment returns null and the slot is not drawn.
  bool AttachmentKnown(int slot, const std::string& name) const {
    for (const SkinData& skin : out._skins)
      if (skin.Find(slot, name)) return true;
    return false;
  }

  // Reads one animation, resolving bone and slot names to indices and gathering the time of the
  // latest key or event in end. Timelines left without keys are dropped.
  void ReadAnimation(const std::string& name, const JsonCursor& a) {
    if (!a.ExpectObject()) return;
    a.OnlyFields({"duration", "bones", "slots", "events"});
    AnimationData anim;
    anim.name = name;
    float end = 0;
    auto readFloat = [](const JsonCursor& c, float& v) { return c.Read(v, -36000.f, 36000.f); };
    auto readVec2 = [](const JsonCursor& c, Vec2& v) { return c.Read(v); };
    auto readScale = &anim_detail::ReadScale;
    auto readColor = [](const JsonCursor& c, Color& v) { return c.Read(v); };

    JsonCursor bones = a["bones"];
    if (bones.Exists() && bones.ExpectObject()) {
      for (const auto& [boneName, b] : bones.Members()) {
        BoneTimeline timeline;
        timeline.bone = out.FindBone(boneName);
        if (timeline.bone < 0) {
          b.Fail("no bone is named \"" + std::string(boneName) + "\"");
          continue;
        }
        if (!b.ExpectObject()) continue;
        b.OnlyFields({"translate", "rotate", "scale"});
        if (b["translate"].Exists()) ReadKeys(b["translate"], timeline.translate, end, readVec2);
        if (b["rotate"].Exists()) ReadKeys(b["rotate"], timeline.rotate, end, readFloat);
        if (b["scale"].Exists()) ReadKeys(b["scale"], timeline.scale, end, readScale);
        if (!timeline.translate.empty() || !timeline.rotate.empty() || !timeline.scale.empty())
          anim.bones.push_back(std::move(timeline));
      }
    }

    JsonCursor slots = a["slots"];
    if (slots.Exists() && slots.ExpectObject()) {
      for (const auto& [slotName, s] : slots.Members()) {
        SlotTimeline timeline;
        timeline.slot = out.FindSlot(slotName);
        if (timeline.slot < 0) {
          s.Fail("no slot is named \"" + std::string(slotName) + "\"");
          continue;
        }
        if (!s.ExpectObject()) continue;
        s.OnlyFields({"color", "attachment"});
        if (s["color"].Exists()) ReadKeys(s["color"], timeline.color, end, readColor);
        JsonCursor keys = s["attachment"];
        if (keys.Exists() && keys.ExpectList(1)) {
          // Starts below the smallest allowed time, so a first key at 0 passes. Equal times are
          // accepted too.
          float last = -1;
          for (const JsonCursor& k : keys.Elements()) {
            if (!k.ExpectObject()) continue;
            k.OnlyFields({"time", "name"});
            AttachmentKey key;
            if (!k["time"].Require(key.time, 0.f, kMaxKeyTime)) continue;
            // An absent name is an error, while null is the way to hide the slot, so the two are
            // told apart before reading.
            if (!k["name"].Exists()) {
              k["name"].Fail("missing (null hides the slot)");
              continue;
            }
            if (!k["name"].IsNull() && !k["name"].Read(key.name)) continue;
            // The empty name left by null needs no lookup; other names must exist in some skin for
            // this slot.
            if (!key.name.empty() && !AttachmentKnown(timeline.slot, key.name)) {
              k["name"].Fail("no skin has an attachment \"" + key.name + "\" for slot \"" +
                             std::string(slotName) + "\"");
              continue;
            }
            // After a key at 0.5, one at 0.3 is refused and last stays 0.5, so a following key at
            // 0.4 is refused as well.
            if (key.time < last) {
              k["time"].Fail("keys must be in time order");
              continue;
            }
            last = key.time;
            end = std::max(end, key.time);
            timeline.attachment.push_back(std::move(key));
          }
        }
        if (!timeline.color.empty() || !timeline.attachment.empty())
          anim.slots.push_back(std::move(timeline));
      }
    }

    JsonCursor events = a["events"];
    if (events.Exists() && events.ExpectList()) {
      for (const JsonCursor& e : events.Elements()) {
        if (!e.ExpectObject()) continue;
        e.OnlyFields({"time", "name"});
        EventData event;
        if (!e["time"].Require(event.time, 0.f, kMaxKeyTime) || !e["name"].Require(event.name))
          continue;
        if (event.name.empty()) {
          e["name"].Fail("must not be empty");
          continue;
        }
        end = std::max(end, event.time);
        anim.events.push_back(std::move(event));
      }
      // Unlike attachment keys, events may be listed in any order. The stable sort keeps the
      // file's order for events at the same time.
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](const EventData& x, const EventData& y) { return x.time < y.time; });
    }

    // The latest time is the default length. With the last key at 0.5, a given duration of 0.6 is
    // kept, none gives 0.5, and 0.4 is reported.
    anim.duration = end;
    JsonCursor duration = a["duration"];
    if (duration.Exists() && duration.Read(anim.duration, 0.f, kMaxKeyTime) &&
        anim.duration < end) {
      duration.Fail("is shorter than the last key or event (" + std::to_string(end) + " s)");
      anim.duration = end;
    }
    out._animations.push_back(std::move(anim));
  }
};

// Fills a new object through SkeletonParser and hands it out only when the reader holds no
// problem, so callers never get a partly read skeleton.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const nlohmann::ordered_json& json,
                                                  const std::string& file,
                                                  std::vector<std::string>* errors) {
  JsonReader reader(file, errors);
  JsonCursor root = reader.Root(json);
  if (!root.ExpectObject()) return nullptr;
  root.OnlyFields({"type", "bones", "slots", "skins", "animations"});
  auto data = std::make_shared<SkeletonData>();
  SkeletonParser parser{*data, reader};
  parser.ReadBones(root["bones"]);
  // Without a single stored bone, slots and timelines would have nothing to refer to, and their
  // errors would only hide the real one.
  if (data->_bones.empty()) return nullptr;
  parser.ReadSlots(root["slots"]);
  parser.ReadSkins(root["skins"]);
  parser.CheckSetupAttachments(root);
  JsonCursor animations = root["animations"];
  if (animations.Exists() && animations.ExpectObject())
    for (const auto& [name, a] : animations.Members()) parser.ReadAnimation(std::string(name), a);
  if (!reader.Ok()) return nullptr;
  return data;
}

// --- checks and the loader --------------------------------------------------------------------

namespace {

struct CheckEntry {
  SkeletonCheckId id;
  SkeletonCheck check;
};

// Created on first use, so checks can be added from other static initialisers whatever order those
// run in.
std::vector<CheckEntry>& Checks() {
  static std::vector<CheckEntry> checks;
  return checks;
}

}  // namespace

// An empty check gets an id but is not stored, so removing that id later does nothing. Ids count
// up from 1 and are not reused.
SkeletonCheckId AddSkeletonCheck(SkeletonCheck check) {
  static SkeletonCheckId next = 1;
  const SkeletonCheckId id = next++;
  if (check) Checks().push_back({id, std::move(check)});
  return id;
}

void RemoveSkeletonCheck(SkeletonCheckId id) {
  std::erase_if(Checks(), [id](const CheckEntry& e) { return e.id == id; });
}

// Checks run in the order they were added and append to one shared list. Since a copy is walked, a
// check added during the run first takes part in the next one.
std::vector<std::string> RunSkeletonChecks(const SkeletonData& skeleton) {
  std::vector<std::string> problems;
  const auto checks = Checks();  // a check may remove itself
  for (const CheckEntry& e : checks) e.check(skeleton, problems);
  return problems;
}

// Looks only at animations that exist, so one that is absent altogether is not reported, unlike in
// RequireEvent. An empty matcher selects nothing. Both arguments are moved into the returned
// function, which may therefore outlive the caller's strings.
SkeletonCheck RequireEventCheck(std::function<bool(std::string_view)> matches,
                                std::string eventName) {
  return [matches = std::move(matches), eventName = std::move(eventName)](
             const SkeletonData& skeleton, std::vector<std::string>& problems) {
    for (const AnimationData& a : skeleton.Animations())
      if (matches && matches(a.name) && !a.HasEvent(eventName))
        problems.push_back("animations." + a.name + ": has no \"" + eventName + "\" event");
  };
}

void RegisterSkeletonLoader() {
  anim_detail::RegisterAnimLoader(
      SkeletonData::kType, "not a skeleton",
      [](const AssetSource& source, std::vector<std::string>* errors) -> std::shared_ptr<Asset> {
        // The empty file name leaves the file prefix out of the messages.
        std::shared_ptr<SkeletonData> data = SkeletonData::Parse(source.data, "", errors);
        // Checks need a complete skeleton, so they run only after a successful parse. Their
        // problems go out through errors while the skeleton is still returned.
        if (data) *errors = RunSkeletonChecks(*data);
        return data;
      });
}

namespace {
// The comma expression calls the registration and then yields true, so initialising this constant
// is what registers the loader. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kSkeletonLoaderRegistered = (RegisterSkeletonLoader(), true);
}

}  // namespace eng
