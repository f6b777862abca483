#pragma once
// Small code-built scenes with the layout the game frame relies on: a launch scene (level
// manager, haptics manager, start screen) and level scenes (screen canvas with its four named
// children, LogManager, CurrentGameState). `extra` lets a test add to every level scene.
#include <functional>
#include <string>
#include <vector>

#include "frame/current_game_state.h"
#include "frame/haptic_manager.h"
#include "frame/level_manager.h"
#include "frame/log_manager.h"
#include "frame/start_screen.h"
#include "frame/ui_manager.h"
#include "platform/ui.h"
#include "support/code_scenes.h"

namespace cr::test {

/// Stretches an object over its parent's whole rect.
inline void FillParent(GameObject& object) {
  auto& rect = object.AddComponent<UIRect>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
}

/// A full-screen button named `name` under `parent`.
inline GameObject& AddFullscreenButton(World& world, const std::string& name, GameObject& parent) {
  GameObject& object = world.CreateObject(name, &parent);
  FillParent(object);
  object.AddComponent<Image>();
  object.AddComponent<Button>();
  return object;
}

/// A "LevelBar" with its text label one level down.
inline void AddLevelBar(World& world, GameObject& parent) {
  GameObject& bar = world.CreateObject("LevelBar", &parent);
  world.CreateObject("LevelText", &bar).AddComponent<Text>();
}

/// A panel placed inactive with one full-screen button inside.
inline GameObject& AddPanel(World& world, const std::string& name, const std::string& buttonName, GameObject& parent) {
  GameObject& panel = world.CreateObject(name, &parent);
  FillParent(panel);
  AddFullscreenButton(world, buttonName, panel);
  panel.SetActive(false);
  return panel;
}

/// The level's screen canvas with its UIManager; the start button is placed inactive, as the
/// controller activates it.
inline UIManager& AddScreenCanvas(World& world) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto& screens = canvas.AddComponent<UIManager>();
  AddFullscreenButton(world, "FullscreenButton", canvas).SetActive(false);
  AddPanel(world, "FullscreenFail", "Retry", canvas);
  AddPanel(world, "FullscreenSuccess", "Continue", canvas);
  AddLevelBar(world, canvas);
  return screens;
}

inline void BuildLaunchScene(World& world) {
  world.CreateObject("LevelManager").AddComponent<LevelManager>();
  world.CreateObject("HapticManager").AddComponent<HapticManager>();
  GameObject& canvas = world.CreateObject("StartCanvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<StartScreen>();
  AddFullscreenButton(world, "FullscreenButton", canvas);
  AddLevelBar(world, canvas);
}

inline void BuildLevelScene(World& world) {
  AddScreenCanvas(world);
  world.CreateObject("LogManager").AddComponent<LogManager>();
  world.CreateObject("CurrentGameState").AddComponent<CurrentGameState>();
}

/// A build of `count` scenes: the launch scene, then level scenes, each with `extra` added.
inline CodeScenes MakeBuild(int count, std::function<void(World&)> extra = {}) {
  std::vector<CodeScenes::Builder> scenes{&BuildLaunchScene};
  for (int i = 1; i < count; ++i)
    scenes.emplace_back([extra](World& world) {
      BuildLevelScene(world);
      if (extra) extra(world);
    });
  return CodeScenes(std::move(scenes));
}

/// The text of the first label under "LevelBar" of the first screen canvas found.
inline std::string LevelText(World& world) {
  GameObject* bar = world.Find("LevelBar");
  Text* text = bar ? bar->GetComponentInChildren<Text>(true) : nullptr;
  return text ? text->text() : std::string("<no level text>");
}

}  // namespace cr::test
