#pragma once
// Analytics: the game's four reports go to a sink. The default sink appends one JSON object per
// line (time, event, level where it has one) to a file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

enum class AnalyticsEvent { MainMenuLoaded, LevelStarted, LevelCompleted, LevelFailed };

/// The report's name as it is written: "main_menu_loaded", "level_started", ...
const char* AnalyticsEventName(AnalyticsEvent event);

struct AnalyticsReport {
  double time = 0.0;  ///< game seconds
  AnalyticsEvent event = AnalyticsEvent::MainMenuLoaded;
  std::optional<int> level;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsReport& report) = 0;
};

/// Appends each report as one JSON line to a file, flushed at once.
std::unique_ptr<AnalyticsSink> OpenJsonLinesSink(const std::string& path, std::string& error);

/// The world's analytics service: stamps reports with the game time, keeps them for the
/// headless report, and forwards them to the sink when one is set.
class Analytics {
 public:
  Analytics() { reports_.reserve(kReserved); }
  void MainMenuLoaded();
  void LevelStarted(int level);
  void LevelCompleted();
  void LevelFailed();

  void SetSink(AnalyticsSink* sink) { sink_ = sink; }
  void SetClock(const double* now) { now_ = now; }
  const std::vector<AnalyticsReport>& reports() const { return reports_; }

 private:
  void Send(AnalyticsEvent event, std::optional<int> level);
  // Many levels' worth of reports, so that recording one rarely allocates during play.
  static constexpr std::size_t kReserved = 256;

  AnalyticsSink* sink_ = nullptr;
  const double* now_ = nullptr;
  std::vector<AnalyticsReport> reports_;
};

}  // namespace cr
