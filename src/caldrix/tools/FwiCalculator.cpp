// Ashvale - caldrix fire-growth engine
// The `fwi` calculator: daily FWI System codes and indices, or hourly FFMC, for a table of weather.
#include <cmath>
#include <map>
#include <ostream>
#include <stdexcept>

#include "caldrix/Calculators.h"
#include "tools/CsvTable.h"

namespace caldrix {

namespace {

using tools::FormatDouble;

// Computes FWI codes day by day, or FFMC hour by hour, carrying the result of each row into the
// next row of the same sequence. Rows sharing an id form a sequence, even when interleaved with
// others; without an id column the whole table is one. Rows of a sequence must therefore stand in
// time order. A failed row breaks its sequence until a later row brings its own previous codes.
// Good rows are echoed with results appended, and failed ones appear only on the error stream.
class RowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Columns {
    // Both members are references, so a Columns is valid only while the table lives.
    const tools::CsvTable& table;
    const std::vector<std::string>& fields;

    std::string Text(const std::string& name) const {
        auto column = table.Column(name);
        if (!column || *column >= fields.size()) return {};
        return fields[*column];
    }

    std::optional<double> Number(const std::string& name) const {
        const std::string text = Text(name);
        // Only empty text is blank here; "NA" fails as a number.
        if (text.empty()) return std::nullopt;
        auto value = tools::ParseDouble(text);
        if (!value) throw RowError(name + " \"" + text + "\" is not a number");
        return value;
    }

    double Required(const std::string& name, double low, double high) const {
        auto value = Number(name);
        if (!value) throw RowError(name + " is blank");
        if (*value < low || *value > high) {
            throw RowError(name + " " + FormatDouble(*value) + " is outside [" + FormatDouble(low) + ", " +
                           FormatDouble(high) + "]");
        }
        return *value;
    }

    // Absent is fine, but a value that is given must still lie in the range, bounds included.
    std::optional<double> Optional(const std::string& name, double low, double high) const {
        auto value = Number(name);
        if (value && (*value < low || *value > high)) {
            throw RowError(name + " " + FormatDouble(*value) + " is outside [" + FormatDouble(low) + ", " +
                           FormatDouble(high) + "]");
        }
        return value;
    }
};

void WriteInput(std::ostream& out, const tools::CsvTable& table, const std::vector<std::string>& fields) {
    // Runs over the header, not the row, so the appended results stay under their columns: with
    // three columns, the row "1,2" is written as "1,2," and fields beyond the header are dropped.
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        if (i) out << ',';
        if (i < fields.size()) out << tools::CsvField(fields[i]);
    }
}

/// The state of one sequence (one id): the last codes, or broken after a failed row.
struct Sequence {
    FwiCodes codes;
    // While this is set, codes still holds the last good row's values, which are too old to
    // continue from.
    bool broken = false;
};

}  // namespace

