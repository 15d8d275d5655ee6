// Ashvale - burning conditions
#include "conditions/SpatialWindWD.h"

#include <caldrix/IEngine.h>

#include <filesystem>
#include <fstream>

#include "conditions/ConditionsStrings.h"
#include "landscape/GridFit.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/AsciiGrid.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "platform/TextFile.h"
#include "platform/TimeFormat.h"

namespace ashvale {

namespace {

// The error_code overload reports a failure instead of throwing, so SendToEngine can call this
// inside its catch block and word the log by the result.
bool CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

/// The reserved base name of a temporary ".ASC" path.
std::string BaseOf(const std::string& ascPath) {
    // The four characters of the extension are cut in any letter case: "T1.ASC" and "T1.asc" both
    // give "T1". Another ending gives an empty string.
    return EndsWithNoCase(ascPath, ".ASC") ? ascPath.substr(0, ascPath.size() - 4) : std::string();
}

}  // namespace

CSpatialWindWD::CSpatialWindWD(std::string filterName) : m_csFilterName(std::move(filterName)) {}

// ClearSet leaves the transport copies alone, because the file names of the set may point at them
// for as long as the set lives. They are therefore removed here in a step of their own.
CSpatialWindWD::~CSpatialWindWD() {
    ClearSet();
    DeleteTransportCopies();
}

void CSpatialWindWD::DeleteTransportCopies() {
    // Each copy stands for three files: the grid, the projection beside it and the reserved name
    // without extension.
    for (const std::string& path : m_aTransportCopies) {
        DeleteFileQuietly(path);
        DeleteFileQuietly(BaseOf(path) + ".PRJ");
        DeleteFileQuietly(BaseOf(path));
    }
    m_aTransportCopies.clear();
}

int CSpatialWindWD::SectorOfDirection(int degrees) {
    // Half a sector is 22.5 degrees, so 22 gives sector 0 and 23 gives sector 1. From 338 degrees
    // on the loop ends at 8 (7 x 45 + 22.5 = 337.5 is still smaller), and the modulo turns that
    // into 0, North again. A negative direction also gives 0.
    int j = 0;
    while (j * 45.0 + 22.5 < degrees) ++j;
    return j % 8;
}

std::string CSpatialWindWD::SectorName(int sector) {
    if (sector < 0 || sector >= 8) return {};
    // The eight string ids must follow one another in sector order, starting with North.
    return ConditionsText(IDS_COND_SECTOR_NORTH + sector);
}

void CSpatialWindWD::Serialize(CArchive& ar, int schema, bool transport) {
    // The record's rows are passes over the grids, in the order of the table: every file name, then
    // (transport files) every grid, then every sector and speed pair. With one grid this is the same as
    // one grid after the other; with two or more only this order reads the files other programs write.
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nCount);
        for (int i = 0; i < m_nCount; ++i) ar.WriteString(m_aFileName[static_cast<size_t>(i)]);
        for (int i = 0; transport && i < m_nCount; ++i) {
            auto& grid = m_aGrid[static_cast<size_t>(i)];
            // A grid already in memory is stored as it is. Any other is read from its file now,
            // and one that cannot be read breaks off the whole save.
            if (!grid) {
                grid = std::make_unique<CAsciiGrid>(NativePath(m_aFileName[static_cast<size_t>(i)]));
                if (grid->ReadGrid() != CAsciiGrid::kReadOk) ar.ThrowGeneric("wind grid " + grid->m_fileName);
            }
            grid->SerializeGrid(ar);
        }
        for (int i = 0; i < m_nCount; ++i) {
            ar.WriteInt32(m_aSector[static_cast<size_t>(i)]);
            ar.WriteInt32(m_aSpeed[static_cast<size_t>(i)]);
        }
        return;
    }
    // The old temporary files and grids go first, since the slots are filled again from index 0.
    ClearSet();
    int32_t count = ar.ReadInt32();
    // Records up to schema 18 hold a text and a number per entry and one closing text. They are
    // read to move the archive on to what follows the record, and the set stays empty.
    if (schema <= 18) {
        for (int32_t i = 0; i < count; ++i) {
            ar.ReadString();
            ar.ReadInt32();
        }
        ar.ReadString();
        m_nCount = 0;
        return;
    }
    // The count is the index limit for the fixed arrays of eight, so it is checked before any slot
    // is touched.
    if (count < 0 || count > kMaxGrids) ar.ThrowBadSchema("wind grid count");
    m_nCount = count;
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) m_aFileName[k] = ar.ReadString();
    for (size_t k = 0; transport && k < static_cast<size_t>(count); ++k) {
        // From schema 24 on the record holds serialized grids. Schemas 19 to 23 hold the bytes of
        // the grid file, which WriteTransportCopies writes out unchanged.
        if (schema >= 24) {
            m_aGrid[k] = std::make_unique<CAsciiGrid>();
            m_aGrid[k]->SerializeGrid(ar);
        } else {
            m_aLegacyBytes[k] = ar.ReadByteArray();
        }
    }
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
        m_aSector[k] = ar.ReadInt32();
        m_aSpeed[k] = ar.ReadInt32();
    }
    // This has to wait until the whole record is read, as it needs the grids or bytes of every
    // entry. No projection is passed, so a grid keeps its own. On failure both the set and the
    // copies written so far are removed before the throw.
    if (transport && !WriteTransportCopies({})) {
        ClearSet();
        DeleteTransportCopies();
        ar.ThrowGeneric("cannot write the temporary wind grids");
    }
}

