// Ashvale - desktop front end: the main window
#include "gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMetaObject>
#include <QTreeWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>

#include "app/BatchRun.h"
#include "app/ChildProcess.h"
#include "app/ProcessControl.h"
#include "app/ProgressReporter.h"
#include "app/Replication.h"
#include "gui/ASHVALEView.h"
#include "document/CellReadout.h"
#include "document/MapViewStrings.h"
#include "gui/MapPaneStrings.h"
#include "platform/MessageFormat.h"
#include "gui/FileChoosers.h"
#include "gui/FrameStrings.h"
#include "gui/GuiReporter.h"
#include "gui/GuiStrings.h"
#include "gui/HelpWindow.h"
#include "gui/LeftView.h"
#include "gui/MessageBoxes.h"
#include "gui/RunPlotsPane.h"
#include "gui/NodeDialogs.h"
#include "gui/PictureView.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/BatchJobDialog.h"
#include "gui/dialogs/ImpExpDialog.h"
#include "gui/dialogs/ProcessControlDialog.h"
#include "gui/dialogs/ReplicationDialog.h"
#include "document/ProjectFile.h"
#include "document/ViewHints.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/StopRequest.h"
#include "simulation/SimulationStrings.h"

namespace ashvale::gui {

namespace {

// Builds the main window around one document and carries out its commands: opening and saving,
// runs, batch and replication, help and the side panels. StartRun hands the document to a worker
// thread; until OnRunThreadFinished, commands that would change the document are refused or
// disabled. Notifications raised on that thread wait in m_runHints under m_hintsMutex and are
// replayed in order after the run, so views change on the window's thread. The constructor's order
// counts: actions, menus, panels, then the first full notification. Recent files and the tree's
// width live in the program settings.
constexpr int kRecentFiles = 4;
const char* const kRecentGroup = "Recent File List";
const char* const kTreeWidthKey = "Window/TreeWidth";

// QSettings can't be copied or moved, so it must be returned as an unnamed temporary, which is
// built directly in the caller's variable. Objects made this way share one set of values within
// the program.
QSettings ProgramSettings() {
    return QSettings(QStringLiteral("Ashvale"), QStringLiteral("ashvale"));
}

// Goes by the extension in any letter case, so "demo.ASVT" counts too. Save and SaveAs treat such
// a project differently from an .asv one.
bool IsTransportProject(const std::string& path) {
    return ToLower(ExtensionOf(path)) == ".asvt";
}

}  // namespace

CMainFrame::CMainFrame(CASHVALEDoc& doc, CGuiReporter& reporter, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_reporter(reporter), m_executable(app::CommandLineExecutablePath()) {
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_reporter.SetParentWidget(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new CLeftView(doc, m_splitter);
    m_view = new CASHVALEView(doc, m_splitter);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_view);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    m_pane0 = new QLabel(this);
    statusBar()->addWidget(m_pane0, 1);
    m_progress = new QProgressBar(this);
    m_progress->setMaximumWidth(220);
    m_progress->setTextVisible(true);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    m_cursorPane = new QLabel(this);
    m_cursorPane->setObjectName("cursorPane");
    statusBar()->addPermanentWidget(m_cursorPane);
    m_crsPane = new QLabel(this);
    m_crsPane->setObjectName("crsPane");
    statusBar()->addPermanentWidget(m_crsPane);
    // A status text emitted on a run's thread is queued to this window's thread, since the default
    // connection compares the emitting thread with the receiver's.
    connect(&m_reporter, &CGuiReporter::statusTextChanged, this, &CMainFrame::OnStatusText);
    m_reporter.SetStatusText(SimulationText(IDS_READY));
    m_pane0->setText(m_reporter.StatusText());

    BuildActions();
    BuildMenus();
    // The tree stays usable during a run, so its signals are checked here; a dialog could change
    // settings the run is reading.
    connect(m_tree, &CLeftView::nodeActivated, this, [this](TreeNode node) {
        if (!RefuseWhileRunning()) OpenNodeDialog(node, m_doc, this);
    });
    connect(m_tree, &CLeftView::commandChosen, this, [this](TreeCommand command) {
        if (!RefuseWhileRunning()) RunTreeCommand(command, m_doc, this);
    });
    connect(m_tree, &CLeftView::mapLineActivated, this, [this](int hint, const QString& text) {
        if (RefuseWhileRunning()) return;
        if (hint == kHintRunFinished) {
            // The notification is sent only when there is a map with cells and at least one
            // finished iteration; otherwise the click does nothing.
            const CBPMap* map = m_doc.m_collector.m_pBPMap.get();
            if (!map || !map->HasCells() || map->m_nIterations <= 0) return;
        }
        // Set before Notify, which passes the hint number but not the text of the line.
        if (hint == kHintShowZoneGrid) m_view->SetZoneItem(text);
        m_doc.Notify(hint);
    });

    BuildIdentifyPanel();
    BuildPlotsPanel();
    connect(&m_view->Picture(), &CPictureView::cursorCell, this, &CMainFrame::ShowCursorCell);
    connect(&m_view->Picture(), &CPictureView::cellClicked, this, &CMainFrame::Identify);

    // From here the document can call back into this window, so tree, map, status bar and panels
    // must exist by now.
    m_doc.SetViews(this);
    m_doc.SetRunResultViews(this);
    resize(1100, 720);
    OnDocumentNotification(kHintRebuild);
    m_tree->setMinimumWidth(100);
    // The tree pane keeps the width the user gave it.
    const int treeWidth = ProgramSettings().value(kTreeWidthKey, m_tree->PreferredWidth()).toInt();
    m_splitter->setSizes({std::max(100, treeWidth), 850});
    // setSizes does not emit splitterMoved, so only a drag of the handle is stored.
    connect(m_splitter, &QSplitter::splitterMoved, this,
            [this] { ProgramSettings().setValue(kTreeWidthKey, m_splitter->sizes().value(0)); });
    UpdateTitle();
}

CMainFrame::~CMainFrame() {
    // The run's function uses m_doc and writes m_runResult, so the window must not go before the
    // thread has ended. The stop request is raised first so that the wait need not last for the
    // whole run.
    if (m_runThread) {
        CStopRequest::Raise();
        m_runThread->wait();
    }
    // Done after the wait, because the run may still report to its views until then. The document
    // and the reporter go on without pointers to a window that is gone.
    m_doc.SetViews(nullptr);
    m_doc.SetRunResultViews(nullptr);
    m_reporter.SetParentWidget(nullptr);
}

void CMainFrame::BuildActions() {
    auto make = [this](int text, const QKeySequence& key = {}) {
        auto* action = new QAction(FrameText(text), this);
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    Actions& a = m_actions;
    a.newProject = make(IDS_MENU_NEW, QKeySequence(Qt::CTRL | Qt::Key_N));
    a.open = make(IDS_MENU_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O));
    a.save = make(IDS_MENU_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S));
    a.saveAs = make(IDS_MENU_SAVE_AS);
    a.importExport = make(IDS_MENU_IMPORT_EXPORT);
    a.run = make(IDS_MENU_RUN);
    a.stop = make(IDS_MENU_STOP, QKeySequence(Qt::Key_F5));
    a.batch = make(IDS_MENU_BATCH);
    a.exit = make(IDS_MENU_EXIT);
    a.toolbar = make(IDS_MENU_TOOLBAR);
    a.statusBar = make(IDS_MENU_STATUS_BAR);
    a.processControl = make(IDS_MENU_PROCESS_CONTROL);
    a.replication = make(IDS_MENU_REPLICATION);
    a.compare = make(IDS_MENU_COMPARE);
    a.compareChanges = make(IDS_MENU_COMPARE_CHANGES);
    a.calibrate = make(IDS_MENU_CALIBRATE);
    a.report = make(IDS_MENU_REPORT);
    a.helpTopics = make(IDS_MENU_HELP_TOPICS, QKeySequence(Qt::Key_F1));
    a.tutorial = make(IDS_MENU_TUTORIAL);
    a.about = make(IDS_MENU_ABOUT);
    a.nextPane = make(IDS_MENU_NEXT_PANE, QKeySequence(Qt::Key_F6));
    a.previousPane = make(IDS_MENU_PREVIOUS_PANE, QKeySequence(Qt::SHIFT | Qt::Key_F6));
    a.newProject->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    a.open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    a.save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a.run->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    a.stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    a.helpTopics->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    a.stop->setEnabled(false);
    a.toolbar->setCheckable(true);
    a.statusBar->setCheckable(true);
    // Checked before toggled is connected, so this start value triggers no slot.
    a.toolbar->setChecked(true);
    a.statusBar->setChecked(true);
    // F5 stops a run wherever the focus is.
    a.stop->setShortcutContext(Qt::ApplicationShortcut);

    connect(a.newProject, &QAction::triggered, this, [this] { NewDocument(); });
    connect(a.open, &QAction::triggered, this, [this] {
        // Asked before the file chooser, so the user does not pick a file in vain; OpenDocument
        // asks again for its other callers.
        if (RefuseWhileRunning()) return;
        FileChoice choice;
        choice.title = FrameText(IDS_FRAME_OPEN_TITLE);
        choice.filter = FrameText(IDS_FRAME_FILE_FILTER) + "|*.asv||";
        choice.defaultSuffix = QStringLiteral("asv");
        const QString path = ChooseFile(this, choice);
        if (!path.isEmpty()) OpenDocument(path);
    });
    connect(a.save, &QAction::triggered, this, [this] { Save(); });
    connect(a.saveAs, &QAction::triggered, this, [this] { SaveAs(); });
    connect(a.importExport, &QAction::triggered, this, &CMainFrame::RunImportExport);
    connect(a.run, &QAction::triggered, this, [this] { StartRun(); });
    connect(a.stop, &QAction::triggered, this, &CMainFrame::RequestStop);
    connect(a.batch, &QAction::triggered, this, &CMainFrame::RunBatchCommand);
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.statusBar, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    connect(a.processControl, &QAction::triggered, this, &CMainFrame::RunProcessControl);
    connect(a.replication, &QAction::triggered, this, &CMainFrame::RunReplicationCommand);
    connect(a.compare, &QAction::triggered, this, &CMainFrame::CompareWithProject);
    connect(a.compareChanges, &QAction::triggered, this, [this] { CompareChangesWithSavedProject(); });
    connect(a.calibrate, &QAction::triggered, this, &CMainFrame::ChooseHistoryAndCalibrate);
    connect(a.report, &QAction::triggered, this, [this] { WriteLastRunReport(); });
    connect(a.about, &QAction::triggered, this, &CMainFrame::ShowAbout);
    connect(a.helpTopics, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("index.md")); });
    connect(a.tutorial, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("tutorial.md")); });
    connect(a.nextPane, &QAction::triggered, this, [this] { FocusPane(1); });
    connect(a.previousPane, &QAction::triggered, this, [this] { FocusPane(-1); });
    // The two pane actions are in no menu or toolbar, and a shortcut works only for an action that
    // belongs to a widget.
    addAction(a.nextPane);
    addAction(a.previousPane);
    addAction(a.stop);
}

