#pragma once
// The timed doubled battle speed: the seconds of boost left and whether the free first
// activation is still there. A new record is stored at its first change.

#include <cstdint>

#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct PlayerGameSpeedInfo {
  static constexpr const char* KEY = "p_game_speed";

  bool isUsing = false;
  bool isFreeFirstUse = true;
  int64_t remainingTime = 0;

  static PlayerGameSpeedInfo Create();
  void Save() const;

  // The local wall-clock time stamp of now.
  static int64_t CurrentTime();
  // A full boost's seconds when none runs (not stored).
  void LoadRemainingTime();
  // True while boost seconds are left; when none are, clears isUsing and stores the record.
  bool IsUsing();
  void SaveRemainingTimeCurrent(int64_t time);
  void SetIsUsing(bool isUse);
  int64_t GetRemainingTimeInSeconds() const { return remainingTime; }
  void SetIsFirstTimeFree(bool value);

  static void Reflect(eng::TypeBuilder<PlayerGameSpeedInfo>& t);

 private:
  int durationEffectUse = 600;  // seconds per activation; not stored
};

}  // namespace ropefall
