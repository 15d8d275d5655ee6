// Ashvale - caldrix fire-growth engine
// The `fbp` calculator: FBP System predictions for a table of inputs, with the column names and
// defaults analysts know from the Canadian Forest Service's cffdrs R package.
#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "caldrix/Calculators.h"
#include "caldrix/Fbp.h"
#include "tools/CsvTable.h"

namespace caldrix {

namespace {

using tools::FormatDouble;

// Turns each row of an input table into one CSV line of FBP predictions. RunFbpCalculator checks
// the header, warns about columns it does not know, then takes each row through Row, RequestOf,
// Predict and WriteRow. A RowError thrown while fields are read drops only that row: it is
// reported on the error stream and the loop goes on. The return value is 0 when all rows succeed,
// 1 when at least one was rejected and 2 when the table cannot be used.
constexpr std::array<const char*, 27> kInputColumns{
    "ID",  "FUELTYPE", "PC",  "PDF", "CC",  "GFL", "FFMC", "BUI", "WS", "WD",  "GS",    "ASPECT", "LAT", "LONG",
    "ELV", "DJ",       "D0",  "FMC", "CBH", "CFL", "SD",   "SH",  "HR", "ACCEL", "THETA", "BUIEFF", "ISI"};

// The order is tied to WriteRow, which writes by position: ID, the fire type and 40 numbers make
// up these 42 names. A change here needs the same change there.
constexpr std::array<const char*, 42> kOutputColumns{
    "ID",   "ROS",  "HFI",  "CFB",   "SFC",   "TFC",   "CFC",  "FD",   "RAZ",  "ISI",  "FMC",
    "D0",   "WSV",  "BE",   "SF",    "RSO",   "CSI",   "LB",   "LBt",  "BROS", "FROS", "HROSt",
    "FROSt", "BROSt", "FCFB", "BCFB", "FFI",  "BFI",   "FTFC", "BTFC", "TI",   "FTI",  "BTI",
    "DH",   "DB",   "DF",   "TROS",  "TROSt", "TCFB",  "TFI",  "TTFC", "TTI"};

// A type of its own lets the row loop catch bad input alone; other exceptions still leave the
// calculator.
class RowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The fields of one input row by column name.
class Row {
public:
    // Keeps references only, so the table and its fields must outlive the Row.
    Row(const tools::CsvTable& table, const std::vector<std::string>& fields) : m_table(table), m_fields(fields) {}

    std::string Text(const char* name) const {
        auto column = m_table.Column(name);
        // A row may be shorter than the header. Its absent fields read as empty, just like an
        // absent column, so both get the defaults.
        if (!column || *column >= m_fields.size()) return {};
        return m_fields[*column];
    }

    /// The number in a column; nothing when the column is missing or the field blank.
    std::optional<double> Number(const char* name) const {
        const std::string text = Text(name);
        // Only the exact spelling "NA" counts as blank; "na" goes on to ParseDouble and is
        // rejected.
        if (text.empty() || text == "NA") return std::nullopt;
        auto value = tools::ParseDouble(text);
        if (!value) throw RowError(std::string(name) + " \"" + text + "\" is not a number");
        return value;
    }