void CMainFrame::BuildMenus() {
    Actions& a = m_actions;
    m_fileMenu = menuBar()->addMenu(FrameText(IDS_MENU_FILE));
    m_fileMenu->addAction(a.newProject);
    m_fileMenu->addAction(a.open);
    m_fileMenu->addAction(a.save);
    m_fileMenu->addAction(a.saveAs);
    m_fileMenu->addAction(a.importExport);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a.run);
    m_fileMenu->addAction(a.stop);
    m_fileMenu->addAction(a.batch);
    m_fileMenu->addSeparator();
    m_recentMenu = m_fileMenu->addMenu(FrameText(IDS_MENU_RECENT_FILE));
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(a.exit);
    RebuildRecentMenu();

    // Kept in a member because BuildPlotsPanel adds its toggle to this menu later.
    QMenu* view = m_viewMenu = menuBar()->addMenu(FrameText(IDS_MENU_VIEW));
    view->addAction(a.toolbar);
    view->addAction(a.statusBar);
    QMenu* tools = menuBar()->addMenu(FrameText(IDS_MENU_TOOLS));
    tools->addAction(a.processControl);
    tools->addAction(a.replication);
    tools->addSeparator();
    tools->addAction(a.compare);
    tools->addAction(a.compareChanges);
    tools->addAction(a.calibrate);
    tools->addAction(a.report);
    QMenu* help = menuBar()->addMenu(FrameText(IDS_MENU_HELP));
    help->addAction(a.helpTopics);
    help->addAction(a.tutorial);
    help->addSeparator();
    help->addAction(a.about);

    QToolBar* toolbar = addToolBar(FrameText(IDS_MENU_TOOLBAR));
    toolbar->setObjectName("toolbar");
    toolbar->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar->addAction(a.newProject);
    toolbar->addAction(a.open);
    toolbar->addAction(a.save);
    toolbar->addSeparator();
    toolbar->addAction(a.run);
    toolbar->addAction(a.stop);
    toolbar->addAction(a.helpTopics);
    connect(a.toolbar, &QAction::toggled, toolbar, &QWidget::setVisible);
}

