// Ashvale - desktop front end: the program started in a window
#pragma once

#include <string>

namespace ashvale::gui {

/// Starts the desktop application: the language, the engine probe and the throttle, then the main
/// window with a new project, or with the project `file` when one is named (a project that cannot be
/// opened ends the program with exit status 1). Returns when the window is closed.
int RunDesktop(int argc, char** argv, const std::string& file);

}  // namespace ashvale::gui
