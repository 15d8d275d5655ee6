// Ashvale - command line: `ashvale fbp`, the FBP System calculator.
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <caldrix/Calculators.h>

#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "platform/AtomicFile.h"

namespace ashvale::app {

namespace {

// An output stream's buffer that writes through an AtomicFile, 64 KiB at a time.
class AtomicFileBuffer : public std::streambuf {
public:
    explicit AtomicFileBuffer(AtomicFile& file) : m_file(file) { setp(m_bytes, m_bytes + sizeof m_bytes); }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override {
        const bool ok = m_file.Write({pbase(), static_cast<size_t>(pptr() - pbase())});
        setp(m_bytes, m_bytes + sizeof m_bytes);
        return ok ? 0 : -1;
    }

private:
    AtomicFile& m_file;
    char m_bytes[1 << 16];
};

}  // namespace

/// Opens the input ("-" or empty = standard input) and the output (empty or "-" = standard output) and
/// runs `work` on them; 2 when a file cannot be opened, the output is the input, or the output cannot
/// be written. A file is written under a temporary name that replaces it only once complete, so that
/// a failed write (a full disk) keeps an earlier output whole. Shared by the calculator commands.
int RunCalculatorStreams(const char* tool, const std::string& inputPath, const std::string& outputPath,
                         const std::function<int(std::istream&, std::ostream&)>& work) {
    const bool inputFile = !inputPath.empty() && inputPath != "-";
    const bool outputFile = !outputPath.empty() && outputPath != "-";
    if (inputFile && outputFile && !OutputsSpareInputs(tool, {inputPath}, {outputPath})) return 2;
    std::ifstream in;
    if (inputFile) {
        in.open(inputPath, std::ios::binary);
        if (!in) {
            std::cerr << tool << ": cannot open " << inputPath << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    std::istream& input = inputFile ? static_cast<std::istream&>(in) : std::cin;
    if (!outputFile) {
        const int status = work(input, std::cout);
        if (!std::cout.flush()) {
            std::cerr << tool << ": writing the output failed\n";
            return 2;
        }
        return status;
    }
    AtomicFile file(outputPath);
    if (!file.IsOpen()) {
        std::cerr << tool << ": cannot create " << (file.Error().empty() ? outputPath : file.Error()) << "\n";
        return 2;
    }
    AtomicFileBuffer buffer(file);
    std::ostream output(&buffer);
    const int status = work(input, output);
    output.flush();
    if (!output || !file.Commit()) {
        std::cerr << tool << ": cannot write " << (file.Error().empty() ? outputPath : file.Error()) << "\n";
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
