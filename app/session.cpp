/*
 * Builds the world a command runs and picks its first scene. OpenSession registers the game,
 * creates the world, loads the content and then attaches store, analytics and input; a failure
 * prints its reason and yields no session. PrepareFirstScene comes next, since it reads and may
 * change the stored level, and its caller loads the index it returns.
 */
#include "session.h"

#include <cstdio>
#include <filesystem>

#include "frame/key.h"
#include "frame/level_manager.h"
#include "game/game_setup.h"
#include "platform/store.h"

namespace cr::app {

namespace {

// --save wins under either policy. saveNotice carries the error when opening fails, and a warning
// when it succeeds with something to tell.
bool OpenStore(const Options& options, StorePolicy policy, Session& s) {
  if (!options.savePath && policy == StorePolicy::Ephemeral) return true;  // the world's memory store
  const std::string path = options.savePath ? *options.savePath : DefaultSavePath();
  auto store = OpenSaveFile(path, s.saveNotice, Key::Rules);
  if (!store) {
    std::fprintf(stderr, "chainrun: %s\n", s.saveNotice.c_str());
    return false;
  }
  if (!s.saveNotice.empty()) std::fprintf(stderr, "chainrun: %s\n", s.saveNotice.c_str());
  s.world->SetStore(std::move(store));
  return true;
}

bool OpenAnalytics(const Options& options, StorePolicy policy, Session& s) {
  std::string path;
  if (options.analyticsPath) {
    path = *options.analyticsPath;
  } else if (options.savePath || policy == StorePolicy::Player) {
    const std::string save = options.savePath ? *options.savePath : DefaultSavePath();
    // A save at runs/a.json puts the reports at runs/analytics.jsonl; a bare a.json puts them in
    // the working directory.
    path = (std::filesystem::path(save).parent_path() / "analytics.jsonl").string();
  } else {
    return true;  // headless without a save: reports stay in the run's report
  }
  std::string error;
  s.analyticsSink = OpenJsonLinesSink(path, error);
  if (!s.analyticsSink) {
    std::fprintf(stderr, "chainrun: %s\n", error.c_str());
    return false;
  }
  // The world gets a plain pointer; the session owns the sink.
  s.world->analytics().SetSink(s.analyticsSink.get());
  return true;
}

bool OpenInput(const Options& options, Session& s) {
  if (!options.inputPath) return true;
  std::string error;
  s.script = ScriptedInput::LoadFile(*options.inputPath, error);
  if (!s.script) {
    std::fprintf(stderr, "chainrun: --input %s\n", error.c_str());
    return false;
  }
  s.world->input().SetSource(s.script.get());
  return true;
}

}  // namespace

std::string ContentDir(const Options& options) {
  return options.contentDir.empty() ? std::string(CHAINRUN_CONTENT_DIR) : options.contentDir;
}

std::unique_ptr<Session> OpenSession(const Options& options, StorePolicy policy) {
  auto s = std::make_unique<Session>();
  // Content loading takes the registry, so the kinds must be registered before it.
  RegisterGame(s->registry);
  WorldConfig config;
  config.seed = options.seed;
  config.developmentKeys = options.developmentKeys;
  config.screenSize = {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)};
  s->world = std::make_unique<World>(config);
  InstallEngine(*s->world);

  std::vector<ContentError> errors;
  if (!s->content.Load(ContentDir(options), s->registry, s->world->assets(), errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::fprintf(stderr, "chainrun: the content has %zu error(s); `chainrun check` lists them\n", errors.size());
    return nullptr;
  }
  if (options.scene >= s->content.sceneCount()) {
    std::fprintf(stderr, "chainrun: --scene %d: the build has %d scene(s)\n", options.scene, s->content.sceneCount());
    return nullptr;
  }
  // Stops at the first failure, which has already printed its own message.
  if (!OpenStore(options, policy, *s) || !OpenAnalytics(options, policy, *s) || !OpenInput(options, *s)) return nullptr;
  s->world->SetSceneSource(&s->content);
  return s;
}

int PrepareFirstScene(Session& s, const Options& options) {
  if (!options.level && options.scene == 0) return 0;
  World& world = *s.world;
  Store& store = world.store();
  const int stored = store.GetInt(Key::Level, 0);
  const int scenes = world.sceneCount();
  // --level wins over --scene. With --scene 3, a stored level that already opens scene 3 is kept;
  // otherwise level 3 is tried.
  int level = stored;
  if (options.level)
    level = *options.level;
  else if (LevelManager::ChooseScene(stored, scenes).scene != options.scene)
    level = options.scene;  // the cycle opens scene N for level N
  const LevelManager::Choice choice = LevelManager::ChooseScene(level, scenes);
  if (choice.scene == 0) return 0;  // a build with no level scene
  if (choice.storedLevel != stored) {
    // Written before the launch scene is built, so that anything reading the level there finds the
    // new one.
    store.SetInt(Key::Level, choice.storedLevel);
    // A run on the memory store changes it without a message.
    if (options.savePath || options.command == "play")
      std::fprintf(stderr, "chainrun: the stored level is now %d (was %d)\n", choice.storedLevel, stored);
  }
  world.LoadSceneNow(0);
  return choice.scene;
}

}  // namespace cr::app
