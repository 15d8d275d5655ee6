// Ashvale - command line
#include "app/commands/CommandList.h"

namespace ashvale::app {

// Declarations of the sub-commands; each lives in its own file of this folder.
// (Add a line here and in the list below for a new sub-command.)

std::vector<AddCommandFn> AllCommands() {
    return {};
}

}  // namespace ashvale::app
