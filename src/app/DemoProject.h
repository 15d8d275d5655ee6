// Ashvale - application shell: the demo project
#pragma once

#include <string>

#include "app/DemoInputs.h"

namespace ashvale::app {

struct DemoOptions {
    DemoSize size;
    int iterations = 1000;
};

/// Writes the demo's inputs (WriteDemoInputs) and its project file DIR/demo.asv, with every output
/// switched on and written beside the project. False with `error` set on failure.
bool WriteDemoProject(const std::string& dir, const DemoOptions& options, std::string& projectPath,
                      std::string& error);

}  // namespace ashvale::app
