// Ashvale - project model: the model-settings record of the project file
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/ModelSetting.h"

namespace ashvale {

namespace {

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (path.empty()) return bytes;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

// Writes bytes to a new file of the temporary folder ("ASV" prefix); empty name on failure.
std::string WriteTempCopy(const std::vector<uint8_t>& bytes) {
    std::string path = MakeTempFile("ASV");
    if (path.empty()) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The folder a transport file's outputs move to: everything up to and including the last separator
// of the transport file's path; "./" when there is none.
std::string TransportFolder(const std::string& transportPath) {
    std::string folder = FolderOf(transportPath);
    return folder.empty() ? std::string("./") : folder;
}

void MoveInto(const std::string& folder, std::string& path) {
    path = folder + FileNameOf(path);
}

void MoveEnabledInto(const std::string& folder, CAdvFileCollection& c) {
    if (c.m_bAverage) MoveInto(folder, c.m_csAverageFile);
    if (c.m_bMinimum) MoveInto(folder, c.m_csMinimumFile);
    if (c.m_bMaximum) MoveInto(folder, c.m_csMaximumFile);
    if (c.m_bMedian) MoveInto(folder, c.m_csMedianFile);
    if (c.m_bRaw) MoveInto(folder, c.m_csRawFile);
    // Percentile files are outputs like the others: left in the old folder they would be written on a
    // machine path that no longer exists.
    if (c.m_bPercentile1) MoveInto(folder, c.m_csPercentile1File);
    if (c.m_bPercentile2) MoveInto(folder, c.m_csPercentile2File);
    if (c.m_bPercentile3) MoveInto(folder, c.m_csPercentile3File);
}

}  // namespace

void CModelSetting::Serialize(CArchive& ar, bool transport) {
    if (ar.IsStoring()) {
        ar << int32_t{kSchema};
        ar << m_csBPMapFile << m_csBPMapTitle << m_csStatisticsFile << m_csStatisticsTitle;
        ar << m_dMinFireSize << m_nIterations << m_nAutoSaveInterval << m_nRunMode << m_bBPMapAsCount;
        ar << m_csBurnIterationFile;
        ar << m_nSeedSpare << m_nSeedFireNumber << m_nSeedLocation << m_nSeedWeather << m_nSeedSpreadDays;
        ar << m_nRandomChoice;
        ar << m_bSameFireNumber << m_bSameLocation << m_bSameWeather << m_bSameSpreadDays;
        for (CAdvFileCollection* c : Collections()) c->Serialize(ar, kSchema);
        ar << IgnitionListFile();
        if (transport) ar.WriteByteArray(ReadWholeFile(IgnitionListFile()));
        ar << m_csPerimeterFile;
        ar << m_bReplicateFlag << m_nReplicates;
        ar << m_csReplayListFile;
        return;
    }

    const int32_t schema = ar.ReadInt32();
    if (schema == 0 || schema > kSchema)
        ar.ThrowBadSchema("model settings schema " + std::to_string(schema));

    Reset();
    // Records without stored seeds keep seeds taken from the clock (32-bit arithmetic, wrapping).
    {
        const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
        uint32_t seed = now;
        int32_t* seeds[] = {&m_nSeedSpare, &m_nSeedFireNumber, &m_nSeedLocation, &m_nSeedWeather,
                            &m_nSeedSpreadDays};
        for (int i = 0; i < 5; ++i) {
            if (i > 0) seed = now + seed;
            *seeds[i] = static_cast<int32_t>(seed);
        }
    }

    ar >> m_csBPMapFile >> m_csBPMapTitle >> m_csStatisticsFile >> m_csStatisticsTitle;
    if (schema <= 12)
        m_dMinFireSize = static_cast<double>(ar.ReadInt32());
    else
        ar >> m_dMinFireSize;
    ar >> m_nIterations >> m_nAutoSaveInterval;
    if (schema >= 2) {
        ar >> m_nRunMode;
        if (m_nRunMode == 1) m_nRunMode = 0;  // single fires in parallel are never kept
    }
    if (schema >= 3) ar >> m_bBPMapAsCount;
    if (schema >= 4) ar >> m_csBurnIterationFile;
    if (schema >= 4 && schema <= 9) {
        for (std::string& name : m_aLegacyOutputNames) ar >> name;
        // Names 1, 2, 4, 5, 6 and 7 belong to FI, ROS, CFC, SFC, CFB and TFC; name 3 has no collection.
        const int legacyIndex[6] = {0, 1, 3, 4, 5, 6};
        auto collections = Collections();
        for (int k = 0; k < 6; ++k) {
            const std::string& base = m_aLegacyOutputNames[static_cast<size_t>(legacyIndex[k])];
            if (!base.empty()) collections[static_cast<size_t>(k)]->SetLegacyNames(base);
        }
    }
    if (schema >= 5) {
        ar >> m_nSeedSpare >> m_nSeedFireNumber >> m_nSeedLocation >> m_nSeedWeather >> m_nSeedSpreadDays;
        ar >> m_nRandomChoice;
        ar >> m_bSameFireNumber >> m_bSameLocation >> m_bSameWeather >> m_bSameSpreadDays;
    }
    if (schema >= 7 && schema <= 9) {
        for (CAdvFileCollection* c : Collections()) c->m_bRaw = ar.ReadInt32() != 0 ? 1 : 0;
    }
    if (schema >= 10) {
        for (CAdvFileCollection* c : Collections()) c->Serialize(ar, schema);
    }
    if (schema >= 8) {
        ar >> IgnitionListFile();
        if (transport) {
            std::vector<uint8_t> contents = ar.ReadByteArray();
            // A project without a list of ignition locations carries an empty name: it stays without.
            if (!IgnitionListFile().empty()) IgnitionListFile() = WriteTempCopy(contents);
        }
    }
    if (schema >= 9) ar >> m_csPerimeterFile;
    if (schema >= 12) ar >> m_bReplicateFlag >> m_nReplicates;
    if (schema >= 15) ar >> m_csReplayListFile;

    if (transport) {
        const std::string folder = TransportFolder(ar.FileName());
        MoveInto(folder, m_csBPMapFile);
        MoveInto(folder, m_csStatisticsFile);
        if (!m_csBurnIterationFile.empty()) MoveInto(folder, m_csBurnIterationFile);
        if (!m_csPerimeterFile.empty()) MoveInto(folder, m_csPerimeterFile);
        if (!m_csReplayListFile.empty()) MoveInto(folder, m_csReplayListFile);
        for (CAdvFileCollection* c : Collections()) MoveEnabledInto(folder, *c);
    }
}

}  // namespace ashvale
