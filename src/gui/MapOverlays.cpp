// Ashvale - desktop front end: the vector layers drawn over the map pane's grid
#include "gui/MapOverlays.h"

#include <QPainter>

#include "document/ASHVALEDoc.h"
#include "gui/GuiStrings.h"
#include "landscape/VectorOverlay.h"
#include "platform/Paths.h"

namespace ashvale::gui {

// Draws up to three vector layers from files that are read only when needed. Draw compares each
// shown layer's read flag and remembered path with what the document names now, and reads the file
// only when they differ. The Layer members are the cache, and the two Forget methods empty it so
// that the next Draw of a shown layer reads again. A failed reading is cached as well: its error
// text is reported at each Draw without another attempt on the file.
void MapOverlays::ForgetRunShapes() {
    m_perimeters = Layer{};
    m_ignitions = Layer{};
}

void MapOverlays::ForgetAll() {
    ForgetRunShapes();
    m_firebreaks.clear();
}

void MapOverlays::ReadShapes(Layer& layer, const std::string& file) {
    layer = Layer{};
    layer.file = file;
    // Set before the reading, so that a file that fails also counts as read and is not tried again
    // at each repaint.
    layer.read = true;
    VectorShapes shapes;
    if (!ReadVectorShapes(NativePath(file), shapes, layer.error)) return;
    for (const auto& line : shapes.lines) {
        // line[0] below needs at least one point.
        if (line.empty()) continue;
        layer.outline.moveTo(line[0].x, line[0].y);
        for (size_t i = 1; i < line.size(); ++i) layer.outline.lineTo(line[i].x, line[i].y);
    }
    for (const MapPoint& p : shapes.points) layer.points.emplace_back(p.x, p.y);
}

void MapOverlays::Draw(QPainter& painter, const CASHVALEDoc& doc, const QTransform& mapToPixel,
                       QStringList& problems) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    auto outline = [&](const Layer& layer, const QColor& colour, qreal width) {
        if (!layer.error.empty()) {
            problems << FromCore(layer.error);
            return;
        }
        // A pale halo under the line keeps it visible over every class colour.
        QPen halo(QColor(255, 255, 255, 200), width + 2.0);
        // Cosmetic pens keep their width in pixels although the path is in map units; otherwise
        // mapToPixel would scale the lines too. A 2.5 pixel firebreak gets a 4.5 pixel halo, 1
        // pixel on each side.
        halo.setCosmetic(true);
        QPen pen(colour, width);
        pen.setCosmetic(true);
        painter.setBrush(Qt::NoBrush);
        painter.setTransform(mapToPixel);
        painter.setPen(halo);
        painter.drawPath(layer.outline);
        painter.setPen(pen);
        painter.drawPath(layer.outline);
        painter.resetTransform();
    };
    if (Shown(MapOverlay::Firebreaks)) {
        const auto& breaks = doc.m_landscape.m_aFirebreaks;
        // Slot i belongs to firebreak i. Resizing keeps the slots already read, and the path
        // comparison below catches a slot whose firebreak now names another file.
        m_firebreaks.resize(breaks.size());
        for (size_t i = 0; i < breaks.size(); ++i) {
            if (!breaks[i].IsUsed()) continue;
            if (!m_firebreaks[i].read || m_firebreaks[i].file != breaks[i].m_csPath) ReadShapes(m_firebreaks[i], breaks[i].m_csPath);
            outline(m_firebreaks[i], QColor(40, 40, 40), 2.5);
        }
    }
    const std::string& perimeterFile = doc.m_settings.m_csPerimeterFile;
    if (Shown(MapOverlay::Perimeters) && !perimeterFile.empty()) {
        if (!m_perimeters.read || m_perimeters.file != perimeterFile) ReadShapes(m_perimeters, perimeterFile);
        outline(m_perimeters, QColor(0, 40, 200), 1.4);
    }
    const std::string& statistics = doc.m_settings.m_csStatisticsFile;
    if (Shown(MapOverlay::Ignitions) && !statistics.empty()) {
        if (!m_ignitions.read || m_ignitions.file != statistics) {
            m_ignitions = Layer{};
            m_ignitions.file = statistics;
            m_ignitions.read = true;
            std::vector<MapPoint> points;
            if (ReadTablePoints(NativePath(statistics), "x_coord", "y_coord", points, m_ignitions.error))
                for (const MapPoint& p : points) m_ignitions.points.emplace_back(p.x, p.y);
        }
        if (!m_ignitions.error.empty()) {
            problems << FromCore(m_ignitions.error);
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(255, 255, 255));
            for (const QPointF& p : m_ignitions.points) {
                // Points are mapped one at a time under an untransformed painter, so the circles
                // keep their 3.5 pixel radius at any zoom.
                const QPointF at = mapToPixel.map(p);
                painter.drawEllipse(at, 3.5, 3.5);
            }
        }
    }
    painter.restore();
}

}  // namespace ashvale::gui
