// Ashvale - platform: the program's own version
#include "platform/ProgramVersion.h"

namespace ashvale {

std::string ProgramVersion()
{
    return ASHVALE_VERSION;
}

std::string ProgramReleaseDate()
{
    return ASHVALE_RELEASE_DATE;
}

}  // namespace ashvale