void CMainFrame::FocusPane(int step) {
    QWidget* panes[2] = {m_tree, &m_view->Picture()};
    const int current = m_view->isAncestorOf(QApplication::focusWidget()) ? 1 : 0;
    // The 2 keeps the sum from going negative: from pane 0 with step -1, (0 - 1 + 2) % 2 = 1. With
    // two panes both directions lead to the other one.
    QWidget* next = panes[(current + step + 2) % 2];
    next->setFocusPolicy(Qt::StrongFocus);
    next->setFocus();
}

void CMainFrame::BuildIdentifyPanel() {
    m_identifyDock = new QDockWidget(MapPaneText(IDS_MAP_IDENTIFY), this);
    m_identifyDock->setObjectName("identifyPanel");
    m_identify = new QTreeWidget(m_identifyDock);
    // Each grid's name with its value on the line below, so that long names and values show whole.
    m_identify->setColumnCount(1);
    m_identify->setHeaderHidden(true);
    m_identify->setRootIsDecorated(false);
    m_identify->setIndentation(12);
    m_identifyDock->setWidget(m_identify);
    m_identifyDock->setMinimumWidth(300);
    addDockWidget(Qt::RightDockWidgetArea, m_identifyDock);
    m_identifyDock->hide();
}

void CMainFrame::BuildPlotsPanel() {
    m_plotsDock = new QDockWidget(MapPaneText(IDS_PLOTS_TITLE), this);
    m_plotsDock->setObjectName("runPlotsPanel");
    m_plots = new CRunPlotsPane(m_plotsDock);
    m_plotsDock->setWidget(m_plots);
    // beside the map, shown from the View menu (the map keeps the window's room until then)
    addDockWidget(Qt::RightDockWidgetArea, m_plotsDock);
    m_plotsDock->hide();
    QAction* toggle = m_plotsDock->toggleViewAction();
    // triggered comes from the user's choice in the menu, not from show or hide in code, so a
    // programmed change keeps the sizes. At a width of 1100 the panel gets 440 pixels.
    connect(toggle, &QAction::triggered, this, [this](bool shown) {
        if (shown) resizeDocks({m_plotsDock}, {width() * 2 / 5}, Qt::Horizontal);
    });
    m_viewMenu->addAction(toggle);
}

