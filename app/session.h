#pragma once
// A world set up from the command line: content loaded, store and analytics opened, input
// attached, the first scene loaded. Shared by every command that runs the game.
#include <memory>
#include <string>
#include <vector>

#include "options.h"
#include "platform/analytics.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace cr::app {

struct Session {
  Registry registry;
  std::unique_ptr<World> world;
  Content content;
  std::unique_ptr<ScriptedInput> script;
  std::unique_ptr<AnalyticsSink> analyticsSink;
  std::string saveNotice;  ///< set when a damaged save file was kept aside
};

enum class StorePolicy {
  Player,     ///< the player's save (or --save): the game's own runs
  Ephemeral,  ///< memory unless --save is given: headless runs never touch the player's save
};

/// The content folder to use: --content, else the folder the build was made from.
std::string ContentDir(const Options& options);

/// Builds a session; on failure returns none and prints why to stderr.
std::unique_ptr<Session> OpenSession(const Options& options, StorePolicy policy);

/// Gets the run ready to open its first scene and returns that build index: --level L gives the
/// scene the level cycle opens for stored level L, --scene N gives N, else 0. Past the launch
/// scene, the launch scene has been built first so that its survivors (the level manager, the
/// haptics manager) are there, and the store holds a level the cycle opens that scene for, so
/// continue and retry go on from it as in the game. The caller loads the index.
int PrepareFirstScene(Session& session, const Options& options);

}  // namespace cr::app
