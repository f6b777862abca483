#pragma once
// Tags the game compares, finds by and sets. Every scene object has exactly one; "Untagged" is
// the tag of an object with none of the game's own.
#include <string_view>

namespace cr {

struct Tags {
  static constexpr std::string_view Money = "Money";
  static constexpr std::string_view UpgradeSpeed = "UpgradeSpeed";
  static constexpr std::string_view NewArea = "NewArea";
  static constexpr std::string_view RafBallArea = "RafBallArea";

  static constexpr std::string_view Untagged = "Untagged";
  static constexpr std::string_view Player = "Player";
  /// A loose item on the road, free to be picked up.
  static constexpr std::string_view Platform = "Platform";
  /// An item that has joined the chain.
  static constexpr std::string_view Rock = "Rock";
  static constexpr std::string_view Obstacle = "Obstacle";
  static constexpr std::string_view Machine_Press = "Machine_Press";
  static constexpr std::string_view Machine_Punch = "Machine_Punch";
  static constexpr std::string_view Machine_Paint = "Machine_Paint";
  static constexpr std::string_view Machine_Sell = "Machine_Sell";
  static constexpr std::string_view Went = "Went";
  static constexpr std::string_view ColorChangerByRoad = "ColorChangerByRoad";
  static constexpr std::string_view X_Finish = "X_Finish";
  static constexpr std::string_view Finish = "Finish";
  static constexpr std::string_view ThrowBallArea = "ThrowBallArea";
  static constexpr std::string_view FloatingJoystick = "FloatingJoystick";
};

}  // namespace cr
