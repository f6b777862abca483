/*
 * Turns SIGTERM and SIGINT into a flag that the owner polls.
 */
#include "platform/sdl/termination_signals.h"

namespace cr {

namespace {

// The handler can interrupt code at any point, and a store to this type is well defined there.
volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int /*signal*/) { gStopRequested = 1; }

}  // namespace

TerminationSignals::TerminationSignals() {
  // Cleared before the handlers go in, so a signal right after is kept.
  gStopRequested = 0;
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previousTerm_);
  sigaction(SIGINT, &action, &previousInt_);
}

TerminationSignals::~TerminationSignals() {
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGINT, &previousInt_, nullptr);
}

bool TerminationSignals::requested() const { return gStopRequested != 0; }

}  // namespace cr
