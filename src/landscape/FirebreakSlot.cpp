// Ashvale - landscape
#include "landscape/FirebreakSlot.h"

#include <fstream>
#include <iterator>

#include "platform/Paths.h"

namespace ashvale {

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    if (path.empty())
        return {};
    std::ifstream file(NativePath(path), std::ios::binary);
    if (!file)
        return {};
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A read error discards the part already read, so callers do not get a truncated file.
    if (file.bad())
        return {};
    return bytes;
}

void CFirebreakSlot::Reset()
{
    m_csPath.clear();
    m_fWidth = kDefaultWidth;
    m_aShp.clear();
    m_aShx.clear();
    m_aDbf.clear();
    m_aPrj.clear();
}

std::string CFirebreakSlot::CompanionPath(const std::string& extension) const
{
    // "fire.SHP" with ".dbf" gives "fire.dbf", and so does plain "fire". The size test keeps the
    // unsigned subtraction from wrapping.
    if (m_csPath.size() >= 4 && EqualsNoCase(m_csPath.substr(m_csPath.size() - 4), ".shp"))
        return m_csPath.substr(0, m_csPath.size() - 4) + extension;
    return m_csPath + extension;
}

void CFirebreakSlot::ReadContents(bool withProjection)
{
    m_aShp = ReadFileBytes(m_csPath);
    // The empty path is tested here because CompanionPath would turn it into ".shx", a file name
    // that could exist.
    m_aShx = m_csPath.empty() ? std::vector<uint8_t>{} : ReadFileBytes(CompanionPath(".shx"));
    m_aDbf = m_csPath.empty() ? std::vector<uint8_t>{} : ReadFileBytes(CompanionPath(".dbf"));
    m_aPrj = (m_csPath.empty() || !withProjection) ? std::vector<uint8_t>{} : ReadFileBytes(CompanionPath(".prj"));
}

}  // namespace ashvale
