// The analytics file: one JSON object per line, the same text a JSON library writes, and a
// report sent during play allocates nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "support/alloc_counter.h"

namespace cr {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsSink, WritesEachReportAsTheJsonLineALibraryWouldAndAllocatesNothing) {
  const fs::path path = fs::temp_directory_path() / ("analytics_sink_" + std::to_string(getpid()) + ".jsonl");
  fs::remove(path);
  const std::vector<AnalyticsReport> reports = {
      {0.0, AnalyticsEvent::MainMenuLoaded, std::nullopt},
      {0.5500000286847353, AnalyticsEvent::LevelStarted, 1},
      {32.85000171326101, AnalyticsEvent::LevelCompleted, std::nullopt},
      {120.0, AnalyticsEvent::LevelFailed, -3},
      {1e-7, AnalyticsEvent::LevelStarted, 2147483647},
      {86400.25, AnalyticsEvent::LevelCompleted, std::nullopt},
  };
  {
    std::string error;
    auto sink = OpenJsonLinesSink(path.string(), error);
    ASSERT_TRUE(sink) << error;
    sink->Send(reports[0]);  // the file's buffer is made on the first write
    const std::uint64_t before = test::AllocationCount();
    for (std::size_t i = 1; i < reports.size(); ++i) sink->Send(reports[i]);
    EXPECT_EQ(test::AllocationCount() - before, 0u);
  }
  std::ifstream in(path);
  std::string line;
  for (const AnalyticsReport& r : reports) {
    ASSERT_TRUE(std::getline(in, line));
    nlohmann::json want{{"time", r.time}, {"event", AnalyticsEventName(r.event)}};
    if (r.level) want["level"] = *r.level;
    EXPECT_EQ(line, want.dump());
  }
  EXPECT_FALSE(std::getline(in, line)) << "one line per report";
  fs::remove(path);
}

}  // namespace
}  // namespace cr
