// Ashvale - command line: `ashvale fwi`, the FWI System calculator.
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <caldrix/Calculators.h>

#include "app/commands/Command.h"

namespace ashvale::app {

// Defined with the fbp command: opens the calculator's input and output files.
int RunCalculatorStreams(const char* tool, const std::string& inputPath, const std::string& outputPath,
                         const std::function<int(std::istream&, std::ostream&)>& work);

// Registers the calculator for daily and hourly tables. Parsing fills a shared Options, and the
// callback translates it into the library's settings before RunCalculatorStreams opens the files.
// Without options, a run starts from FFMC 85, DMC 6 and DC 15.
void AddFwiCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command =
        root.add_subcommand("fwi", "FWI System: daily codes and indices (or hourly FFMC) for a CSV weather table");
    struct Options {
        std::string input, output;
        double ffmc = 85.0, dmc = 6.0, dc = 15.0;
        bool noLatitudeAdjust = false, hourly = false;
    };
    auto options = std::make_shared<Options>();
    command->add_option("input", options->input, "Input CSV; - or none = stdin");
    command->add_option("-o,--output", options->output, "Output CSV; default stdout");
    // The range check covers only this option; a start value in a ffmc_prev column does not pass
    // through the parser.
    command->add_option("--ffmc", options->ffmc, "Start-up FFMC (the day or hour before the first row)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 101.0));
    command->add_option("--dmc", options->dmc, "Start-up DMC")->capture_default_str()->check(CLI::NonNegativeNumber);
    command->add_option("--dc", options->dc, "Start-up DC")->capture_default_str()->check(CLI::NonNegativeNumber);
    command->add_flag("--no-lat-adjust", options->noLatitudeAdjust,
                      "Use the northern day-length factors at every latitude");
    command->add_flag("--hourly", options->hourly,
                      "Hourly FFMC (columns temp, rh, ws, prec, optional time_step, ffmc_prev, id)");
    command->footer(
        "Daily columns: lat, long, mon, day, temp, rh, ws, prec, optional id, ffmc_prev, dmc_prev, dc_prev.\n"
        "Rows with the same id form one daily sequence in file order. Exit status 1 when some row failed.");
    command->callback([&context, options] {
        caldrix::FwiCalculatorOptions settings;
        // Filled by position, so the order FFMC, DMC, DC matters: all three are doubles and a swap
        // would still compile.
        settings.start = {options->ffmc, options->dmc, options->dc};
        // The flag switches the adjustment off, hence the negation: without --no-lat-adjust it is
        // true.
        settings.latitudeAdjust = !options->noLatitudeAdjust;
        settings.hourly = options->hourly;
        // Only the prefix of stream error messages, as in "fwi --hourly: cannot open x.csv"; the
        // mode itself is chosen by settings.hourly.
        const char* tool = options->hourly ? "fwi --hourly" : "fwi";
        context.exitCode =
            RunCalculatorStreams(tool, options->input, options->output, [&settings](std::istream& in, std::ostream& out) {
                return caldrix::RunFwiCalculator(in, out, std::cerr, settings);
            });
    });
}

}  // namespace ashvale::app
