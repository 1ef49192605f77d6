#pragma once
// A spell's level in the running battle. Memory only: levels are rebuilt by replaying the
// recorded spells when a battle is resumed.

namespace ropefall {

struct PlayerSpellItem {
  int currentLevel = 0;

  static PlayerSpellItem Create(int maxLevel) {
    PlayerSpellItem item;
    item._maxLevel = maxLevel;
    return item;
  }
  int MaxLevel() const { return _maxLevel; }
  bool IsMax() const { return currentLevel >= _maxLevel; }
  bool IsUnlock() const { return currentLevel > 0; }
  void LevelUp() {
    if (currentLevel < _maxLevel) ++currentLevel;
  }
  void ResetLevel() { currentLevel = 0; }

 private:
  int _maxLevel = 0;
};

}  // namespace ropefall
