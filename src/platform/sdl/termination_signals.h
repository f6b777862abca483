#pragma once
// SIGTERM and SIGINT as a polite request to stop, so the window loop can return normally.
#include <csignal>

namespace cr {

/// While alive, SIGTERM and SIGINT set a flag instead of killing the process; the previous
/// handlers come back on destruction. One instance at a time (a signal handler can reach only
/// static state).
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  /// A signal arrived since construction.
  bool requested() const;

 private:
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace cr
