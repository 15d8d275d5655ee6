// Ashvale - project model
#include "project/ModelSetting.h"

namespace ashvale {

// Restores the defaults, lists the six output collections and derives the four "same" flags from
// the random choice. Serialize calls Reset before reading, so a field that an older record lacks
// doesn't keep the previous project's value: with schema 1, m_nRunMode is 0.
void CModelSetting::Reset() {
    const int32_t spare = m_nSeedSpare;
    const int32_t digits = m_nReplicateDigits;
    const std::string replicateProject = m_csReplicateProject;
    *this = CModelSetting();  // the member initialisers are the defaults
    m_nSeedSpare = spare;
    m_nReplicateDigits = digits;
    m_csReplicateProject = replicateProject;
}

// The order is part of the record format: Serialize reads and writes by it and pairs position 2
// (CFC) with legacy name index 3, so a swap would assign files to the wrong collection.
std::array<CAdvFileCollection*, 6> CModelSetting::Collections() {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

std::array<const CAdvFileCollection*, 6> CModelSetting::Collections() const {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

void CModelSetting::ApplyRandomChoice() {
    if (m_nRandomChoice == 0 || m_nRandomChoice == 1)
        m_bSameFireNumber = m_bSameLocation = m_bSameWeather = m_bSameSpreadDays = m_nRandomChoice == 0;
}

}  // namespace ashvale
