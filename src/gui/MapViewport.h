// Ashvale - desktop front end: which part of a grid the map pane shows, and how large
#pragma once

namespace ashvale::gui {

/// The map pane's view of a grid: the scale (pane pixels per cell) and the cell coordinate shown at
/// the map area's top-left corner. Cell coordinates run from 0 at the grid's west and north edges, so
/// that cell (column, row) covers [column, column + 1) x [row, row + 1). Plain arithmetic: the pane
/// binds mouse, wheel and keys to it.
class MapViewport {
public:
    /// Shows the whole grid of `columns` x `rows` cells in an area of `width` x `height` pixels,
    /// centred, keeping the cells square.
    void FitAll(int columns, int rows, int width, int height);
    /// Keeps the view (a resized pane keeps the place shown at its centre) when zoomed in; fits the
    /// whole grid again when it was showing it all.
    void Resize(int columns, int rows, int width, int height);
    /// Multiplies the scale by `factor` keeping the cell under pixel (px, py) where it is.
    void ZoomAbout(double factor, double px, double py);
    /// Moves the view by (dx, dy) pixels: the map follows the pointer.
    void Pan(double dx, double dy);
    /// Shows the cells under the pixel rectangle (left, top, width, height) as large as they fit.
    void ZoomToRectangle(double left, double top, double width, double height);

    double CellX(double px) const { return m_originX + px / m_scale; }
    double CellY(double py) const { return m_originY + py / m_scale; }
    double PixelX(double cellX) const { return (cellX - m_originX) * m_scale; }
    double PixelY(double cellY) const { return (cellY - m_originY) * m_scale; }
    double Scale() const { return m_scale; }
    double OriginX() const { return m_originX; }
    double OriginY() const { return m_originY; }
    /// True while the whole grid is shown as FitAll made it.
    bool ShowsAll() const { return m_showsAll; }
    bool IsSet() const { return m_columns > 0; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    static constexpr double kMaxScale = 64.0;  ///< pixels per cell at the closest zoom

private:
    void Clamp();

    int m_columns = 0, m_rows = 0, m_width = 0, m_height = 0;
    double m_scale = 1.0;
    double m_fitScale = 1.0;
    double m_originX = 0.0, m_originY = 0.0;
    bool m_showsAll = true;
};

}  // namespace ashvale::gui
