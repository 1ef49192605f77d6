#pragma once
// The developer tool behind `ropefall --render PREFAB_OR_SCENE --screenshot FILE`: builds a
// prefab or a scene in the current (headless) engine and writes one frame of it as PNG.

#include <filesystem>
#include <string>

namespace eng {

class ContentPreview {
 public:
  // `target` is an asset id ("prefabs/Ball", "scenes/Main"), a bare prefab or scene name ("Ball",
  // "Main"), either with ".json". A prefab is placed at the origin of a fresh scene; a scene is
  // loaded single. Without a camera in view, one is added at (0, 0) looking at the default
  // 10-unit-high frame. The picture is of frame `frame` (from 1): what plays in a scene has
  // played that long. False, with `error` set, when nothing could be drawn or written.
  static bool RenderToPng(const std::string& target, const std::filesystem::path& png,
                          std::string& error, int frame = 1);

  // The id `target` names under the database's content root; empty when none exists.
  static std::string ResolveTarget(const std::string& target);
};

}  // namespace eng
