// Ashvale - project model
#include "project/ModelSetting.h"

#include "platform/Archive.h"

namespace ashvale {

// Resets the settings, lists their six output collections, and stores and loads the optional block
// of run options. StoreRunOptions and LoadRunOptions must agree field by field, so a new field
// goes at the end under a higher schema number. Loading first sets the block's fields to their
// defaults, which then stand when the block is absent or of an older schema. Reset copies three
// fields aside because assigning a fresh object overwrites them.
void CModelSetting::Reset() {
    const int32_t spare = m_nSeedSpare;
    const int32_t digits = m_nReplicateDigits;
    const std::string replicateProject = m_csReplicateProject;
    *this = CModelSetting();  // the member initialisers are the defaults
    m_nSeedSpare = spare;
    m_nReplicateDigits = digits;
    m_csReplicateProject = replicateProject;
}

// Serialize walks this array for storing and loading, and matches old output names to it by
// position; another order would load existing files into the wrong collections.
std::array<CAdvFileCollection*, 6> CModelSetting::Collections() {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

std::array<const CAdvFileCollection*, 6> CModelSetting::Collections() const {
    return {&m_advFI, &m_advROS, &m_advCFC, &m_advSFC, &m_advCFB, &m_advTFC};
}

namespace {

constexpr uint32_t kRunOptionsTag = 0x4F525641;  // "AVRO" in the file's byte order
// 1: the precision grid and target; 2: then the output options (run report, intensity classes and
// their limits, per-fire behaviour table); 3: then the weather list, run log and long table switches
constexpr int32_t kRunOptionsSchema = 3;

}  // namespace

void CModelSetting::StoreRunOptions(CArchive& ar) const {
    ar.WriteUInt32(kRunOptionsTag);
    ar << kRunOptionsSchema << m_csBPPrecisionFile << m_dUntilPrecision;
    // The number of limits goes before the limits, as loading needs it to know how many doubles
    // follow.
    ar << m_bRunReport << m_nIntensityClasses << static_cast<int32_t>(m_adIntensityLimits.size());
    for (double limit : m_adIntensityLimits) ar << limit;
    ar << m_bFireBehaviourTable;
    ar << m_bIgnoreUnusedWeatherColumns << m_bRunLogForAnyMapExtension << m_bTidyTables;
}

void CModelSetting::LoadRunOptions(CArchive& ar) {
    m_csBPPrecisionFile.clear();
    m_dUntilPrecision = 0.0;
    const CModelSetting defaults;
    m_bRunReport = defaults.m_bRunReport;
    m_nIntensityClasses = defaults.m_nIntensityClasses;
    m_adIntensityLimits = defaults.m_adIntensityLimits;
    m_bFireBehaviourTable = defaults.m_bFireBehaviourTable;
    m_bIgnoreUnusedWeatherColumns = m_bRunLogForAnyMapExtension = m_bTidyTables = false;
    // Eight bytes are the tag and the schema number; a shorter tail cannot be a block.
    if (ar.Remaining() < 8 || ar.ReadUInt32() != kRunOptionsTag) return;
    const int32_t schema = ar.ReadInt32();
    if (schema < 1 || schema > kRunOptionsSchema) ar.ThrowBadSchema("run options schema " + std::to_string(schema));
    ar >> m_csBPPrecisionFile >> m_dUntilPrecision;
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(m_dUntilPrecision >= 0.0)) m_dUntilPrecision = 0.0;
    if (schema >= 2) {
        int32_t limits = 0;
        ar >> m_bRunReport >> m_nIntensityClasses >> limits;
        // Checked before the vector is sized: a negative count converted to size_t would ask for
        // an enormous one.
        if (limits < 0 || limits > 64) ar.ThrowBadSchema("intensity class limits " + std::to_string(limits));
        m_adIntensityLimits.assign(static_cast<size_t>(limits), 0.0);
        for (double& limit : m_adIntensityLimits) ar >> limit;
        ar >> m_bFireBehaviourTable;
    }
    if (schema >= 3) ar >> m_bIgnoreUnusedWeatherColumns >> m_bRunLogForAnyMapExtension >> m_bTidyTables;
}

void CModelSetting::ApplyRandomChoice() {
    if (m_nRandomChoice == 0 || m_nRandomChoice == 1)
        m_bSameFireNumber = m_bSameLocation = m_bSameWeather = m_bSameSpreadDays = m_nRandomChoice == 0;
}

}  // namespace ashvale
