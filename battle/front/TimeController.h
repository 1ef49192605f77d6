#pragma once
// The battle speed factor. Battle motions scale themselves by GameSpeed when they start:
// durations are divided by it, speeds and hit radii multiplied. It is 1 until the controller
// has loaded (before its first frame), then the base speed (1.3, or 2 once the speed-up pack is
// bought), and 2 while a boost runs; the battle display sets it through SetSpeed and
// OnX2SpeedBtn. Pausing is the engine's time scale alone.
//
// A small record of the boost lives under "TimeSpeedUp". Main thread only.

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

struct SaveTimeData {
  float timeCounter = 0;  // remaining boost time; above 0 means a boost runs
  bool isX2Speed = false;

  static void Reflect(eng::TypeBuilder<SaveTimeData>& t);
};

class TimeController : public SceneObjectSingleton<TimeController> {
 public:
  float gameSpeed = 1;

  static float GameSpeed();
  static void SetGameSpeed(float speed);
  // The persisted base speed (GameSettingsModel.gameUnlockSpeedUp).
  float BaseGameSpeed() const;
  // Always 2.
  float GameSpeedUpValue() const;
  void SetSpeed(float speed) { SetGameSpeed(speed); }
  // 1.3 when the factor is exactly 2, else 2.
  void OnX2SpeedBtn();
  static void GameSpeedUp();

  void Load();
  void Save() const;
  bool IsInitialized() const { return _isInitialized; }
  static std::string Key() { return "TimeSpeedUp"; }
  const SaveTimeData& Record() const { return _saveTimeData; }

  static void PauseGame();
  static void ContinueGame();

  void Start() override;

  static void Reflect(eng::TypeBuilder<TimeController>& t);

 private:
  SaveTimeData _saveTimeData;
  bool _isInitialized = false;
};

}  // namespace ropefall
