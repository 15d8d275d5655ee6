// Ashvale - command line
#include "app/commands/CommandList.h"

namespace ashvale::app {

// Declarations of the sub-commands; each lives in its own file of this folder.
// (Add a line here and in the list below for a new sub-command.)
void AddFbpCommand(CLI::App& root, CommandContext& context);
void AddFwiCommand(CLI::App& root, CommandContext& context);
void AddRenderCommand(CLI::App& root, CommandContext& context);
void AddDemoCommand(CLI::App& root, CommandContext& context);
void AddRunCommand(CLI::App& root, CommandContext& context);
void AddTransportCommand(CLI::App& root, CommandContext& context);
void AddBatchCommand(CLI::App& root, CommandContext& context);
void AddGrowCommand(CLI::App& root, CommandContext& context);
void AddProjectCommand(CLI::App& root, CommandContext& context);
void AddCompareCommand(CLI::App& root, CommandContext& context);
void AddCalibrateCommand(CLI::App& root, CommandContext& context);
void AddReportCommand(CLI::App& root, CommandContext& context);

std::vector<AddCommandFn> AllCommands() {
    return {AddFbpCommand,       AddFwiCommand,     AddRenderCommand,    AddDemoCommand,
            AddGrowCommand,      AddRunCommand,     AddBatchCommand,     AddTransportCommand,
            AddProjectCommand,   AddCompareCommand, AddCalibrateCommand, AddReportCommand};
}

}  // namespace ashvale::app
