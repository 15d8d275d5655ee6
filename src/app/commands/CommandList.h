// Ashvale - command line
#pragma once

#include <vector>

#include "app/commands/Command.h"

namespace ashvale::app {

/// Every sub-command of `ashvale`, in the order `--help` lists them.
std::vector<AddCommandFn> AllCommands();

}  // namespace ashvale::app
