// Ashvale - command line: what the sub-commands share about the files they read and write.
#include "app/commands/CommandFiles.h"

#include <iostream>

#include "simulation/OutputClash.h"

namespace ashvale::app {

namespace {

std::vector<std::string> Files(std::vector<std::string> paths) {
    for (std::string& path : paths)
        if (path == "-") path.clear();
    return paths;
}

}  // namespace

bool OutputsSpareInputs(const std::string& tool, const std::vector<std::string>& inputs,
                        const std::vector<std::string>& outputs, const std::vector<std::string>& companions) {
    const std::string clash = OutputClashMessage(Files(inputs), Files(outputs), Files(companions));
    if (clash.empty()) return true;
    std::cerr << tool << ": " << clash << "\n";
    return false;
}

}  // namespace ashvale::app
