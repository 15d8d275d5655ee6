// The last run's plots in the window: after a run from the window, the convergence curves hold one
// point per auto-save of the run's convergence table and the fire sizes one fire per row of its
// statistics table; each plot is exported as a PNG picture.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QTabWidget>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <fstream>

#include "FrameFixture.h"
#include "gui/RunPlotsPane.h"
#include "simulation/ConvergenceStats.h"

namespace ashvale::test {
namespace {

int LinesOf(const std::string& path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.empty() ? 0 : 1;
    return lines;
}

TEST(RunPlots, a_run_from_the_window_plots_its_convergence_and_fire_sizes) {
    RecordedMessages messages;
    DemoDocument demo(120, 100, 40);
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    w.doc.m_settings.m_nAutoSaveInterval = 10;
    ASSERT_TRUE(w.frame->StartRun());
    ASSERT_TRUE(w.WaitForRun());
    ASSERT_EQ(w.frame->LastRunResult(), 1);
    QApplication::processEvents();
    // the panel waits for the View menu, the map keeping the window's room until then
    EXPECT_FALSE(w.frame->RunPlotsPanel().isVisibleTo(w.frame.get()));
    w.frame->RunPlotsPanel().toggleViewAction()->trigger();
    EXPECT_TRUE(w.frame->RunPlotsPanel().isVisibleTo(w.frame.get()));

    gui::CRunPlotsPane& plots = w.frame->RunPlots();
    plots.Reload();
    EXPECT_EQ(plots.Note(), QString());
    const std::string convergence = CConvergenceStats::PathFor(w.doc.m_settings.m_csBPMapFile);
    const int saves = LinesOf(convergence) - 1;  // under its header
    ASSERT_EQ(saves, 4);
    QChart* mean = plots.ChartView(0).chart();
    ASSERT_TRUE(mean && !mean->series().isEmpty());
    EXPECT_EQ(static_cast<QXYSeries*>(mean->series().front())->count(), saves);
    QChart* change = plots.ChartView(1).chart();
    ASSERT_TRUE(change && !change->series().isEmpty());

    // the histogram's bars hold the share of fires in percent: they add up to 100
    QChart* histogram = plots.ChartView(2).chart();
    ASSERT_TRUE(histogram && !histogram->series().isEmpty());
    const auto* bars = static_cast<QBarSeries*>(histogram->series().front());
    double total = 0;
    for (int k = 0; k < bars->barSets().front()->count(); ++k) total += bars->barSets().front()->at(k);
    EXPECT_NEAR(total, 100.0, 1e-6);
    QChart* exceedance = plots.ChartView(3).chart();
    ASSERT_TRUE(exceedance && !exceedance->series().isEmpty());

    for (int tab = 0; tab < 4; ++tab) {
        plots.Tabs().setCurrentIndex(tab);
        const QString png = QString::fromStdString(demo.InputFolder()) + QString("/plot%1.png").arg(tab);
        ASSERT_TRUE(plots.ExportCurrent(png)) << tab;
        QImage picture(png);
        EXPECT_GT(picture.width(), 100) << tab;
    }
}

TEST(RunPlots, a_project_never_run_says_so) {
    gui::CRunPlotsPane plots;
    EXPECT_TRUE(plots.Note().startsWith("No run yet")) << plots.Note().toStdString();
    plots.ShowRun("/nonexistent/bp.asc", "/nonexistent/statistics.csv");
    EXPECT_TRUE(plots.Note().contains("bp_map_stats.csv")) << plots.Note().toStdString();
    plots.Tabs().setCurrentIndex(0);
    EXPECT_FALSE(plots.ExportCurrent("/nonexistent/x.png"));
}

}  // namespace
}  // namespace ashvale::test
