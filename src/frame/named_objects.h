#pragma once
// NamedObjects: the scene objects the game finds by name at run time, and the names each kind of
// level relies on. A level that lacks one has a fault in its make-up: the first lookup that misses
// a name reports it, once per scene file and name, on stderr and in the list a headless run's
// report shows, and the caller goes on without the object. `chainrun check` reads the same table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/object_names.h"
#include "platform/scene.h"

namespace cr {

class World;

/// A name a kind of level relies on, and what the object is.
struct NeededName {
  std::string_view name;
  std::string_view what;
};

class NamedObjects {
 public:
  /// Every runner level, whichever its finish.
  static constexpr std::array<NeededName, 9> kRunnerLevel{{
      {ObjectNames::VipMan, "the VIP man at the finish"},
      {ObjectNames::VipManMoneyRef, "the point that carries the VIP man up the money tower"},
      {ObjectNames::BallRefVip, "the VIP man's hand point that takes the finish ball"},
      {ObjectNames::CamFinish, "the camera of the finish stretch"},
      {ObjectNames::CamFinishVipThrowing, "the camera of the VIP man's throw"},
      {ObjectNames::CamFinishMoneyStage, "the camera of the money tower"},
      {ObjectNames::FinishMoneyStackCubes, "the money tower"},
      {ObjectNames::FinishBallRefX, "the start of the finish row"},
      {ObjectNames::TutorialUI, "the finish's tutorial overlay"},
  }};
  /// A runner level whose finish is the VIP man's throw ("PlayerFinishLine"), besides those.
  static constexpr std::array<NeededName, 1> kThrowerFinish{{
      {ObjectNames::ArrowParent, "the aiming arrow of the finish throw"},
  }};
  static constexpr std::array<NeededName, 1> kHubLevel{{
      {ObjectNames::Player, "the hub's character"},
  }};

  /// A name looked up and not found in a scene.
  struct Missing {
    std::string scene;  ///< the scene's file, as the build names it; empty for a scene built in code
    std::string name;
  };

  explicit NamedObjects(World& world) : world_(world) {}

  /// The active object named `name`; none, reported once as missing, when the scene lacks it.
  static GameObject* Find(World& world, std::string_view name);
  /// Reports `name` as missing from the loaded scene, once per scene file and name: for an object
  /// looked up where some levels need not have it, at the moment it is needed.
  static void ReportMissing(World& world, std::string_view name);

  /// Every miss reported in this world, in the order they were met.
  const std::vector<Missing>& missing() const { return missing_; }

 private:
  void Report(std::string_view name);
  static std::string_view WhatIs(std::string_view name);

  World& world_;
  std::vector<Missing> missing_;
};

}  // namespace cr