    /// A number that must lie in [low, high]; `fallback` when not given.
    double Ranged(const char* name, double fallback, double low, double high) const {
        auto value = Number(name);
        // The fallback is returned without a range check. For given values both bounds are
        // allowed.
        if (!value) return fallback;
        if (*value < low || *value > high) {
            throw RowError(std::string(name) + " " + FormatDouble(*value) + " is outside [" + FormatDouble(low) +
                           ", " + FormatDouble(high) + "]");
        }
        return *value;
    }

private:
    const tools::CsvTable& m_table;
    const std::vector<std::string>& m_fields;
};

// Fills the request field by field and throws RowError at the first bad one, so a row reports a
// single problem at a time.
FbpRequest RequestOf(const Row& row) {
    FbpRequest request;
    const std::string name = row.Text("FUELTYPE");
    auto fuel = ParseFuelType(name);
    if (!fuel) throw RowError("unknown fuel type \"" + name + "\"");
    // A seasonal type is taken as green (the engine's default green-up state).
    const bool namedPercent = name.find('(') != std::string::npos;
    FuelType f = ResolveGreenUp(*fuel, true);
    if (!namedPercent) {
        f.percentConifer = row.Ranged("PC", 50.0, 0.0, 100.0);
        f.percentDeadFir = row.Ranged("PDF", 35.0, 0.0, 100.0);
    }
    // Curing: missing 80; <= 0 or > 100 become 95, as the reference package does.
    if (auto cc = row.Number("CC")) {
        // So 0 and 120 both become 95, while 1 and 100 are kept. No value of CC is out of range.
        f.curing = *cc <= 0.0 || *cc > 100.0 ? 95.0 : *cc;
    } else {
        f.curing = 80.0;
    }
    f.grassFuelLoad = row.Ranged("GFL", 0.0, 0.0, 100.0);
    // A blank and a written 0 both arrive as 0.0 and get the same default load.
    if (f.grassFuelLoad == 0.0) f.grassFuelLoad = 0.35;
    f.crownBaseHeight = row.Ranged("CBH", 0.0, 0.0, 50.0);
    f.crownFuelLoad = row.Ranged("CFL", 0.0, 0.0, 2.0);
    f.standDensity = row.Ranged("SD", 0.0, 0.0, 100000.0);
    f.standHeight = row.Ranged("SH", 0.0, 0.0, 100.0);
    request.fuel = f;

    request.ffmc = row.Ranged("FFMC", 90.0, 0.0, 101.0);
    request.bui = row.Ranged("BUI", 60.0, 0.0, 1000.0);
    request.windSpeed = row.Ranged("WS", 10.0, 0.0, 300.0);
    request.windDirection = row.Ranged("WD", 0.0, -360.0, 360.0);
    request.slope = row.Ranged("GS", 0.0, 0.0, 200.0);
    request.aspect = row.Ranged("ASPECT", 0.0, -360.0, 360.0);
    // Brings aspect into 0 to 360: -90 becomes 270. The wind direction above keeps its sign.
    if (request.aspect < 0.0) request.aspect += 360.0;
    request.latitude = row.Ranged("LAT", 55.0, -90.0, 90.0);
    request.longitude = row.Ranged("LONG", -120.0, -180.0, 360.0);
    request.elevation = row.Ranged("ELV", 0.0, 0.0, 10000.0);
    const double dj = row.Ranged("DJ", 180.0, 0.0, 366.0);
    // Checked before the cast, which would quietly turn 180.5 into day 180.
    if (dj != std::floor(dj)) throw RowError("DJ " + FormatDouble(dj) + " is not a whole day of the year");
    request.julianDay = static_cast<int>(dj);
    request.d0 = row.Ranged("D0", 0.0, 0.0, 366.0);
    request.fmc = row.Ranged("FMC", 0.0, 0.0, 120.0);
    // The sign is dropped, so -3 and 3 hours give the same request.
    const double hours = std::fabs(row.Ranged("HR", 0.0, -8784.0, 8784.0));
    request.hours = hours;
    // ACCEL: 0 = line source; any other non-negative value is a point ignition.
    const double accel = row.Number("ACCEL").value_or(0.0);
    // Blank and negative values end up with 0 here, since no range is enforced.
    request.acceleration = accel > 0.0;
    request.theta = row.Ranged("THETA", 0.0, -360.0, 360.0);
    // On when blank; 0 and negative numbers turn it off.
    request.buiEffect = row.Number("BUIEFF").value_or(1.0) > 0.0;
    request.isi = row.Ranged("ISI", 0.0, 0.0, 300.0);
    return request;
}

void WriteRow(std::ostream& out, const std::string& id, const FbpPrediction& p) {
    const SpreadBehaviour& h = p.head;
    // Same order as kOutputColumns without ID and FD. Swapping two entries would still compile but
    // put numbers under the wrong heading.
    const std::array<double, 40> values{h.ros,   h.hfi,   h.cfb,  h.sfc,   h.tfc,   h.cfc,  h.raz,  h.isi,
                                        h.fmc,   p.d0,    h.wsv,  h.be,    h.sf,    h.rso,  h.csi,  h.lb,
                                        p.lbt,   h.bros,  h.fros, p.hrost, p.frost, p.brost, p.fcfb, p.bcfb,
                                        p.ffi,   p.bfi,   p.ftfc, p.btfc,  p.ti,    p.fti,  p.bti,  p.dh,
                                        p.db,    p.df,    p.tros, p.trost, p.tcfb,  p.tfi,  p.ttfc, p.tti};
    out << tools::CsvField(id);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Index 6 is raz: the six values from ros to cfc come first, then the text code, then the
        // rest.
        if (i == 6) out << ',' << FireTypeCode(h.fireType);  // FD sits before RAZ
        out << ',' << FormatDouble(values[i]);
    }
    out << '\n';
}

}  // namespace

int RunFbpCalculator(std::istream& in, std::ostream& out, std::ostream& err) {
    tools::CsvTable table;
    if (!tools::ReadCsv(in, table)) {
        err << "fbp: the input is empty (expected a header line with at least FUELTYPE)\n";
        return 2;
    }
    // Both early returns come before the header is written, so a result of 2 leaves the output
    // empty.
    if (!table.Column("FUELTYPE")) {
        err << "fbp: the input has no FUELTYPE column\n";
        return 2;
    }
    for (const std::string& name : table.header) {
        bool known = false;
        for (const char* column : kInputColumns) {
            std::string a = name, b = column;
            for (char& ch : a) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Header names are raised to upper case to match kInputColumns, in line with the
            // case-blind lookup in Column. An unknown name only warns and does not affect the
            // status.
            known = known || a == b;
        }
        if (!known) err << "fbp: ignoring unknown column \"" << name << "\"\n";
    }

    for (std::size_t i = 0; i < kOutputColumns.size(); ++i) out << (i ? "," : "") << kOutputColumns[i];
    out << '\n';
    int status = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Row row(table, table.rows[r]);
        // Read outside the try block so that the handler can name the row.
        const std::string id = row.Text("ID");
        try {
            // The prediction is complete before WriteRow starts, so a rejected row leaves no
            // partial line.
            const FbpPrediction prediction = Predict(RequestOf(row));
            WriteRow(out, id, prediction);
        } catch (const RowError& error) {
            err << "fbp: row " << (r + 1) << " (line " << table.lineNumbers[r] << ", ID \"" << id
                << "\"): " << error.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace caldrix
