// Ashvale - application shell: the desktop front end, an executable of its own beside this one
#pragma once

#include <string>

namespace ashvale::app {

/// Replaces this process by the desktop front end's executable (ashvale-desktop, beside this one, where
/// the build and the installation put it) with the same arguments, so that the command-line program
/// never loads Qt. Returns only when it cannot be started, with exit status 1 after saying why; the
/// sub-commands work without it. (`file` is in the arguments already.)
int StartDesktopBeside(int argc, char** argv, const std::string& file);

}  // namespace ashvale::app
