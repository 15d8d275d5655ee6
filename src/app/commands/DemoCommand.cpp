// Ashvale - command line: `ashvale demo`, the demo project.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/DemoProject.h"
#include "app/commands/Command.h"

namespace ashvale::app {

// Registers `demo`, whose callback turns the parsed options into DemoOptions and has
// WriteDemoProject generate the project. Without --force it first looks for each file the demo
// would write and stops at the first that exists, before anything is written. On success stdout
// gets the project's path alone; failures go to stderr with exit code 1.
void AddDemoCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand(
        "demo", "Write a complete demo project (generated landscape, dictionary, weather, distributions)");
    struct Args {
        std::string dir;
        int size = 400;
        int iterations = 0;
        bool force = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("dir", args->dir, "Folder to write the project and its inputs into")->required();
    command->add_option("--size", args->size, "Columns and rows of the landscape (100 m cells)")
        ->capture_default_str()
        ->check(CLI::Range(50, 4000));
    command->add_option("--iterations", args->iterations, "Length of run (default: the demo's own)")
        ->check(CLI::Range(1, 1000000));
    command->add_flag("--force", args->force, "Overwrite the files of an earlier demo (or others of their names) in DIR");
    command->footer("The project file is DIR/demo.asv; run it with 'ashvale run DIR/demo.asv'.");
    command->callback([&context, args] {
        DemoOptions options;
        options.size.columns = options.size.rows = args->size;
        // 0 means that --iterations was not given, as its range starts at 1; DemoOptions then
        // keeps its own length of run.
        if (args->iterations > 0) options.iterations = args->iterations;
        if (!args->force)
            for (const std::string& file : DemoProjectFiles(args->dir)) {
                std::error_code ec;
                // symlink_status does not follow links, so a dangling link counts as existing.
                // Only not_found lets a file pass: a status that cannot be read stops the command
                // too.
                if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
                    std::cerr << "ashvale demo: " << file << " exists (--force overwrites it)\n";
                    context.exitCode = 1;
                    return;
                }
            }
        std::string projectPath, error;
        if (!WriteDemoProject(args->dir, options, projectPath, error)) {
            std::cerr << "ashvale demo: " << error << "\n";
            context.exitCode = 1;
            return;
        }
        std::cout << projectPath << "\n";
        context.exitCode = 0;
    });
}

}  // namespace ashvale::app
