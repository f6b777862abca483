#include <cstdio>
#include <string>
#include <vector>

#include "bowling/ball_collector_manager.h"
#include "commands.h"
#include "game/game_setup.h"
#include "level_make_up.h"
#include "session.h"

namespace cr::app {

namespace {

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

/// Bowling levels with fewer finish slots than items that can become bowling balls: the balls
/// beyond the last slot stay where they stop at the finish. A level may mean that, so it is a
/// warning, not an error.
std::vector<ContentError> BowlingSlotWarnings(const std::string& dir, const Registry& registry) {
  World world;
  InstallEngine(world);
  Content content;
  std::vector<ContentError> loadErrors;  // CheckContent has listed them
  content.Load(dir, registry, world.assets(), loadErrors);
  world.SetSceneSource(&content);
  std::vector<ContentError> warnings;
  for (int i = 0; i < content.sceneCount(); ++i) {
    world.LoadSceneNow(i);
    const auto* collector = world.FindFirst<BallCollectorManager>();
    if (collector == nullptr) continue;
    const int slots = static_cast<int>(collector->balls.size());
    const int balls = BallCollectorManager::ItemsThatCanBecomeBowlingBalls(world);
    if (slots >= balls) continue;
    warnings.push_back({dir + "/" + content.sceneFile(i), PathOf(collector->gameObject()), "BallCollectorManager.balls",
                        "warning: " + std::to_string(slots) + " slot(s) for " + std::to_string(balls) +
                            " items that can become bowling balls; the others stay where they stop at the finish"});
  }
  return warnings;
}

}  // namespace

int RunCheck(const Options& o) {
  Registry registry;
  RegisterGame(registry);
  const std::string dir = ContentDir(o);
  std::vector<ContentError> errors = CheckContent(dir, registry, InstallEngine);
  for (ContentError& e : CheckLevelMakeUp(dir, registry, InstallEngine)) errors.push_back(std::move(e));
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  for (const auto& w : BowlingSlotWarnings(dir, registry)) std::printf("%s\n", w.ToString().c_str());
  if (!errors.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size(), dir.c_str());
    return 1;
  }
  std::printf("%s: no errors\n", dir.c_str());
  return 0;
}

}  // namespace cr::app
