// Ashvale - plots: the chart module, which renders charts off-screen to PNG with Qt Charts

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtCharts/QChart>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "plots/ChartModule.h"
#include "plots/Charts.h"

namespace ashvale::plots {

namespace {

// The charts are graphics widgets: they need the process's widget application. A command-line run has
// none, so one is made on first use, without a display unless the user chose a platform.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a command-line session (cron, ssh) often names none
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const QString folder = QDir::tempPath() + "/runtime-" + QString::number(getuid());
        if (QDir().mkpath(folder)) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
        }
    }
    static int argc = 1;
    static char name[] = "ashvale";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application = std::make_unique<QApplication>(argc, argv);
}

// The chart drawn into a picture of the given size, as the bytes of a PNG file ("" on failure).
std::string ChartPng(QChart& chart, int width, int height) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(0, 0, width, height);
    QCoreApplication::processEvents();  // lays the chart out
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    }
    scene.removeItem(&chart);  // the chart stays the caller's
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

}  // namespace ashvale::plots

using namespace ashvale::plots;

// The module's entry points (ChartModule.h), looked up by name by the program that loads it.
extern "C" {

__attribute__((visibility("default"))) int ashvale_chart_module_interface() { return kChartModuleInterface; }

__attribute__((visibility("default"))) bool ashvale_line_chart_png(const LineChartData& data, int width, int height,
                                                                   std::string& png) {
    EnsureApplication();
    png = ChartPng(*MakeLineChart(data), width, height);
    return !png.empty();
}

__attribute__((visibility("default"))) bool ashvale_bar_chart_png(const BarChartData& data, int width, int height,
                                                                  std::string& png) {
    EnsureApplication();
    png = ChartPng(*MakeBarChart(data), width, height);
    return !png.empty();
}

}  // extern "C"

// Checked where the loader reads them: the entry points have the types the program calls them by.
static_assert(std::is_same_v<decltype(&ashvale_line_chart_png), LineChartPngFn>);
static_assert(std::is_same_v<decltype(&ashvale_bar_chart_png), BarChartPngFn>);
static_assert(std::is_same_v<decltype(&ashvale_chart_module_interface), ChartModuleInterfaceFn>);
