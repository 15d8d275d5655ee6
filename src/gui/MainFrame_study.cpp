// Ashvale - desktop front end: what a study makes of the project's runs, from the Tools menu: a
// paired comparison with another project or with the project as saved, the calibration of the last
// run against historical fires, and the run report
#include <filesystem>

#include <QApplication>

#include "analysis/CalibrationFiles.h"
#include "app/PairedCompare.h"
#include "app/RunReportWriter.h"
#include "app/Startup.h"
#include "document/ASHVALEDoc.h"
#include "gui/FileChoosers.h"
#include "gui/GuiReporter.h"
#include "gui/GuiStrings.h"
#include "gui/MainFrame.h"
#include "gui/MapPaneStrings.h"
#include "gui/MessageBoxes.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace ashvale::gui {

namespace {

// The output folder of the project's runs: the BP map's.
std::string RunFolder(const CASHVALEDoc& doc) {
    // The folder follows the BP map setting as it stands in the document now. For example, a map
    // at out/run1/bp.asc gives out/run1, while a bare file name gives an empty folder, so names
    // joined to it become relative paths.
    return std::filesystem::path(NativePath(doc.m_settings.m_csBPMapFile)).parent_path().string();
}

// A project read anew from its file for a comparison (whose output settings the comparison changes).
std::unique_ptr<CASHVALEDoc> OpenForComparison(IReporter& reporter, const CASHVALEDoc& like, const std::string& path) {
    auto doc = std::make_unique<CASHVALEDoc>(reporter);
    // These values come from the window's document and are set before the file is read, so both
    // sides of a comparison start with the same workers, threads, memory budget and engine
    // version.
    doc->m_nWorkers = like.m_nWorkers;
    doc->m_nEngineThreads = like.m_nEngineThreads;
    doc->m_nOutputMemoryBudget = like.m_nOutputMemoryBudget;
    doc->m_csEngineVersion = like.m_csEngineVersion;
    doc->m_csEngineVersionDetail = like.m_csEngineVersionDetail;
    if (!doc->OnOpenDocument(path)) return nullptr;
    return doc;
}

}  // namespace

