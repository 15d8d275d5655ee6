// Ashvale - project model
#include "project/AdvFileCollection.h"

#include "platform/Archive.h"

namespace ashvale {

// Keeps the flags, paths and percents of the statistic outputs and moves them to and from an
// archive. Serialize passes bare values without names, so its storing and loading halves must
// handle the same fields in the same order; changing one half alone would shift what follows.
void CAdvFileCollection::Reset() {
    *this = CAdvFileCollection();
}

// Looks at the flags alone: a stored path or percent does not count as a selection.
bool CAdvFileCollection::HasSelection() const {
    return m_bRaw || m_bAverage || m_bMinimum || m_bMaximum || m_bMedian || m_bPercentile1 || m_bPercentile2 ||
           m_bPercentile3;
}

void CAdvFileCollection::ClearSelection() {
    Reset();
}

// A base of "out" gives "outMean", "outMin" and so on. The percentile settings stay as they were.
void CAdvFileCollection::SetLegacyNames(const std::string& base) {
    m_bAverage = m_bMinimum = m_bMaximum = m_bMedian = m_bRaw = 1;
    m_csAverageFile = base + "Mean";
    m_csMinimumFile = base + "Min";
    m_csMaximumFile = base + "Max";
    m_csMedianFile = base + "Med";
    m_csRawFile = base + "Raw";
}

void CAdvFileCollection::Serialize(CArchive& ar, int schema) {
    if (ar.IsStoring()) {
        ar.WriteBool(m_bMaximum);
        ar.WriteBool(m_bAverage);
        ar.WriteBool(m_bMedian);
        ar.WriteBool(m_bMinimum);
        ar.WriteBool(m_bRaw);
        ar << m_csMaximumFile << m_csAverageFile << m_csMedianFile << m_csMinimumFile << m_csRawFile;
        // Below schema 14 the record ends here and the percentile settings are not saved.
        if (schema >= 14) {
            ar.WriteBool(m_bPercentile1);
            ar << m_csPercentile1File << m_nPercentile1;
            ar.WriteBool(m_bPercentile2);
            ar << m_csPercentile2File << m_nPercentile2;
            ar.WriteBool(m_bPercentile3);
            ar << m_csPercentile3File << m_nPercentile3;
        }
        return;
    }
    m_bMaximum = ar.ReadBool();
    m_bAverage = ar.ReadBool();
    m_bMedian = ar.ReadBool();
    m_bMinimum = ar.ReadBool();
    m_bRaw = ar.ReadBool();
    ar >> m_csMaximumFile >> m_csAverageFile >> m_csMedianFile >> m_csMinimumFile >> m_csRawFile;
    // With an older schema the percentile members keep the values they had before the load; call
    // Reset first if they must be zero.
    if (schema >= 14) {
        m_bPercentile1 = ar.ReadBool();
        ar >> m_csPercentile1File >> m_nPercentile1;
        m_bPercentile2 = ar.ReadBool();
        ar >> m_csPercentile2File >> m_nPercentile2;
        m_bPercentile3 = ar.ReadBool();
        ar >> m_csPercentile3File >> m_nPercentile3;
    }
}

}  // namespace ashvale
