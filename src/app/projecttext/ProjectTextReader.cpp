// Ashvale - application shell: the project's text form (JSON), the pieces every section shares
#include "app/projecttext/ProjectTextReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ashvale::project_text {

// Turns stored settings into JSON and reads shared JSON records back. Values outside a fixed word
// set are written as plain numbers, so nothing is lost in the text. The read functions take a
// Reader, fall back to what the record already holds, and leave by throwing Refused once the
// reason has been reported.
std::string WordOf(const std::vector<std::string>& words, int value) {
    if (value >= 0 && value < static_cast<int>(words.size())) return words[static_cast<size_t>(value)];
    return std::to_string(value);
}

// The shortest decimal form that reads back as the same float (firebreak widths are floats).
double ShortestFloat(float f) {
    // 0.1f prints as "0.1" at six digits, which reads back to the same float, so 0.1 is returned
    // and not 0.10000000149011612. Nine significant digits are enough for every finite float.
    for (int precision = 6; precision <= 9; ++precision) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(f));
        const double d = std::strtod(text, nullptr);
        if (static_cast<float>(d) == f) return d;
    }
    // Reached for NaN, which compares unequal even to itself.
    return static_cast<double>(f);
}

// "+HH:MM" / "-HH:MM" of an offset in seconds.
std::string TimeZoneText(int32_t seconds) {
    // The sign is written separately, so the divisions work on a positive number: -12600 gives 3
    // hours and 1800 / 60 = 30 minutes, "-03:30". Leftover seconds are dropped.
    const int32_t a = std::abs(seconds);
    return StringPrintf("%c%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, (a % 3600) / 60);
}

Json CodeList(const std::vector<CodeEntry>& entries) {
    Json list = Json::array();
    for (const CodeEntry& e : entries) list.push_back({{"name", e.name}, {"code", e.code}});
    return list;
}

Json PercentTableJson(const CPercentTable& table) {
    Json rows = Json::array();
    for (const PercentEntry& e : table.m_aEntries)
        rows.push_back({{"value", e.m_nValue}, {"percent", e.m_dPercent}, {"cumulative_percent", e.m_dCumPercent}});
    return {{"file", table.m_csFileName}, {"rows", rows}};
}

Json DistributionJson(const char* keyName, int32_t key, const CDistributionInfo& d) {
    return {{keyName, key},
            {"use_distribution", d.m_bUseDistribution != 0},
            {"constant", d.m_nConstant},
            {"distribution", PercentTableJson(d)}};
}

std::string UnknownKeyText(const std::string& path, const std::string& nearest) {
    return nearest.empty() ? FormatMessage(ProjectTextText(IDS_PT_UNKNOWN_KEY), {path})
                           : FormatMessage(ProjectTextText(IDS_PT_UNKNOWN_KEY_NEAR), {path, nearest});
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
    return text;
}

void Check(const std::string& message, IReporter& reporter) {
    if (message.empty()) return;
    reporter.MessageBox(message);
    throw Refused{};
}

void Check(bool accepted) {
    // No message is added: Refused means that one has been shown already.
    if (!accepted) throw Refused{};
}

void ReadPercentTable(Reader r, CPercentTable& table) {
    table.m_csFileName = r.String("file", table.m_csFileName);
    if (r.Has("rows")) {
        // A "rows" key replaces the whole table, even with an empty array; without the key the old
        // rows stay.
        table.m_aEntries.clear();
        double cumulative = 0.0;
        r.Each("rows", [&](Reader& row, size_t) {
            PercentEntry e;
            e.m_nValue = row.Int("value", 0);
            e.m_dPercent = row.Double("percent", 0.0);
            cumulative += e.m_dPercent;
            // Percents 20, 30, 50 give 20, 50, 100 when the key is missing. A given value is
            // stored for its own row only; the running sum goes on from the percents.
            e.m_dCumPercent = row.Double("cumulative_percent", cumulative);
            table.m_aEntries.push_back(e);
        });
    }
    r.Done();
}

std::vector<CodeEntry> ReadCodeList(Reader& parent, const std::string& key) {
    std::vector<CodeEntry> list;
    parent.Each(key, [&](Reader& r, size_t) { list.push_back({r.String("name"), r.Int("code", 0)}); });
    return list;
}

std::vector<DictionaryRow> RowsOf(const std::vector<CodeEntry>& list, bool zones) {
    std::vector<DictionaryRow> rows;
    for (const CodeEntry& e : list)
        if (!(zones && e.code == -1)) rows.push_back({e.name, StringPrintf("%d", e.code), {}});
    return rows;
}

}  // namespace ashvale::project_text
