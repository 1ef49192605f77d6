#pragma once
// A reference to content by catalogue id ("audio/SFX_Click", "prefabs/Popups/Settings"), made
// from that id. Nothing is loaded until the owner asks: a reference only names its target.
//
// Content writes a reference as its id text. Owners read it through a property whose setter
// calls CheckId, so a misspelled id is reported with the file and field at load time without
// loading (or rendering) the target:
//   t.Property("clipRef", [](const BaseAudio& a) { return a.clipRef.RuntimeKey(); },
//              [](BaseAudio& a, std::string id) { return a.clipRef.Assign(std::move(id)); });

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ropefall {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string id) : _id(std::move(id)) {}

  // The catalogue id; empty for a reference that names nothing.
  const std::string& RuntimeKey() const { return _id; }
  bool RuntimeKeyIsValid() const { return !_id.empty(); }

  // Takes `id` when it names an existing content file; otherwise keeps the old id and returns
  // why (the text a content setter reports).
  std::string Assign(std::string id);

  // Empty when `id` names an existing file under the content root; else the problem.
  static std::string CheckId(const std::string& id);

  bool operator==(const AssetReference& other) const { return _id == other._id; }

 private:
  std::string _id;
};

// Content helpers for lists of references written as a list of id texts.
template <class R>
std::vector<std::string> ReferenceIds(const std::vector<R>& refs) {
  std::vector<std::string> ids;
  ids.reserve(refs.size());
  for (const R& r : refs) ids.push_back(r.RuntimeKey());
  return ids;
}
template <class R>
std::string AssignReferences(std::vector<R>& refs, const std::vector<std::string>& ids) {
  std::string problems;
  for (size_t i = 0; i < ids.size(); ++i) {
    std::string why = AssetReference::CheckId(ids[i]);
    if (!why.empty()) problems += (problems.empty() ? "[" : "; [") + std::to_string(i) + "] " + why;
  }
  if (!problems.empty()) return problems;
  refs.clear();
  for (const std::string& id : ids) refs.emplace_back(id);
  return {};
}

}  // namespace ropefall

template <>
struct std::hash<ropefall::AssetReference> {
  size_t operator()(const ropefall::AssetReference& r) const noexcept {
    return std::hash<std::string>{}(r.RuntimeKey());
  }
};
