#pragma once
// Names of scene objects looked up across the whole scene (unique per scene, active only), and
// names tested on objects met in triggers.
#include <string_view>

namespace cr {

struct ObjectNames {
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view CamFinish = "CM vcam_Finish";
  static constexpr std::string_view CamFinishVipThrowing = "CM vcam_Finish_VIPManThrowing";
  static constexpr std::string_view CamFinishMoneyStage = "CM vcam_Finish_MoneyStage";
  static constexpr std::string_view FinishMoneyStackCubes = "FinishMoneyStackCubes";
  static constexpr std::string_view FinishBallRefX = "FinishBallRefX";
  static constexpr std::string_view VipMan = "VIP_Man";
  static constexpr std::string_view VipManMoneyRef = "VIP_Man_MoneyRef";
  static constexpr std::string_view BallRefVip = "BallRef_VIP";
  static constexpr std::string_view ArrowParent = "ArrowParent";
  static constexpr std::string_view TutorialUI = "TutorialUI";
  static constexpr std::string_view LevelEditorManagerClone = "LevelEditorManager(Clone)";

  // Names of objects met in triggers, or given at run time.
  static constexpr std::string_view PlayerFinishLine = "PlayerFinishLine";
  static constexpr std::string_view FinishLineDead = "FinishLineDead";
  static constexpr std::string_view Obs = "obs";
  static constexpr std::string_view First = "first";
  static constexpr std::string_view Stackable = "Stackable";
};

}  // namespace cr
