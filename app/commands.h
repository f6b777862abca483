#pragma once
// The chainrun commands; each returns the process exit status.
#include "options.h"

namespace cr::app {

/// The game from scene 0, in a window.
int RunPlay(const Options& options);
/// A headless run with scripted input and a fixed frame time; writes the JSON report.
/// Exit status 3 when --until was given and not reached.
int RunSim(const Options& options);
/// Loads every scene and template of the build; lists every error; status 1 when any.
int RunCheck(const Options& options);
/// Prints the catalogue: every component kind with its fields, types and defaults, and every
/// template with its children, as Markdown. Status 1 when the content has errors (the templates
/// that load are still listed).
int RunKinds(const Options& options);
/// Renders one frame of a headless-timed run to a PNG file.
int RunShot(const Options& options);

}  // namespace cr::app
