// Ashvale - simulation run
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ashvale {

class CCause;
class CFireGrowthModule;
class CModelSetting;
class CSeason;
class CSelectListInfo;
class CSpreadDayInfo;
class CZoneLookup;

/// One wind grid of a wind grid set as the run log lists it: file name and its direction or speed.
struct WindGridLine {
    std::string fileName;
    int value = 0;
};

/// The pieces of a project that the settings report states. Pointers are not owned and must be set
/// unless marked optional; texts produced by other parts of the program (ignition grid description,
/// restriction rules, distribution tables, green-up rules) arrive already built.
struct SettingsReportInputs {
    std::string programVersion = "4.7.4";
    std::string programDate = "January 30, 2018";
    std::string engineVersion;
    std::string engineVersionDetail;
    std::string projectPath;

    const CSeason* seasons = nullptr;
    const CCause* causes = nullptr;
    const CZoneLookup* fireZones = nullptr;
    const CZoneLookup* weatherZones = nullptr;

    // landscape
    std::string fuelGridPath;
    std::string projectionPath;
    std::string elevationPath;
    std::string fireZoneGridPath;     ///< as held by the ignition table
    std::string weatherZoneGridPath;
    std::array<std::pair<std::string, double>, 5> firebreaks;  ///< path (empty = slot unused), width m
    double latitude = 0.0;
    double longitude = 0.0;
    double defaultElevation = 0.0;
    double cellSize = 0.0;
    long columns = 0;
    long rows = 0;
    int timeZoneSeconds = -1;

    // ignitions
    std::string ignitionGridsDescription;   ///< DescribeGrids of the ignition grids
    std::string ignitionRulesFileName;
    std::string ignitionRulesReport;        ///< empty = no rules
    std::string fireNumberTableReport;      ///< ReportText("\t\t") of the number of ignitions table
    bool seasonCauseZoneDistributionOn = false;
    std::string seasonCauseZoneDistributionReport;  ///< ReportText("\t\t")

    // burning conditions
    std::string weatherListPath;
    const std::vector<CSpreadDayInfo>* spreadDays = nullptr;
    bool hasWindDirectionGrids = false;
    std::vector<WindGridLine> windDirectionGrids;
    bool hasWindSpeedGrids = false;
    std::vector<WindGridLine> windSpeedGrids;

    // fire growth
    const CFireGrowthModule* fireGrowth = nullptr;
    std::string greenupReport;  ///< the green-up rules' ReportText; empty = no rules

    const CSelectListInfo* selections = nullptr;
    const CModelSetting* settings = nullptr;
};

/// The settings report written at the head of the run log: program and engine versions, project,
/// dictionary, landscape, each module's settings and every output file, line by line.
std::string BuildSettingsReport(const SettingsReportInputs& inputs);

}  // namespace ashvale
