// Ashvale - command line: what the sub-commands share about the files they read and write.
#pragma once

#include <string>
#include <vector>

namespace ashvale::app {

/// False, with "<tool>: <message naming both files>" on stderr, when an output of the command is one
/// of its inputs, another output or a companion, through any spelling or link (OutputClashMessage);
/// true when the command may go on. Empty paths and "-" (a standard stream) take no part.
bool OutputsSpareInputs(const std::string& tool, const std::vector<std::string>& inputs,
                        const std::vector<std::string>& outputs, const std::vector<std::string>& companions = {});

}  // namespace ashvale::app
