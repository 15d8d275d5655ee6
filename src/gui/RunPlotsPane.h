// Ashvale - desktop front end: the last run's plots (convergence and fire sizes) beside the map
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

class QChartView;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace ashvale::gui {

/// The charts of a run, read from the files it writes: the convergence table beside the BP map (the
/// mean BP and the map's change against iterations) and the statistics table (the fire-size
/// histogram on logarithmic bins and the exceedance curve). The folder is watched, so the plots follow
/// the auto-saves of a run that goes on. Each plot is exported as PNG.
class CRunPlotsPane : public QWidget {
public:
    explicit CRunPlotsPane(QWidget* parent = nullptr);

    /// Shows the run whose BP map and statistics table are these files (and follows their changes).
    void ShowRun(const std::string& bpMapFile, const std::string& statisticsFile);
    /// Reads the files again now.
    void Reload();

    QTabWidget& Tabs() const { return *m_tabs; }
    /// The chart view of tab `index` (convergence mean, convergence change, histogram, exceedance).
    QChartView& ChartView(int index) const { return *m_views.at(static_cast<size_t>(index)); }
    /// Writes the chart of the current tab to a PNG file; false when it cannot be written.
    bool ExportCurrent(const QString& path) const;
    /// What the pane says when it has nothing to show, or the reason a file could not be read.
    QString Note() const;

private:
    void ExportChosen();

    QTabWidget* m_tabs = nullptr;
    std::vector<QChartView*> m_views;
    std::vector<std::function<std::string()>> m_pictures;  ///< per tab: its chart drawn to PNG bytes
    QLabel* m_note = nullptr;
    QPushButton* m_export = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_reload = nullptr;
    std::string m_bpMapFile, m_statisticsFile;
};

}  // namespace ashvale::gui
