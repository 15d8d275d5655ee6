// Ashvale - desktop front end: the last run's plots (convergence and fire sizes) beside the map
#include "gui/RunPlotsPane.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>

#include "analysis/RunCharts.h"
#include "analysis/RunFiles.h"
#include "gui/FileChoosers.h"
#include "gui/GuiStrings.h"
#include "gui/MapPaneStrings.h"
#include "gui/MessageBoxes.h"
#include "platform/Paths.h"
#include "plots/ChartPicture.h"
#include "plots/Charts.h"
#include "simulation/ConvergenceStats.h"

namespace ashvale::gui {

namespace {

// Puts a new chart in a view; the view does not delete the chart it showed before. The chart's title
// goes to its tab's tooltip: the tab names the chart, and a narrow pane would cut a long title.
void Show(QTabWidget& tabs, QChartView& view, std::unique_ptr<QChart> chart) {
    tabs.setTabToolTip(tabs.indexOf(&view), chart->title());
    chart->setTitle(QString());
    // a pane beside the map is narrow: the legend in a smaller font, whole names on hover
    QFont legend = chart->legend()->font();
    legend.setPointSizeF(legend.pointSizeF() * 0.8);
    chart->legend()->setFont(legend);
    chart->legend()->setShowToolTips(true);
    QChart* old = view.chart();
    view.setChart(chart.release());
    delete old;
}

}  // namespace

CRunPlotsPane::CRunPlotsPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(MapPaneText(IDS_PLOTS_NO_RUN), this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_tabs = new QTabWidget(this);
    for (int id : {IDS_PLOTS_MEAN, IDS_PLOTS_CHANGE, IDS_PLOTS_HISTOGRAM, IDS_PLOTS_EXCEEDANCE}) {
        auto* view = new QChartView(m_tabs);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(300, 220);
        m_views.push_back(view);
        m_pictures.emplace_back();
        m_tabs->addTab(view, MapPaneText(id));
    }
    layout->addWidget(m_tabs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_export = new QPushButton(MapPaneText(IDS_PLOTS_EXPORT), this);
    buttons->addWidget(m_export);
    layout->addLayout(buttons);
    connect(m_export, &QPushButton::clicked, this, [this] { ExportChosen(); });

    // An auto-save replaces the files by renaming a new one over each: the folder is watched, and the
    // plots are read again a moment after the last change.
    m_watcher = new QFileSystemWatcher(this);
    m_reload = new QTimer(this);
    m_reload->setSingleShot(true);
    m_reload->setInterval(300);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reload, qOverload<>(&QTimer::start));
    connect(m_reload, &QTimer::timeout, this, [this] { Reload(); });
}

void CRunPlotsPane::ShowRun(const std::string& bpMapFile, const std::string& statisticsFile) {
    m_bpMapFile = NativePath(bpMapFile);
    m_statisticsFile = NativePath(statisticsFile);
    if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
    const QString folder = QFileInfo(FromCore(m_bpMapFile)).absolutePath();
    if (QFileInfo(folder).isDir()) m_watcher->addPath(folder);
    Reload();
}

void CRunPlotsPane::Reload() {
    if (m_bpMapFile.empty()) return;
    QStringList notes;
    std::string error;
    std::vector<analysis::ConvergenceRow> rows;
    const std::string convergence = CConvergenceStats::PathFor(m_bpMapFile);
    if (!analysis::ReadConvergenceFile(convergence, rows, error)) notes << FromCore(error);
    const std::vector<plots::LineChartData> charts = analysis::ConvergenceChartData(rows);
    if (charts.size() == 2) {
        for (size_t k = 0; k < 2; ++k) {
            Show(*m_tabs, *m_views[k], plots::MakeLineChart(charts[k]));
            m_pictures[k] = [chart = charts[k]] { return plots::LineChartPng(chart); };
        }
    } else if (error.empty()) {
        notes << MapPaneText(IDS_PLOTS_NO_CONVERGENCE).replace("%1", FromCore(convergence));
    }
    std::vector<analysis::FireOutcome> fires;
    error.clear();
    if (FileExists(m_statisticsFile) && analysis::ReadStatisticsTable(m_statisticsFile, fires, error)) {
        std::vector<double> sizes;
        for (const analysis::FireOutcome& fire : fires) sizes.push_back(fire.size);
        const auto [histogram, exceedance] = analysis::FireSizeChartData(sizes, nullptr);
        Show(*m_tabs, *m_views[2], plots::MakeBarChart(histogram));
        Show(*m_tabs, *m_views[3], plots::MakeLineChart(exceedance));
        m_pictures[2] = [chart = histogram] { return plots::BarChartPng(chart); };
        m_pictures[3] = [chart = exceedance] { return plots::LineChartPng(chart); };
    } else if (!error.empty()) {
        notes << FromCore(error);
    }
    m_note->setText(notes.join('\n'));
    m_note->setVisible(!notes.isEmpty());
}

bool CRunPlotsPane::ExportCurrent(const QString& path) const {
    // drawn anew from the chart's data at the size of the report's charts
    const std::function<std::string()>& picture = m_pictures.at(static_cast<size_t>(m_tabs->currentIndex()));
    if (!picture) return false;
    const std::string png = picture();
    QFile file(path);
    return !png.empty() && file.open(QIODevice::WriteOnly) &&
           file.write(png.data(), static_cast<qint64>(png.size())) == static_cast<qint64>(png.size());
}

QString CRunPlotsPane::Note() const {
    return m_note->isHidden() ? QString() : m_note->text();
}

void CRunPlotsPane::ExportChosen() {
    const QString path = ChoosePngToSave(this, MapPaneText(IDS_PLOTS_EXPORT_TITLE));
    if (!path.isEmpty() && !ExportCurrent(path))
        ShowMessage(this, MapPaneText(IDS_MAP_EXPORT_FAILED).replace("%1", path));
}

}  // namespace ashvale::gui
