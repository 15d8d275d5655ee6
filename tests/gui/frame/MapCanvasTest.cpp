// The map pane driven as a user drives it: wheel, drag, keys and clicks (real input events), with the
// status bar's read-out and the identify panel checked against the grids' own cells.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "FrameFixture.h"
#include "document/CellReadout.h"
#include "document/MapLegend.h"
#include "gui/ASHVALEView.h"
#include "gui/GuiStrings.h"
#include "gui/PictureView.h"
#include "gui/ProjectTreeLines.h"
#include "landscape/FuelLookup.h"

namespace ashvale::test {
namespace {

struct CanvasWindow {
    RecordedMessages messages;
    DemoDocument demo{120, 100, 10};
    Window w;
    CanvasWindow() {
        w.frame->resize(1100, 720);
        w.frame->show();
        EXPECT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
        QApplication::processEvents();
    }
    gui::CPictureView& Map() { return w.frame->View().Picture(); }
    /// The cell under a pixel of the map pane (fails the test when there is none).
    std::pair<int, int> CellAt(const QPoint& pixel) {
        int column = -1, row = -1;
        EXPECT_TRUE(Map().CellAtPixel(pixel, column, row)) << pixel.x() << "," << pixel.y();
        return {column, row};
    }
    void Wheel(const QPoint& at, int degreesTimes8) {
        QWheelEvent event(at, Map().mapToGlobal(at), QPoint(), QPoint(0, degreesTimes8), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Map(), &event);
    }
};

TEST(MapCanvas, wheel_zooms_about_the_cursor_and_dragging_pans_the_map_with_the_pointer) {
    CanvasWindow c;
    gui::CPictureView& map = c.Map();
    ASSERT_NE(map.ShownGrid(), nullptr);
    const QRect area = map.MapArea();
    const QPoint at = area.center() + QPoint(60, 40);
    const auto before = c.CellAt(at);
    const double scale = map.Viewport().Scale();
    EXPECT_TRUE(map.Viewport().ShowsAll());

    c.Wheel(at, 4 * 120);  // four notches towards the map
    EXPECT_GT(map.Viewport().Scale(), scale * 1.5);
    EXPECT_FALSE(map.Viewport().ShowsAll());
    EXPECT_EQ(c.CellAt(at), before);  // the cell under the cursor stays under it
    const QImage zoomed = map.grab().toImage();

    // Drag: the cell that was under the press point follows the pointer.
    const QPoint from = area.center(), to = area.center() + QPoint(-120, 70);
    const auto grabbed = c.CellAt(from);
    QTest::mousePress(&map, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(&map, from + (to - from) * i / 4);
    QTest::mouseRelease(&map, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(c.CellAt(to), grabbed);
    EXPECT_NE(map.grab().toImage(), zoomed);  // the picture changed with the view
    // A drag is no click: nothing is identified.
    EXPECT_FALSE(c.w.frame->IdentifyPanel().isVisible());

    // Wheel away, then Home: the whole grid again.
    c.Wheel(at, -120);
    EXPECT_FALSE(map.Viewport().ShowsAll());
    QTest::keyClick(&map, Qt::Key_Home);
    EXPECT_TRUE(map.Viewport().ShowsAll());
    EXPECT_DOUBLE_EQ(map.Viewport().Scale(), scale);
}

TEST(MapCanvas, keys_zoom_and_pan_and_a_shift_drag_zooms_to_the_rectangle) {
    CanvasWindow c;
    gui::CPictureView& map = c.Map();
    const double scale = map.Viewport().Scale();
    QTest::keyClick(&map, Qt::Key_Plus);
    EXPECT_NEAR(map.Viewport().Scale(), scale * 1.5, 1e-9);
    const double x = map.Viewport().OriginX(), y = map.Viewport().OriginY();
    QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_GT(map.Viewport().OriginX(), x);
    QTest::keyClick(&map, Qt::Key_Down);
    EXPECT_GT(map.Viewport().OriginY(), y);
    QTest::keyClick(&map, Qt::Key_Minus);
    EXPECT_NEAR(map.Viewport().Scale(), scale, 1e-9);

    QTest::keyClick(&map, Qt::Key_Home);
    const QRect area = map.MapArea();
    const QRect box(area.center() - QPoint(40, 30), QSize(80, 60));
    const auto centre = c.CellAt(box.center());
    QTest::mousePress(&map, Qt::LeftButton, Qt::ShiftModifier, box.topLeft());
    QTest::mouseMove(&map, box.center());
    QTest::mouseMove(&map, box.bottomRight());
    QTest::mouseRelease(&map, Qt::LeftButton, Qt::ShiftModifier, box.bottomRight());
    EXPECT_GT(map.Viewport().Scale(), scale * 5);
    const auto now = c.CellAt(area.center());
    EXPECT_NEAR(now.first, centre.first, 1);
    EXPECT_NEAR(now.second, centre.second, 1);
}

TEST(MapCanvas, the_zoom_survives_a_switch_of_grid) {
    CanvasWindow c;
    gui::CPictureView& map = c.Map();
    const QPoint at = map.MapArea().center();
    c.Wheel(at, 3 * 120);
    const double scale = map.Viewport().Scale();
    auto centre = [&map] {
        const QRect area = map.MapArea();
        return std::pair{map.Viewport().CellX(area.width() / 2.0), map.Viewport().CellY(area.height() / 2.0)};
    };
    const auto before = centre();
    QTreeWidgetItem* elevation = ChildStartingWith(c.w.Node(gui::TreeNode::MappedInputs), gui::FromCore(gui::ElevationPrefix()));
    ASSERT_NE(elevation, nullptr);
    c.w.Tree().ActOn(elevation);
    ASSERT_EQ(map.Shown(), gui::CPictureView::Map::Elevation);
    QApplication::processEvents();
    // The same place at the same scale (the legend strips differ in height; the centre stays).
    EXPECT_DOUBLE_EQ(map.Viewport().Scale(), scale);
    EXPECT_NEAR(centre().first, before.first, 1e-6);
    EXPECT_NEAR(centre().second, before.second, 1e-6);
    EXPECT_FALSE(map.Viewport().ShowsAll());
    // The elevation legend runs from the highest value (white) to the lowest (black).
    const MapLegend* legend = map.ShownLegend();
    ASSERT_TRUE(legend && legend->entries.size() == 10u);
    EXPECT_NE(legend->entries.front().colour, legend->entries.back().colour);
    EXPECT_NE(legend->entries.front().label, "0");
}

TEST(MapCanvas, the_status_bar_and_the_identify_panel_say_what_the_cells_hold) {
    CanvasWindow c;
    gui::CPictureView& map = c.Map();
    c.Wheel(map.MapArea().center(), 2 * 120);
    const CASHVALEDoc& doc = c.w.doc;
    const CAsciiGrid& fuel = *doc.m_landscape.m_fuelGrid.m_pRaster;
    const CAsciiGrid& elevation = *doc.m_landscape.m_pElevation;
    // Several places of the map: the read-out names the fuel and the elevation of the cell under the
    // cursor, read from the grids themselves.
    for (const QPoint offset : {QPoint(0, 0), QPoint(-150, -90), QPoint(110, 60), QPoint(7, -33)}) {
        const QPoint at = map.MapArea().center() + offset;
        QTest::mouseMove(&map, at);
        const auto [column, row] = c.CellAt(at);
        const QString text = c.w.frame->CursorPane().text();
        const float f = fuel.CellAt(row, column);
        const _tag_fuel_Struct* entry = doc.m_fuelLookup.Find(TruncateCell(f));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(text.contains(QString::fromStdString(entry->m_csDescriptiveName))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("column %1, row %2").arg(column).arg(row))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::number(static_cast<int>(elevation.CellAt(row, column))) + " m"))
            << text.toStdString();
        const double x = fuel.m_xllcorner + (column + 0.5) * fuel.m_cellsize;
        EXPECT_TRUE(text.contains(QString::asprintf("x %.1f", x))) << text.toStdString();
    }
    EXPECT_TRUE(c.w.frame->ReferenceSystemPane().text().contains("UTM")) << c.w.frame->ReferenceSystemPane().text().toStdString();

    // A click keeps the read-out in the identify panel: every grid of the project at that cell.
    const QPoint at = map.MapArea().center() + QPoint(20, 10);
    const auto [column, row] = c.CellAt(at);
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(c.w.frame->IdentifyPanel().isVisible());
    const CellReadout expected = ReadCell(doc, column, row);
    QTreeWidget& list = c.w.frame->IdentifyList();
    ASSERT_EQ(list.topLevelItemCount(), static_cast<int>(expected.lines.size()) + 2);
    for (size_t i = 0; i < expected.lines.size(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(static_cast<int>(i) + 2);
        EXPECT_EQ(item->text(0).toStdString(), expected.lines[i].grid);
        ASSERT_EQ(item->childCount(), 1);
        EXPECT_EQ(item->child(0)->text(0).toStdString(), expected.lines[i].value);
    }
    // The demo has fuel, elevation and both zone grids.
    EXPECT_EQ(expected.lines.size(), 4u);

    // Leaving the pane clears the read-out.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&map, &leave);
    EXPECT_TRUE(c.w.frame->CursorPane().text().isEmpty());
}

TEST(MapCanvas, after_a_run_the_bp_map_reads_out_and_exports_with_its_legend) {
    CanvasWindow c;
    ASSERT_TRUE(c.w.frame->StartRun());
    ASSERT_TRUE(c.w.WaitForRun());
    ASSERT_EQ(c.w.frame->LastRunResult(), 1);
    gui::CPictureView& map = c.Map();
    ASSERT_EQ(map.Shown(), gui::CPictureView::Map::BPMap);
    EXPECT_TRUE(map.PartRunNote().isEmpty());
    const QPoint at = map.MapArea().center();
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, at);
    QTreeWidget& list = c.w.frame->IdentifyList();
    ASSERT_EQ(list.topLevelItemCount(), 7);
    const QString bp = list.topLevelItem(6)->child(0)->text(0);
    EXPECT_TRUE(bp.contains("iterations") || bp.contains("cannot burn") || bp.contains("Outside")) << bp.toStdString();

    // The last run's perimeters and ignition points are drawn over the map when switched on.
    for (const char* overlay : {"perimeters", "ignitions"}) {
        const QImage without = map.grab().toImage();
        QAction* action = c.w.frame->View().findChild<QAction*>(overlay);
        ASSERT_NE(action, nullptr) << overlay;
        action->setChecked(true);
        EXPECT_NE(map.grab().toImage(), without) << overlay;
        action->setChecked(false);
    }

    // Fitted classes change the picture and the legend says which.
    const QImage specified = map.grab().toImage();
    c.w.frame->View().ClassesChoice().setCurrentIndex(2);
    EXPECT_EQ(map.Classing(), BPMapClassing::Quantiles);
    EXPECT_NE(map.grab().toImage(), specified);

    TempFolder folder;
    const QString png = QString::fromStdString(folder.Path("view.png"));
    ASSERT_TRUE(c.w.frame->View().ExportViewTo(png));
    QImage written(png);
    EXPECT_EQ(written.size(), map.size());
}

}  // namespace
}  // namespace ashvale::test
