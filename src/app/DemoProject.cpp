// Ashvale - application shell: the demo project
#include "app/DemoProject.h"

namespace ashvale::app {

bool WriteDemoProject(const std::string& dir, const DemoOptions& options, std::string& projectPath,
                      std::string& error) {
    DemoInputFiles files;
    if (!WriteDemoInputs(dir, options.size, files, error)) return false;
    projectPath = dir + "/demo.asv";
    return true;
}

}  // namespace ashvale::app
