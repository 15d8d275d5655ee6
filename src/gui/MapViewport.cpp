// Ashvale - desktop front end: which part of a grid the map pane shows, and how large
#include "gui/MapViewport.h"

#include <algorithm>

namespace ashvale::gui {

// Maps pane pixels to cells with a scale and a top-left origin: cell = origin + pixel / scale.
// Zooming and panning do nothing until FitAll has stored a column count; afterwards they clear
// m_showsAll, so that Resize keeps the view instead of fitting again, and end in Clamp.
void MapViewport::FitAll(int columns, int rows, int width, int height) {
    m_columns = columns;
    m_rows = rows;
    m_width = width;
    m_height = height;
    if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0) return;
    m_fitScale = std::min(static_cast<double>(width) / columns, static_cast<double>(height) / rows);
    m_scale = m_fitScale;
    // Half the spare width goes to the left as a negative origin: 100 columns in 300 pixels at
    // scale 2 show 150 cells, so the origin is -25 and the grid starts at pixel 50.
    m_originX = -(width / m_scale - columns) / 2.0;
    m_originY = -(height / m_scale - rows) / 2.0;
    m_showsAll = true;
}

void MapViewport::Resize(int columns, int rows, int width, int height) {
    if (m_showsAll || columns != m_columns || rows != m_rows) {
        FitAll(columns, rows, width, height);
        return;
    }
    // Must be taken before the new size is stored, since it is the old pane's centre that stays in
    // place.
    const double centreX = CellX(m_width / 2.0), centreY = CellY(m_height / 2.0);
    m_width = width;
    m_height = height;
    if (width <= 0 || height <= 0) return;
    m_fitScale = std::min(static_cast<double>(width) / columns, static_cast<double>(height) / rows);
    m_originX = centreX - width / 2.0 / m_scale;
    m_originY = centreY - height / 2.0 / m_scale;
    Clamp();
}

void MapViewport::ZoomAbout(double factor, double px, double py) {
    if (!IsSet() || factor <= 0.0) return;
    const double cx = CellX(px), cy = CellY(py);
    // From a quarter of the whole grid's size up to kMaxScale pixels per cell.
    m_scale = std::clamp(m_scale * factor, m_fitScale / 4.0, std::max(kMaxScale, m_fitScale));
    m_originX = cx - px / m_scale;
    m_originY = cy - py / m_scale;
    m_showsAll = false;
    Clamp();
}

void MapViewport::Pan(double dx, double dy) {
    if (!IsSet()) return;
    m_originX -= dx / m_scale;
    m_originY -= dy / m_scale;
    m_showsAll = false;
    Clamp();
}

void MapViewport::ZoomToRectangle(double left, double top, double width, double height) {
    if (!IsSet() || width < 1.0 || height < 1.0) return;
    const double cx = CellX(left + width / 2.0), cy = CellY(top + height / 2.0);
    // The smaller ratio lets both sides fit: 100 x 50 pixels in a 400 x 400 pane gives 4, not 8.
    const double factor = std::min(m_width / width, m_height / height);
    m_scale = std::clamp(m_scale * factor, m_fitScale / 4.0, std::max(kMaxScale, m_fitScale));
    m_originX = cx - m_width / 2.0 / m_scale;
    m_originY = cy - m_height / 2.0 / m_scale;
    m_showsAll = false;
    Clamp();
}

void MapViewport::Clamp() {
    // Some of the grid stays in view: its centre may not leave the pane.
    const double viewWidth = m_width / m_scale, viewHeight = m_height / m_scale;
    // With 100 columns and 40 in view, the origin stays between 10 and 50.
    m_originX = std::clamp(m_originX, m_columns / 2.0 - viewWidth, m_columns / 2.0);
    m_originY = std::clamp(m_originY, m_rows / 2.0 - viewHeight, m_rows / 2.0);
}

}  // namespace ashvale::gui
