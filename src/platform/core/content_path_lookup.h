#pragma once
// Object paths in content fields: "Canvas/LevelBar" goes from the scene root, "./Stages/Raw"
// goes down from the component's own object, and "." is that object itself. Each step takes the
// first child with that name, active or not.
#include <span>
#include <string>
#include <string_view>

#include "platform/world.h"

namespace cr {

class PathLookup {
 public:
  /// Why `path` cannot be an object path ("empty path", ...), or empty when it can be one.
  static std::string SyntaxProblem(std::string_view path);
  /// True for paths that start at the component's own object.
  static bool IsRelative(std::string_view path);
  /// The object at `path`, or none with `problem` saying what is missing. Absolute paths look in
  /// `preferredRoots` first (the objects of the scene being built), then in all of `world`.
  static GameObject* Find(std::string_view path, GameObject& from, std::span<GameObject* const> preferredRoots,
                          const World& world, std::string& problem);
};

}  // namespace cr
