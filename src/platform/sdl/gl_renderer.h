#pragma once
// Draws a world's frame: the 3D scene, particles, world labels and canvases, then screen canvases.
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdl/font_atlas.h"
#include "platform/sdl/frame_collector.h"
#include "platform/sdl/particle_builder.h"
#include "platform/sdl/program_cache.h"
#include "platform/sdl/scene_pass.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/ui_batch.h"
#include "platform/sdl/ui_pass.h"
#include "platform/ui/ui_draw_list.h"

namespace cr {

class World;

/// Needs a current GL context for its whole life. Steady frames allocate nothing: every list it
/// fills keeps its storage.
class GlRenderer {
 public:
  /// Loads the font (`fontPath`, else the fallback list) and builds the passes, their programs
  /// from the binaries cached in `programCache` (empty: none) where the driver allows. A missing
  /// font is not fatal: text is left out and fontWarning() says why. False with `error` when the
  /// GL driver refuses the programs.
  bool Init(const std::string& fontPath, const std::filesystem::path& programCache, std::string& error);
  /// Programs linked from cached binaries rather than compiled.
  int programsFromCache() const { return programs_->loaded(); }
  /// Why text is not drawn; empty when a font loaded.
  const std::string& fontWarning() const { return fontWarning_; }
  const FontAtlas& font() const { return font_; }

  /// Text shown over everything in a band across the screen; empty for none.
  void SetNotice(std::string_view notice) { notice_.assign(notice); }
  bool hasNotice() const { return !notice_.empty(); }
  /// A problem shown in a red band at the top of the screen, over everything; empty for none.
  void SetProblem(std::string_view problem) { problem_.assign(problem); }
  /// The development overlay, in a dark band below the problem's; empty for none.
  void SetOverlay(std::string_view overlay) { overlay_.assign(overlay); }

  /// Draws the world's current state into `framebuffer`, a surface of `surfaceWidth` x
  /// `surfaceHeight` pixels: the world's screen letterboxed into it, black bars around.
  void Draw(World& world, GLuint framebuffer, int surfaceWidth, int surfaceHeight);

 private:
  void Clear(const ScreenMapping& mapping, int surfaceWidth, int surfaceHeight) const;
  void BuildUi(World& world, Vec2 screenSize);

  FontAtlas font_;
  std::string fontWarning_;
  std::string notice_;
  std::string problem_;
  std::string overlay_;
  std::unique_ptr<ProgramCache> programs_;
  ScenePass scene_;
  UiPass ui_;
  FrameCollector collector_;
  ParticleBuilder particles_;
  UiDrawList drawList_;
  SceneFrame frame_;
  UiBatch worldBatch_;
  UiBatch screenBatch_;
};

}  // namespace cr
