#pragma once
// A clip: keyed properties of an object and its children over time, with named events. Read
// from content files of "type": "AnimationClip" (content/clips/):
//
//   { "type": "AnimationClip", "name": "Pop", "loop": false, "duration": 0.4,
//     "curves": [ { "path": "", "property": "scale",
//                   "keys": [ { "time": 0, "value": 0, "curve": "OutBack" },
//                             { "time": 0.3, "value": [1, 1] } ] },
//                 { "path": "Glow", "property": "active", "keys": [ { "time": 0, "value": true } ]
//                 } ],
//     "events": [ { "time": 0.2, "name": "Flash" }, { "time": "end", "name": "OnCompleteAnimation"
//     } ] }
//
// "path" names a descendant of the object that plays the clip ("" is the object itself).
// Properties: "position" ([x, y], local; depth kept), "scale" (a number or [x, y], local),
// "rotation" (degrees, local), "alpha" (0 to 1, of the object's sprite and text renderers),
// "active" (true or false, held until the next key) and "sprite" (a sprite id, held). An event
// at "end" happens at the clip's duration. A clip lasts "duration" when given, else until its
// last key or event; "name" defaults to the file's name.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Keyframes.h"
#include "engine/content/Asset.h"

namespace eng {

enum class ClipProperty { Position, Scale, Rotation, Alpha, Active, Sprite };

struct ClipTextKey {
  float time = 0;
  std::string value;
};

struct ClipCurve {
  std::string path;
  ClipProperty property = ClipProperty::Position;
  std::vector<Keyframe<Vec2>> vectors;   // position, scale
  std::vector<Keyframe<float>> numbers;  // rotation, alpha, active (0 or 1, stepped)
  std::vector<ClipTextKey> texts;        // sprite
};

struct ClipEventData {
  float time = 0;
  std::string name;
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kType = "AnimationClip";

  // Reads a clip file's parsed JSON; `defaultName` is used when the file gives none. Null when
  // it cannot be used; every problem goes to `errors` as "<file>: field.path: what is wrong".
  static std::shared_ptr<AnimationClip> Parse(const nlohmann::ordered_json& json,
                                              const std::string& defaultName,
                                              const std::string& file,
                                              std::vector<std::string>* errors);

  const std::string& Name() const { return _name; }
  float Duration() const { return _duration; }
  bool Loop() const { return _loop; }
  const std::vector<ClipCurve>& Curves() const { return _curves; }
  const std::vector<ClipEventData>& Events() const { return _events; }  // sorted by time
  bool HasEvent(const std::string& name) const;

 private:
  std::string _name;
  float _duration = 0;
  bool _loop = false;
  std::vector<ClipCurve> _curves;
  std::vector<ClipEventData> _events;
};

// Registers the "AnimationClip" loader with the asset database (runs by itself before main).
void RegisterClipLoader();

}  // namespace eng
