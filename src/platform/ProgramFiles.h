// Ashvale - platform: the files that come with the program (its modules and helper executables)
#pragma once

#include <string>
#include <vector>

namespace ashvale {

/// The full path of this process's executable (/proc/self/exe), or "" when it cannot be read.
std::string ExecutablePath();

/// The path of a file beside the executable (another executable of the program).
std::string BesideExecutable(const std::string& name);

/// Where a module of the program may be, in the order to try: beside the executable, then the folder
/// the installation puts modules in (relative to the executable's), then the build folder the program
/// was made in (so that tests and benchmarks, whose executables sit elsewhere, find it).
std::vector<std::string> ModuleCandidates(const std::string& name);

}  // namespace ashvale
