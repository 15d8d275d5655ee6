// Ashvale - command line: `ashvale report`, a run's report as one HTML file.
#include <iostream>
#include <memory>
#include <string>

#include "app/RunReportWriter.h"
#include "app/commands/Command.h"
#include "platform/StringTable.h"
#include "plots/ChartPicture.h"

namespace ashvale::app {

namespace {

// Writes the HTML report of a finished run: the command line fills a RunReportRequest and a
// language, and RunReport passes the request to WriteRunReport. The language must be set first,
// because it is a program-wide setting of the string table. Only a failed write gives status 1;
// warnings and missing charts are told on stderr.
struct ReportArgs {
    RunReportRequest request;
    std::string language;
};

int RunReport(const ReportArgs& a) {
    // With no --language neither line applies, and the language already in force stays.
    if (a.language == "fr") CStringTable::Instance().SetLanguage(Language::French);
    if (a.language == "en") CStringTable::Instance().SetLanguage(Language::English);
    std::string written, warnings, error;
    if (!WriteRunReport(a.request, written, warnings, error)) {
        std::cerr << "ashvale report: " << error << "\n";
        return 1;
    }
    if (!warnings.empty()) std::cerr << "ashvale report: warning: " << warnings;
    // Missing chart pictures do not fail the command: the report is already written, and its path
    // still goes to standard output.
    if (!plots::CanDrawCharts()) std::cerr << "ashvale report: no chart pictures: " << plots::WhyNoCharts() << "\n";
    std::cout << written << "\n";
    return 0;
}

}  // namespace

void AddReportCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("report", "Write a run's report: one self-contained HTML file");
    // The option targets lie inside this shared object, which the callback keeps alive until
    // parsing is done.
    auto args = std::make_shared<ReportArgs>();
    command->add_option("output_folder", args->request.folder, "Output folder of the run (holds <BP map>.run.json)")
        ->required();
    command->add_option("--history", args->request.historyPath, "CSV of historical fires to calibrate against");
    command->add_option("-o,--output", args->request.outputPath, "Report to write (default: <BP map>.report.html)");
    command->add_option("--map", args->request.bpMap, "BP map of the run, when the folder holds several runs");
    command->add_option("--language", args->language, "en or fr (default: the language of the program's locale)")
        ->check(CLI::IsMember({"en", "fr"}));
    command->callback([&context, args] { context.exitCode = RunReport(*args); });
}

}  // namespace ashvale::app
