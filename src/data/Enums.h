/*
 * Defines the game's enumerations and converts their values to names, and names or raw numbers
 * back to checked values. A specialization of EnumNames holds each enumeration's names in value
 * order, and the templates at the end work from that array alone. An enumeration and its array
 * must therefore change together: the array's length decides which numbers count as valid, and a
 * name's position decides its value.
 */
#pragma once
// The game's enumerations. Their numbers are stored in the save document and sent on channels,
// so a value never changes once shipped; the names are how the tuning file and the driver spell
// them.
#include <array>
#include <optional>
#include <string_view>

namespace td {

enum class UIPanelType : int {
  Lobby = 0, Battle = 1, Loading = 2, Log = 3, Settings = 4, Result = 5, Selection = 6, Tutorial = 7,
  Progress = 8
};
enum class TabType : int { Lobby = 0, Store = 1, Quests = 2, Fighters = 3, Weapons = 4, Modes = 5 };
enum class PovType : int { Center = 0, Fatality_l = 1, Fatality_r = 2, Winner_l = 3, Winner_r = 4 };
// Lobby is the level DataSO starts with, before anything sets another.
enum class LevelType : int {
  Lobby = 0, Street = 1, Airport = 2, Dungeon = 3, Farm = 4, Military = 5, Pier = 6, Cave = 7, Roof = 8,
  Station = 9, Mars = 10
};
enum class FlagType : int {
  Australia = 0, Canada = 1, France = 2, Germany = 3, Italy = 4, Norway = 5, Spain = 6, Sweden = 7,
  UnitedKingdom = 8, UnitedStatesofAmerica = 9
};
enum class BattleMsgType : int {
  Pl_Block = 0, En_Block = 1, Yellow = 2, Red = 3, Round_1 = 4, Round_2 = 5, Round_3 = 6, Fight = 7, KO = 8,
  Timeout = 9
};
// The grades rise by one from Block to X5, and CreateEnemyAnswer relies on it: it starts at Block
// and adds 1 for each threshold passed. Fail stays below Block, outside that climb.
enum class AnswerType : int { Fail = 0, Block = 1, X1 = 2, X2 = 3, X3 = 4, X5 = 5 };
// The values also set the opponent's strength in DataSO: its hit points are a multiple of the
// player's Damage value, and its damage is a fraction of the Health value.
enum class BoosterType : int { Health = 0, Damage = 1, Coins = 2 };
enum class IdleType : int {
  Idle_Lobby = 0, Idle_Boxing = 1, Idle_Mma = 2, Idle_Stun = 3, Idle_Victory = 4, Idle_Victory_1 = 5
};
enum class AttackCategoryType : int { Lh = 0, Rh = 1, Ll = 2, Rl = 3, Fatality = 4 };
// A new attack takes the next free number at the end, even if it belongs with an earlier group;
// inserting it there would shift the stored numbers after it.
enum class AttackType : int {
  L_High_Appercut = 0, L_High_Hook = 1, L_High_Jab = 2, R_High_Jab = 3, R_Low_Appercut = 4, R_Mid_Hook = 5,
  L_Mid_FrontKick = 6, L_Mid_Kick = 7, R_High_Kick = 8, R_Low_Kick = 9, R_Mid_Kick = 10,
  Fatality_High_CrescentKick = 11, Fatality_High_DoubleKick = 12, Fatality_High_LeftPowerKick = 13,
  Fatality_High_RightPowerKick = 14, Fatality_Mid_UpwardThrust = 15
};
enum class HitVfxType : int { Normal = 0, x3 = 1, Fatality = 2 };
enum class HurtType : int { Hurt_High = 0, Hurt_Mid = 1 };
// Each _obsc skin sits exactly kPlainSkinCount above its plain one, in the same order, and
// ShadowedSkin depends on that. A plain skin added between the halves would break the pairing.
enum class SkinType : int {
  Sniper = 0, Soldier = 1, Secretary = 2, Knight = 3, Bandit = 4, Viking = 5, Supergirl = 6, Assassin = 7,
  Mage = 8, Samurai = 9,
  Sniper_obsc = 10, Soldier_obsc = 11, Secretary_obsc = 12, Knight_obsc = 13, Bandit_obsc = 14,
  Viking_obsc = 15, Supergirl_obsc = 16, Assassin_obsc = 17, Mage_obsc = 18, Samurai_obsc = 19
};
// Ordered from easiest to hardest without gaps: ChangeDifficulty moves by adding or subtracting 1,
// and GetEnRank uses the value as an index into its offsets.
enum class DifficultyType : int { VeryEasy = 0, Easy = 1, Normal = 2, Middle = 3, Hard = 4, VeryHard = 5 };

// The number of plain skins; a skin's shadowed variant is its value + this.
inline constexpr int kPlainSkinCount = 10;
// Knight, 3, becomes 13. The remainder makes the call repeatable: Knight_obsc, 13, is reduced to 3
// and comes back as 13 instead of 23.
constexpr SkinType ShadowedSkin(SkinType plain) {
  return static_cast<SkinType>(static_cast<int>(plain) % kPlainSkinCount + kPlainSkinCount);
}

// Names indexed by value; every enumeration above runs from 0 without gaps.
template <class E>
struct EnumNames;

template <>
struct EnumNames<UIPanelType> {
  // The length is written out by hand here and in the arrays below. One name too many does not
  // compile, but one too few does: the last place is then filled with an empty name that still
  // counts as a value.
  static constexpr std::array<std::string_view, 9> names{"Lobby",    "Battle", "Loading",   "Log",     "Settings",
                                                         "Result",   "Selection", "Tutorial", "Progress"};
};
template <>
struct EnumNames<TabType> {
  static constexpr std::array<std::string_view, 6> names{"Lobby", "Store", "Quests", "Fighters", "Weapons", "Modes"};
};
template <>
struct EnumNames<PovType> {
  static constexpr std::array<std::string_view, 5> names{"Center", "Fatality_l", "Fatality_r", "Winner_l", "Winner_r"};
};
template <>
struct EnumNames<LevelType> {
  static constexpr std::array<std::string_view, 11> names{"Lobby",    "Street", "Airport", "Dungeon",
                                                          "Farm",     "Military", "Pier",  "Cave",
                                                          "Roof",     "Station", "Mars"};
};
template <>
struct EnumNames<FlagType> {
  static constexpr std::array<std::string_view, 10> names{"Australia", "Canada", "France", "Germany",
                                                          "Italy",     "Norway", "Spain",  "Sweden",
                                                          "UnitedKingdom", "UnitedStatesofAmerica"};
};
template <>
struct EnumNames<BattleMsgType> {
  static constexpr std::array<std::string_view, 10> names{"Pl_Block", "En_Block", "Yellow", "Red", "Round_1",
                                                          "Round_2",  "Round_3",  "Fight",  "KO",  "Timeout"};
};
template <>
struct EnumNames<AnswerType> {
  static constexpr std::array<std::string_view, 6> names{"Fail", "Block", "X1", "X2", "X3", "X5"};
};
template <>
struct EnumNames<BoosterType> {
  static constexpr std::array<std::string_view, 3> names{"Health", "Damage", "Coins"};
};
template <>
struct EnumNames<IdleType> {
  static constexpr std::array<std::string_view, 6> names{"Idle_Lobby", "Idle_Boxing",  "Idle_Mma",
                                                         "Idle_Stun",  "Idle_Victory", "Idle_Victory_1"};
};
template <>
struct EnumNames<AttackCategoryType> {
  static constexpr std::array<std::string_view, 5> names{"Lh", "Rh", "Ll", "Rl", "Fatality"};
};
template <>
struct EnumNames<AttackType> {
  static constexpr std::array<std::string_view, 16> names{
      "L_High_Appercut",  "L_High_Hook",       "L_High_Jab",
      "R_High_Jab",       "R_Low_Appercut",    "R_Mid_Hook",
      "L_Mid_FrontKick",  "L_Mid_Kick",        "R_High_Kick",
      "R_Low_Kick",       "R_Mid_Kick",        "Fatality_High_CrescentKick",
      "Fatality_High_DoubleKick", "Fatality_High_LeftPowerKick", "Fatality_High_RightPowerKick",
      "Fatality_Mid_UpwardThrust"};
};
template <>
struct EnumNames<HitVfxType> {
  // The lower-case x3 follows its enumerator. Lookup is case-sensitive, so "X3" names an
  // AnswerType but no HitVfxType.
  static constexpr std::array<std::string_view, 3> names{"Normal", "x3", "Fatality"};
};
template <>
struct EnumNames<HurtType> {
  static constexpr std::array<std::string_view, 2> names{"Hurt_High", "Hurt_Mid"};
};
template <>
struct EnumNames<SkinType> {
  // The second ten names repeat the order of the first ten, so positions i and i + 10 are a plain
  // skin and its shadowed variant.
  static constexpr std::array<std::string_view, 20> names{
      "Sniper",         "Soldier",         "Secretary",    "Knight",         "Bandit",
      "Viking",         "Supergirl",       "Assassin",     "Mage",           "Samurai",
      "Sniper_obsc",    "Soldier_obsc",    "Secretary_obsc", "Knight_obsc",  "Bandit_obsc",
      "Viking_obsc",    "Supergirl_obsc",  "Assassin_obsc", "Mage_obsc",     "Samurai_obsc"};
};
template <>
struct EnumNames<DifficultyType> {
  static constexpr std::array<std::string_view, 6> names{"VeryEasy", "Easy", "Normal", "Middle", "Hard", "VeryHard"};
};

template <class E>
constexpr int EnumCount() {
  // Counts the names, not the enumerators, which C++ cannot count by itself. A value added without
  // a name is thus treated as invalid by IsEnumValue.
  return static_cast<int>(EnumNames<E>::names.size());
}

// Whether a stored or received number is one of E's values.
template <class E>
constexpr bool IsEnumValue(long long value) {
  // The parameter is wider than int so that a large number is compared before any narrowing:
  // 4294967297 is refused here, while cut to 32 bits it would pass as 1.
  return value >= 0 && value < EnumCount<E>();
}

// The name of a value; empty for a number that is not one of E's values.
template <class E>
constexpr std::string_view EnumName(E value) {
  const int i = static_cast<int>(value);
  // The check comes before the cast to size_t, which would turn a negative number into a huge
  // index.
  return IsEnumValue<E>(i) ? EnumNames<E>::names[static_cast<size_t>(i)] : std::string_view{};
}

// The value of a name, exactly as spelled above.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  // The position found is itself the value, so "Hard" at position 4 gives DifficultyType::Hard.
  // Names such as "Lobby" occur in several enumerations; the template argument chooses which array
  // is searched.
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == name) return static_cast<E>(static_cast<int>(i));
  // An unknown name gives no value, which keeps it distinct from the valid value 0.
  return std::nullopt;
}

}  // namespace td
