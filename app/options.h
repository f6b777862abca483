#pragma once
// Command-line options of the chainrun executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cr::app {

struct Options {
  std::string command = "play";  ///< play, sim, check, shot, kinds, help
  std::string contentDir;        ///< --content; default: the build's own content folder
  int scene = 0;                 ///< --scene N
  std::optional<int> level;      ///< --level L: the scene the level cycle opens for stored level L
  std::optional<std::string> savePath;       ///< --save PATH
  std::optional<std::string> analyticsPath;  ///< --analytics PATH
  std::optional<std::string> inputPath;      ///< --input FILE
  std::optional<double> seconds;             ///< --seconds S (game seconds)
  std::optional<std::string> until;          ///< --until start|success|fail|load
  float dt = 1.0f / 60.0f;                   ///< --dt S
  std::uint64_t seed = 1;                    ///< --seed N
  std::optional<std::string> reportPath;     ///< --report FILE
  std::vector<std::string> probes;           ///< --probe Kind.field (repeatable)
  int screenWidth = 540;                     ///< --screen WxH: the game's screen in pixels
  int screenHeight = 960;
  std::optional<int> windowWidth;            ///< --window WxH: window or picture size; default the screen's
  std::optional<int> windowHeight;
  double shotAt = 0.0;                       ///< shot: --at S
  std::optional<std::string> outPath;        ///< shot: --out FILE.png
  bool hapticsLog = false;                   ///< --haptics-log
  bool fullscreen = false;                   ///< --fullscreen
  bool developmentKeys = false;              ///< --dev: development shortcuts work
  bool autoplay = false;                     ///< sim: --autoplay: the bot plays instead of --input
};

/// Parses argv; on error returns none and sets `error` to a message naming the option.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

/// The usage text printed by `chainrun help` and after an option error.
const char* UsageText();

}  // namespace cr::app
