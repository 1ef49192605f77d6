/*
 * Ties each AudioType value to its name through one constexpr table, kNamed. The list of all
 * sounds, the name lookup, the music test and the names given to the type registry are all derived
 * from that table. A new sound therefore needs a row here besides its enumerator, and the count in
 * the static_assert has to follow.
 */
#include "foundation/audio/AudioType.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/TypeName.h"

namespace ropefall {
namespace {

struct Named {
  AudioType type;
  const char* name;
};

// Builds value and text from the same token, so a row's name cannot differ from its enumerator.
#define ROPEFALL_AUDIO(value) \
  Named { AudioType::value, #value }
// None has to stay the first row, because MakeAll leaves out index 0 without looking at its value.
constexpr std::array kNamed = {
    ROPEFALL_AUDIO(None),
    ROPEFALL_AUDIO(BGM_Home),
    ROPEFALL_AUDIO(BGM_Battle),
    ROPEFALL_AUDIO(SFX_Win),
    ROPEFALL_AUDIO(SFX_Lose),
    ROPEFALL_AUDIO(SFX_Click),
    ROPEFALL_AUDIO(SFX_LevelUp),
    ROPEFALL_AUDIO(SFX_CoinCollected),
    ROPEFALL_AUDIO(BGM_Battle_Castle),
    ROPEFALL_AUDIO(BGM_Battle_Cemetery),
    ROPEFALL_AUDIO(BGM_Battle_Egypt_After),
    ROPEFALL_AUDIO(BGM_Battle_Egypt_Day),
    ROPEFALL_AUDIO(BGM_Battle_Egypt_Night),
    ROPEFALL_AUDIO(BGM_Battle_Wood_After),
    ROPEFALL_AUDIO(BGM_Battle_Wood_Day),
    ROPEFALL_AUDIO(BGM_Battle_Wood_Night),
    ROPEFALL_AUDIO(BGM_Battle_Enigmatic),
    ROPEFALL_AUDIO(SFX_UpgradeTree),
    ROPEFALL_AUDIO(SFX_BallsReceiver),
    ROPEFALL_AUDIO(SFX_SpawnBallPuzzle),
    ROPEFALL_AUDIO(SFX_ClaimSpell),
    ROPEFALL_AUDIO(SFX_RopeSweepCut),
    ROPEFALL_AUDIO(SFX_OpenSpells),
    ROPEFALL_AUDIO(SFX_ReviveTime),
    ROPEFALL_AUDIO(SFX_EnemyDeath),
    ROPEFALL_AUDIO(SFX_EnemyHit),
    ROPEFALL_AUDIO(SFX_EnemyMeleeAttack),
    ROPEFALL_AUDIO(SFX_BossRangeAttack),
    ROPEFALL_AUDIO(SFX_EliteRange),
    ROPEFALL_AUDIO(SFX_NormalRangeBat),
    ROPEFALL_AUDIO(SFX_NormalRangeBlack),
    ROPEFALL_AUDIO(SFX_Hero_1_FlyingArrow),
    ROPEFALL_AUDIO(SFX_Hero_1_BulletHit),
    ROPEFALL_AUDIO(SFX_Hero_2_SwordBlocks),
    ROPEFALL_AUDIO(SFX_Hero_2_SwordReattack),
    ROPEFALL_AUDIO(SFX_Hero_2_Sword_1),
    ROPEFALL_AUDIO(SFX_Hero_2_Sword_2),
    ROPEFALL_AUDIO(SFX_Hero_2_Sword_3),
    ROPEFALL_AUDIO(SFX_Hero_3_AxeFly),
    ROPEFALL_AUDIO(SFX_Hero_3_BearClaw),
    ROPEFALL_AUDIO(SFX_Hero_4_Attack),
    ROPEFALL_AUDIO(SFX_Hero_5_Attack_Normal),
    ROPEFALL_AUDIO(SFX_Hero_5_Attack_Special),
    ROPEFALL_AUDIO(SFX_Hero_5_Explosion_Normal),
    ROPEFALL_AUDIO(SFX_Hero_5_Explosion_Special),
    ROPEFALL_AUDIO(SFX_Hero_6_Attack),
    ROPEFALL_AUDIO(SFX_Hero_6_Explosion),
    ROPEFALL_AUDIO(SFX_Hero_6_Pet_attack),
    ROPEFALL_AUDIO(SFX_Hero_6_Pet_Explosion),
};
#undef ROPEFALL_AUDIO

constexpr std::array<AudioType, kNamed.size() - 1> MakeAll() {
  std::array<AudioType, kNamed.size() - 1> all{};
  // Shifts each row down by one: row 1, BGM_Home, lands in slot 0, and the 49 rows give 48 values.
  for (size_t i = 1; i < kNamed.size(); ++i) all[i - 1] = kNamed[i].type;
  return all;
}
constexpr auto kAll = MakeAll();
// Stops the build when a row is added or removed without updating the count. An enumerator that
// has no row is not noticed here; AudioTypeName then returns its number.
static_assert(kAll.size() == 48, "48 sounds besides None");

}  // namespace

std::span<const AudioType> AllAudioTypes() { return kAll; }

std::string AudioTypeName(AudioType type) {
  for (const Named& n : kNamed)
    if (n.type == type) return n.name;
  // A value without a row, such as 17, comes back as "17".
  return std::to_string(static_cast<int>(type));
}

// Decided by the name's prefix alone, so renaming a sound can change its kind, and a value without
// a row is never music.
bool IsMusic(AudioType type) { return AudioTypeName(type).starts_with("BGM"); }

bool RegisterAudioTypeNames() {
  // The static local runs the lambda on the first call only, so an explicit call and the one made
  // during static initialization do not register twice. kNamed is a compile-time constant and is
  // therefore ready however early that first call comes.
  static const bool registered = [] {
    std::vector<std::pair<std::string, int64_t>> values;
    values.reserve(kNamed.size());
    // None is registered too, unlike in AllAudioTypes.
    for (const Named& n : kNamed) values.emplace_back(n.name, static_cast<int64_t>(n.type));
    eng::detail::RegisterEnum(typeid(AudioType), eng::TypeName<AudioType>(), std::move(values));
    return true;
  }();
  return registered;
}

namespace {
// Permanent when made before any engine exists.
const bool kAudioTypeNamesRegistered = RegisterAudioTypeNames();
}  // namespace

}  // namespace ropefall