// Without a BP map file name there is nothing to plot. At the start of a run the files may not
// exist yet, so StartRun passes true; after a full rebuild of the views the statistics file must
// be there.
void CMainFrame::ShowRunPlots(bool evenWithoutFiles) {
    const CModelSetting& s = m_doc.m_settings;
    if (s.m_csBPMapFile.empty()) return;
    if (!evenWithoutFiles && !FileExists(s.m_csStatisticsFile)) return;
    m_plots->ShowRun(s.m_csBPMapFile, s.m_csStatisticsFile);
}

void CMainFrame::ShowCursorCell(int column, int row, bool inside) {
    m_cursorPane->setText(inside ? FromCore(ReadoutLine(ReadCell(m_doc, column, row))) : QString());
}

void CMainFrame::Identify(int column, int row) {
    const CellReadout readout = ReadCell(m_doc, column, row);
    if (!readout.inside) return;
    m_identify->clear();
    auto add = [this](const QString& grid, const QString& value) {
        // The value is a child item, so it stands on the line below the name; expandAll at the end
        // makes these lines visible.
        auto* item = new QTreeWidgetItem(m_identify, {grid});
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        auto* valueItem = new QTreeWidgetItem(item, {value});
        valueItem->setToolTip(0, value);
    };
    add(MapPaneText(IDS_MAP_IDENTIFY_POSITION),
        FromCore(FormatMessage(MapViewText(IDS_MV_POSITION),
                               {StringPrintf("%.1f", readout.x), StringPrintf("%.1f", readout.y)})));
    add(MapPaneText(IDS_MAP_IDENTIFY_CELL),
        FromCore(FormatMessage(MapViewText(IDS_MV_CELL), {int64_t{readout.column}, int64_t{readout.row}})));
    for (const CellReadoutLine& line : readout.lines) add(FromCore(line.grid), FromCore(line.value));
    m_identify->expandAll();
    m_identifyDock->show();
    m_view->Picture().MarkCell(column, row);
}

