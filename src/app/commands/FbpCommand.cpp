// Ashvale - command line: `ashvale fbp`, the FBP System calculator.
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <caldrix/Calculators.h>

#include "app/commands/Command.h"

namespace ashvale::app {

/// Opens the input ("-" or empty = standard input) and the output (empty = standard output) and
/// runs `work` on them; 2 when a file cannot be opened or the output cannot be written. Shared by
/// the calculator commands.
int RunCalculatorStreams(const char* tool, const std::string& inputPath, const std::string& outputPath,
                         const std::function<int(std::istream&, std::ostream&)>& work) {
    std::ifstream inputFile;
    // Starts at standard input and is redirected only once a file has opened. The file object sits
    // at function scope so that it is still open while work reads from it.
    std::istream* input = &std::cin;
    if (!inputPath.empty() && inputPath != "-") {
        inputFile.open(inputPath, std::ios::binary);
        if (!inputFile) {
            std::cerr << tool << ": cannot open " << inputPath << "\n";
            return 2;
        }
        input = &inputFile;
    }
    std::ofstream outputFile;
    std::ostream* output = &std::cout;
    if (!outputPath.empty() && outputPath != "-") {
        // Truncates an existing file. The input is opened first, so a mistyped input path returns
        // 2 before the old output is touched.
        outputFile.open(outputPath, std::ios::binary | std::ios::trunc);
        if (!outputFile) {
            std::cerr << tool << ": cannot create " << outputPath << "\n";
            return 2;
        }
        output = &outputFile;
    }
    const int status = work(*input, *output);
    // Flushes before the check, because a full disk may show up only when buffered data is written
    // out. A failed write then returns 2 in place of the status from work.
    output->flush();
    if (!*output) {
        std::cerr << tool << ": writing " << (outputPath.empty() ? std::string("the output") : outputPath)
                  << " failed\n";
        return 2;
    }
    return status;
}

// Registers the calculator and leaves opening files to RunCalculatorStreams. Rows that fail are
// reported on stderr, which keeps them out of the CSV on stdout. The exit status is the
// calculator's own, unless a stream fails and makes it 2.
void AddFbpCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand(
        "fbp", "FBP System fire behaviour: one prediction per row of a CSV table (cffdrs column names)");
    // Shared with the callback, since parsing writes to the strings after this function has
    // returned.
    auto input = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    command->add_option("input", *input, "Input CSV (ID, FUELTYPE, FFMC, BUI, WS, WD, GS, ...); - or none = stdin");
    command->add_option("-o,--output", *output, "Output CSV; default stdout");
    command->footer(
        "Columns in any order, names without regard to letter case: ID, FUELTYPE, PC, PDF, CC, GFL, FFMC, BUI,\n"
        "WS, WD, GS, ASPECT, LAT, LONG, ELV, DJ, D0, FMC, CBH, CFL, SD, SH, HR, ACCEL, THETA, BUIEFF, ISI.\n"
        "WD is the direction the wind blows from, GS the slope in percent, ASPECT the direction the slope\n"
        "faces, HR hours since ignition. Exit status 1 when some row could not be computed.");
    command->callback([&context, input, output] {
        context.exitCode = RunCalculatorStreams("fbp", *input, *output, [](std::istream& in, std::ostream& out) {
            return caldrix::RunFbpCalculator(in, out, std::cerr);
        });
    });
}

}  // namespace ashvale::app
