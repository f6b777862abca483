#include <cstdio>

#include "commands.h"
#include "session.h"

namespace cr::app {

int RunPlay(const Options& o) {
  // Until the window lands: the headless run of scene 0 in real time steps.
  auto session = OpenSession(o, StorePolicy::Player);
  if (!session) return 2;
  session->world->LoadSceneNow(o.scene);
  std::fprintf(stderr, "chainrun: no window front end in this build; use `chainrun sim` or `chainrun shot`\n");
  return 1;
}

int RunShot(const Options&) {
  std::fprintf(stderr, "chainrun: shot needs the window front end, which this build lacks\n");
  return 1;
}

}  // namespace cr::app