bool CSpatialWindWD::WriteTransportCopies(const std::string& projection) {
    for (int i = 0; i < m_nCount; ++i) {
        size_t k = static_cast<size_t>(i);
        std::string base = MakeTempFile("ASV");
        if (base.empty()) return false;
        std::string path = base + ".ASC";
        bool ok = false;
        if (m_aGrid[k]) {
            ok = IsDirectionSet() ? m_aGrid[k]->WriteIntGrid(path) : m_aGrid[k]->WriteRealGrid(path);
            if (ok && !m_aGrid[k]->m_projection.empty()) WriteTextFile(base + ".PRJ", m_aGrid[k]->m_projection);
        } else {
            ok = WriteNewFile(path, {reinterpret_cast<const char*>(m_aLegacyBytes[k].data()), m_aLegacyBytes[k].size()});
        }
        if (!projection.empty()) WriteTextFile(base + ".PRJ", projection);
        // The path is noted before the result is looked at, so that a half-written file is removed
        // with the others. The file name of the entry changes only after a successful write.
        m_aTransportCopies.push_back(path);
        if (!ok) return false;
        m_aFileName[k] = path;
    }
    return true;
}

// The steps build on each other: ReadAndCheck fills m_aGrid, WriteTempFiles writes those grids
// out, and SendToEngine imports the files. Each failing step shows its own message or leaves it to
// this method, and the set is emptied before returning. A missing fuel grid gives -1 without a
// message.
int CSpatialWindWD::LoadIntoEngine(caldrix::IEngine& engine, const Context& context, IReporter& reporter) {
    PrepareFilter(engine);
    if (!context.fuelGrid || ReadAndCheck(*context.fuelGrid, reporter, context.batch) < 0) {
        ClearSet();
        return -1;
    }
    if (!WriteTempFiles(context.projection, reporter)) {
        ClearSet();
        return -2;
    }
    int result = SendToEngine(engine, context, reporter);
    // The two failures of SendToEngine differ in their message, but the caller gets -3 for both.
    if (result == -2) {
        reporter.MessageBox(ConditionsText(IsDirectionSet() ? IDS_COND_WD_NOT_LOADED : IDS_COND_WS_NOT_LOADED));
        ClearSet();
        return -3;
    }
    if (result == -3) {
        reporter.MessageBox(ConditionsText(IDS_COND_WIND_TIME_SPAN));
        ClearSet();
        return -3;
    }
    return 0;
}

void CSpatialWindWD::PrepareFilter(caldrix::IEngine& engine) {
    for (int i = 0; i < m_nCount; ++i) {
        size_t k = static_cast<size_t>(i);
        try {
            // The error is caught per grid, so one sector that fails does not keep the remaining
            // ones from being prepared.
            if (engine.Filter_WxLandscape_HasSector(m_csFilterName, m_aSector[k]) != 0)
                engine.Filter_WxLandscape_RemoveSector(m_csFilterName, m_aSector[k], m_aSpeed[k]);
        } catch (const caldrix::Error&) {
            // a filter that cannot be prepared is set up afresh by the import below
        }
    }
}

