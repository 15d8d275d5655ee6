// Ashvale - burning conditions
#include "conditions/WeatherInfo.h"

#include <fstream>
#include <iterator>

#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace ashvale {

void CWeatherInfo::SetPath(const std::string& path) {
    m_csPath = path;
    m_csName = FileTitleOf(path);
}

// Loading has to follow the stored order of path, name, then bytes, so `transport` must have the
// value it had at storing, or every later read from the archive is out of step.
void CWeatherInfo::Serialize(CArchive& ar, bool transport) {
    if (ar.IsStoring()) {
        ar.WriteString(m_csPath);
        ar.WriteString(m_csName);
        if (transport) {
            // Bytes already held, for instance from loading a transport file, are written again
            // without opening the list.
            if (m_aFileBytes.empty()) {
                std::ifstream in(NativePath(m_csPath), std::ios::binary);
                m_aFileBytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            ar.WriteByteArray(m_aFileBytes);
        }
        return;
    }
    m_csPath = ar.ReadString();
    m_csName = ar.ReadString();
    if (!transport) return;
    m_aFileBytes = ar.ReadByteArray();
    std::string base = MakeTempFile("ASV");
    if (base.empty()) ar.ThrowGeneric("cannot create a temporary fire weather list");
    const std::string& path = base;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(m_aFileBytes.data()), static_cast<std::streamsize>(m_aFileBytes.size()));
    if (!out) ar.ThrowGeneric("cannot write the temporary fire weather list " + path);
    // Only the path moves to the temporary file; m_csName keeps the name read from the archive.
    m_csPath = path;
}

}  // namespace ashvale
