// Ashvale - project model
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/AdvFileCollection.h"
#include "project/ReplicateFileName.h"

namespace ashvale {

class CArchive;

/// The path of the list of ignition locations (run mode 2) and, while a transport file is written or
/// read, the list's contents.
class CFirePath {
public:
    std::string m_csIgnitionListFile;
    std::vector<uint8_t> m_aContents;
};

/// The project's simulation and output settings (`m_settings` of the document): run mode, length of
/// run, minimum fire size, auto-save, random control and stream seeds, output file names, specialised
/// output choices and replication state.
class CModelSetting {
public:
    static constexpr int kReplicateNameCount = 53;
    static constexpr int kSchema = 15;

    CModelSetting() = default;
    virtual ~CModelSetting() = default;

    /// Every field to its default, except the fields that survive a reset (the spare seed, the
    /// replicate digits and the replicate project path).
    void Reset();
    /// The model-settings record; `transport` is set while a transport file is written or read (the
    /// ignition list's contents then travel with it).
    void Serialize(CArchive& ar, bool transport);
    /// True when a run option beyond the record is set (the project file then ends with their block).
    bool HasRunOptions() const { return !m_csBPPrecisionFile.empty() || m_dUntilPrecision > 0.0; }
    /// True when an output option beyond the record is on (the run report, the intensity classes, the
    /// per-fire behaviour table, the weather list's unused columns skipped, the run log of a GeoTIFF
    /// map, the long tables); they travel in the same block.
    bool HasOutputOptions() const
    {
        return m_bRunReport != 0 || m_nIntensityClasses != 0 || m_bFireBehaviourTable != 0 ||
               m_bIgnoreUnusedWeatherColumns || m_bRunLogForAnyMapExtension || m_bTidyTables;
    }
    /// The run options' block at the end of the project file: a tag, a schema, the precision grid's
    /// path and the precision target, then (schema 2) the output options, then (schema 3) the three
    /// switches below (one byte each). Loading reads it only when the file holds more bytes, and
    /// leaves the options at their defaults when the bytes that follow are not such a block.
    void StoreRunOptions(CArchive& ar) const;
    void LoadRunOptions(CArchive& ar);

    /// The six specialised-output collections in file order: FI, ROS, CFC, SFC, CFB, TFC.
    std::array<CAdvFileCollection*, 6> Collections();
    std::array<const CAdvFileCollection*, 6> Collections() const;

    int32_t m_nRunMode = 0;
    std::string m_csStatisticsTitle;
    std::string m_csBPMapTitle;
    std::string m_csStatisticsFile;
    std::string m_csBPMapFile;
    CFirePath m_ignitionList;  ///< holds m_csIgnitionListFile
    std::string m_csBurnIterationFile;
    std::string m_csPerimeterFile;
    std::array<std::string, 7> m_aLegacyOutputNames;
    /// The randomisation control decides the four "same" flags: redo the last run (0) sets them all,
    /// a new run (1) clears them all, choosing per stream (2) leaves them as they are.
    void ApplyRandomChoice();

    CAdvFileCollection m_advFI, m_advROS, m_advCFC, m_advSFC, m_advCFB, m_advTFC;
    double m_dMinFireSize = 0.0;
    int32_t m_nAutoSaveInterval = 0;
    int32_t m_nIterations = 1;
    int32_t m_bBPMapAsCount = 0;
    int32_t m_nSeedSpare = 0;
    int32_t m_nSeedFireNumber = 0;
    int32_t m_nSeedLocation = 0;
    int32_t m_nSeedWeather = 0;
    int32_t m_nSeedSpreadDays = 0;
    int32_t m_nRandomChoice = 1;  ///< 0 redo the last run, 1 new run, 2 choose per stream
    bool m_bSameFireNumber = false;
    bool m_bSameLocation = false;
    bool m_bSameWeather = false;
    bool m_bSameSpreadDays = false;
    bool m_bReplicateFlag = false;
    int32_t m_nReplicates = 0;
    int32_t m_nReplicateDigits = 0;
    std::array<CReplicateFileName, kReplicateNameCount> m_aReplicateNames;
    std::string m_csReplicateProject;
    std::string m_csReplayListFile;
    /// 1: every run also writes `<BP map>.report.html`, its report (off by default).
    int32_t m_bRunReport = 0;
    /// Head-fire-intensity class probabilities per cell: 0 off, 1 one multi-band GeoTIFF, 2 one ASCII
    /// grid per class (CIntensityClasses::Form), with the classes' limits in kW/m.
    int32_t m_nIntensityClasses = 0;
    std::vector<double> m_adIntensityLimits{10, 500, 2000, 4000, 10000};
    /// 1: the per-fire behaviour summary is written beside the statistics table.
    int32_t m_bFireBehaviourTable = 0;
    bool m_bIgnoreUnusedWeatherColumns = false;  ///< the weather list's columns it does not use are skipped
    bool m_bRunLogForAnyMapExtension = false;    ///< the run log of bp.tif is bp.log, as that of bp.asc
    bool m_bTidyTables = false;                  ///< tables of values per cell also in a long form

    // Run options beyond the model-settings record: kept in a block of their own at the end of the
    // project file, written only when one is set (a project without them keeps its bytes).
    /// Path of the "BP precision" grid (95 % Wilson half-width of each cell's BP, percentage points);
    /// empty = not written.
    std::string m_csBPPrecisionFile;
    /// Stop the run once every burned cell's 95 % half-width is below this many percentage points,
    /// or at the number of iterations (0 = off).
    double m_dUntilPrecision = 0.0;

    /// Convenience access to the ignition list path.
    std::string& IgnitionListFile() { return m_ignitionList.m_csIgnitionListFile; }
    const std::string& IgnitionListFile() const { return m_ignitionList.m_csIgnitionListFile; }
};

}  // namespace ashvale
