// `chainrun play` end to end, driven the way a person plays it: the executable runs as a child
// process in a real X window, xdotool clicks and drags in it as an X input client, and xwd takes
// pictures of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "play_window_fixture.h"

namespace cr {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::Picture;
using test::ReadFile;
using test::Rgb;

// The picture is of a 270 x 480 window: the runner stands at the middle column, its dark blue
// trousers between 74% and 80% of the height (below the steering hint), and the road's white
// side lines cross the rows between 29% and 38% on their way to the bottom corners.
constexpr int kWidth = 270, kHeight = 480;
constexpr int kRunnerTop = 355, kRunnerBottom = 386;
constexpr int kEdgeTop = 140, kEdgeBottom = 181;
// Fewer trouser pixels than this in the runner's rows is no runner.
constexpr int kRunnerMinPixels = 20;

// The road's side lines; the sky (143, 211, 244), the road and the rocks are darker in at least
// one channel.
bool Bright(const Rgb& p) { return std::min({p.r, p.g, p.b}) > 215; }
// The runner's trousers (40, 53, 147); the road (84, 110, 122) and the shadows are greyer.
bool Trousers(const Rgb& p) { return p.b > 110 && p.r < 70 && p.g < 90; }

/// The mean column of the runner's trousers in its rows; -1 when there are too few.
double RunnerColumn(const Picture& picture) {
  double sum = 0.0;
  int count = 0;
  for (int y = kRunnerTop; y < kRunnerBottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!Trousers(picture.at(x, y))) continue;
      sum += x;
      ++count;
    }
  }
  return count >= kRunnerMinPixels ? sum / count : -1.0;
}

/// The mean column of the road's left side line, the first bright pixel from the left in the
/// rows ahead of the runner (only sky lies left of it). -1 when no row has one.
double RoadLeftEdge(const Picture& picture) {
  double sum = 0.0;
  int count = 0;
  for (int y = kEdgeTop; y < kEdgeBottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (Bright(picture.at(x, y))) {
        sum += x;
        ++count;
        break;
      }
    }
  }
  return count > 0 ? sum / count : -1.0;
}

using PlayWindowTest = test::PlayWindowFixture;

TEST_F(PlayWindowTest, AClickStartsTheLevelAndASidewaysDragSteersTheRunner) {
  const auto begin = std::chrono::steady_clock::now();
  const fs::path save = dir_ / "save.db";
  const fs::path analytics = dir_ / "analytics.jsonl";  // beside the save, written at once
  const fs::path report = dir_ / "report.json";
  const std::vector<std::string> play{"play",         "--scene", "1", "--window",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                      "--save",       save.string(), "--report", report.string()};
  ASSERT_TRUE(StartWindow(play, 10s)) << "no chainrun window within 10 s; the game said:\n" << Log();
  const std::string in = " --window " + window_ + " ";

  // The tap starts the level: the level_started report appears beside the save. On a loaded
  // machine the window may not have the input focus yet when the first click arrives (a window
  // without focus pauses the game and drops the press), so a click that starts nothing is repeated.
  const auto started = [&] { return ReadFile(analytics).find("\"level_started\"") != std::string::npos; };
  for (int attempt = 0; attempt < 3 && !started(); ++attempt) {
    ASSERT_EQ(Xdotool("mousemove" + in + "135 240 click 1"), 0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!started() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(ReadFile(analytics).find("\"level_started\""), std::string::npos)
      << "the click did not start the level; analytics: " << ReadFile(analytics) << "\nthe game said:\n" << Log();
  std::this_thread::sleep_for(300ms);  // the runner sets off
  const Picture before = Take("before");
  ASSERT_EQ(before.width, kWidth);
  ASSERT_EQ(before.height, kHeight);

  // A finger put down right of the middle and drawn 100 points to the left over about 0.4 s.
  std::string drag = "mousemove" + in + "200 300 mousedown 1 sleep 0.05";
  for (int x = 190; x >= 100; x -= 10) drag += " mousemove" + in + std::to_string(x) + " 300 sleep 0.04";
  drag += " mouseup 1";
  ASSERT_EQ(Xdotool(drag), 0) << drag;
  std::this_thread::sleep_for(300ms);  // the runner's smoothing catches up with the finger
  const Picture after = Take("after");
  ASSERT_EQ(after.width, kWidth);
  ASSERT_EQ(after.height, kHeight);

  // Not blank: the runner and the road's side line are both in the first picture.
  const double runnerBefore = RunnerColumn(before), edgeBefore = RoadLeftEdge(before);
  const double runnerAfter = RunnerColumn(after), edgeAfter = RoadLeftEdge(after);
  EXPECT_GE(runnerBefore, 0.0) << "no runner in the first picture";
  EXPECT_GE(edgeBefore, 0.0) << "no road in the first picture";
  EXPECT_GE(runnerAfter, 0.0) << "no runner in the second picture";
  EXPECT_GE(edgeAfter, 0.0) << "no road in the second picture";
  // The camera may follow the runner sideways, so the runner is measured from the road's left
  // side: a straight road looks the same however far the runner has run, so only steering moves
  // the runner nearer to its left side.
  const double offsetBefore = runnerBefore - edgeBefore, offsetAfter = runnerAfter - edgeAfter;
  EXPECT_LT(offsetAfter, offsetBefore - 20.0)
      << "runner " << offsetBefore << " px right of the road's left side before the drag, " << offsetAfter << " after";
  std::printf("runner at column %.1f, %.1f px right of the road's left side before the drag; at %.1f, %.1f px after\n",
              runnerBefore, offsetBefore, runnerAfter, offsetAfter);

  StopWithSigterm();
  if (HasFatalFailure()) return;

  // The report written at the end counts every presented frame and times the world's steps.
  const nlohmann::json r = nlohmann::json::parse(ReadFile(report), nullptr, false);
  ASSERT_TRUE(r.is_object()) << "no report at " << report << "; the game said:\n" << Log();
  // A loaded machine may show few frames, so only their presence is checked, not a rate.
  EXPECT_GT(r["frames"].get<int>(), 0);
  EXPECT_GE(r["frames_presented"].get<int>(), r["frames"].get<int>());
  EXPECT_GT(r["presented_per_second"].get<double>(), 0.0);
  EXPECT_GT(r["first_frame_ms"].get<double>(), 0.0);
  // Start-up loads the world while it opens the window: each of the two passes its moments in
  // order, and the first frame waits for both.
  const nlohmann::json& startup = r["startup_ms"];
  for (const auto& track : {std::vector<const char*>{"session_opened", "scene_loaded", "first_frame"},
                            std::vector<const char*>{"window_opened", "renderer_ready", "first_frame"}}) {
    double previous = 0.0;
    for (const char* phase : track) {
      EXPECT_GE(startup[phase].get<double>(), previous) << phase;
      previous = startup[phase].get<double>();
    }
  }
  EXPECT_EQ(startup["first_frame"], r["first_frame_ms"]);
  const nlohmann::json& step = r["timing"]["frame_ms"];
  EXPECT_GT(step["p50"].get<double>(), 0.0);
  EXPECT_LE(step["p50"].get<double>(), step["max"].get<double>());
  EXPECT_LE(r["timing"]["physics_ms"]["max"].get<double>(), step["max"].get<double>());
  const nlohmann::json& allocations = r["timing"]["allocations_per_frame"];
  EXPECT_LE(allocations["mean"].get<double>(), allocations["max"].get<double>());
  EXPECT_LE(allocations["steady_max"].get<double>(), allocations["max"].get<double>());
  std::printf("played for %.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
}

}  // namespace
}  // namespace cr
