#include "engine/render/SpriteReference.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void SpriteReference::Set(std::string id) {
  _id = std::move(id);
  _direct = nullptr;
  _generation = 0;
}

void SpriteReference::Set(const Sprite* sprite) {
  _direct = sprite;
  _id = sprite ? sprite->Id() : std::string();
  _generation = 0;
}

const Sprite* SpriteReference::Get() const {
  if (_direct) return _direct;
  if (_id.empty()) return nullptr;
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return nullptr;
  if (_generation != library->Generation()) {
    _resolved = library->Find(_id);
    _generation = library->Generation();
  }
  return _resolved;
}

}  // namespace eng
