// Ashvale - command line
#pragma once

namespace ashvale::app {

/// Parses the command line and runs what it asks for: a sub-command, a project (".asv"), a batch
/// job file (".asvb") or, with nothing, the desktop application. Returns the process exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace ashvale::app
