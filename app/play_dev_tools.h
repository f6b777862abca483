#pragma once
// The development aids of `chainrun play`, handed to the window: hot reload of the content
// folder (when it can be watched) and the game's lines of the development overlay.
#include <string>
#include <string_view>

#include "content_reloader.h"
#include "dev_overlay.h"
#include "platform/window.h"

namespace cr::app {

class PlayDevTools final : public WindowDevHooks {
 public:
  /// Reloads from `contentDir`, declaring kinds from `registry`; both outlive this.
  PlayDevTools(std::string contentDir, const Registry& registry) : reloader_(std::move(contentDir), registry) {}

  /// Starts watching the content folder; false with `error` when it cannot be watched, and the
  /// overlay still works.
  bool WatchContent(std::string& error) { return reloader_.Open(error); }

  void BetweenFrames(World& world) override { reloader_.Poll(world); }
  std::string_view problem() const override { return reloader_.problem(); }
  void DescribeGame(World& world, std::string& text) override { overlay_.Describe(world, text); }

 private:
  ContentReloader reloader_;
  DevOverlay overlay_;
};

}  // namespace cr::app
