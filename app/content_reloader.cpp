#include "content_reloader.h"

#include <cstdio>
#include <utility>

#include "game/game_setup.h"

namespace cr::app {

namespace {

// A save is often more than one write (a new file renamed over the old, several files at once);
// the reload waits until the folder has been quiet this long, so it reads the finished files.
constexpr std::chrono::milliseconds kQuiet{50};
// Errors listed on screen; the terminal has them all.
constexpr std::size_t kShownErrors = 4;

std::size_t CountSurvivors(const World& world) {
  std::size_t survivors = 0;
  for (const GameObject* root : world.roots()) survivors += root->survivesLoads() ? 1 : 0;
  return survivors;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool ContentReloader::Open(std::string& error) {
  watch_ = FileWatch::Open(dir_, ".json", error);
  return watch_ != nullptr;
}

void ContentReloader::Poll(World& world) {
  const auto now = std::chrono::steady_clock::now();
  if (watch_ && watch_->Poll()) due_ = now + kQuiet;
  if (!due_ || now < *due_) return;
  due_.reset();
  Reload(world);
}

void ContentReloader::Reload(World& world) {
  const auto start = std::chrono::steady_clock::now();
  auto next = std::make_unique<Generation>();
  std::vector<ContentError> errors;
  next->content.Load(dir_, registry_, next->assets, errors);
  if (errors.empty()) CheckOpenScene(world, next->content, errors);
  if (!errors.empty()) {
    Refuse(errors);
    return;
  }
  Apply(world, std::move(next));
  const int open = world.sceneIndex();
  if (open > 0)
    std::printf("chainrun: content reloaded in %.0f ms; scene %d (%s) built again\n", MillisecondsSince(start), open,
                current_->content.sceneFile(open).c_str());
  else
    std::printf("chainrun: content reloaded in %.0f ms; the next scene loaded comes from it\n",
                MillisecondsSince(start));
  std::fflush(stdout);
}

// The open scene is built in a world of its own first, after scene 0 as in play, so that a broken
// reference is found before anything of the running scene is touched.
void ContentReloader::CheckOpenScene(const World& world, Content& content, std::vector<ContentError>& errors) const {
  const int open = world.sceneIndex();
  if (open >= content.sceneCount()) {
    errors.push_back({dir_ + "/build.json", "", "scenes",
                      "scene " + std::to_string(open) + " is open, and the build now has " +
                          std::to_string(content.sceneCount()) + " scene(s)"});
    return;
  }
  World scratch(world.config());
  InstallEngine(scratch);
  scratch.SetSceneSource(&content);
  if (open > 0) scratch.LoadSceneNow(0);
  if (open >= 0) scratch.LoadSceneNow(open);
  errors.insert(errors.end(), content.buildErrors().begin(), content.buildErrors().end());
  content.ClearBuildErrors();
}

// Scene 0 is not built again: its managers survive every load, and a second set would answer
// every level event twice. The scene loaded next comes from the new content.
void ContentReloader::Apply(World& world, std::unique_ptr<Generation> next) {
  problem_.clear();
  const bool rebuild = world.sceneIndex() > 0;
  next->survivorsBefore = CountSurvivors(world);
  // Kept while anything it built may live on: a survivor made since it took over, or its scene
  // when that is not built again.
  if (current_ && (!rebuild || next->survivorsBefore > current_->survivorsBefore))
    pinned_.push_back(std::move(current_));
  world.SetSceneSource(&next->content);
  // Freed on return, once the load has destroyed the scene built from it.
  const std::unique_ptr<Generation> previous = std::exchange(current_, std::move(next));
  if (rebuild) world.LoadSceneNow(world.sceneIndex());
}

void ContentReloader::Refuse(const std::vector<ContentError>& errors) {
  problem_ = "CONTENT ERROR: the last good scene keeps running";
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const std::string line = errors[i].ToString();
    std::fprintf(stderr, "%s\n", line.c_str());
    if (i < kShownErrors) problem_ += "\n" + line;
  }
  if (errors.size() > kShownErrors)
    problem_ += "\n... and " + std::to_string(errors.size() - kShownErrors) + " more in the terminal";
  std::fprintf(stderr, "chainrun: the content has %zu error(s); the last good scene keeps running\n", errors.size());
}

}  // namespace cr::app
