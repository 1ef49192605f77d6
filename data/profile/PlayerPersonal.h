#pragma once
// The player's profile record under "pl_avt": level, experience toward the next level, avatar
// and name. Created on first read and stored at once.

#include <string>

#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct PlayerPersonal {
  static constexpr const char* KEY = "pl_avt";

  int currentLevel = 0;
  float currentExp = 0;
  int currentIdAvt = 0;
  std::string currentName = "Player";

  static PlayerPersonal Create();
  void Save() const;

  void ChangeAvt(int newAvt);
  void ChangeName(std::string newName);
  // Adds experience, levels up while the experience covers the next need, announces the
  // experience and (once) the final level, and stores the record.
  void UpdateExp(float exp);
  // One level, announced; not stored.
  void UpdateLevel();

  static void Reflect(eng::TypeBuilder<PlayerPersonal>& t);
};

}  // namespace ropefall
