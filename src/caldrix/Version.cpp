// Ashvale - caldrix fire-growth engine
#include "caldrix/Version.h"

#include <gdal_version.h>
#include <proj.h>

namespace caldrix {

// Gives the engine's fixed version text and a build text put together from the compiler's macros
// and the GDAL and PROJ headers compiled against.
std::string VersionText() {
    return "Caldrix 1.0.0";
}

std::string BuildText() {
    return std::string("built ") + __DATE__ + " with GCC " + __VERSION__ + ", GDAL " + GDAL_RELEASE_NAME +
           ", PROJ " + std::to_string(PROJ_VERSION_MAJOR) + "." + std::to_string(PROJ_VERSION_MINOR) + "." +
           std::to_string(PROJ_VERSION_PATCH);
}

}  // namespace caldrix