// The check stops at the first faulty grid. Grids read before it stay in m_aGrid until the caller
// clears the set.
int CSpatialWindWD::ReadAndCheck(const CAsciiGrid& fuelGrid, IReporter& reporter, bool batch) {
    for (int i = 0; i < m_nCount; ++i) {
        size_t k = static_cast<size_t>(i);
        const std::string& path = m_aFileName[k];
        m_aGrid[k] = std::make_unique<CAsciiGrid>(NativePath(path));
        CAsciiGrid& grid = *m_aGrid[k];
        if (grid.ReadGrid() != CAsciiGrid::kReadOk) {
            // The batch flag silences this message alone; range and geometry faults go to the
            // reporter in either mode.
            if (!batch) reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WIND_READ_ERROR), {path}));
            return -1;
        }
        if (IsDirectionSet()) {
            // Both ends are allowed, so north may be written as 0 or as 360.
            if (grid.m_minValue < 0.0 || grid.m_maxValue > 360.0) {
                reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WD_OUT_OF_RANGE), {path}));
                return -2;
            }
        } else if (grid.m_minValue < 0.0 || grid.m_maxValue > 10.0 * m_aSpeed[k]) {
            // The upper limit of a speed grid is ten times the open wind speed it was computed
            // for: with speed 20, a largest cell of 200 passes and 201 is refused.
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WS_OUT_OF_RANGE), {path}));
            return -2;
        }
        if (grid.GeometryDiffers(fuelGrid)) {
            reporter.MessageBox(FormatMessage(ConditionsText(IDS_COND_WIND_GEOMETRY), {path}) + "\n" +
                                GridFitReport(grid, LandscapeText(IDS_LAND_FIT_WIND), path, fuelGrid,
                                              fuelGrid.m_projection, false));
            return -3;
        }
    }
    return 0;
}

bool CSpatialWindWD::WriteTempFiles(const std::string& projection, IReporter& reporter) {
    // Files left from an earlier load are deleted first, because the loop overwrites the paths by
    // which they could be found.
    if (m_nTempCount > 0) DeleteTempFiles();
    for (int i = 0; i < m_nCount; ++i) {
        size_t k = static_cast<size_t>(i);
        std::string base = MakeTempFile("ASV");
        if (base.empty()) {
            reporter.MessageBox(ConditionsText(IDS_COND_WIND_TEMP_FILE));
            return false;
        }
        std::string path = base + ".ASC";
        // The path is stored before anything is written, so DeleteTempFiles also finds the files
        // of a grid that fails half-way.
        m_aTempFile[k] = path;
        m_nTempCount = i + 1;
        bool ok = false;
        if (m_aGrid[k]) ok = IsDirectionSet() ? m_aGrid[k]->WriteIntGrid(path) : m_aGrid[k]->WriteRealGrid(path);
        if (!ok || !WriteTextFile(base + ".PRJ", projection)) {
            reporter.MessageBox(ConditionsText(IDS_COND_WIND_TEMP_FILE));
            return false;
        }
    }
    m_nTempCount = m_nCount;
    return true;
}

