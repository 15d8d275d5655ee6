// Ashvale - desktop front end: the map pane
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ashvale {
class CASHVALEDoc;
class CDisplayGrid;
}  // namespace ashvale

namespace ashvale::gui {

/// The map pane: shows one grid of the project at a time (the last one asked for), keeping the grid's
/// aspect ratio, the BP map and the elevation and zone grids with their legend strip below. The
/// picture of a grid is made once from the grid's own cached image and scaled to the pane only when
/// the pane's size changes, so repaints and resizes stay fast on large landscapes.
class CPictureView : public QWidget {
    Q_OBJECT
public:
    enum class Map { None, BPMap, Fuel, Elevation, Zone };

    explicit CPictureView(CASHVALEDoc& doc, QWidget* parent = nullptr);

    /// Shows a map; for a zone grid, `zoneItem` is the tree line that named it.
    void ShowMap(Map map, const QString& zoneItem = {});
    Map Shown() const { return m_map; }
    /// While a run is on, its BP map is being replaced and filled: it is not drawn.
    void SetRunActive(bool active);
    /// Forgets every picture (the grids may have been replaced).
    void Reset();
    /// The grid the pane draws now (null when none).
    const CDisplayGrid* ShownGrid() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The grid's picture at full size (its cached image), made with the status text and the wait
    /// cursor the first time the pane shows the grid.
    QImage PictureOf(const CDisplayGrid& grid, const QString& renderingText);
    void PrepareBPMap();
    void DrawLegend(class QPainter& painter, const QRect& strip);
    QString RenderingText() const;

    CASHVALEDoc& m_doc;
    Map m_map = Map::None;
    QString m_zoneItem;
    bool m_painting = false;
    bool m_runActive = false;
    const CDisplayGrid* m_pictureGrid = nullptr;
    QPixmap m_scaled;
    QRect m_scaledRect;
};

}  // namespace ashvale::gui
