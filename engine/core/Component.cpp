#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

Component::~Component() = default;

// A copied component belongs to nobody until its new object takes it.
Component::Component(const Component& other)
    : Object(other),
      _clone(other._clone),
      _isBehaviour(other._isBehaviour),
      _isRenderer(other._isRenderer) {}

Transform* Component::GetTransform() const {
  return _gameObject ? _gameObject->GetTransform() : nullptr;
}

const std::string& Component::Tag() const {
  static const std::string kNone;
  return _gameObject ? _gameObject->Tag() : kNone;
}

}  // namespace eng
