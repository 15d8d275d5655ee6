// Ashvale - application shell: the project's text form (JSON), the pieces every section shares:
// the words of the fixed sets, the JSON of shared records, and the reader of one JSON object that names
// its key in every refusal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/ProjectText.h"
#include "app/ProjectTextStrings.h"
#include "conditions/DistributionDialog.h"
#include "conditions/DistributionInfo.h"
#include "conditions/PercentTable.h"
#include "platform/MessageFormat.h"
#include "platform/NearestName.h"
#include "platform/Reporter.h"
#include "project/DictionaryRules.h"
#include "project/ZoneLookup.h"

namespace ashvale::project_text {

using Json = ProjectJson;

// ---- words of the fixed sets ----------------------------------------------------------------------

inline const std::vector<std::string> kRunModes = {"iterations", "single_fires", "ignition_list"};
inline const std::vector<std::string> kRandomChoices = {"redo_last_run", "new_run", "per_stream"};
inline const std::vector<std::string> kWeatherSelections = {"random", "sequential"};
inline const std::vector<std::string> kFfmcMethods = {"van_wagner", "lawson"};
inline const std::vector<std::string> kSectors = {"north", "northeast", "east",      "southeast",
                                           "south", "southwest", "west",      "northwest"};
inline const std::vector<std::string> kOnOff = {"on", "off"};
inline const char* const kVariables[6] = {"fire_intensity",           "rate_of_spread",        "crown_fuel_consumption",
                                   "surface_fuel_consumption", "crown_fraction_burned", "total_fuel_consumption"};

std::string WordOf(const std::vector<std::string>& words, int value);
/// The shortest decimal form that reads back as the same float (firebreak widths are floats).
double ShortestFloat(float f);
/// "+HH:MM" / "-HH:MM" of an offset in seconds.
std::string TimeZoneText(int32_t seconds);

// ---- writing --------------------------------------------------------------------------------------

Json CodeList(const std::vector<CodeEntry>& entries);
Json PercentTableJson(const CPercentTable& table);
Json DistributionJson(const char* keyName, int32_t key, const CDistributionInfo& d);

// ---- reading --------------------------------------------------------------------------------------

// A refusal: its message has been shown (recorded) already.
struct Refused {};

// Collects every message the rules show. A rule's message (a dialog's, which knows nothing of JSON)
// is headed by the path of the part being read; the reader's own messages name their key already.
class CollectingReporter : public CQuitState {
public:
    explicit CollectingReporter(std::vector<std::string>& messages) : m_messages(messages) {}
    void MessageBox(const std::string& text, Kind) override {
        if (!text.empty()) m_messages.push_back(m_context.empty() ? text : m_context + ": " + text);
    }
    using CQuitState::MessageBox;
    void SetStatusText(const std::string&) override {}
    /// A message that names its JSON path itself.
    void Located(const std::string& text) { m_messages.push_back(text); }
    void SetContext(const std::string& path) { m_context = path; }

private:
    std::vector<std::string>& m_messages;
    std::string m_context;
};

std::string UnknownKeyText(const std::string& path, const std::string& nearest);
std::string Join(const std::vector<std::string>& words);

// One JSON object being read: typed access by key, with the key's path in every message, and a
// refusal of the keys nobody asked for.
class Reader {
public:
    Reader(const Json& j, std::string path, CollectingReporter& reporter)
        : m_json(j), m_path(std::move(path)), m_reporter(reporter) {
        if (!j.is_object()) Fail(IDS_PT_EXPECT_OBJECT, m_path.empty() ? "(top level)" : m_path);
    }

    std::string PathOf(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }
    IReporter& Reporter() const { return m_reporter; }

    const Json* Find(const std::string& key) {
        m_seen.insert(key);
        auto it = m_json.find(key);
        return it == m_json.end() ? nullptr : &*it;
    }
    bool Has(const std::string& key) { return Find(key) != nullptr; }

