// The map pane on a 4000 x 4000 fuel grid: the first picture of the grid, a repaint after the pane was
// resized (what a user dragging the splitter waits for), and the frame after a zoom step or a pan step
// (what a user turning the wheel or dragging the map waits for), zoomed out and zoomed in.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <random>

#include "gui/PictureView.h"
#include "document/ASHVALEDoc.h"
#include "platform/Reporter.h"

using namespace ashvale;

namespace {

// The QApplication is built on the first call and the same one is returned after that. Qt needs it
// to exist before any widget is constructed, so each benchmark here calls this before it makes a
// view.
QApplication& Application() {
    // QApplication keeps references to argc and argv for as long as it lives, so both are static
    // rather than locals of the call.
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        // The platform is chosen when the QApplication is constructed, so the variable is set
        // first. A value set by the caller is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

// The document holds on to the reporter it is given, so the reporter is declared first: it is
// built before the document and destroyed after it.
struct Landscape {
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};
    explicit Landscape(int size) {
        doc.OnNewDocument();
        auto grid = std::make_unique<CFuelGrid_tag>("bench.asc", &doc.m_fuelLookup);
        grid->InitGrid(size, size, 0.0, 0.0, 100.0, -9999);
        // Fuel patches of 40 x 40 cells, as landscapes come.
        const float codes[] = {1, 2, 3, 5, 13, 31, 101, 102, -9999};
        std::mt19937 random(3);
        // One value per patch, with a spare patch per side so that a size that is no multiple of
        // 40 still indexes inside. Size 4000 gives 101 x 101 = 10201 patches, of which the last
        // one used is 99 * 101 + 99 = 10098.
        std::vector<float> patches(static_cast<size_t>((size / 40 + 1) * (size / 40 + 1)));
        for (float& patch : patches) patch = codes[random() % 9];
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                grid->CellAt(r, c) = patches[static_cast<size_t>((r / 40) * (size / 40 + 1) + c / 40)];
        doc.m_landscape.m_fuelGrid.m_pRaster = std::move(grid);
    }
};

void BM_FirstPicture(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        state.PauseTiming();
        auto landscape = std::make_unique<Landscape>(static_cast<int>(state.range(0)));
        gui::CPictureView view(landscape->doc);
        view.resize(1000, 800);
        state.ResumeTiming();
        view.ShowMap(gui::CPictureView::Map::Fuel);
        benchmark::DoNotOptimize(view.grab());
        state.PauseTiming();
        landscape.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPicture)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintAfterResize(benchmark::State& state) {
    Application();
    Landscape landscape(static_cast<int>(state.range(0)));
    gui::CPictureView view(landscape.doc);
    view.resize(1000, 800);
    view.ShowMap(gui::CPictureView::Map::Fuel);
    // The first picture is drawn before the loop, so its cost stays out of the repaint times.
    view.grab();
    int step = 0;
    for (auto _ : state) {
        // The widths go 900, 1000, 900 and so on. The set-up leaves the pane at 1000, so even the
        // first pass is a real change of size.
        view.resize(900 + (step++ % 2) * 100, 800);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_RepaintAfterResize)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_RepaintSameSize(benchmark::State& state) {
    Application();
    Landscape landscape(static_cast<int>(state.range(0)));
    gui::CPictureView view(landscape.doc);
    view.resize(1000, 800);
    view.ShowMap(gui::CPictureView::Map::Fuel);
    view.grab();
    for (auto _ : state) benchmark::DoNotOptimize(view.grab());
}
BENCHMARK(BM_RepaintSameSize)->Arg(4000)->Unit(benchmark::kMillisecond);

/// A pane on the grid, zoomed by `zoom` about its centre from the full extent.
struct ZoomedPane {
    Landscape landscape;
    gui::CPictureView view{landscape.doc};
    ZoomedPane(int size, double zoom) : landscape(size) {
        view.resize(1000, 800);
        view.ShowMap(gui::CPictureView::Map::Fuel);
        view.grab();
        view.ZoomAt(zoom, QPointF(500, 400));
        view.grab();
    }
};

void BM_RepaintAfterZoom(benchmark::State& state) {
    Application();
    ZoomedPane pane(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    int step = 0;
    for (auto _ : state) {
        // One wheel notch in, then out again, about a point off the centre.
        pane.view.ZoomAt(step++ % 2 ? 1.0 / 1.2 : 1.2, QPointF(420, 330));
        benchmark::DoNotOptimize(pane.view.grab());
    }
}
BENCHMARK(BM_RepaintAfterZoom)->Args({4000, 2})->Args({4000, 40})->Unit(benchmark::kMillisecond);

void BM_RepaintAfterPan(benchmark::State& state) {
    Application();
    ZoomedPane pane(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    int step = 0;
    for (auto _ : state) {
        // A drag of 25 pixels, back and forth.
        const double d = step++ % 2 ? -25.0 : 25.0;
        pane.view.PanBy(QPointF(d, d / 2));
        benchmark::DoNotOptimize(pane.view.grab());
    }
}
BENCHMARK(BM_RepaintAfterPan)->Args({4000, 2})->Args({4000, 40})->Unit(benchmark::kMillisecond);

}  // namespace
