#pragma once
// Runs the game: builds the engine from the options, opens the preference store, loads the
// first scene and steps frames, in a window in real time or headless at a fixed dt.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace app {

// Returns the process exit code: 0 when all went well, 1 when the run could not do what was
// asked (a screenshot failed), 2 for bad options. `out` gets what a headless run did; `err`
// gets problems.
int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err);

// Parses `args` (without the program name) and runs; the whole of main().
int RunFromCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
