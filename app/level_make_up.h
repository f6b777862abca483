#pragma once
// The make-up checks of `chainrun check`: every level of the build is built in a scratch world
// and looked over for the objects its kind of level relies on (a runner level's finish, VIP man,
// cameras, tap hint and money tower; a hub's character, joystick and exit; the bowling mode's
// finish and throw volumes), for items that lie inside a machine's volume before the run, and
// for runs that cannot reach their finish. Each problem names the scene file, the object and
// what is missing.
#include <functional>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace cr::app {

/// Checks every level (build index 1 on) of the content folder `dir`. Problems of the content
/// itself are CheckContent's to report. `setUpWorld` adds the engine systems.
std::vector<ContentError> CheckLevelMakeUp(const std::string& dir, const Registry& registry,
                                           const std::function<void(World&)>& setUpWorld);

}  // namespace cr::app
