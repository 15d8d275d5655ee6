// Ashvale - landscape: the rules of the "Vectorized firebreaks" dialog
#include "landscape/FirebreakRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "landscape/LandscapeStrings.h"
#include "landscape/LocaleScope.h"
#include "platform/MessageFormat.h"

namespace ashvale {

namespace {

// `width` is written only on success, so a caller's value survives bad text.
bool ParseWidth(const std::string& text, float& width)
{
    CLocaleScope cLocale;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno only on failure, so an older ERANGE would otherwise reject a good number.
    // "1e999" is refused this way.
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value))
        return false;
    // strtod skips leading blanks itself; trailing ones are allowed here, while "12 m" fails the
    // test below.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    width = static_cast<float>(value);
    return true;
}

}  // namespace

FirebreakRows FirebreakRowsOf(const CLandscapeGrids& landscape)
{
    FirebreakRows rows;
    CLocaleScope cLocale;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].path = landscape.m_aFirebreaks[i].m_csPath;
        rows[i].width = StringPrintf("%g", static_cast<double>(landscape.m_aFirebreaks[i].m_fWidth));
    }
    return rows;
}

std::string ValidateFirebreakRows(const FirebreakRows& rows)
{
    for (const FirebreakRow& row : rows) {
        float width = 0.0f;
        // Text and limits are compared as floats, so a typed "0.01" equals kMinWidth and passes.
        if (!ParseWidth(row.width, width) || width < CFirebreakSlot::kMinWidth || width > CFirebreakSlot::kMaxWidth)
            return FormatMessage(LandscapeText(IDS_SHP_WIDTH_RANGE), {std::string("0.01"), std::string("500")});
    }
    return {};
}

std::string AcceptFirebreakRows(const FirebreakRows& rows, CLandscapeGrids& landscape)
{
    // All rows are checked before the first is stored, so the loop below cannot stop halfway and
    // need not test ParseWidth again.
    std::string message = ValidateFirebreakRows(rows);
    if (!message.empty())
        return message;
    for (size_t i = 0; i < rows.size(); ++i) {
        CFirebreakSlot& slot = landscape.m_aFirebreaks[i];
        slot.m_csPath = rows[i].path;
        ParseWidth(rows[i].width, slot.m_fWidth);
        // Must follow the new path, which ReadContents reads from the slot.
        slot.ReadContents(true);
    }
    return {};
}

}  // namespace ashvale
