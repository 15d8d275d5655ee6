// Ashvale - command line
#pragma once

#include <functional>
#include <string>

namespace ashvale::app {

/// Starts the desktop application on a project file (empty: a new project); returns the exit status.
using DesktopStart = std::function<int(int argc, char** argv, const std::string& file)>;

/// Parses the command line and runs what it asks for: a sub-command, a batch job file (".asvb"),
/// or the desktop application with a project (".asv") or with nothing. Without `desktop` (head-less
/// builds) a project is only opened and checked, and nothing at all is refused with a hint.
/// Returns the process exit status.
int RunCommandLine(int argc, char** argv, const DesktopStart& desktop = {});

}  // namespace ashvale::app
