// chainrun: the game, and the headless tools that run it.
#include <cstdio>

#include "commands.h"
#include "options.h"

// Returns 2 when the options do not parse, before any command starts; otherwise the command's own
// result is the exit code.
int main(int argc, char** argv) {
  std::string error;
  auto options = cr::app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "chainrun: %s\n%s", error.c_str(), cr::app::UsageText());
    return 2;
  }
  const std::string& command = options->command;
  if (command == "sim") return cr::app::RunSim(*options);
  if (command == "check") return cr::app::RunCheck(*options);
  if (command == "kinds") return cr::app::RunKinds(*options);
  if (command == "shot") return cr::app::RunShot(*options);
  if (command == "help") {
    std::fputs(cr::app::UsageText(), stdout);
    return 0;
  }
  // Whatever has no branch above starts the game, so a new word in IsCommand needs its own branch.
  return cr::app::RunPlay(*options);
}
