// Ashvale - application shell: the demo project
#pragma once

#include <string>
#include <vector>

#include "app/DemoInputs.h"

namespace ashvale {
class CASHVALEDoc;
class CModelSetting;
}

namespace ashvale::app {

struct DemoOptions {
    DemoSize size;
    int iterations = 1000;
};

/// Switches every output on, each file named after what it holds in `outputFolder`: the BP map,
/// statistics, burn iteration table, perimeters, replay list and every statistic of the six fire
/// behaviour outputs (fire intensity with its raw table).
void SwitchEveryOutputOn(CModelSetting& settings, const std::string& outputFolder);

/// Fills `doc` (made new here) with the demo's inputs, written before by WriteDemoInputs, and its
/// settings: every output switched on in `outputFolder`, the stored seeds reused by every stream. Uses
/// the document's reporter for the rules' messages. False with `error` set when an input is refused.
bool AssembleDemoProject(CASHVALEDoc& doc, const DemoInputFiles& files, const DemoOptions& options,
                         const std::string& outputFolder, std::string& error);

/// Every file WriteDemoProject writes into `dir`: the inputs, then the project file DIR/demo.asv.
std::vector<std::string> DemoProjectFiles(const std::string& dir);

/// Writes the demo's inputs (WriteDemoInputs) and its project file DIR/demo.asv, with every output
/// switched on and written beside the project. False with `error` set on failure.
bool WriteDemoProject(const std::string& dir, const DemoOptions& options, std::string& projectPath,
                      std::string& error);

}  // namespace ashvale::app
