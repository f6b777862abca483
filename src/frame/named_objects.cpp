/*
 * Wraps the world's lookup by name so that a miss is recorded and printed while the caller just
 * gets null. Both static entries lead to Report on the world's one NamedObjects, so all callers in
 * that world share the list that holds back repeats.
 */
#include "frame/named_objects.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/world.h"

namespace cr {

GameObject* NamedObjects::Find(World& world, std::string_view name) {
  GameObject* found = world.Find(name);
  if (found == nullptr) ReportMissing(world, name);
  return found;
}

void NamedObjects::ReportMissing(World& world, std::string_view name) { world.Global<NamedObjects>().Report(name); }

std::string_view NamedObjects::WhatIs(std::string_view name) {
  // The tables differ in length, so spans give them one type to loop over; a name in none of them
  // yields an empty text.
  for (const auto& table : {std::span<const NeededName>(kRunnerLevel), std::span<const NeededName>(kThrowerFinish),
                            std::span<const NeededName>(kHubLevel)})
    for (const NeededName& needed : table)
      if (needed.name == name) return needed.what;
  return {};
}

void NamedObjects::Report(std::string_view name) {
  const SceneSource* source = world_.sceneSource();
  const std::string_view scene = source && world_.sceneIndex() >= 0 ? source->sceneName(world_.sceneIndex()) : "";
  // The scene is part of the match, so the same name missing from another scene is reported again.
  const bool known = std::any_of(missing_.begin(), missing_.end(),
                                 [&](const Missing& m) { return m.scene == scene && m.name == name; });
  if (known) return;
  missing_.push_back({std::string(scene), std::string(name)});
  // A missing "Player" in a scene without a name prints "a scene built in code: no object 'Player'
  // (the hub's character); the game goes on without it".
  std::string message = (scene.empty() ? std::string("a scene built in code") : std::string(scene)) + ": no object '" +
                        std::string(name) + "'";
  if (const std::string_view what = WhatIs(name); !what.empty()) message += " (" + std::string(what) + ")";
  std::fprintf(stderr, "%s; the game goes on without it\n", message.c_str());
}

}  // namespace cr
