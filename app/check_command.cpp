#include <cstdio>

#include "commands.h"
#include "game/game_setup.h"
#include "level_make_up.h"
#include "session.h"

namespace cr::app {

int RunCheck(const Options& o) {
  Registry registry;
  RegisterGame(registry);
  const std::string dir = ContentDir(o);
  std::vector<ContentError> errors = CheckContent(dir, registry, InstallEngine);
  for (ContentError& e : CheckLevelMakeUp(dir, registry, InstallEngine)) errors.push_back(std::move(e));
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  if (!errors.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size(), dir.c_str());
    return 1;
  }
  std::printf("%s: no errors\n", dir.c_str());
  return 0;
}

}  // namespace cr::app
