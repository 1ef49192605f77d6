#pragma once
// Keys of the single settings and a few numbers the game shares.

namespace ropefall {

struct Constant {
  static constexpr const char* CURRENCY_KEY = "s_c_key";
  static constexpr const char* CURRENCY_NAME = "Player";
  static constexpr const char* KEY_STARTER_PACK = "key_starter_pack";
  static constexpr const char* kEY_HERO_KING_PACK = "key_hero_king_pack";
  static constexpr const char* SOUND_KEY = "sk";
  static constexpr const char* MUSIC_KEY = "mk";
  static constexpr const char* VIBRATE_KEY = "vik";
  static constexpr const char* REMOVE_ADS_INTER = "rm_a_key";
  static constexpr const char* REMOVE_ADS_ALL = "rm_a_key_all";
  static constexpr const char* ENABLE_SPEED_UP = "e_s_up";
  static constexpr const char* BOUGHT_SPEED_UP = "b_speed_up";
  static constexpr float SPEED_BASE = 1.3f;
  static constexpr float SPEED_UP_X2 = 2.0f;
  // Nothing is stored under it: the selected hero lives in the campaign record.
  static constexpr const char* KEY_SELECT_HERO = "key_select_hero";
  static constexpr const char* RATE_US = "p_rate_us";
  // A hit is multiplied by armorScaling / (Def + armorScaling).
  static constexpr int armorScaling = 500;
};

}  // namespace ropefall
