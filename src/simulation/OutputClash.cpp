// Ashvale - simulation run
#include "simulation/OutputClash.h"

#include "platform/AtomicFile.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/SameFile.h"
#include "simulation/SimulationStrings.h"

namespace ashvale {

// Gives the message for the first obstacle found among a job's files, or an empty string.
// Unwritable outputs and companions come first, then outputs against inputs, companions against
// inputs, and outputs against companions; a later search runs only if the earlier ones found
// nothing.
std::string OutputClashMessage(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                               const std::vector<std::string>& companions) {
    for (const std::vector<std::string>* list : {&outputs, &companions})
        for (const std::string& path : *list)
            if (std::string problem = OutputNodeProblem(path); !problem.empty()) return problem;
    std::optional<PathClash> clash = FindPathClash(inputs, outputs);
    if (!clash) clash = FindPathClash(inputs, companions, true);
    if (!clash) {
        // (the companion is the file found second: it reads as the output that would be lost)
        clash = FindPathClash(outputs, companions, true);
        // The outputs were passed in the place of the inputs, so the flag is cleared to pick the
        // shared-path text.
        if (clash) clash->otherIsInput = false;
    }
    if (!clash) return {};
    return FormatMessage(SimulationText(clash->otherIsInput ? IDS_OUTPUT_IS_INPUT : IDS_OUTPUTS_SHARE_PATH),
                         {NativePath(clash->output), NativePath(clash->other)});
}

// The size test also covers an empty list, where begin() + 1 would be invalid.
void AppendCompanions(const std::vector<std::string>& files, std::vector<std::string>& companions) {
    if (files.size() > 1) companions.insert(companions.end(), files.begin() + 1, files.end());
}

}  // namespace ashvale