void CMainFrame::UpdateReferenceSystem() {
    m_crsPane->setText(m_doc.m_landscape.HasFuelGrid()
                           ? FromCore(ReferenceSystemText(m_doc.m_landscape.ProjectionText()))
                           : QString());
}

void CMainFrame::ShowPartRun() {
    const CBPMap* map = m_doc.m_collector.m_pBPMap.get();
    if (!map || !map->HasCells() || map->m_nIterations <= 0) return;
    // Outside run mode 2, a count that reaches the number asked for means a whole run and no note:
    // 1000 of 1000 returns, 370 of 1000 goes on.
    const int done = map->m_nIterations;
    // A run refused before it began leaves the last whole run's map.
    if (m_doc.m_settings.m_nRunMode != 2 && done >= m_doc.m_settings.m_nIterations) return;
    const int interval = m_doc.m_settings.m_nAutoSaveInterval;
    // The map file was last written at the auto-save of the last whole interval.
    const int saved = interval >= 1 ? done / interval * interval : 0;
    const std::string note = saved > 0 ? FormatMessage(MapViewText(IDS_MV_PART_RUN_SAVED), {int64_t{done}, int64_t{saved}})
                                       : FormatMessage(MapViewText(IDS_MV_PART_RUN), {int64_t{done}});
    m_view->Picture().RunOutputsChanged();
    m_view->Picture().ShowMap(CPictureView::Map::BPMap);
    m_view->Picture().SetPartRunNote(FromCore(note));
}

void CMainFrame::UpdateTitle() {
    // A project with changes not yet saved is marked with an asterisk after its name.
    setWindowTitle(FromCore(m_doc.GetTitle()) + (m_doc.IsModified() ? "*" : "") + " - " + FrameText(IDS_FRAME_TITLE));
}

void CMainFrame::OnStatusText(const QString& text) {
    // An empty pane shows the idle text.
    m_pane0->setText(text.isEmpty() ? FromCore(SimulationText(IDS_READY)) : text);
    if (!IsRunning()) return;
    long done = 0, total = 0;
    if (!app::CProgressReporter::ParseProgress(ToCore(text), done, total)) return;
    // The loop announces the iteration it starts: the ones before it are complete.
    m_progress->setRange(0, static_cast<int>(total));
    // Starting iteration 5 of 100 gives 4, the first gives 0, and the clamp keeps the value inside
    // the range.
    m_progress->setValue(static_cast<int>(std::max(0L, std::min(done - 1, total))));
}

