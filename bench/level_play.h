#pragma once
// LevelPlay: a shipped level played headless, as `chainrun sim` plays it, for the benchmarks that
// measure levels: a fresh world with the whole game and the content folder loaded, stepped at 60
// frames a second by the level's input script, or by the bot where the level has none.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "auto_player.h"
#include "game/game_setup.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace cr::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Notes the level's win.
class WinWatch final : public WorldObserver {
 public:
  void OnEventRaised(std::string_view name, double) override { won_ = won_ || name == "OnSuccess"; }
  bool won() const { return won_; }

 private:
  bool won_ = false;
};

struct LevelPlay {
  Registry registry;
  std::unique_ptr<World> world;
  Content content;
  std::unique_ptr<ScriptedInput> script;
  std::unique_ptr<app::AutoPlayer> bot;
  WinWatch watch;

  /// `scriptPath` empty: the bot plays. False with `error` when the content or script fails.
  bool Open(const std::string& scriptPath, std::string& error) {
    RegisterGame(registry);
    world = std::make_unique<World>(WorldConfig{});
    InstallEngine(*world);
    std::vector<ContentError> errors;
    if (!content.Load(CHAINRUN_CONTENT_DIR, registry, world->assets(), errors)) {
      error = errors.empty() ? "content does not load" : errors.front().ToString();
      return false;
    }
    world->SetSceneSource(&content);
    if (scriptPath.empty()) {
      bot = std::make_unique<app::AutoPlayer>(*world);
      world->input().SetSource(bot.get());
    } else {
      script = ScriptedInput::LoadFile(scriptPath, error);
      if (!script) return false;
      world->input().SetSource(script.get());
    }
    world->SetObserver(&watch);
    return true;
  }

  /// Loads scene `index` and plays it to its win or to `seconds` of game time, whichever comes
  /// first; returns the game seconds played.
  double Play(int index, double seconds) {
    world->LoadSceneNow(index);
    while (!watch.won() && world->time() < seconds) world->Step(kFrame);
    return world->time();
  }

  /// The input script of scene `index` ("inputs/<scene file's stem>.txt"), empty when the level
  /// has none and the bot plays it.
  std::string ScriptOf(int index) const {
    const std::string path =
        std::string(CHAINRUN_CONTENT_DIR) + "/inputs/" + SceneName(index) + ".txt";
    return std::filesystem::exists(path) ? path : std::string();
  }

  /// The stem of scene `index`'s file: "runner_level1".
  std::string SceneName(int index) const { return std::filesystem::path(content.sceneFile(index)).stem().string(); }

  ~LevelPlay() {
    if (!world) return;
    world->input().SetSource(nullptr);
    world->SetObserver(nullptr);
  }
};

}  // namespace cr::bench
