/*
 * Turns the command line into an Options value, or into an error text and no value. A leading
 * command word is taken first, and the rest is read as flags: those that stand alone, then those
 * that use up the next argument. Values are checked as they are read, while flags that exclude
 * each other are compared after the loop, so their order does not matter. Parsing stops at the
 * first problem.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace cr::app {

namespace {

// Succeeds only when the whole text is used up, so "12x", " 12" and an empty text fail. "12x"
// still writes 12 to out before it fails, so callers must not use out after a false result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

// Splits at the first 'x': 540x960 gives 540 and 960, while 540x960x2 fails because "960x2" is not
// a number. It may have written w or h even when it returns false.
bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) &&
         w > 0 && h > 0;
}

// Game time a headless run or a picture may ask for: a day is far beyond any level, and a
// bound keeps a typo such as 1e308 from running for ever.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
// Frame times outside this range are not frames: below it a run of any length never ends, above
// it the engine caps the frame anyway.
constexpr float kMinDt = 1e-4f;
constexpr float kMaxDt = 1.0f;

// from_chars reads the words "inf" and "nan" as numbers, so the checks after it have to turn them
// away.
bool ParseSeconds(std::string_view text, double& out) {
  return ParseNumber(text, out) && std::isfinite(out) && out >= 0.0 && out <= kMaxSeconds;
}

// Keep these words in step with the branches in main and with the usage text; a first word not
// listed here is read as a flag.
bool IsCommand(std::string_view word) {
  return word == "play" || word == "sim" || word == "check" || word == "shot" || word == "kinds" ||
         word == "help";
}

}  // namespace

const char* UsageText() {
  return "usage: chainrun [play|sim|check|shot|kinds|help] [options]\n"
         "  play   the game in a window (--window WxH, --fullscreen, --haptics-log,\n"
         "         --report FILE: frame times, frames presented per second and start-up phases, written at the end)\n"
         "  sim    headless run: --input FILE --seconds S --until start|success|fail|load\n"
         "         --dt S --seed N --report FILE --probe Kind.field (repeatable) --screen WxH\n"
         "         --autoplay (a bot plays the level, and on through the build after each win)\n"
         "  check  load every scene and template of the build and list every error\n"
         "  kinds  print every component kind (fields, types, defaults) and every template (--content DIR)\n"
         "  shot   render one frame to PNG: --scene N --at S --out FILE.png [--input FILE|--autoplay] [--window WxH]\n"
         "  common: --content DIR --save PATH --analytics PATH\n"
         "         --dev (development keys: s wins a level; play shows the F1 overlay from the start)\n"
         "  play, sim, shot: --scene N opens build index N, --level L the scene the level cycle opens for\n"
         "         stored level L; past the launch scene both keep its survivors and store the level, so\n"
         "         continue and retry go on from there as in the game\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  bool sceneGiven = false;
  int i = 1;
  // Only the first argument can be a command. If it is not one, i stays at 1 and the command keeps
  // the value Options starts with.
  if (i < argc && IsCommand(argv[i])) o.command = argv[i++];
  for (; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Moves i on to the value, and the loop's own step then passes it, so call this once per flag.
    // The next argument is taken whatever it looks like, which lets "--scene -1" reach its own
    // check and be refused there.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    // Returns nullopt itself, so "return bad(...)" both sets the error and leaves ParseOptions.
    auto bad = [&](std::string_view v, const char* what) {
      error = std::string(flag) + ": '" + std::string(v) + "' is not " + what;
      return std::nullopt;
    };
    if (flag == "--haptics-log") {
      o.hapticsLog = true;
      continue;
    }
    if (flag == "--fullscreen") {
      o.fullscreen = true;
      continue;
    }
    if (flag == "--dev") {
      o.developmentKeys = true;
      continue;
    }
    if (flag == "--autoplay") {
      o.autoplay = true;
      continue;
    }
    // From here on every flag uses up an argument. A flag without a value must be handled above,
    // or it would swallow the flag after it.
    auto v = value();
    if (!v) return std::nullopt;
    // An empty path would stand for no file at all, and later steps would blame another one.
    const bool takesPath = flag == "--content" || flag == "--save" || flag == "--analytics" || flag == "--input" ||
                           flag == "--report" || flag == "--out";
    if (takesPath && v->empty()) return bad(*v, "a path");
    if (flag == "--content") {
      o.contentDir = *v;
    } else if (flag == "--scene") {
      // Numbers may be parsed straight into o, because a failure returns nullopt and o is dropped
      // with whatever was written.
      if (!ParseNumber(*v, o.scene) || o.scene < 0) return bad(*v, "a build index");
      // Noted apart because a build index of 0 is valid, so the number alone does not show that
      // the flag was given.
      sceneGiven = true;
    } else if (flag == "--level") {
      int level = 0;
      if (!ParseNumber(*v, level) || level < 0) return bad(*v, "a level number");
      o.level = level;
    } else if (flag == "--save") {
      o.savePath = std::string(*v);
    } else if (flag == "--analytics") {
      o.analyticsPath = std::string(*v);
    } else if (flag == "--input") {
      o.inputPath = std::string(*v);
    } else if (flag == "--seconds") {
      double s = 0;
      if (!ParseSeconds(*v, s)) return bad(*v, "a number of seconds from 0 to 86400");
      o.seconds = s;
    } else if (flag == "--until") {
      if (*v != "start" && *v != "success" && *v != "fail" && *v != "load")
        return bad(*v, "one of start, success, fail, load");
      o.until = std::string(*v);
    } else if (flag == "--dt") {
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // as well.
      if (!ParseNumber(*v, o.dt) || !(o.dt >= kMinDt && o.dt <= kMaxDt))
        return bad(*v, "a frame time from 0.0001 to 1 seconds");
    } else if (flag == "--seed") {
      if (!ParseNumber(*v, o.seed)) return bad(*v, "a whole number");
    } else if (flag == "--report") {
      o.reportPath = std::string(*v);
    } else if (flag == "--probe") {
      // Only the dot is checked here; whether the kind and field exist is not known at this point.
      if (v->find('.') == std::string_view::npos) return bad(*v, "of the form Kind.field");
      o.probes.emplace_back(*v);
    } else if (flag == "--screen") {
      if (!ParseSize(*v, o.screenWidth, o.screenHeight)) return bad(*v, "a size like 540x960");
    } else if (flag == "--window") {
      int w = 0, h = 0;
      if (!ParseSize(*v, w, h)) return bad(*v, "a size like 540x960");
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (flag == "--at") {
      if (!ParseSeconds(*v, o.shotAt)) return bad(*v, "a number of seconds from 0 to 86400");
    } else if (flag == "--out") {
      o.outPath = std::string(*v);
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  // Checked after the loop, when both flags have been seen in whichever order they came.
  if (sceneGiven && o.level) {
    error = "--scene and --level both choose the first scene; choose one";
    return std::nullopt;
  }
  if (o.autoplay && o.inputPath) {
    error = "--autoplay and --input both give the input; choose one";
    return std::nullopt;
  }
  return o;
}

}  // namespace cr::app
