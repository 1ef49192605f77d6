#pragma once
// A sprite named by id ("sheet/name") and looked up in the current engine's sprite library once
// per library generation, or a sprite made in code that the holder keeps alive for as long as it
// uses it. A missing sprite reads as null (the library logs it once).

#include <cstdint>
#include <string>

namespace eng {

class Sprite;

class SpriteReference {
 public:
  SpriteReference() = default;
  explicit SpriteReference(std::string id) : _id(std::move(id)) {}

  const std::string& Id() const { return _id; }
  bool Empty() const { return _id.empty() && !_direct; }
  void Set(std::string id);
  void Set(const Sprite* sprite);
  const Sprite* Get() const;

 private:
  std::string _id;
  const Sprite* _direct = nullptr;
  mutable const Sprite* _resolved = nullptr;
  mutable uint64_t _generation = 0;
};

}  // namespace eng
