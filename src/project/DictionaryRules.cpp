// Ashvale - project model: the rules of the "Edit dictionary" dialog
#include "project/DictionaryRules.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/MessageFormat.h"
#include "project/Cause.h"
#include "project/DictionaryStrings.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

// Moves dictionary entries between the project's lists and the editable text rows of a dialog.
// DictionaryRowsOf turns the lists into rows; AcceptDictionaryRows takes rows back, validating
// them first and storing them only if no message results. Validation and storing both ignore one
// blank last row, so they work on the same rows. A zone list left empty gets a default entry with
// code -1, which is hidden again when rows are built.
bool IsAllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// True for an empty text as well, since the search then finds nothing.
bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The rows to validate or store: without a final row whose fields are all empty (the dialog's blank
// last row).
std::vector<DictionaryRow> WithoutBlankLastRow(const std::vector<DictionaryRow>& rows)
{
    std::vector<DictionaryRow> result = rows;
    // At most one row is dropped. A blank row higher up stays and fails validation for its missing
    // name.
    if (!result.empty() && result.back().IsBlank())
        result.pop_back();
    return result;
}

// strtol stops at the limits of long when a number is too big, so the clamp holds for digits of
// any length: "3000000000" becomes 2147483647.
int32_t DecimalCode(const std::string& text)
{
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

struct ListMessages {
    int none;  // 0: an empty list is allowed
    int nameBlank;
    int codeBlank;
    int codeNotNumeric;
};

// Returns the message for the first problem, going row by row and within a row from name to code
// to date. An empty string means the rows passed.
std::string ValidateCodeRows(const std::vector<DictionaryRow>& given, const ListMessages& m, bool withDates)
{
    const std::vector<DictionaryRow> rows = WithoutBlankLastRow(given);
    if (rows.empty() && m.none != 0)
        return DictionaryText(m.none);
    for (const DictionaryRow& row : rows) {
        if (IsBlankText(row.name))
            return DictionaryText(m.nameBlank);
        if (row.code.empty())
            return DictionaryText(m.codeBlank);
        // Signs and spaces are refused too, so "-1", the code of the default zone, cannot be typed
        // in.
        if (!IsAllDigits(row.code))
            return DictionaryText(m.codeNotNumeric);
        if (withDates) {
            if (row.medianDate.empty())
                return DictionaryText(IDS_DICT_SEASON_DATE_BLANK);
            if (!IsValidMedianDate(row.medianDate))
                return DictionaryText(IDS_DICT_SEASON_DATE_INVALID);
        }
    }
    return {};
}

void AddZoneRows(const std::vector<DictionaryRow>& given, CZoneLookup& zones, const char* defaultName)
{
    zones.Clear();
    for (const DictionaryRow& row : WithoutBlankLastRow(given))
        zones.Add(row.name, DecimalCode(row.code));
    if (zones.IsEmpty())
        zones.Add(defaultName, -1);
}

// Skipping -1 keeps the default entry out of the rows; if no zone is added, AddZoneRows puts it
// back.
void AddShownZones(const CZoneLookup& zones, std::vector<DictionaryRow>& rows)
{
    for (const CodeEntry& e : zones.Entries())
        if (e.code != -1)
            rows.push_back({e.name, StringPrintf("%d", e.code), {}});
}

}  // namespace

DictionaryRows DictionaryRowsOf(const CSeason& seasons, const CCause& causes, const CZoneLookup& fireZones,
                                const CZoneLookup& weatherZones)
{
    DictionaryRows rows;
    for (const SeasonEntry& e : seasons.Entries())
        rows.seasons.push_back({e.name, StringPrintf("%d", e.code), e.medianDate});
    for (const CodeEntry& e : causes.Entries())
        rows.causes.push_back({e.name, StringPrintf("%d", e.code), {}});
    AddShownZones(fireZones, rows.fireZones);
    AddShownZones(weatherZones, rows.weatherZones);
    return rows;
}

// The month comes first: "7/15" splits into 7 and 15, and 15 is within the 31 days of July.
// February has 28 days in the table, so "2/29" is refused whatever the year.
bool IsValidMedianDate(const std::string& date)
{
    static constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const size_t slash = date.find('/');
    if (slash == std::string::npos || date.find('/', slash + 1) != std::string::npos)
        return false;
    const std::string month = date.substr(0, slash);
    const std::string day = date.substr(slash + 1);
    // At most a few digits: longer texts cannot be a valid month or day and would overflow.
    if (!IsAllDigits(month) || !IsAllDigits(day) || month.size() > 4 || day.size() > 4)
        return false;
    const int m = std::atoi(month.c_str());
    const int d = std::atoi(day.c_str());
    if (m < 1 || m > 12)
        return false;
    // m is 1 to 12 here, which keeps the index inside the table.
    return d >= 1 && d <= kDaysInMonth[m - 1];
}

// Checks the four lists in turn and goes on only while message is empty, so one problem is
// reported at a time. The leading 0 given for the zone lists permits them to be empty.
std::string ValidateDictionaryRows(const DictionaryRows& rows)
{
    std::string message = ValidateCodeRows(
        rows.seasons,
        {IDS_DICT_NO_SEASONS, IDS_DICT_SEASON_NAME_BLANK, IDS_DICT_SEASON_CODE_BLANK, IDS_DICT_SEASON_CODE_NOT_NUMERIC},
        true);
    if (message.empty())
        message = ValidateCodeRows(
            rows.causes,
            {IDS_DICT_NO_CAUSES, IDS_DICT_CAUSE_NAME_BLANK, IDS_DICT_CAUSE_CODE_BLANK, IDS_DICT_CAUSE_CODE_NOT_NUMERIC},
            false);
    if (message.empty())
        message = ValidateCodeRows(
            rows.fireZones,
            {0, IDS_DICT_FIREZONE_NAME_BLANK, IDS_DICT_FIREZONE_CODE_BLANK, IDS_DICT_FIREZONE_CODE_NOT_NUMERIC}, false);
    if (message.empty())
        message = ValidateCodeRows(
            rows.weatherZones,
            {0, IDS_DICT_WXZONE_NAME_BLANK, IDS_DICT_WXZONE_CODE_BLANK, IDS_DICT_WXZONE_CODE_NOT_NUMERIC}, false);
    return message;
}

// Does not check the rows itself: a code without digits would be stored as 0, so they should have
// passed ValidateDictionaryRows.
void StoreDictionaryRows(const DictionaryRows& rows, DictionaryLists lists)
{
    lists.seasons.Clear();
    for (const DictionaryRow& row : WithoutBlankLastRow(rows.seasons))
        lists.seasons.Add(row.name, DecimalCode(row.code), row.medianDate);
    lists.causes.Clear();
    for (const DictionaryRow& row : WithoutBlankLastRow(rows.causes))
        lists.causes.Add(row.name, DecimalCode(row.code));
    AddZoneRows(rows.fireZones, lists.fireZones, CZoneLookup::kDefaultFireZone);
    AddZoneRows(rows.weatherZones, lists.weatherZones, CZoneLookup::kDefaultWeatherZone);
}

std::string AcceptDictionaryRows(const DictionaryRows& rows, DictionaryLists lists)
{
    std::string message = ValidateDictionaryRows(rows);
    // Nothing is cleared before the rows have passed, so refused rows leave the lists untouched.
    if (message.empty())
        StoreDictionaryRows(rows, lists);
    return message;
}

}  // namespace ashvale
