// Ashvale - test support: the output files of a run, for comparing two runs
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "support/TestFiles.h"

namespace ashvale::test {

/// Every output file of a run folder by name. The run log and the run record hold times and worker
/// and process counts, and the first column of the convergence table is the time of each auto-save:
/// the first two are left out, the column is cut.
inline std::map<std::string, std::string> ReadRunOutputs(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".log" || name.find(".run.json") != std::string::npos))
            continue;
        std::string text = ReadText(entry.path().string());
        if (name.size() > 14 && name.substr(name.size() - 14) == "_map_stats.csv") {
            std::istringstream in(text);
            std::string line, kept;
            while (std::getline(in, line)) kept += line.substr(line.find(',')) + "\n";
            text = kept;
        }
        files[name] = text;
    }
    return files;
}

}  // namespace ashvale::test
