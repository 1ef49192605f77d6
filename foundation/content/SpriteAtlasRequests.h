#pragma once
// Where a sprite that was not bound to its atlas at build time asks for that atlas at run time.
// One handler answers (AtlasLoader while it is enabled); without one a request is refused.
//
//   SpriteAtlasRequests::Request("ui_icons", [](const eng::SpriteSheet* atlas) { ... });
//
// Main thread only.

#include <functional>
#include <string>

namespace eng {
class SpriteSheet;
}

namespace ropefall {

class SpriteAtlasRequests {
 public:
  // The atlas, or null when it could not be loaded. Called on a later frame, or at once when
  // the atlas is already loaded.
  using AtlasCallback = std::function<void(const eng::SpriteSheet*)>;
  // Returns false when it cannot answer (its loader is going away).
  using Handler = std::function<bool(const std::string& atlasName, AtlasCallback callback)>;

  // `owner` names the handler for ClearHandler; a later SetHandler replaces the earlier one.
  static void SetHandler(const void* owner, Handler handler);
  // Removes the handler only when `owner` set it.
  static void ClearHandler(const void* owner);
  static bool HasHandler();
  // False (logged, the callback dropped) when no handler is set or it cannot answer.
  static bool Request(const std::string& atlasName, AtlasCallback callback);
};

}  // namespace ropefall
