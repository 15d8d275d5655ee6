// Ashvale - desktop front end: the map pane
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "gui/MapOverlays.h"
#include "gui/MapViewport.h"
#include "landscape/DisplayGrid.h"
#include "outputs/BPMapClasses.h"

class QRubberBand;

namespace ashvale {
class CASHVALEDoc;
struct MapLegend;
}  // namespace ashvale

namespace ashvale::gui {

/// The map pane: shows one grid of the project at a time (the last one asked for), keeping the grid's
/// aspect ratio, the BP map and the elevation and zone grids with their legend strip below. The user
/// zooms (wheel about the cursor, "+" and "-", Home for the full extent, a rectangle dragged with Shift
/// or in rectangle mode) and pans (dragging, arrow keys); the view survives a switch between the
/// grids of one landscape so that the same place is compared. A click identifies the cell. Over the
/// map: the last run's perimeters and ignition points, the firebreaks, a scale bar and a north arrow.
/// The picture of a grid is made once from the grid's own cached image; at the full extent it is
/// scaled to the pane once per size, zoomed in only the visible cells are drawn.
class CPictureView : public QWidget {
    Q_OBJECT
public:
    enum class Map { None, BPMap, Fuel, Elevation, Zone };

    explicit CPictureView(CASHVALEDoc& doc, QWidget* parent = nullptr);
    ~CPictureView() override;

    /// Shows a map; for a zone grid, `zoneItem` is the tree line that named it.
    void ShowMap(Map map, const QString& zoneItem = {});
    Map Shown() const { return m_map; }
    /// While a run is on, its BP map is being replaced and filled: it is not drawn.
    void SetRunActive(bool active);
    /// Draws again from the grids (their colours or the lookup table may have changed); the view stays.
    void Refresh();
    /// Forgets every picture and the view (the grids may have been replaced).
    void Reset();
    /// The grid the pane draws now (null when none).
    const CDisplayGrid* ShownGrid() const;

    // The view.
    const MapViewport& Viewport() const { return m_viewport; }
    /// Zooms by `factor` keeping the cell under `pixel` of the pane where it is (the wheel's zoom).
    void ZoomAt(double factor, const QPointF& pixel);
    /// Moves the map by `pixels` (a drag's step).
    void PanBy(const QPointF& pixels);
    void ZoomIn();
    void ZoomOut();
    void ZoomFull();
    /// While on, a left drag draws the rectangle to zoom to (as a Shift+drag always does).
    void SetRectangleMode(bool on) { m_rectangleMode = on; }
    /// The classes of the BP map (the run's own by default).
    void SetClassing(BPMapClassing classing);
    BPMapClassing Classing() const { return m_classing; }
    void SetOverlay(MapOverlay overlay, bool on);
    bool OverlayShown(MapOverlay overlay) const { return m_overlays.Shown(overlay); }
    /// Opacity in percent of the BP map, the elevation and the zone grids over the fuel grid.
    void SetOpacity(int percent);
    void SetScaleBar(bool on);
    void SetFuelLegend(bool on);
    /// Marks the cell that the identify panel describes (a column below 0: none).
    void MarkCell(int column, int row);
    /// A line over the BP map saying that it holds part of a run (empty: none).
    void SetPartRunNote(const QString& note);
    const QString& PartRunNote() const { return m_partRunNote; }
    /// The last run's files changed: its overlays are read again when shown.
    void RunOutputsChanged() { m_overlays.ForgetRunShapes(); update(); }
    /// The legend drawn below the shown map (null when none).
    const MapLegend* ShownLegend() const { return LegendOfShownMap(); }
    /// The rectangle of the pane that the map takes (the rest is the legend strip).
    QRect MapArea() const;
    /// The cell under a pixel of the pane; false outside the grid.
    bool CellAtPixel(const QPoint& pixel, int& column, int& row) const;
    /// The pixel of the pane at the centre of cell (column, row).
    QPoint PixelOfCell(int column, int row) const;
    /// Writes what the pane shows (map, legend, scale bar, overlays) as a PNG picture.
    bool ExportView(const QString& path);

signals:
    /// The cell under the cursor (inside false when the cursor is off the grid or left the pane).
    void cursorCell(int column, int row, bool inside);
    /// A cell was clicked (identify).
    void cellClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The grid's picture at full size (its cached image), made with the status text and the wait
    /// cursor the first time the pane shows the grid.
    QImage PictureOf(const CDisplayGrid& grid);
    QImage BPMapImage();
    void PrepareBPMap();
    QString RenderingText() const;
    /// The legend of the shown map, made once per map, classes and options (it reads every cell).
    const MapLegend* LegendOfShownMap() const;
    std::unique_ptr<MapLegend> MakeLegend() const;
    void DrawGrid(class QPainter& painter, const CDisplayGrid& grid, const QImage& picture, const QRect& area,
                  bool cacheFull);
    void DrawScaleBar(QPainter& painter, const QRect& area);
    void SyncViewport();
    void ForgetPictures();

    CASHVALEDoc& m_doc;
    Map m_map = Map::None;
    QString m_zoneItem;
    bool m_painting = false;
    bool m_runActive = false;
    const CDisplayGrid* m_pictureGrid = nullptr;
    QPixmap m_scaled;
    QRect m_scaledRect;
    const CDisplayGrid* m_scaledGrid = nullptr;
    // The BP map's own picture, in the view's classes.
    std::vector<COLORREF> m_bpColours;
    bool m_bpColoursValid = false;
    mutable std::unique_ptr<MapLegend> m_legend;
    mutable bool m_legendValid = false;
    BPMapClassing m_classing = BPMapClassing::Specified;
    MapViewport m_viewport;
    MapOverlays m_overlays;
    int m_opacity = 100;
    bool m_scaleBar = true;
    bool m_fuelLegend = true;
    QString m_partRunNote;
    int m_markedColumn = -1;
    int m_markedRow = -1;
    // Mouse: a left press pans when dragged, identifies when released where it was pressed; with
    // Shift or in rectangle mode it draws the rectangle to zoom to.
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_rectangleMode = false;
    bool m_drawingRectangle = false;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    QRubberBand* m_rubberBand = nullptr;
};

}  // namespace ashvale::gui
