#pragma once
// Keys of the persistent store: the save format. A value written under one of these must be read
// back with the same type by every later version of the game.
#include <array>
#include <limits>
#include <string_view>

#include "platform/store.h"

namespace cr {

struct Key {
  /// int: the player's level number; absent on the first run.
  static constexpr std::string_view Level = "Level";
  /// float: the wallet's balance.
  static constexpr std::string_view Money = "Money";
  /// int: each upgrade's level, from 1.
  static constexpr std::string_view Button1_Level = "Button1_Level";
  static constexpr std::string_view Button2_Level = "Button2_Level";
  static constexpr std::string_view Button3_Level = "Button3_Level";
  static constexpr std::string_view Button4_Level = "Button4_Level";
  /// float: each upgrade's next price.
  static constexpr std::string_view Button1_Money = "Button1_Money";
  static constexpr std::string_view Button2_Money = "Button2_Money";
  static constexpr std::string_view Button3_Money = "Button3_Money";
  static constexpr std::string_view Button4_Money = "Button4_Money";
  /// int: 1 once a runner level has been finished (hides the finish's tap hint).
  static constexpr std::string_view Tuto = "tuto";
  /// int: 1 while the player has the game's sound off; absent or 0, sound on.
  static constexpr std::string_view Muted = "Muted";
  // Per-pad prefixes, joined without separator to the pad object's name.
  static constexpr std::string_view IsBought = "IsBought";
  static constexpr std::string_view NeedMoneyCount = "NeedMoneyCount";
  static constexpr std::string_view LevelPrefix = "Level";

  /// What the game can have written under its keys; a save holding anything else is damaged or
  /// edited, and the key takes the value a first run writes. Balances and prices stop at 2^24,
  /// where a float can no longer count single coins; levels stop where no player gets, far below
  /// the point where adding one overflows. Low levels are left to the game, which starts over.
  static constexpr double kMaxMoney = 16777216.0;
  static constexpr double kMaxLevel = 1000000.0;
  static constexpr double kLowest = std::numeric_limits<int>::min();
  static constexpr std::array<StoredKeyRule, 10> Rules = {{
      {Level, false, kLowest, kMaxLevel, 1.0},
      {Money, true, -kMaxMoney, kMaxMoney, 0.0},
      {Button1_Level, false, kLowest, kMaxLevel, 1.0},
      {Button2_Level, false, kLowest, kMaxLevel, 1.0},
      {Button3_Level, false, kLowest, kMaxLevel, 1.0},
      {Button4_Level, false, kLowest, kMaxLevel, 1.0},
      {Button1_Money, true, 0.0, kMaxMoney, 0.0},
      {Button2_Money, true, 0.0, kMaxMoney, 0.0},
      {Button3_Money, true, 0.0, kMaxMoney, 0.0},
      {Button4_Money, true, 0.0, kMaxMoney, 0.0},
  }};
};

}  // namespace cr
