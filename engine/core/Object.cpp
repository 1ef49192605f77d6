/*
 * Gives each object an increasing id and a control block, which the destructor clears so that
 * surviving references read null. While a clone map is set, blocks found in it are swapped for
 * their clones' blocks.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
uint64_t g_nextId = 1;
detail::CloneMap* g_cloneMap = nullptr;
}  // namespace

namespace detail {
CloneMap* ActiveCloneMap() { return g_cloneMap; }
void SetActiveCloneMap(CloneMap* map) { g_cloneMap = map; }

std::shared_ptr<ObjectControl> RemapForClone(const std::shared_ptr<ObjectControl>& control) {
  if (!g_cloneMap || !control) return control;
  auto it = g_cloneMap->controls.find(control.get());
  return it == g_cloneMap->controls.end() ? control : it->second;
}
}  // namespace detail

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : _control(std::make_shared<detail::ObjectControl>()), _id(g_nextId++), _name(std::move(name)) {
  _control->ptr = this;
  _control->alive = true;
}

Object::Object(const Object& other) : _id(g_nextId++), _name(other._name) {
  auto prepared = detail::RemapForClone(other._control);
  // A different pointer means the map held a block prepared for this copy. Otherwise a new one is
  // made, since sharing the source's block would merge two identities.
  _control = prepared != other._control ? prepared : std::make_shared<detail::ObjectControl>();
  _control->ptr = this;
  _control->alive = true;
}

Object::~Object() {
  _control->ptr = nullptr;
  _control->alive = false;
}

}  // namespace eng
