#pragma once
// The chest keys a victory grants, by chapter ranges (chapters counted from 1, both ends
// included). The first matching row wins; no row, no keys.

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct KeyStatConfigs {
  int chapterStart = 0;
  int chapterEnd = 0;
  int amountKeySilver = 0;
  int amountKeyGolden = 0;

  static void Reflect(eng::TypeBuilder<KeyStatConfigs>& t);
};

class SOWinLoseData : public eng::DataAsset {
 public:
  std::vector<::ropefall::KeyStatConfigs> KeyStatConfigs;

  const ::ropefall::KeyStatConfigs* GetKeyStatConfig(int chapter) const;

  static void Reflect(eng::TypeBuilder<SOWinLoseData>& t);
};

}  // namespace ropefall
