#pragma once
// The profile configuration: the avatars and the experience curve, which steepens every five
// levels. It owns the saved profile record.

#include <memory>
#include <string>
#include <vector>

#include "data/profile/PlayerPersonal.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

class SOPersonalData : public DataAssetSingleton<SOPersonalData> {
 public:
  std::vector<std::string> lstSpriteAvt;  // sprite ids, by avatar id

  ::ropefall::PlayerPersonal& PlayerPersonal();
  // Experience needed to leave `level`: P x n^(a + (n div 5) x 0.1) with n = level + 1, in
  // single precision, cut toward zero.
  int GetExpForLevel(int level) const;
  static int GetExpForLevel(int level, float P, float a);
  // Null for an id without an avatar.
  const std::string* GetAvt(int id) const;
  const std::string* GetCurrentAvt();

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOPersonalData>& t);

  int ExpBase = 100;  // no operation reads it
  float P = 3.8f;
  float a = 1.0f;

 private:
  std::unique_ptr<::ropefall::PlayerPersonal> _playerPersonal;
};

}  // namespace ropefall
