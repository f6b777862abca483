#pragma once
// LogManager: reports the level's start, completion and failure to the analytics service.
#include "frame/singleton.h"

namespace cr {

class LogManager : public Singleton<LogManager> {
 public:
  void Awake() override;

  /// Level started, with the stored level number (0 before anything is stored).
  void LevelStarted();
  void Success();
  void Fail();
};

}  // namespace cr