int RunFwiCalculator(std::istream& in, std::ostream& out, std::ostream& err, const FwiCalculatorOptions& options) {
    const char* tool = options.hourly ? "fwi --hourly" : "fwi";
    tools::CsvTable table;
    if (!tools::ReadCsv(in, table)) {
        err << tool << ": the input is empty (expected a header line)\n";
        return 2;
    }
    const std::vector<std::string> required =
        options.hourly ? std::vector<std::string>{"temp", "rh", "ws", "prec"}
                       : std::vector<std::string>{"lat", "long", "mon", "day", "temp", "rh", "ws", "prec"};
    // Checked once up front, so an absent column stops the run instead of failing on each row.
    for (const std::string& name : required) {
        if (!table.Column(name)) {
            err << tool << ": the input has no " << name << " column\n";
            return 2;
        }
    }
    const bool haveId = table.Column("id").has_value();

    for (std::size_t i = 0; i < table.header.size(); ++i) out << (i ? "," : "") << tools::CsvField(table.header[i]);
    out << (options.hourly ? ",HFFMC\n" : ",FFMC,DMC,DC,ISI,BUI,FWI,DSR\n");

    std::map<std::string, Sequence> sequences;
    int status = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Columns row{table, table.rows[r]};
        const std::string id = haveId ? row.Text("id") : std::string();
        // Only the first row of an id inserts the start codes; for later rows try_emplace returns
        // the stored state unchanged. Rows with a blank id share one sequence.
        auto [entry, inserted] = sequences.try_emplace(id, Sequence{options.start, false});
        Sequence& sequence = entry->second;
        try {
            const double temp = row.Required("temp", -90.0, 60.0);
            const double rh = row.Required("rh", 0.0, 101.0);  // daily: 100 % or more counts as 99.9999 %
            const double ws = row.Required("ws", 0.0, 300.0);
            const double prec = row.Required("prec", 0.0, 1000.0);
            const auto ffmcPrevious = row.Optional("ffmc_prev", 0.0, 101.0);
            if (options.hourly) {
                // The check above admits up to 101 for daily use, so hourly input needs this
                // tighter one: 100.5 passes there and fails here.
                if (rh > 100.0) throw RowError("rh " + FormatDouble(rh) + " is outside [0, 100]");
                const double step = row.Optional("time_step", 0.0, 8784.0).value_or(1.0);
                // A given ffmc_prev replaces the carried code, so the row can restart a broken
                // sequence.
                if (!ffmcPrevious && sequence.broken) throw RowError("the previous hour of this sequence failed");
                const double previous = ffmcPrevious.value_or(sequence.codes.ffmc);
                const double hffmc = HourlyFfmc(previous, {temp, rh, ws, prec}, step);
                // Stored only once the calculation has succeeded. Hourly runs advance ffmc alone;
                // the other codes keep their start values.
                sequence.codes.ffmc = hffmc;
                sequence.broken = false;
                WriteInput(out, table, table.rows[r]);
                out << ',' << FormatDouble(hffmc) << '\n';
            } else {
                NoonWeather weather;
                weather.temperature = temp;
                weather.relativeHumidity = rh;
                weather.windSpeed = ws;
                weather.precipitation = prec;
                const double month = row.Required("mon", 1.0, 12.0);
                // The cast below would otherwise turn 6.5 into month 6.
                if (month != std::floor(month)) throw RowError("mon " + FormatDouble(month) + " is not a month");
                weather.month = static_cast<int>(month);
                weather.latitude = row.Required("lat", -90.0, 90.0);
                const auto dmcPrevious = row.Optional("dmc_prev", 0.0, 1e6);
                const auto dcPrevious = row.Optional("dc_prev", 0.0, 1e6);
                // Restarting a daily sequence takes all three codes, because one left out would
                // come from before the failed day.
                if (sequence.broken && !(ffmcPrevious && dmcPrevious && dcPrevious)) {
                    throw RowError("the previous day of this sequence failed");
                }
                // A copy, in which each given code overrides only its own: carried 85, 6, 15 with
                // a dc_prev of 200 starts the day from 85, 6, 200.
                FwiCodes yesterday = sequence.codes;
                if (ffmcPrevious) yesterday.ffmc = *ffmcPrevious;
                if (dmcPrevious) yesterday.dmc = *dmcPrevious;
                if (dcPrevious) yesterday.dc = *dcPrevious;
                const FwiDay day = ComputeFwiDay(yesterday, weather, options.latitudeAdjust);
                sequence.codes = {day.ffmc, day.dmc, day.dc};
                sequence.broken = false;
                WriteInput(out, table, table.rows[r]);
                for (double value : {day.ffmc, day.dmc, day.dc, day.isi, day.bui, day.fwi, day.dsr}) {
                    out << ',' << FormatDouble(value);
                }
                out << '\n';
            }
        } catch (const RowError& error) {
            // Breaks this id alone; other sequences carry on.
            sequence.broken = true;
            err << tool << ": row " << (r + 1) << " (line " << table.lineNumbers[r];
            if (haveId) err << ", id \"" << id << "\"";
            err << "): " << error.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace caldrix
