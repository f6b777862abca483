#pragma once
// Names of the hint panels under the tutorial overlay (TutorialManager).
#include <string_view>

namespace cr {

struct TutorialTypes {
  static constexpr std::string_view TapAndHold = "TapAndHold";
  static constexpr std::string_view TapTap = "TapTap";
  static constexpr std::string_view Swerve = "Swerve";
  static constexpr std::string_view DragAndMove = "DragAndMove";
  static constexpr std::string_view SlideLeft = "SlideLeft";
  static constexpr std::string_view SlideRight = "SlideRight";
};

}  // namespace cr
