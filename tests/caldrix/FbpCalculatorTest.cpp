// Ashvale - caldrix tests: the fbp calculator against the published reference predictions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "caldrix/Calculators.h"

namespace {

// Turns the reference table's input columns into calculator input, runs caldrix::RunFbpCalculator
// on it in memory and checks the output values against the same row of the table. The reference
// file and the calculator's output both pass through ParseTable, so cells are found by column name
// and column order does not matter. Rows are paired by position, with the ID confirming each pair.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    // std::getline yields nothing after a final comma, so "a,b," would give two fields; this adds
    // the empty third and keeps the count in step with the header.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

struct Table {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

Table ParseTable(std::istream& in) {
    Table table;
    std::string line;
    std::getline(in, line);
    // A CRLF file leaves '\r' on the line, which would otherwise become part of the last column's
    // name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    table.header = SplitCsv(line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto fields = SplitCsv(line);
        std::map<std::string, std::string> row;
        // A short row leaves its missing columns out of the map, so a later at() on them throws;
        // fields beyond the header are dropped.
        for (std::size_t i = 0; i < table.header.size() && i < fields.size(); ++i) row[table.header[i]] = fields[i];
        table.rows.push_back(row);
    }
    return table;
}

Table RunCalculator(const std::string& input, std::string* errors = nullptr, int* status = nullptr) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = caldrix::RunFbpCalculator(in, out, err);
    if (errors) *errors = err.str();
    if (status) *status = code;
    std::istringstream result(out.str());
    return ParseTable(result);
}

// The six reference predictions of the cffdrs package's test set (C-1, C-2, C-5, M-1, O-1b, S-2:
// slope, wind, elapsed time): every output column agrees within the rounding of the reference.
TEST(FbpCalculator, reproduces_reference_predictions) {
    std::ifstream file(std::string(ASHVALE_SHARED_DATA) + "/reference/fbp_examples.csv");
    if (!file) GTEST_SKIP() << "no reference predictions under '" << ASHVALE_SHARED_DATA << "'";
    const Table reference = ParseTable(file);
    ASSERT_EQ(reference.rows.size(), 6u);

    // Calculator input: ID plus the in_ columns without their prefix.
    std::ostringstream input;
    input << "ID";
    std::vector<std::string> inputs;
    for (const auto& name : reference.header) {
        // Searching back from position 0 can match only at the start, so this is a prefix test:
        // "in_X" is kept for the row lookup and written as "X".
        if (name.rfind("in_", 0) == 0) {
            inputs.push_back(name);
            input << ',' << name.substr(3);
        }
    }
    input << '\n';
    for (const auto& row : reference.rows) {
        input << row.at("case_id");
        for (const auto& name : inputs) input << ',' << row.at(name);
        input << '\n';
    }
    std::string errors;
    int status = -1;
    const Table result = RunCalculator(input.str(), &errors, &status);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(errors.empty()) << errors;
    ASSERT_EQ(result.rows.size(), reference.rows.size());

    int compared = 0;
    for (std::size_t r = 0; r < reference.rows.size(); ++r) {
        const auto& expected = reference.rows[r];
        const auto& actual = result.rows[r];
        EXPECT_EQ(actual.at("ID"), expected.at("case_id"));
        for (const auto& [column, text] : expected) {
            if (column == "case_id" || column.rfind("in_", 0) == 0) continue;
            ASSERT_TRUE(actual.count(column)) << "missing output column " << column;
            // FD is compared as text, so it bypasses both std::stod and the count of numeric
            // values.
            if (column == "FD") {
                EXPECT_EQ(actual.at(column), text) << expected.at("case_id");
                continue;
            }
            const double want = std::stod(text);
            const double got = std::stod(actual.at(column));
            // Rounded to at least 4 significant digits: 5e-4 relative (zeros are exact).
            EXPECT_NEAR(got, want, 5e-4 * std::fabs(want) + 1e-12) << expected.at("case_id") << " " << column;
            ++compared;
        }
    }
    // Catches a reference table that lost columns, for which the loop above would pass by
    // comparing less: 6 rows of 34 values give 204.
    EXPECT_EQ(compared, 6 * 34);  // every numeric reference column
}

}  // namespace