// Both projects are read into documents of their own, so the window's project keeps its output
// settings. The work is done on the calling thread, and the call returns only when the comparison
// has ended.
bool CMainFrame::CompareProjects(const std::string& basePath, const std::string& altPath, const std::string& dir) {
    if (RefuseWhileRunning()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CASHVALEDoc> base = OpenForComparison(m_reporter, m_doc, basePath);
    // The alternative is opened only once the base has been, so a base that cannot be read leads
    // to one report, not two.
    std::unique_ptr<CASHVALEDoc> alt = base ? OpenForComparison(m_reporter, m_doc, altPath) : nullptr;
    app::PairedCompareOutcome outcome;
    if (base && alt) outcome = app::RunPairedComparison(*base, *alt, dir);
    // Qt keeps override cursors on a stack, so this undoes the one set above. It comes before the
    // message boxes, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // This test must precede the one on the outcome, which is filled only when both projects were
    // opened.
    if (!base || !alt) return false;  // (the document said why)
    if (!outcome.ok) {
        ShowMessage(this, FromCore(outcome.error), IReporter::Kind::Error);
        return false;
    }
    m_lastStudyText = outcome.summary;
    ShowMessage(this, MapPaneText(IDS_STUDY_WRITTEN).replace("%1", FromCore(outcome.summary)).replace("%2", FromCore(dir)),
                IReporter::Kind::Information);
    return true;
}

void CMainFrame::CompareWithProject() {
    // The base is read from its file, so a project without a file, or with edits not yet in it,
    // would not be the one compared.
    if (m_doc.GetPathName().empty() || m_doc.IsModified()) {
        ShowMessage(this, MapPaneText(IDS_STUDY_SAVE_FIRST));
        return;
    }
    FileChoice choice;
    choice.title = MapPaneText(IDS_STUDY_PROJECT_TITLE);
    choice.filter = MapPaneText(IDS_STUDY_PROJECT_FILTER) + "|*.asv||";
    const QString alt = ChooseFile(this, choice);
    if (alt.isEmpty()) return;
    // The folder is named after the alternative, so repeating a comparison with the same project
    // writes to the same place beside the BP map.
    const std::string dir =
        (std::filesystem::path(RunFolder(m_doc)) / ("compare_" + FileTitleOf(ToCore(alt)))).string();
    CompareProjects(m_doc.GetPathName(), ToCore(alt), dir);
}

bool CMainFrame::CompareChangesWithSavedProject() {
    if (m_doc.GetPathName().empty()) {
        ShowMessage(this, MapPaneText(IDS_STUDY_SAVE_FIRST));
        return false;
    }
    // The project as it is now goes into a temporary project file: the project as saved is the base,
    // the window's changes are the alternative, and the window's project stays as it is.
    const std::string reserved = MakeTempFile("ASV");
    if (reserved.empty()) return false;
    const std::string changed = reserved + ".asv";
    try {
        CArchive ar = CArchive::OpenForStore(changed);
        m_doc.Serialize(ar);
        // The archive is closed before the comparison opens the file by name, and inside the try
        // so that an exception from closing is handled like one from writing.
        ar.Close();
    } catch (const std::exception& e) {
        ShowMessage(this, FromCore(e.what()), IReporter::Kind::Error);
        DeleteTemporaryCopy(changed);
        return false;
    }
    const std::string dir = (std::filesystem::path(RunFolder(m_doc)) / "compare_changes").string();
    const bool ok = CompareProjects(m_doc.GetPathName(), changed, dir);
    // The copy can go now because CompareProjects has finished reading it by the time it returns.
    // That call shows its own messages, so its result is just passed on.
    DeleteTemporaryCopy(changed);
    return ok;
}

bool CMainFrame::CalibrateLastRun(const std::string& historyPath) {
    analysis::RunFiles run;
    std::string error;
    const std::string folder = RunFolder(m_doc);
    // The run is read back from its files, not from memory, so the BP map setting decides which
    // run is calibrated.
    if (!analysis::ReadRunFiles(folder, NativePath(m_doc.m_settings.m_csBPMapFile), run, error)) {
        ShowMessage(this, MapPaneText(IDS_STUDY_NO_RUN).replace("%1", FromCore(folder)) + "\n" + FromCore(error));
        return false;
    }
    analysis::CalibrationStudy study;
    std::vector<std::string> written;
    const std::string into = (std::filesystem::path(folder) / "calibration").string();
    // Nothing is written unless the study succeeded. Both calls fill the same error text, so one
    // message serves either failure.
    if (!analysis::StudyCalibration(run, historyPath, study, error) ||
        !analysis::WriteCalibration(run, historyPath, study, into, written, error)) {
        ShowMessage(this, FromCore(error), IReporter::Kind::Error);
        return false;
    }
    // The KS line comes first, then the findings, then the warnings about the history: two
    // findings and one warning make four entries.
    std::string text = analysis::KsLine(study.result);
    for (const std::string& finding : study.result.findings) text += "\n" + finding;
    for (const std::string& warning : study.input.history.warnings) text += "\n" + warning;
    m_lastStudyText = text;
    ShowMessage(this, MapPaneText(IDS_STUDY_WRITTEN).replace("%1", FromCore(text)).replace("%2", FromCore(into)),
                IReporter::Kind::Information);
    return true;
}

void CMainFrame::ChooseHistoryAndCalibrate() {
    FileChoice choice;
    choice.title = MapPaneText(IDS_STUDY_HISTORY_TITLE);
    choice.filter = MapPaneText(IDS_STUDY_HISTORY_FILTER) + "|*.csv||";
    const QString history = ChooseFile(this, choice);
    if (!history.isEmpty()) CalibrateLastRun(ToCore(history));
}

bool CMainFrame::WriteLastRunReport() {
    app::RunReportRequest request;
    request.folder = RunFolder(m_doc);
    request.bpMap = NativePath(m_doc.m_settings.m_csBPMapFile);
    std::string written, warnings, error;
    if (!app::WriteRunReport(request, written, warnings, error)) {
        ShowMessage(this, MapPaneText(IDS_STUDY_NO_RUN).replace("%1", FromCore(request.folder)) + "\n" + FromCore(error));
        return false;
    }
    m_lastStudyText = written;
    // Here %1 takes the warnings, where the other studies put their summary, and %2 takes the same
    // text that was kept as the last study's result.
    ShowMessage(this, MapPaneText(IDS_STUDY_WRITTEN).replace("%1", FromCore(warnings)).replace("%2", FromCore(written)),
                IReporter::Kind::Information);
    return true;
}

}  // namespace ashvale::gui