int CSpatialWindWD::SendToEngine(caldrix::IEngine& engine, const Context& context, IReporter& reporter) {
    const int year = CurrentYear();
    // A refused grid does not end the loop, so each refused grid is logged and shown. If setting
    // the times fails as well, -3 takes the place of -2.
    int result = 0;
    const bool direction = IsDirectionSet();
    for (int i = 0; i < m_nCount; ++i) {
        size_t k = static_cast<size_t>(i);
        const std::string& temp = m_aTempFile[k];
        try {
            if (direction) engine.Filter_WxLandscapeWD_Import(m_csFilterName, m_aSector[k], m_aSpeed[k], "", temp);
            else engine.Filter_WxLandscapeWS_Import(m_csFilterName, m_aSector[k], m_aSpeed[k], "", temp);
        } catch (const caldrix::Error& e) {
            std::string text = StringPrintf("CaldrixCOM Error = %ld : %s\n", static_cast<long>(e.code()), e.description());
            text += StringPrintf("\tFilter Name %s, Direction %d, Velocity %d, Filename: %s\n", m_csFilterName.c_str(),
                                 m_aSector[k], m_aSpeed[k], temp.c_str());
            // The temporary files are deleted at the end of this method, so the refused grid and
            // its projection are copied under names of their own. The set keeps no record of these
            // copies, and they stay on disk for whoever reads the log.
            std::string copyBase = MakeTempFile("ASV_Error");
            std::string gridCopy = copyBase + ".ASC";
            std::string prjCopy = copyBase + ".PRJ";
            bool gridOk = !copyBase.empty() && CopyFile(temp, gridCopy);
            bool prjOk = !copyBase.empty() && CopyFile(BaseOf(temp) + ".PRJ", prjCopy);
            text += StringPrintf("\tFiles copied to %s ", gridOk ? gridCopy.c_str() : ConditionsText(IDS_COND_COPY_GRID_FAILED).c_str());
            text += StringPrintf("and %s", prjOk ? prjCopy.c_str() : ConditionsText(IDS_COND_COPY_PRJ_FAILED).c_str());
            // The callback may be empty, and calling an empty std::function throws.
            if (context.errorLog)
                context.errorLog(direction ? "Filter_WxLandscapeWD_Import " : "Filter_WxLandscapeWS_Import ", text);
            reporter.MessageBox(StringPrintf(ConditionsText(IDS_COND_WIND_FILENAME).c_str(), temp.c_str()));
            result = -2;
        }
    }
    // The filter covers the current calendar year up to the first moment of the next: in 2024 it
    // runs from 2024-01-01 to 2025-01-01.
    const std::string start = StringPrintf("%d-01-01 00:00:00", year);
    const std::string end = StringPrintf("%d-01-01 00:00:00", year + 1);
    try {
        // Both calls share one try block: when the first throws, the second is not made. The log
        // text therefore lists the arguments of both.
        engine.Filter_WxLandscape_SetTimeSpan(m_csFilterName, "00:00:00", "23:59:59");
        engine.Filter_Wx_SetTime(m_csFilterName, start, end);
    } catch (const caldrix::Error& e) {
        std::string text = StringPrintf("CaldrixCOM Error = %ld : %s\n", static_cast<long>(e.code()), e.description());
        text += StringPrintf("\tFilter_WxLandscape_SetTimeSpan = Filter name: %s StartTimeofDay: %s, EndTimeofDay %s\n",
                             m_csFilterName.c_str(), "00:00:00", "23:59:59");
        text += StringPrintf("\tFilter_Wx_SetTime = Filter name: %s FilterStart: %s, FilterEnd %s\n",
                             m_csFilterName.c_str(), start.c_str(), end.c_str());
        if (context.errorLog) context.errorLog("Filter Times", text);
        result = -3;
    }
    // Reached after success and failure alike, once the imports have returned.
    DeleteTempFiles();
    return result;
}

// DeleteTempFiles has to run first, as it needs the paths cleared in the loop. File names, sectors
// and speeds stay in their slots but no longer count once m_nCount is 0.
void CSpatialWindWD::ClearSet() {
    DeleteTempFiles();
    for (size_t k = 0; k < kMaxGrids; ++k) {
        m_aTempFile[k].clear();
        m_aGrid[k].reset();
        m_aLegacyBytes[k].clear();
    }
    m_nCount = 0;
    m_nTempCount = 0;
}

// The filter name, the grids and the temporary files stay with their own set, so a copy has to go
// through LoadIntoEngine itself.
void CSpatialWindWD::CopyFrom(const CSpatialWindWD& other) {
    if (&other == this) return;
    m_nCount = other.m_nCount;
    for (size_t k = 0; k < kMaxGrids; ++k) {
        m_aFileName[k] = other.m_aFileName[k];
        m_aSector[k] = other.m_aSector[k];
        m_aSpeed[k] = other.m_aSpeed[k];
    }
}

void CSpatialWindWD::DeleteTempFiles() {
    // All eight slots are visited regardless of m_nTempCount, and each is emptied after deletion,
    // so a second call finds nothing to do.
    for (size_t k = 0; k < kMaxGrids; ++k) {
        const std::string& path = m_aTempFile[k];
        if (path.empty()) continue;
        DeleteFileQuietly(path);
        if (EndsWithNoCase(path, ".ASC")) {
            DeleteFileQuietly(BaseOf(path) + ".PRJ");
            DeleteFileQuietly(BaseOf(path));  // the reserved name itself
        }
        m_aTempFile[k].clear();
    }
    m_nTempCount = 0;
}

}  // namespace ashvale
