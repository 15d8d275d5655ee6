// Ashvale - application shell: the desktop front end, an executable of its own beside this one
#include "app/DesktopBeside.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/ProgramFiles.h"

namespace ashvale::app {

int StartDesktopBeside(int argc, char** argv, const std::string&) {
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    const std::string path = BesideExecutable(ASHVALE_DESKTOP_FILE);
    execv(path.c_str(), arguments.data());
    const int error = errno;  // (only a failed start returns)
    std::cerr << "ashvale: the desktop front end (" << path << ") cannot be started: " << std::strerror(error)
              << "; the sub-commands work without it (see 'ashvale --help')\n";
    return 1;
}

}  // namespace ashvale::app
