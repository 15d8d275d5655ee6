// Ashvale - burning conditions
#include "conditions/SpatialWindDlg.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "conditions/ConditionsStrings.h"
#include "conditions/DelimitedTextReader.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {
// Edits a set of wind grids as one row per direction sector and hands the result to the project
// and the engine. The constructor spreads the set over the rows, deletions and BulkImport change
// only the rows, and OnOK packs them back into the set. Apply then copies a set into the project's
// own and loads it if there is an engine. Bulk import tests file names twice: MatchesPattern makes
// a rough check of the shape and ParseBulkName reads the parts.
bool IsWholeNumber(const std::string& t) {
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    return i < t.size() && CDelimitedTextReader::IsDigitsOnly(t.substr(i));
}

/// "*_*_*_*m_*.asc": at least four "_", an "m_" after the third, the ".asc" extension.
bool MatchesPattern(const std::string& name) {
    if (!EndsWithNoCase(name, ".asc")) return false;
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        pos = name.find('_', pos);
        if (pos == std::string::npos) return false;
        ++pos;
    }
    size_t m = name.find("m_", pos);
    // The "m_" must end before the four characters of ".asc".
    return m != std::string::npos && m + 2 <= name.size() - 4;
}
}  // namespace

CSpatialWindDlg::CSpatialWindDlg(CSpatialWindWD& working) : m_working(working) {
    for (int i = 0; i < working.m_nCount; ++i) {
        int sector = working.m_aSector[static_cast<size_t>(i)];
        // A sector without a row is skipped, since it would index outside the array.
        if (sector < 0 || sector >= CSpatialWindWD::kMaxGrids) continue;
        m_aRows[static_cast<size_t>(sector)] = Row{working.m_aFileName[static_cast<size_t>(i)],
                                                   std::to_string(working.m_aSpeed[static_cast<size_t>(i)])};
    }
}

bool CSpatialWindDlg::ParseBulkName(const std::string& fileName, int& direction, std::string& speed, std::string& kind) {
    std::string name = FileNameOf(fileName);
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        size_t p = name.find('_', start);
        tokens.push_back(name.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    // Leading tokens that are not whole numbers are skipped, so a place name may contain "_":
    // "north_ridge_90_10_100m_ang.asc" gives direction 90, speed "10", resolution 100 and kind
    // "ang". The first whole number is always taken as the direction.
    size_t i = 0;
    while (i < tokens.size() && !IsWholeNumber(tokens[i])) ++i;
    if (i + 3 > tokens.size()) return false;
    direction = std::atoi(tokens[i].c_str());
    if (!IsWholeNumber(tokens[i + 1])) return false;
    speed = tokens[i + 1];
    const std::string& resolution = tokens[i + 2];
    if (resolution.size() < 2 || resolution.back() != 'm') return false;
    double value = 0.0;
    if (!CDelimitedTextReader::ReadDecimal(resolution.substr(0, resolution.size() - 1), value)) return false;
    std::string rest;
    for (size_t k = i + 3; k < tokens.size(); ++k) rest += (k > i + 3 ? "_" : "") + tokens[k];
    // Cut at the first dot, so the extension goes and "ANG.asc" gives "ang".
    kind = ToLower(rest.substr(0, rest.find('.')));
    return true;
}

int CSpatialWindDlg::BulkImport(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // For a folder that cannot be opened ec is set, the loop does not run and the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (MatchesPattern(name)) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());  // a stable order for "a later file replaces an earlier one"
    const std::string wanted = m_working.IsDirectionSet() ? "ang" : "vel";
    int taken = 0;
    for (const std::string& path : names) {
        int direction = 0;
        std::string speed, kind;
        if (!ParseBulkName(path, direction, speed, kind) || kind != wanted) continue;
        m_aRows[static_cast<size_t>(CSpatialWindWD::SectorOfDirection(direction))] = Row{path, speed};
        // Counts files, not rows: two files for the same sector add 2 but fill one row.
        ++taken;
    }
    return taken;
}

void CSpatialWindDlg::DeleteRow(int row) {
    if (row >= 0 && row < CSpatialWindWD::kMaxGrids) m_aRows[static_cast<size_t>(row)] = Row{};
}

void CSpatialWindDlg::DeleteAll() { m_aRows.fill(Row{}); }

void CSpatialWindDlg::OnOK() {
    m_working.ClearSet();
    int n = 0;
    for (int row = 0; row < CSpatialWindWD::kMaxGrids; ++row) {
        const Row& r = m_aRows[static_cast<size_t>(row)];
        if (r.m_csFileName.empty()) continue;
        // Entries are packed without gaps: files in rows 2 and 5 become entries 0 and 1 with
        // sectors 2 and 5.
        m_working.m_aFileName[static_cast<size_t>(n)] = r.m_csFileName;
        m_working.m_aSector[static_cast<size_t>(n)] = row;
        // A speed text that does not start with a number gives 0.
        m_working.m_aSpeed[static_cast<size_t>(n)] = std::atoi(r.m_csSpeed.c_str());
        ++n;
    }
    m_working.m_nCount = n;
}

bool CSpatialWindDlg::Apply(std::unique_ptr<CSpatialWindWD>& projectSet, const CSpatialWindWD& working,
                            caldrix::IEngine* engine, const CSpatialWindWD::Context& context, IReporter& reporter) {
    if (working.m_nCount > 0) {
        if (!projectSet) projectSet = std::make_unique<CSpatialWindWD>(working.m_csFilterName);
        projectSet->CopyFrom(working);
        if (!engine) return true;
        reporter.SetStatusText(ConditionsText(working.IsDirectionSet() ? IDS_COND_LOADING_WD : IDS_COND_LOADING_WS));
        int result = projectSet->LoadIntoEngine(*engine, context, reporter);
        // Set before the result is looked at, so a failed load also ends with the ready text.
        reporter.SetStatusText(ConditionsText(IDS_COND_READY));
        if (result < 0) {
            projectSet.reset();
            return false;
        }
        return true;
    }
    if (projectSet) {
        projectSet->ClearSet();
        projectSet.reset();
    }
    return true;
}

}  // namespace ashvale
