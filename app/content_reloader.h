#pragma once
// Hot reload for `chainrun play`: when a content file changes, the whole content folder is read
// again and the open scene is built from it in a scratch world. When both are clean the open
// scene is loaded again from the new content, so the survivors and the store stay as they are;
// when not, the errors wait on screen and the running scene goes on untouched.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/content.h"
#include "platform/file_watch.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace cr::app {

class ContentReloader {
 public:
  /// Reloads from `dir`, declaring kinds from `registry`; both outlive this.
  ContentReloader(std::string dir, const Registry& registry) : dir_(std::move(dir)), registry_(registry) {}

  /// Starts watching the folder; false with `error` when it cannot be watched.
  bool Open(std::string& error);

  /// Between two frames: reloads once files have changed and then stayed as they are for a moment.
  void Poll(World& world);
  /// The errors of the last reload that failed, for the screen; empty after a good one.
  std::string_view problem() const { return problem_; }

 private:
  // Content and the assets it refers to, kept together.
  struct Generation {
    AssetLibrary assets;
    Content content;
    std::size_t survivorsBefore = 0;  // objects surviving loads when it took over
  };

  void Reload(World& world);
  void CheckOpenScene(const World& world, Content& content, std::vector<ContentError>& errors) const;
  void Apply(World& world, std::unique_ptr<Generation> next);
  void Refuse(const std::vector<ContentError>& errors);

  std::string dir_;
  const Registry& registry_;
  std::unique_ptr<FileWatch> watch_;
  std::optional<std::chrono::steady_clock::time_point> due_;  // when to reload, once files are quiet
  // The generation the open scene was built from; none while it is the session's own content.
  std::unique_ptr<Generation> current_;
  // Older generations that objects surviving loads may still refer to (their materials and
  // templates). The others go once the scene built from them has: each holds tens of megabytes.
  std::vector<std::unique_ptr<Generation>> pinned_;
  std::string problem_;
};

}  // namespace cr::app
