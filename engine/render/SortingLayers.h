#pragma once
// The ordered list of sorting layers world renderers are drawn by: lower layers first. Each
// engine has its own list (so every test starts from the default one); layers added by the
// game go on top.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  static constexpr int kBackground = 0;
  static constexpr int kDefault = 1;
  static constexpr int kForeground = 2;
  static constexpr int kUI = 3;

  SortingLayers();  // Background, Default, Foreground, UI

  // The current engine's list; without an engine, a shared default one.
  static SortingLayers& Current();

  int IndexOf(std::string_view name) const;  // -1 when there is no such layer
  std::string_view NameOf(int index) const;  // empty when out of range
  int Count() const { return static_cast<int>(_names.size()); }
  // Appends a layer above the others and returns its index (the existing index for a known name).
  int Add(std::string name);

 private:
  std::vector<std::string> _names;
};

}  // namespace eng
