/*
 * Resolves a slash-separated path to a game object, one step at a time. Find rejects malformed
 * text, picks a starting object, then descends through children by name. The first step without a
 * match ends the search, and the message offers the whole path with just that step corrected.
 */
#include "platform/core/content_path_lookup.h"

#include <vector>

#include "platform/core/content_suggest.h"

namespace cr {

namespace {

// Keeps empty parts, so "a//b" gives "a", "", "b" for SyntaxProblem to refuse. The result has at
// least one part, and the parts are views into `path`, valid only as long as its text.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// Objects queued for destruction are passed over, so a later one with the same name can be found.
GameObject* FindIn(std::span<GameObject* const> objects, std::string_view name) {
  for (GameObject* o : objects)
    if (!o->destroyQueued() && o->name() == name) return o;
  return nullptr;
}

std::vector<std::string> NamesOf(std::span<GameObject* const> objects) {
  std::vector<std::string> names;
  for (const GameObject* o : objects) names.push_back(o->name());
  return names;
}

// "no object at path 'a/b/x'", with the closest name at the step that failed.
std::string Missing(std::string_view path, const std::vector<std::string_view>& parts, std::size_t failed,
                    std::span<GameObject* const> candidates) {
  std::string message = "no object at path '" + std::string(path) + "'";
  const std::string best = ClosestName(parts[failed], NamesOf(candidates));
  if (best.empty()) return message;
  std::string fixed;
  for (std::size_t i = 0; i < parts.size(); ++i) fixed += (i ? "/" : "") + (i == failed ? best : std::string(parts[i]));
  return message + "; did you mean '" + fixed + "'?";
}

}  // namespace

std::string PathLookup::SyntaxProblem(std::string_view path) {
  if (path.empty()) return "empty object path";
  if (path == ".") return {};
  const auto parts = Split(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // "." is accepted only as the first step: "./a" passes, "a/./b" does not.
    if (parts[i] == "." && i == 0) continue;
    if (parts[i].empty() || parts[i] == ".") return "object path '" + std::string(path) + "' has an empty step";
    if (parts[i] == "..")
      return "object path '" + std::string(path) + "' goes up with '..'; write it from the scene root instead";
  }
  return {};
}

bool PathLookup::IsRelative(std::string_view path) { return path == "." || path.starts_with("./"); }

GameObject* PathLookup::Find(std::string_view path, GameObject& from, std::span<GameObject* const> preferredRoots,
                             const World& world, std::string& problem) {
  // Also clears any message left in `problem` by an earlier call.
  problem = SyntaxProblem(path);
  if (!problem.empty()) return nullptr;
  if (path == ".") return &from;
  const auto parts = Split(path);
  GameObject* at = &from;
  // For "./Stages/Raw" the start stays `from`, and the loop below begins at "Stages".
  if (parts[0] != ".") {
    at = FindIn(preferredRoots, parts[0]);
    // The world is searched only when no preferred root has the name. A preferred root that
    // matches but lacks a later step is not given up for another root.
    if (!at) at = FindIn(world.roots(), parts[0]);
    if (!at) {
      problem = Missing(path, parts, 0, world.roots());
      return nullptr;
    }
  }
  for (std::size_t step = 1; step < parts.size(); ++step) {
    const std::span<GameObject* const> candidates = at->children();
    GameObject* next = FindIn(candidates, parts[step]);
    if (!next) {
      problem = Missing(path, parts, step, candidates);
      return nullptr;
    }
    // There is no going back: if the first "a" has no "b", a second "a" beside it is not tried.
    at = next;
  }
  return at;
}

}  // namespace cr
