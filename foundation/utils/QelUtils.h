#pragma once
// Platform tests the services use to pick their per-platform settings.

namespace ropefall {

class QelUtils {
 public:
  QelUtils() = delete;

  static bool IsAndroid();
  static bool IsIOS();
  // There is no web build: always false.
  static bool IsWeb();
  // True only inside an authoring editor; the game has none, so always false (the desktop
  // program is a player, and development switches must not turn on in it by themselves).
  static bool IsEditor();
};

}  // namespace ropefall
