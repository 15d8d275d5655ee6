// Ashvale - platform layer
#include "platform/Folders.h"

namespace ashvale {

std::string DebugTracePath() {
    return "/var/tmp/ashvale/sim.log";
}

}  // namespace ashvale
