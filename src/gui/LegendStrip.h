// Ashvale - desktop front end: the legend strip below the map pane's grid
#pragma once

#include <QRect>

#include <string>

namespace ashvale {
struct MapLegend;
}

class QFontMetrics;
class QPainter;
class QPalette;

namespace ashvale::gui {

/// How a legend is laid out: `Boxes` is the strip of the BP map and the elevation and zone grids (a
/// raised edge, then boxes of a fixed share of the width, labelled below; `label` before the first
/// box), with an optional title line above it; `Flow` puts each entry's box and label side by side,
/// as many to a line as fit (the fuel grid's many names).
struct LegendLayout {
    enum class Kind { Boxes, Flow } kind = Kind::Boxes;
    int boxShare = 12;      ///< Boxes: each box is 1/boxShare of the width
    int boxCount = -1;      ///< Boxes: entries drawn as boxes (the rest are keys on the title line); -1 all
    bool titleLine = true;  ///< Boxes: the legend's title (and keys) on a line above the strip
    std::string label;  ///< Boxes: the text before the first box, its own box wide
};

/// The height of the legend for a pane `width` pixels wide.
int LegendHeight(const MapLegend& legend, const LegendLayout& layout, const QFontMetrics& metrics, int width);
/// Draws the legend into `strip` (the bottom of the pane).
void DrawLegend(QPainter& painter, const QPalette& palette, const QRect& strip, const MapLegend& legend,
                const LegendLayout& layout);

}  // namespace ashvale::gui
