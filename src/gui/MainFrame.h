// Ashvale - desktop front end: the main window
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "document/ASHVALEDoc.h"

class QAction;
class QDockWidget;
class QTreeWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QThread;

namespace ashvale::gui {

class CASHVALEView;
class CHelpWindow;
class CRunPlotsPane;
class CGuiReporter;
class CLeftView;

/// The main window: menus, toolbar, status bar (pane 0 carries the program's progress texts), and a
/// splitter with the project tree on the left and the map pane on the right. It owns the commands of
/// the File, View, Tools and Help menus: New, Open and Save with their prompts, the recent files, Run
/// and Stop (the run goes on a worker thread while the window stays live), batch runs, replication,
/// process control, the transport file and the About box.
class CMainFrame : public QMainWindow, public IDocumentViews, public IRunResultViews {
    Q_OBJECT
public:
    /// `doc` must have been made with `reporter`; both outlive the window.
    CMainFrame(CASHVALEDoc& doc, CGuiReporter& reporter, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // File commands (the menu items call these).
    bool NewDocument();
    bool OpenDocument(const QString& path, bool addToRecent = true);
    bool Save();
    bool SaveAs();
    /// Asks to save a modified project; false when saving it failed.
    bool SaveModified();

    /// Starts a run on a worker thread; false when one is already running or nothing started.
    bool StartRun();
    /// Asks the running simulation to stop (F5).
    void RequestStop();
    bool IsRunning() const { return m_runThread != nullptr; }
    /// The result of the last run.
    int LastRunResult() const { return m_runResult; }

    // What a study makes of runs (Tools menu). Each says what it wrote, or why it could not.
    /// Runs two saved projects in lockstep and writes their paired comparison into `dir`.
    bool CompareProjects(const std::string& basePath, const std::string& altPath, const std::string& dir);
    /// The project as saved against another project chosen by the user.
    void CompareWithProject();
    /// The project as saved against the project as it is in the window ("redo with one thing changed").
    bool CompareChangesWithSavedProject();
    /// The last run's fires against a table of historical fires (written beside the run).
    bool CalibrateLastRun(const std::string& historyPath);
    void ChooseHistoryAndCalibrate();
    /// The last run's report, `<BP map>.report.html`.
    bool WriteLastRunReport();
    /// The text of the last study's result (a comparison's summary, a calibration's findings).
    const std::string& LastStudyText() const { return m_lastStudyText; }

    void RunBatchCommand();
    void RunReplicationCommand();
    void RunProcessControl();
    void RunImportExport();
    void ShowAbout();
    /// Opens a page of the shipped help ("index.md" for Help topics, "tutorial.md" for the tutorial);
    /// false, with a message naming the missing file, when it is not there.
    bool ShowHelp(const QString& page);
    CHelpWindow* HelpWindow() const { return m_help; }

    /// The program started for batch job entries (this executable by default).
    void SetExecutable(const std::string& path) { m_executable = path; }
    QStringList RecentFiles() const;

    CLeftView& Tree() const { return *m_tree; }
    CASHVALEView& View() const { return *m_view; }
    QLabel& StatusPane() const { return *m_pane0; }
    /// The status bar's read-out of the cell under the cursor, and the landscape's reference system.
    QLabel& CursorPane() const { return *m_cursorPane; }
    QLabel& ReferenceSystemPane() const { return *m_crsPane; }
    /// The identify panel: every grid of the project at the cell last clicked.
    QDockWidget& IdentifyPanel() const { return *m_identifyDock; }
    QTreeWidget& IdentifyList() const { return *m_identify; }
    /// The plots of the last run (or of the run going on), in a dock beside the map (View menu).
    QDockWidget& RunPlotsPanel() const { return *m_plotsDock; }
    CRunPlotsPane& RunPlots() const { return *m_plots; }
    QProgressBar& Progress() const { return *m_progress; }
    CASHVALEDoc& Document() const { return m_doc; }

    // IDocumentViews, IRunResultViews
    void OnDocumentNotification(int hint) override;
    void ShowRunResults(const std::string& statisticsPath, const std::string& statisticsName,
                        const std::string& bpMapPath) override;
    void UpdateAllViews(int hint) override;

signals:
    void runFinished(int result);

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void UpdateTitle();
    void AddToRecent(const QString& path);
    void RebuildRecentMenu();
    void OnStatusText(const QString& text);
    void OnRunThreadFinished();
    void SetCommandsEnabled(bool enabled);
    bool RefuseWhileRunning();
    void FocusPane(int step);
    void BuildIdentifyPanel();
    void BuildPlotsPanel();
    /// Points the plots at the run whose outputs the project names, when it has written them (the
    /// panel itself is shown from the View menu).
    void ShowRunPlots(bool evenWithoutFiles);
    void ShowCursorCell(int column, int row, bool inside);
    void Identify(int column, int row);
    void UpdateReferenceSystem();
    /// After a run that did not complete: the part of the run that the BP map holds, marked as such.
    void ShowPartRun();

    CASHVALEDoc& m_doc;
    CGuiReporter& m_reporter;
    QSplitter* m_splitter = nullptr;
    CLeftView* m_tree = nullptr;
    CASHVALEView* m_view = nullptr;
    QLabel* m_pane0 = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_cursorPane = nullptr;
    QLabel* m_crsPane = nullptr;
    QDockWidget* m_identifyDock = nullptr;
    QDockWidget* m_plotsDock = nullptr;
    CRunPlotsPane* m_plots = nullptr;
    std::string m_lastStudyText;
    QTreeWidget* m_identify = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QThread* m_runThread = nullptr;
    int m_runResult = 0;
    std::mutex m_hintsMutex;
    std::vector<int> m_runHints;  ///< notifications of the run, shown once it has ended
    std::string m_executable;
    CHelpWindow* m_help = nullptr;
    struct Actions {
        QAction *newProject, *open, *save, *saveAs, *importExport, *run, *stop, *batch, *exit;
        QAction *toolbar, *statusBar, *processControl, *replication, *helpTopics, *tutorial, *about;
        QAction *compare, *compareChanges, *calibrate, *report;
        QAction *nextPane, *previousPane;
    } m_actions{};
};

}  // namespace ashvale::gui
