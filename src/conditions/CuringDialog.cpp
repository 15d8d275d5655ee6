// Ashvale - burning conditions
#include "conditions/CuringDialog.h"

#include <set>

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/Season.h"

namespace ashvale {

// Backs a dialog that edits percent curing per season and one fuel load. Open turns the caller's
// entries into text rows, OnOK checks those rows and only then replaces the entries and the load,
// and OnCancel leaves the entries alone. The edits live in m_aRows and m_csFuelLoad until OnOK
// succeeds, so Open has to run first. The two static functions work on any entry list and need no
// dialog.
CCuringDialog::CCuringDialog(std::vector<_tag_seasonvalue_Struct>& curing, double& fuelLoad, const CSeason& seasons)
    : m_curing(curing), m_fuelLoad(fuelLoad), m_seasons(seasons) {}

void CCuringDialog::Open() {
    if (m_curing.empty())
        for (const SeasonEntry& s : m_seasons.Entries()) m_curing.push_back({s.code, 60});
    m_aRows.clear();
    for (const _tag_seasonvalue_Struct& e : m_curing) {
        std::string name;
        // A season code missing from the dictionary is listed as its number, which OnOK can turn
        // back into the code.
        if (!m_seasons.NameOfCode(e.m_nSeason, name)) name = StringPrintf("%d", e.m_nSeason);
        m_aRows.emplace_back(name, StringPrintf("%d", e.m_nValue));
    }
    m_csFuelLoad = StringPrintf("%.2lf", m_fuelLoad);
}

bool CCuringDialog::OnOK(IReporter& reporter) {
    if (static_cast<int>(m_aRows.size()) != m_seasons.Count()) {
        reporter.MessageBox(ConditionsText(IDS_COND_CURING_EVERY_SEASON));
        return false;
    }
    for (const auto& [name, value] : m_aRows) {
        if (value.empty()) {
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_CURING_ENTER_VALUE), {name}));
            return false;
        }
        if (!CDelimitedTextReader::IsDigitsOnly(value)) {
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_CURING_NOT_NUMERIC), {name}));
            return false;
        }
        // The length test comes first so that std::stoi never sees a number too long for int. It
        // also refuses padded text: "100" passes, "101" fails on value and "0060" fails on length.
        if (value.size() > 3 || std::stoi(value) > 100) {
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_CURING_OUT_OF_RANGE), {name}));
            return false;
        }
    }
    double load = 0.0;
    if (!CDelimitedTextReader::ReadDecimal(m_csFuelLoad, load) || !(load > 0.0)) {
        reporter.MessageBox(ConditionsText(IDS_COND_FUEL_LOAD_INVALID));
        return false;
    }
    // Built aside and moved in only after every check has passed, so a refused OK leaves both the
    // entries and the fuel load as they were.
    std::vector<_tag_seasonvalue_Struct> rebuilt;
    for (const auto& [name, value] : m_aRows) {
        int code = m_seasons.CodeOfName(name);
        // a row named by its code (season unknown to the dictionary) keeps that code
        if (code == -1 && CDelimitedTextReader::IsDigitsOnly(name)) code = std::stoi(name);
        rebuilt.push_back({code, std::stoi(value)});
    }
    m_curing = std::move(rebuilt);
    m_fuelLoad = load;
    return true;
}

bool CCuringDialog::OnCancel(IReporter& reporter) const {
    if (static_cast<int>(m_curing.size()) != m_seasons.Count()) {
        reporter.MessageBox(ConditionsText(IDS_COND_CURING_EVERY_SEASON));
        return false;
    }
    return true;
}

bool CCuringDialog::MatchesSeasons(const std::vector<_tag_seasonvalue_Struct>& curing, const CSeason& seasons) {
    if (static_cast<int>(curing.size()) != seasons.Count()) return false;
    // Each season uses up one entry, so a duplicate cannot stand in for a missing season: entries
    // 1, 1, 2 against seasons 1, 2, 3 have equal counts but fail at 3.
    std::multiset<int> have;
    for (const _tag_seasonvalue_Struct& e : curing) have.insert(e.m_nSeason);
    for (const SeasonEntry& s : seasons.Entries()) {
        auto it = have.find(s.code);
        if (it == have.end()) return false;
        have.erase(it);
    }
    return true;
}

int CCuringDialog::CuringOfSeason(const std::vector<_tag_seasonvalue_Struct>& curing, int season) {
    for (const _tag_seasonvalue_Struct& e : curing)
        if (e.m_nSeason == season) return e.m_nValue;
    return -1;
}

}  // namespace ashvale