// True means the command must stop; the user has been told by then. Commands call it first, before
// a dialog or a change.
bool CMainFrame::RefuseWhileRunning() {
    if (!IsRunning()) return false;
    ShowMessage(this, FrameText(IDS_FRAME_RUN_BUSY), IReporter::Kind::Information);
    return true;
}

void CMainFrame::OnDocumentNotification(int hint) {
    m_tree->OnNotification(hint);
    m_view->OnNotification(hint);
    UpdateTitle();
    if (hint == kHintRebuild || hint == kHintLandscape) UpdateReferenceSystem();
    // During a run the plots are left alone, since StartRun has already set them to the run's
    // files.
    if (hint == kHintRebuild && m_plots && !IsRunning()) ShowRunPlots(false);
}

void CMainFrame::ShowRunResults(const std::string&, const std::string&, const std::string&) {
    // The statistics table and the map stay in their files; the map pane shows the run's BP map
    // with the notification that follows, and the plots read the run's files (called on the run's
    // thread: the window is changed on its own).
    QMetaObject::invokeMethod(this, [this] { ShowRunPlots(true); }, Qt::QueuedConnection);
}

void CMainFrame::UpdateAllViews(int hint) {
    // On the window's thread the views follow at once. From a run's thread the hint is only noted,
    // as widgets may not be touched there; OnRunThreadFinished replays the list.
    if (QThread::currentThread() == thread()) {
        OnDocumentNotification(hint);
        return;
    }
    std::lock_guard lock(m_hintsMutex);
    m_runHints.push_back(hint);
}

// True means the caller may drop the document: nothing was changed, it was saved, or the user
// chose to lose the changes. A save that fails or is cancelled gives false, and the caller stops
// too.
bool CMainFrame::SaveModified() {
    if (!m_doc.IsModified()) return true;
    const QString question = FrameText(IDS_FRAME_ASK_TO_SAVE).replace("%1", FromCore(m_doc.GetTitle()));
    switch (AskYesNoCancel(this, question)) {
        case Answer::Yes: return Save();
        case Answer::No: return true;
        case Answer::Cancel: break;
    }
    return false;
}

bool CMainFrame::NewDocument() {
    if (RefuseWhileRunning() || !SaveModified()) return false;
    // The picture lets go of its grids before the document deletes its contents.
    m_view->Picture().Reset();
    m_doc.DeleteContents();
    m_doc.OnNewDocument();
    OnDocumentNotification(kHintRebuild);
    return true;
}

bool CMainFrame::OpenDocument(const QString& path, bool addToRecent) {
    if (RefuseWhileRunning() || !SaveModified()) return false;
    // The grids go while the project is read (and its messages shown): the pane shows none meanwhile.
    m_view->Picture().Reset();
    const bool ok = m_doc.OnOpenDocument(ToCore(path));
    if (ok && addToRecent) AddToRecent(QFileInfo(path).absoluteFilePath());
    // Sent after a failure too, because the picture was already reset and has to follow what the
    // document now holds.
    OnDocumentNotification(kHintRebuild);
    return ok;
}

bool CMainFrame::Save() {
    if (RefuseWhileRunning()) return false;
    const std::string& path = m_doc.GetPathName();
    // A new project has no path yet, and a transport project is not written back under its own
    // name, so both ask for a file.
    if (path.empty() || IsTransportProject(path)) return SaveAs();
    const bool ok = m_doc.OnSaveDocument(path);
    UpdateTitle();
    return ok;
}

bool CMainFrame::SaveAs() {
    if (RefuseWhileRunning()) return false;
    FileChoice choice;
    choice.save = true;
    choice.title = FrameText(IDS_FRAME_SAVE_AS_TITLE);
    choice.filter = FrameText(IDS_FRAME_FILE_FILTER) + "|*.asv||";
    choice.defaultSuffix = QStringLiteral("asv");
    choice.initialPath = FromCore(m_doc.GetPathName());
    const QString path = ChooseFile(this, choice);
    // Cancelled: false also reaches SaveModified, so closing or opening another project stops as
    // well.
    if (path.isEmpty()) return false;
    // A project read from a transport file keeps its inputs in temporary files: they move beside it.
    const bool ok = IsTransportProject(m_doc.GetPathName()) ? SaveWithInputsBeside(m_doc, ToCore(path))
                                                            : m_doc.OnSaveDocument(ToCore(path));
    if (ok) AddToRecent(QFileInfo(path).absoluteFilePath());
    UpdateTitle();
    return ok;
}

