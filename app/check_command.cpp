#include <cstdio>

#include "commands.h"
#include "game/game_setup.h"
#include "session.h"

namespace cr::app {

int RunCheck(const Options& o) {
  Registry registry;
  RegisterGame(registry);
  const std::string dir = ContentDir(o);
  const std::vector<ContentError> errors = CheckContent(dir, registry, InstallEngine);
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  if (!errors.empty()) {
    std::printf("%zu error(s) in %s\n", errors.size(), dir.c_str());
    return 1;
  }
  std::printf("%s: no errors\n", dir.c_str());
  return 0;
}

}  // namespace cr::app
