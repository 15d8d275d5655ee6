// Ashvale - project model
#include "project/ModelSetting.h"

#include "platform/Archive.h"

namespace ashvale {

void CModelSetting::Reset() {
    const int32_t spare = m_nSeedSpare;
    const int32_t digits = m_nReplicateDigits;
    const std::string replicateProject = m_csReplicateProject;
    *this = CModelSetting();  // the member initialisers are the defaults
    m_nSeedSpare = spare;
    m_nReplicateDigits = digits;
    m_csReplicateProject = replicateProject;
}

std::array<CAdvFileCollection*, 6> CModelSetting::Collections() {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

std::array<const CAdvFileCollection*, 6> CModelSetting::Collections() const {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

namespace {

constexpr uint32_t kRunOptionsTag = 0x4F525641;  // "AVRO" in the file's byte order
constexpr int32_t kRunOptionsSchema = 2;

}  // namespace

void CModelSetting::StoreRunOptions(CArchive& ar) const {
    ar.WriteUInt32(kRunOptionsTag);
    ar << kRunOptionsSchema << m_csBPPrecisionFile << m_dUntilPrecision;
    // schema 2
    ar << m_bIgnoreUnusedWeatherColumns << m_bRunLogForAnyMapExtension << m_bTidyTables;
}

void CModelSetting::LoadRunOptions(CArchive& ar) {
    m_csBPPrecisionFile.clear();
    m_dUntilPrecision = 0.0;
    m_bIgnoreUnusedWeatherColumns = m_bRunLogForAnyMapExtension = m_bTidyTables = false;
    if (ar.Remaining() < 8 || ar.ReadUInt32() != kRunOptionsTag) return;
    const int32_t schema = ar.ReadInt32();
    if (schema < 1 || schema > kRunOptionsSchema) ar.ThrowBadSchema("run options schema " + std::to_string(schema));
    ar >> m_csBPPrecisionFile >> m_dUntilPrecision;
    if (!(m_dUntilPrecision >= 0.0)) m_dUntilPrecision = 0.0;
    if (schema >= 2) ar >> m_bIgnoreUnusedWeatherColumns >> m_bRunLogForAnyMapExtension >> m_bTidyTables;
}

void CModelSetting::ApplyRandomChoice() {
    if (m_nRandomChoice == 0 || m_nRandomChoice == 1)
        m_bSameFireNumber = m_bSameLocation = m_bSameWeather = m_bSameSpreadDays = m_nRandomChoice == 0;
}

}  // namespace ashvale