    int32_t Int(const std::string& key, int32_t fallback) {
        const Json* j = Find(key);
        return j ? IntOf(*j, PathOf(key)) : fallback;
    }
    double Double(const std::string& key, double fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_number()) Fail(IDS_PT_EXPECT_NUMBER, PathOf(key));
        return j->get<double>();
    }
    bool Bool(const std::string& key, bool fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_boolean()) Fail(IDS_PT_EXPECT_BOOL, PathOf(key));
        return j->get<bool>();
    }
    std::string String(const std::string& key, const std::string& fallback = {}) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_string()) Fail(IDS_PT_EXPECT_TEXT, PathOf(key));
        return j->get<std::string>();
    }
    int Word(const std::string& key, const std::vector<std::string>& words, int fallback) {
        const Json* j = Find(key);
        if (!j) return fallback;
        if (!j->is_string()) Fail(IDS_PT_EXPECT_TEXT, PathOf(key));
        const std::string w = j->get<std::string>();
        auto it = std::find(words.begin(), words.end(), w);
        if (it == words.end()) {
            m_reporter.Located(FormatMessage(ProjectTextText(IDS_PT_BAD_WORD), {PathOf(key), w, Join(words)}));
            throw Refused{};
        }
        return static_cast<int>(it - words.begin());
    }
    /// The nested object (an empty one when the key is missing).
    Reader Object(const std::string& key) {
        const Json* j = Find(key);
        return Reader(j ? *j : EmptyObject(), PathOf(key), m_reporter);
    }
    /// The elements of an array (none when the key is missing).
    const Json& Array(const std::string& key) {
        const Json* j = Find(key);
        if (!j) return EmptyArray();
        if (!j->is_array()) Fail(IDS_PT_EXPECT_ARRAY, PathOf(key));
        return *j;
    }
    /// Each element of an array as an object.
    template <typename F>
    void Each(const std::string& key, F&& f) {
        const Json& a = Array(key);
        for (size_t i = 0; i < a.size(); ++i) {
            Reader r(a[i], PathOf(key) + "[" + std::to_string(i) + "]", m_reporter);
            f(r, i);
            r.Done();
        }
    }
    /// Refuses the keys that were not asked for.
    void Done() const {
        const std::vector<std::string> known(m_seen.begin(), m_seen.end());
        for (auto it = m_json.begin(); it != m_json.end(); ++it)
            if (!m_seen.count(it.key())) Refuse(UnknownKeyText(PathOf(it.key()), NearestName(it.key(), known)));
    }

    int32_t IntOf(const Json& j, const std::string& path) const {
        // Non-negative numbers come in as unsigned.
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                              : j.is_number_integer() && j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) Fail(IDS_PT_EXPECT_INTEGER, path);
        return static_cast<int32_t>(j.get<int64_t>());
    }

    [[noreturn]] void Fail(int id, const std::string& path) const {
        m_reporter.Located(FormatMessage(ProjectTextText(id), {path}));
        throw Refused{};
    }
    /// Refuses with a message that names its path.
    [[noreturn]] void Refuse(const std::string& message) const {
        m_reporter.Located(message);
        throw Refused{};
    }

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    static const Json& EmptyArray() {
        static const Json empty = Json::array();
        return empty;
    }

    const Json& m_json;
    std::string m_path;
    CollectingReporter& m_reporter;
    std::set<std::string> m_seen;
};


/// Stops at a rule's refusal (its message is not empty).
void Check(const std::string& message, IReporter& reporter);
void Check(bool accepted);

// The percent-table editor's OK on a copy (an empty table is a module's untouched table).
template <typename Table>
void CheckPercentRows(const Table& table, IReporter& reporter) {
    if (table.IsEmpty()) return;
    Table copy(table);
    CDistributionDialog dialog(copy, {}, {}, {}, {});
    dialog.Open();
    Check(dialog.OnOK(reporter));
}

void ReadPercentTable(Reader r, CPercentTable& table);

template <typename Info>
void ReadDistribution(Reader& r, Info& d) {
    d.m_bUseDistribution = r.Bool("use_distribution", d.m_bUseDistribution != 0) ? 1 : 0;
    d.m_nConstant = r.Int("constant", d.m_nConstant);
    ReadPercentTable(r.Object("distribution"), d);
}

std::vector<CodeEntry> ReadCodeList(Reader& parent, const std::string& key);
std::vector<DictionaryRow> RowsOf(const std::vector<CodeEntry>& list, bool zones);

}  // namespace ashvale::project_text