QStringList CMainFrame::RecentFiles() const {
    QSettings settings = ProgramSettings();
    settings.beginGroup(kRecentGroup);
    QStringList files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        // Slots are numbered from File1 to File4, and an empty one is skipped, so the list may be
        // shorter than four.
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty()) files << file;
    }
    return files;
}

void CMainFrame::AddToRecent(const QString& path) {
    QStringList files = RecentFiles();
    // Removing first moves a known file to the top instead of listing it twice: A, B, C, D with C
    // added becomes C, A, B, D, and with E added E, A, B, C.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles) files.removeLast();
    QSettings settings = ProgramSettings();
    settings.beginGroup(kRecentGroup);
    for (int i = 1; i <= kRecentFiles; ++i)
        settings.setValue(QStringLiteral("File%1").arg(i), i <= files.size() ? files[i - 1] : QString());
    settings.endGroup();
    // RebuildRecentMenu reads through a new QSettings object, which sees these values already,
    // before they reach the disk.
    RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
        const QString path = files[i];
        connect(action, &QAction::triggered, this, [this, path] { OpenDocument(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

// Called with false by StartRun and with true by OnRunThreadFinished. Exit, help and view commands
// are left out and stay usable meanwhile.
void CMainFrame::SetCommandsEnabled(bool enabled) {
    for (QAction* action : {m_actions.newProject, m_actions.open, m_actions.save, m_actions.saveAs,
                            m_actions.importExport, m_actions.run, m_actions.batch, m_actions.replication,
                            m_actions.compare, m_actions.compareChanges, m_actions.calibrate, m_actions.report,
                            m_actions.processControl})
        action->setEnabled(enabled);
    m_recentMenu->setEnabled(enabled && !RecentFiles().isEmpty());
    m_actions.stop->setEnabled(!enabled);
}

bool CMainFrame::StartRun() {
    if (RefuseWhileRunning()) return false;
    // The stop request is shared by the whole program; one left from an earlier run could end this
    // one early.
    CStopRequest::Clear();
    {
        std::lock_guard lock(m_hintsMutex);
        m_runHints.clear();
    }
    m_view->Picture().SetRunActive(true);
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a busy indicator without a
    // value.
    m_progress->setRange(0, std::max(1, m_doc.m_settings.m_nIterations));
    m_progress->setValue(0);
    m_progress->show();
    SetCommandsEnabled(false);
    ShowRunPlots(true);  // they follow the run's auto-saves
    // create does not start the thread, so finished is connected first and cannot be missed.
    // m_runResult is written on the run's thread and read in OnRunThreadFinished, after the run is
    // over.
    m_runThread = QThread::create([this] { m_runResult = m_doc.OnRun(); });
    connect(m_runThread, &QThread::finished, this, &CMainFrame::OnRunThreadFinished);
    m_runThread->start();
    return true;
}

void CMainFrame::RequestStop() {
    // Only asks; the run ends by itself when it sees the request, and the window then goes through
    // OnRunThreadFinished as after a whole run.
    if (IsRunning()) CStopRequest::Raise();
}

void CMainFrame::OnRunThreadFinished() {
    // Deleted later through the event loop, not inside the thread object's own signal. The null
    // pointer tells the destructor that there is nothing to wait for.
    m_runThread->deleteLater();
    m_runThread = nullptr;
    m_progress->setValue(m_progress->maximum());
    m_progress->hide();
    SetCommandsEnabled(true);
    m_view->Picture().SetRunActive(false);
    std::vector<int> hints;
    {
        std::lock_guard lock(m_hintsMutex);
        hints.swap(m_runHints);
    }
    for (int hint : hints) OnDocumentNotification(hint);
    // After the replay, so that the hints do not change the picture again once the part run's map
    // and note are set.
    if (m_runResult != 1) ShowPartRun();
    emit runFinished(m_runResult);
}

void CMainFrame::RunBatchCommand() {
    if (RefuseWhileRunning()) return;
    CBatchJob dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!NewDocument()) return;
    const std::string list = ToCore(dialog.ListPath());
    if (list.empty()) return;
    app::CSpawnLauncher launcher;
    app::BatchEnvironment env;
    env.executable = m_executable;
    env.launcher = &launcher;
    // A message box the batch opens through the reporter swaps this cursor for an arrow in
    // CGuiReporter::MessageBox. RunBatch is called on the window's thread, not on a run thread.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app::RunBatch(list, env, m_reporter);
    m_reporter.SetStatusText(SimulationText(IDS_READY));
    QApplication::restoreOverrideCursor();
}

void CMainFrame::RunReplicationCommand() {
    if (RefuseWhileRunning()) return;
    CModelSetting& settings = m_doc.m_settings;
    CReplicationDialog dialog(settings.m_nReplicates, settings.m_bReplicateFlag, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Stored in the document before the start, since in.settings points to the same object; the
    // choice stays even when the replication fails.
    settings.m_bReplicateFlag = dialog.Flag();
    settings.m_nReplicates = dialog.Replicates();
    app::CSpawnLauncher launcher;
    app::ReplicationInputs in;
    in.projectPath = m_doc.GetPathName();
    in.settings = &settings;
    in.reporter = &m_reporter;
    in.environment.executable = m_executable;
    in.environment.launcher = &launcher;
    // Writes the document as it is in memory, with unsaved changes, to the path asked for, without
    // going through OnSaveDocument.
    in.writeProject = [this](const std::string& path) {
        CArchive ar = CArchive::OpenForStore(path);
        m_doc.Serialize(ar);
        ar.Close();
    };
    // An exception must not leave a slot and pass through Qt's event loop, so it ends here as a
    // message.
    try {
        app::RunReplication(in);
    } catch (const std::exception& e) {
        ShowMessage(this, FromCore(e.what()), IReporter::Kind::Error);
    }
}

void CMainFrame::RunProcessControl() {
    const app::CAppSettings settings;
    CDialogProcessControl dialog(settings.Throttle(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const app::CThrottle throttle = app::ApplyThrottle(dialog.Level());
    m_doc.m_nWorkers = throttle.m_nWorkers;
    m_doc.m_nEngineThreads = throttle.m_nThreadsPerWorker;
    settings.WriteInt("Settings", "Throttle", dialog.Level());
}

void CMainFrame::RunImportExport() {
    if (RefuseWhileRunning()) return;
    CImpExpDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string path = ToCore(dialog.FilePath());
    if (dialog.IsImport()) {
        // Only an import replaces the document, so only it asks about unsaved changes; an export
        // leaves the project on show.
        if (!SaveModified()) return;
        m_view->Picture().Reset();
        ImportTransportFile(m_doc, path);
        OnDocumentNotification(kHintRebuild);
    } else {
        ExportTransportFile(m_doc, path);
    }
}

bool CMainFrame::ShowHelp(const QString& page) {
    QString tried;
    const QString path = HelpPagePath(QString::fromStdString(m_executable), page, &tried);
    if (path.isEmpty()) {
        ShowMessage(this, MapPaneText(IDS_HELP_MISSING).replace("%1", tried));
        return false;
    }
    if (!m_help) m_help = new CHelpWindow(this);
    m_help->ShowPage(path);
    m_help->show();
    m_help->raise();
    return true;
}

void CMainFrame::ShowAbout() {
    CAboutDlg dialog(m_doc.m_csEngineVersion, m_doc.m_csEngineVersionDetail, this);
    dialog.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // During a run the first test decides, so no question about saving comes up. The
    // RefuseWhileRunning call below is made for its message alone.
    if (IsRunning() || !SaveModified()) {
        if (IsRunning()) RefuseWhileRunning();
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace ashvale::gui
