// Ashvale - desktop front end: the map pane
#include "gui/PictureView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

#include <cmath>

#include "document/ASHVALEDoc.h"
#include "document/MapLegend.h"
#include "gui/FrameStrings.h"
#include "gui/GuiReporter.h"
#include "gui/GuiStrings.h"
#include "gui/LegendStrip.h"
#include "gui/MapPaneStrings.h"
#include "gui/ProjectTreeLines.h"
#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// A zone item names the fire zone raster when it begins with the first 10 characters of the fire
// zone text, the weather zone raster with the first 13 of the weather zone text.
const CZoneGrid* ZoneGridOf(const CASHVALEDoc& doc, const QString& item) {
    if (item.startsWith(FromCore(ZonePrefix(true)).left(10))) return doc.m_pFireZoneGrid.get();
    if (item.startsWith(FromCore(ZonePrefix(false)).left(13))) return doc.m_pWeatherZoneGrid.get();
    // Null comes back both for an item that matches neither prefix and for a matching zone whose
    // grid pointer is empty; ShownGrid and MakeLegend treat the two alike, as nothing to show.
    return nullptr;
}

// A view of a picture of one colour per cell, never kept: the cells may go at any time.
QImage Wrap(const std::vector<COLORREF>& cells, int columns, int rows) {
    // COLORREF keeps red in the low byte, which is the byte order of RGBX8888 on this platform.
    return cells.empty() ? QImage()
                         : QImage(reinterpret_cast<const uchar*>(cells.data()), columns, rows, columns * 4,
                                  QImage::Format_RGBX8888);
}

constexpr double kWheelStep = 1.0015;  // per eighth of a degree: a notch of 15 degrees zooms by 1.2
// One key step: ZoomIn multiplies by 1.5 and ZoomOut by its reciprocal, so that one step undoes
// the other.
constexpr double kKeyZoom = 1.5;

}  // namespace

CPictureView::CPictureView(CASHVALEDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    setAutoFillBackground(true);
    setMinimumSize(50, 50);
    // Without tracking, Qt sends move events only while a button is held, and cursorCell would
    // stay silent as the cursor hovers over the map.
    setMouseTracking(true);
    // Lets the pane take the keyboard by Tab as well as by click; keyPressEvent gets nothing
    // without the focus.
    setFocusPolicy(Qt::StrongFocus);
}

// Defined here and not in the header because the header only forward-declares MapLegend, and the
// unique_ptr member needs the complete type to delete it.
CPictureView::~CPictureView() = default;

// The grids are recognised by address alone, and a new grid may be allocated where an old one was.
// Whoever replaces a grid must therefore have these pointers cleared, or the old scaled pixmap
// could be drawn for the new grid. The old legend object stays in memory until LegendOfShownMap
// builds the next.
void CPictureView::ForgetPictures() {
    m_pictureGrid = nullptr;
    m_scaledGrid = nullptr;
    m_scaled = QPixmap();
    m_bpColours.clear();
    m_bpColoursValid = false;
    m_legendValid = false;
}

// The map and the zone item are set first because every later step finds its grid through
// ShownGrid, which reads both.
void CPictureView::ShowMap(Map map, const QString& zoneItem) {
    m_map = map;
    m_zoneItem = zoneItem;
    // The grid may have been replaced since it was last shown: its picture is made again (the grid
    // keeps its own image, so this costs little). The view stays when the grid has the same size.
    ForgetPictures();
    // This must come before SyncViewport: that call measures the legend through MapArea, and the
    // legend is built from the cells changed here.
    if (map == Map::BPMap && !m_runActive) PrepareBPMap();
    SyncViewport();
    update();
}

// The part-run note is cleared only when a run starts, so a note set before the call with false
// survives that call.
void CPictureView::SetRunActive(bool active) {
    m_runActive = active;
    m_legendValid = false;
    if (active) m_partRunNote.clear();
    if (active && m_map == Map::BPMap) {
        // The choice itself is dropped, so the pane stays empty after the run until ShowMap is
        // called again. ForgetPictures then lets go of the pointer to a BP map that the run is
        // about to replace.
        m_map = Map::None;
        ForgetPictures();
    }
    update();
}

// m_pictureGrid is left alone, so the next paint takes PictureOf's short way, without wait cursor
// or status text. It still fetches the grid's bitmap anew, and the cleared flags force new BP map
// colours, legend and scaled pixmap.
void CPictureView::Refresh() {
    m_legendValid = false;
    m_bpColoursValid = false;
    m_scaledGrid = nullptr;
    update();
}

// Goes further than ForgetPictures: the shown map, the marked cell, the zoom and position, the
// overlays' data and the note go too. The user's choices of classes, opacity, scale bar and fuel
// legend stay.
void CPictureView::Reset() {
    m_map = Map::None;
    m_markedColumn = m_markedRow = -1;
    ForgetPictures();
    m_viewport = MapViewport();
    m_overlays.ForgetAll();
    m_partRunNote.clear();
    update();
}

// The grid is looked up in the project on each call and not remembered, so a replaced or removed
// grid is noticed at once. Callers must expect null.
const CDisplayGrid* CPictureView::ShownGrid() const {
    switch (m_map) {
        case Map::BPMap: {
            if (m_runActive) return nullptr;
            const CBPMap* map = m_doc.m_collector.m_pBPMap.get();
            // A BP map that has cells but no finished iteration counts as no map, which also keeps
            // its legend from being made.
            return map && map->HasCells() && map->m_nIterations > 0 ? map : nullptr;
        }
        case Map::Fuel: return m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
        case Map::Elevation: return m_doc.m_landscape.m_pElevation.get();
        case Map::Zone: return ZoneGridOf(m_doc, m_zoneItem);
        case Map::None: break;
    }
    return nullptr;
}

// This writes into the project's own BP map, not into a copy. Example: a cell of 0 over fuel code
// 102, where the lookup table does not count 102 as a fuel, becomes -102.
void CPictureView::PrepareBPMap() {
    CBPMap* map = m_doc.m_collector.m_pBPMap.get();
    const CAsciiGrid* fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
    // One index runs through both grids below, so they must have the same number of cells.
    if (!map || !map->HasCells() || !fuel || fuel->CellCount() != map->CellCount()) return;
    // Unburned cells that cannot burn show their fuel: they hold minus the fuel code.
    for (size_t i = 0; i < map->m_cells.size(); ++i) {
        // Cells with a burn value are left alone, and so are those that an earlier call made
        // negative; showing the map again therefore changes nothing in them.
        if (map->m_cells[i] != 0.0f) continue;
        const float f = fuel->m_cells[i];
        if (fuel->IsNoData(f)) continue;
        const int32_t code = TruncateCell(f);
        if (!m_doc.m_fuelLookup.IsFuel(code)) map->m_cells[i] = static_cast<float>(-code);
    }
    // The cells have changed, so both pictures made from them are out of date: the grid's own
    // bitmap and the view's colours.
    map->DiscardBitmap();
    m_bpColoursValid = false;
}

QString CPictureView::RenderingText() const {
    switch (m_map) {
        case Map::BPMap: return FrameText(IDS_FRAME_RENDERING_BP);
        case Map::Fuel: return FromCore(LandscapeText(IDS_GRID_RENDER_FUEL));
        case Map::Elevation:
            return FromCore(FormatMessage(LandscapeText(IDS_GRID_RENDER_NAMED), {LandscapeText(IDS_GRID_ELEV_NAME)}));
        case Map::Zone:
            return FromCore(LandscapeText(IDS_GRID_RENDER_PREFIX)) + m_zoneItem +
                   FromCore(LandscapeText(IDS_GRID_RENDER_SUFFIX));
        case Map::None: break;
    }
    return {};
}

// The BP map must exist, as it is dereferenced unchecked; PictureOf calls this only for a grid
// that is the BP map. The image returned has no pixels of its own but points into m_bpColours, so
// it must be used up before that vector is cleared or refilled.
QImage CPictureView::BPMapImage() {
    const CBPMap& map = *m_doc.m_collector.m_pBPMap;
    if (!m_bpColoursValid) {
        m_bpColours = BPMapPicture(map, m_doc.m_landscape.m_fuelGrid.m_pRaster.get(), ClassesFor(map, m_classing));
        m_bpColoursValid = true;
    }
    return Wrap(m_bpColours, map.m_ncols, map.m_nrows);
}

// A grid that was also the last one pictured is returned without ceremony. Any other grid is
// announced by status text and wait cursor while its bitmap or colours are made, and becomes the
// remembered one.
QImage CPictureView::PictureOf(const CDisplayGrid& grid) {
    const bool bp = &grid == m_doc.m_collector.m_pBPMap.get();
    if (m_pictureGrid == &grid) return bp ? BPMapImage() : Wrap(grid.Bitmap(), grid.m_ncols, grid.m_nrows);
    IReporter& reporter = m_doc.Reporter();
    auto* window = dynamic_cast<CGuiReporter*>(&reporter);
    // The text is read before it is overwritten, so that it can be put back below. Only the
    // window's reporter can be asked for it; with any other, the ready text is put back instead.
    const std::string previous = window ? ToCore(window->StatusText()) : LoadString(IDS_FRAME_READY);
    reporter.BeginWaitCursor();
    reporter.SetStatusText(ToCore(RenderingText()));
    const QImage picture = bp ? BPMapImage() : Wrap(grid.Bitmap(), grid.m_ncols, grid.m_nrows);
    // Set even when the picture came out null, and before the message box: later paints take the
    // short way, so the warning appears once per showing and not on every repaint.
    m_pictureGrid = &grid;
    reporter.SetStatusText(previous);
    reporter.EndWaitCursor();
    if (picture.isNull()) reporter.MessageBox(LandscapeText(IDS_GRID_NO_DATA), IReporter::Kind::Warning);
    return picture;
}

const MapLegend* CPictureView::LegendOfShownMap() const {
    if (!m_legendValid) {
        // A null result is cached as well, so a map without a legend does not run MakeLegend on
        // each call. The pointer handed out holds only until the next rebuild replaces the object.
        m_legend = ShownGrid() ? MakeLegend() : nullptr;
        m_legendValid = true;
    }
    return m_legend.get();
}

// Call this only while ShownGrid is not null: the BP map, fuel and elevation cases dereference
// their grids unchecked. LegendOfShownMap tests that first.
std::unique_ptr<MapLegend> CPictureView::MakeLegend() const {
    switch (m_map) {
        case Map::BPMap: {
            const CBPMap& map = *m_doc.m_collector.m_pBPMap;
            return std::make_unique<MapLegend>(
                BPMapLegend(map, ClassesFor(map, m_classing), m_classing, m_doc.m_fuelLookup));
        }
        case Map::Fuel:
            // With no legend, MapArea gives the fuel map the whole pane.
            if (!m_fuelLegend) return nullptr;
            return std::make_unique<MapLegend>(FuelLegend(*m_doc.m_landscape.m_fuelGrid.m_pRaster, m_doc.m_fuelLookup));
        case Map::Elevation:
            // Its legend values and grey levels come from the grid's range.
            m_doc.m_landscape.m_pElevation->PrepareLegend();
            return std::make_unique<MapLegend>(ElevationLegend(*m_doc.m_landscape.m_pElevation));
        case Map::Zone:
            if (const CZoneGrid* zones = ZoneGridOf(m_doc, m_zoneItem)) return std::make_unique<MapLegend>(ZoneLegend(*zones));
            return nullptr;
        case Map::None: break;
    }
    return nullptr;
}

namespace {

// MapArea measures the legend with this layout and paintEvent draws it with the same one; if the
// two differed, the strip would not fit its legend.
LegendLayout LayoutFor(CPictureView::Map map) {
    LegendLayout layout;
    switch (map) {
        case CPictureView::Map::BPMap: layout.boxCount = 12; break;
        case CPictureView::Map::Fuel: layout.kind = LegendLayout::Kind::Flow; break;
        case CPictureView::Map::Elevation: layout.label = LandscapeText(IDS_GRID_LEGEND_ELEV); break;
        case CPictureView::Map::Zone:
            layout.boxShare = 18;
            layout.titleLine = false;
            layout.label = LandscapeText(IDS_GRID_LEGEND_ZONE);
            break;
        case CPictureView::Map::None: break;
    }
    return layout;
}

}  // namespace

// The map's part of the pane depends on the legend, so whatever changes the legend's height also
// moves the lower edge of the map. Without a grid or a legend it is the whole pane.
QRect CPictureView::MapArea() const {
    QRect area = rect();
    const CDisplayGrid* grid = ShownGrid();
    if (!grid) return area;
    if (const MapLegend* legend = LegendOfShownMap())
        area.setBottom(area.bottom() - LegendHeight(*legend, LayoutFor(m_map), fontMetrics(), area.width()));
    return area;
}

// Fits the viewport to the current grid and map area. Without a grid, or with an empty one, the
// old view is kept, so a map that is missing for a while does not lose the user's place.
void CPictureView::SyncViewport() {
    const CDisplayGrid* grid = ShownGrid();
    if (!grid || grid->m_ncols <= 0 || grid->m_nrows <= 0) return;
    const QRect area = MapArea();
    // A grid of another size starts at its full extent; one of the same landscape keeps the view.
    if (!m_viewport.IsSet() || m_viewport.Columns() != grid->m_ncols || m_viewport.Rows() != grid->m_nrows)
        m_viewport.FitAll(grid->m_ncols, grid->m_nrows, area.width(), area.height());
    else
        m_viewport.Resize(grid->m_ncols, grid->m_nrows, area.width(), area.height());
}

// Two ways of drawing: the full extent as a kept pixmap, anything else straight from the picture.
// There is one kept pixmap for the pane, so cacheFull must be true for no more than one grid per
// paint, or the two would push each other out.
void CPictureView::DrawGrid(QPainter& painter, const CDisplayGrid& grid, const QImage& picture, const QRect& area,
                            bool cacheFull) {
    if (picture.isNull()) return;
    const MapViewport& v = m_viewport;
    // The rectangle of the whole grid in pane pixels; when zoomed in it reaches beyond the area on
    // some sides.
    const QRectF target(area.left() + v.PixelX(0), area.top() + v.PixelY(0), grid.m_ncols * v.Scale(),
                        grid.m_nrows * v.Scale());
    if (v.ShowsAll() && cacheFull) {
        // The whole grid: scaled once per grid and pane size, repaints only copy the pixmap.
        const QRect whole = target.toRect();
        // Only the size is compared, not the position: a map that merely moved is copied to its
        // new corner without scaling again.
        if (m_scaledGrid != &grid || m_scaled.isNull() || m_scaledRect.size() != whole.size()) {
            m_scaled = whole.isEmpty() ? QPixmap()
                                       : QPixmap::fromImage(picture.scaled(whole.size(), Qt::IgnoreAspectRatio,
                                                                           Qt::FastTransformation));
            m_scaledGrid = &grid;
        }
        m_scaledRect = whole;
        if (!m_scaled.isNull()) painter.drawPixmap(whole.topLeft(), m_scaled);
        return;
    }
    // Zoomed: only the cells in view are drawn, each a square of the scale's size.
    const QRectF visible = target.intersected(QRectF(area));
    if (visible.isEmpty()) return;
    // The range is widened to whole cells, so that those cut by the pane's edge are drawn too.
    // Example: with columns 10.3 to 57.8 in view, the source runs from 10 to 58, which is 48
    // columns.
    const double c0 = std::floor(v.CellX(visible.left() - area.left()));
    const double r0 = std::floor(v.CellY(visible.top() - area.top()));
    const double c1 = std::min<double>(grid.m_ncols, std::ceil(v.CellX(visible.right() - area.left())));
    const double r1 = std::min<double>(grid.m_nrows, std::ceil(v.CellY(visible.bottom() - area.top())));
    const QRectF source(std::max(0.0, c0), std::max(0.0, r0), c1 - std::max(0.0, c0), r1 - std::max(0.0, r0));
    // Computed from the whole cells and not from the visible part, which keeps each cell at its
    // true place and size. It can therefore stick out of the area by part of a cell, and the clip
    // below keeps that off the legend strip.
    const QRectF drawn(area.left() + v.PixelX(source.left()), area.top() + v.PixelY(source.top()),
                       source.width() * v.Scale(), source.height() * v.Scale());
    painter.save();
    painter.setClipRect(area);
    // Smoothing would blend neighbouring cells into colours that belong to no class of the legend.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(drawn, picture, source);
    painter.restore();
}

// Draws the scale bar and the north arrow together; without a usable cell size or scale neither
// appears.
void CPictureView::DrawScaleBar(QPainter& painter, const QRect& area) {
    const CAsciiGrid* fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
    const CDisplayGrid* grid = ShownGrid();
    // The fuel grid's cell size comes first; the shown grid's own is used when there is no fuel
    // grid or its size is not positive.
    const double cellsize = fuel && fuel->m_cellsize > 0 ? fuel->m_cellsize : (grid ? grid->m_cellsize : 0.0);
    if (cellsize <= 0 || m_viewport.Scale() <= 0) return;
    // A round length near a fifth of the pane's width: 1, 2 or 5 times a power of ten metres.
    const double metresPerPixel = cellsize / m_viewport.Scale();
    // Example: 100 m cells at 4 pixels each give 25 m per pixel, and a pane 800 wide wants 25 *
    // 800 / 5 = 4000 m. The power is 1000, 2000 still fits and 5000 does not, so the bar is 2000 m
    // long, 80 pixels, and reads "2 km".
    const double wanted = metresPerPixel * area.width() / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double length = power;
    // The wanted length lies below ten times the power, so the factor 10 can matter only when the
    // logarithm was rounded down across a whole number.
    for (double f : {2.0, 5.0, 10.0})
        if (power * f <= wanted) length = power * f;
    const int pixels = static_cast<int>(std::lround(length / metresPerPixel));
    const QString text = length >= 1000 ? QString::number(length / 1000.0) + " km" : QString::number(length) + " m";
    painter.save();
    const QFontMetrics fm = painter.fontMetrics();
    // The 16 extra pixels of width are a margin of 8 on each side of the bar.
    const QRect box(area.left() + 10, area.bottom() - fm.height() - 24, pixels + 16, fm.height() + 16);
    painter.fillRect(box, QColor(255, 255, 255, 200));
    const int y = box.bottom() - 8;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(box.left() + 8, y, box.left() + 8 + pixels, y);
    painter.drawLine(box.left() + 8, y - 5, box.left() + 8, y);
    painter.drawLine(box.left() + 8 + pixels, y - 5, box.left() + 8 + pixels, y);
    painter.drawText(QRect(box.left(), box.top() + 2, box.width(), fm.height()), Qt::AlignHCenter, text);
    // The north arrow, top right: the grid's rows run north to south.
    const QPoint tip(area.right() - 24, area.top() + 12);
    QPolygon arrow;
    arrow << tip << QPoint(tip.x() - 8, tip.y() + 22) << QPoint(tip.x(), tip.y() + 16) << QPoint(tip.x() + 8, tip.y() + 22);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.fillRect(QRect(tip.x() - 8, tip.y() + 24, 16, fm.height()), QColor(255, 255, 255, 200));
    painter.drawText(QRect(tip.x() - 10, tip.y() + 24, 20, fm.height()), Qt::AlignHCenter, MapPaneText(IDS_MAP_NORTH));
    painter.restore();
}

// Paints from the bottom up: legend strip, fuel underlay, shown grid, overlays with their
// messages, marked cell, scale bar and, last, the note. A new layer must be put in its place in
// this order.
void CPictureView::paintEvent(QPaintEvent*) {
    // Should a paint arrive while one is under way, for instance through the message box that
    // PictureOf can open, it ends here and does not start a second painter on the pane.
    if (m_painting) return;
    // There must be no return between this line and the one that clears the flag, or every later
    // paint would stop at the check above.
    m_painting = true;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const CDisplayGrid* grid = ShownGrid();
    if (grid && grid->m_ncols > 0 && grid->m_nrows > 0) {
        // MakeLegend prepares these values only when the cached legend is out of date, so they are
        // prepared here for each paint, before the elevation's picture is fetched.
        if (m_map == Map::Elevation) m_doc.m_landscape.m_pElevation->PrepareLegend();
        const QRect area = MapArea();
        // Needed when the grid turned up after ShowMap, which then had nothing to fit the viewport
        // to.
        if (!m_viewport.IsSet()) SyncViewport();
        if (const MapLegend* legend = LegendOfShownMap()) {
            // Example: in a pane 400 high with a legend of 60, the area's bottom is 339, and the
            // strip starts at 340 and is 399 - 339 = 60 high.
            const QRect strip(area.left(), area.bottom() + 1, area.width(), rect().bottom() - area.bottom());
            DrawLegend(painter, palette(), strip, *legend, LayoutFor(m_map));
        }
        // The BP map, elevation and zone grids can be drawn see-through over the fuel grid.
        const CFuelGrid_tag* fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
        // Both grids are drawn through the one viewport, so they must agree in columns and rows
        // for a cell to lie over its own fuel.
        const bool underlay = m_opacity < 100 && m_map != Map::Fuel && fuel && fuel->m_ncols == grid->m_ncols &&
                              fuel->m_nrows == grid->m_nrows;
        if (underlay) {
            const QImage below = Wrap(fuel->Bitmap(), fuel->m_ncols, fuel->m_nrows);
            // Drawn without PictureOf, which would otherwise remember the fuel grid in place of
            // the shown one and announce a new picture on each paint.
            DrawGrid(painter, *fuel, below, area, false);
            painter.setOpacity(m_opacity / 100.0);
        }
        const QImage picture = PictureOf(*grid);
        // Over an underlay neither grid uses the kept pixmap. Both then go through the same
        // unrounded placement, so their cells line up.
        DrawGrid(painter, *grid, picture, area, !underlay);
        // The overlays, the mark and the scale bar are drawn solid whatever the map's opacity.
        painter.setOpacity(1.0);

        // The fuel grid's corner and cell size place the overlays when its column count matches;
        // otherwise the shown grid's own are used.
        const CAsciiGrid& geometry = fuel && fuel->m_ncols == grid->m_ncols ? *fuel : *grid;
        if (geometry.m_cellsize > 0) {
            // Map coordinates to the pane: x east from the lower-left corner, y north, rows from the top.
            const double s = m_viewport.Scale() / geometry.m_cellsize;
            // Example with the area at 0,0 and the view's origin at 0: for a corner x of 5000, 100
            // m cells and a scale of 2, s is 0.02, and x = 5300 lands at 106 - 100 = 6, three
            // cells from the left. The negative s turns north up.
            const QTransform toPixel(s, 0, 0, -s, area.left() + (-geometry.m_xllcorner / geometry.m_cellsize - m_viewport.OriginX()) * m_viewport.Scale(),
                                     area.top() + (geometry.m_nrows + geometry.m_yllcorner / geometry.m_cellsize - m_viewport.OriginY()) * m_viewport.Scale());
            painter.save();
            painter.setClipRect(area);
            QStringList problems;
            m_overlays.Draw(painter, m_doc, toPixel, problems);
            painter.restore();
            int y = area.top() + 4;
            // One line per problem, stacked from the top left corner of the map.
            for (const QString& problem : problems) {
                const QString text = MapPaneText(IDS_MAP_OVERLAY_UNREADABLE).replace("%1", problem);
                painter.fillRect(QRect(area.left() + 4, y, painter.fontMetrics().horizontalAdvance(text) + 8,
                                       painter.fontMetrics().height() + 4), QColor(255, 255, 255, 220));
                painter.setPen(Qt::darkRed);
                painter.drawText(area.left() + 8, y + painter.fontMetrics().ascent() + 2, text);
                y += painter.fontMetrics().height() + 6;
            }
        }
        // MarkCell takes any numbers and the mark outlives a change of map, so it is tested
        // against the present grid here; -1 means no mark.
        if (m_markedColumn >= 0 && m_markedColumn < grid->m_ncols && m_markedRow >= 0 && m_markedRow < grid->m_nrows) {
            // The identified cell: its outline, at least a few pixels wide however far out the view is.
            const double size = std::max(m_viewport.Scale(), 7.0);
            const QPointF centre(area.left() + m_viewport.PixelX(m_markedColumn + 0.5),
                                 area.top() + m_viewport.PixelY(m_markedRow + 0.5));
            const QRectF box(centre.x() - size / 2, centre.y() - size / 2, size, size);
            // A wide white line under a thin black one keeps the outline visible on dark and light
            // cells.
            painter.setPen(QPen(Qt::white, 3));
            painter.drawRect(box);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(box);
        }
        if (m_scaleBar) DrawScaleBar(painter, area);
        if (m_map == Map::BPMap && !m_partRunNote.isEmpty()) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.setFont(bold);
            const QFontMetrics fm = painter.fontMetrics();
            const QRect banner(area.left(), area.top(), area.width(), fm.height() + 10);
            painter.fillRect(banner, QColor(255, 240, 180, 235));
            painter.setPen(QColor(120, 60, 0));
            painter.drawText(banner, Qt::AlignCenter, m_partRunNote);
        }
    }
    m_painting = false;
}

// Qt sends a paint after a resize, so no update is asked for here.
void CPictureView::resizeEvent(QResizeEvent*) {
    SyncViewport();
}

// ---- the view's commands --------------------------------------------------------------------------

void CPictureView::ZoomAt(double factor, const QPointF& pixel) {
    // The viewport counts pixels from the corner of the map area, the caller from that of the
    // pane.
    const QRect area = MapArea();
    m_viewport.ZoomAbout(factor, pixel.x() - area.left(), pixel.y() - area.top());
    update();
}

void CPictureView::PanBy(const QPointF& pixels) {
    m_viewport.Pan(pixels.x(), pixels.y());
    update();
}

void CPictureView::ZoomIn() {
    const QRect area = MapArea();
    m_viewport.ZoomAbout(kKeyZoom, area.width() / 2.0, area.height() / 2.0);
    update();
}

void CPictureView::ZoomOut() {
    const QRect area = MapArea();
    m_viewport.ZoomAbout(1.0 / kKeyZoom, area.width() / 2.0, area.height() / 2.0);
    update();
}

void CPictureView::ZoomFull() {
    // The test is needed because the grid's size is read below; an empty pane has no full extent.
    const CDisplayGrid* grid = ShownGrid();
    if (!grid) return;
    const QRect area = MapArea();
    m_viewport.FitAll(grid->m_ncols, grid->m_nrows, area.width(), area.height());
    update();
}

void CPictureView::SetClassing(BPMapClassing classing) {
    if (classing == m_classing) return;
    m_classing = classing;
    m_bpColoursValid = false;
    m_legendValid = false;
    // Makes the next paint take PictureOf's long way, with the wait cursor, while the colours are
    // worked out again. When another map is shown, the cleared flag alone sees to it that the BP
    // map gets its new colours later.
    if (m_map == Map::BPMap) m_pictureGrid = nullptr;
    m_scaledGrid = nullptr;
    update();
}

void CPictureView::SetOverlay(MapOverlay overlay, bool on) {
    m_overlays.SetShown(overlay, on);
    update();
}

void CPictureView::SetOpacity(int percent) {
    // At 0 the shown grid vanishes over a matching fuel grid; without such a grid paintEvent draws
    // it solid whatever the value.
    m_opacity = std::clamp(percent, 0, 100);
    update();
}

void CPictureView::SetScaleBar(bool on) {
    m_scaleBar = on;
    update();
}

void CPictureView::SetFuelLegend(bool on) {
    m_fuelLegend = on;
    // Cleared before SyncViewport, which measures the legend: the other way round, the viewport
    // would be sized for the old strip.
    m_legendValid = false;
    SyncViewport();
    update();
}

void CPictureView::MarkCell(int column, int row) {
    m_markedColumn = column;
    m_markedRow = row;
    update();
}

void CPictureView::SetPartRunNote(const QString& note) {
    m_partRunNote = note;
    update();
}

// On false, column and row are left as the caller set them.
bool CPictureView::CellAtPixel(const QPoint& pixel, int& column, int& row) const {
    const CDisplayGrid* grid = ShownGrid();
    const QRect area = MapArea();
    if (!grid || !m_viewport.IsSet() || !area.contains(pixel)) return false;
    const double cx = m_viewport.CellX(pixel.x() - area.left()), cy = m_viewport.CellY(pixel.y() - area.top());
    // Tested before the casts because these cut towards zero: -0.4 would otherwise become column
    // 0. The upper ends are excluded, so in a grid of 100 columns 99.9 gives column 99 and 100.0
    // is outside.
    if (cx < 0 || cy < 0 || cx >= grid->m_ncols || cy >= grid->m_nrows) return false;
    column = static_cast<int>(cx);
    row = static_cast<int>(cy);
    return true;
}

// The reverse of CellAtPixel, but without a range check: a cell outside the view gives a pixel
// outside the map area.
QPoint CPictureView::PixelOfCell(int column, int row) const {
    const QRect area = MapArea();
    return QPoint(area.left() + static_cast<int>(std::floor(m_viewport.PixelX(column + 0.5))),
                  area.top() + static_cast<int>(std::floor(m_viewport.PixelY(row + 0.5))));
}

bool CPictureView::ExportView(const QString& path) {
    // Renders the widget at its present size through paintEvent, so the picture has the zoom and
    // layers on screen. The format is PNG whatever the path's ending; false means that it could
    // not be saved.
    return grab().save(path, "PNG");
}

// ---- input ----------------------------------------------------------------------------------------

void CPictureView::wheelEvent(QWheelEvent* event) {
    // Falls back to the horizontal angle when there is no vertical one, so sideways scrolling
    // zooms too. A delta of 120 zooms by about 1.2 and -120 by its reciprocal.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0 || !ShownGrid()) return;
    ZoomAt(std::pow(kWheelStep, delta), event->position());
    event->accept();
}

void CPictureView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_dragged = false;
    m_pressPoint = m_lastPoint = event->position().toPoint();
    // Decided at the press and kept until the release, so letting go of Shift on the way does not
    // turn the rectangle into a pan.
    m_drawingRectangle = m_rectangleMode || (event->modifiers() & Qt::ShiftModifier);
    if (m_drawingRectangle) {
        // Made at the first use and then kept; as a child of the pane it is deleted with it.
        if (!m_rubberBand) m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        m_rubberBand->setGeometry(QRect(m_pressPoint, QSize()));
        m_rubberBand->show();
    }
}

void CPictureView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_pressed) {
        // Once set it stays set until the next press, so a drag that returns to its start is not
        // taken for a click.
        if ((at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) m_dragged = true;
        if (m_drawingRectangle) {
            m_rubberBand->setGeometry(QRect(m_pressPoint, at).normalized());
        } else if (m_dragged) {
            PanBy(at - m_lastPoint);
            setCursor(Qt::ClosedHandCursor);
        }
        // Updated even before the movement counts as a drag, so the map does not jump by the first
        // few pixels when panning starts.
        m_lastPoint = at;
    }
    int column = 0, row = 0;
    const bool inside = CellAtPixel(at, column, row);
    // Off the grid column and row are both 0, which is also a real cell, so receivers must look at
    // inside first.
    emit cursorCell(column, row, inside);
}

void CPictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    unsetCursor();
    const QPoint at = event->position().toPoint();
    if (m_drawingRectangle) {
        m_drawingRectangle = false;
        m_rubberBand->hide();
        const QRect area = MapArea();
        // Moved from pane to map area coordinates, as the viewport expects.
        const QRect box = QRect(m_pressPoint, at).normalized().translated(-area.topLeft());
        // A press in rectangle mode without a real movement does not zoom, and the return below
        // means that it does not identify a cell either.
        if (m_dragged) m_viewport.ZoomToRectangle(box.left(), box.top(), box.width(), box.height());
        update();
        return;
    }
    int column = 0, row = 0;
    if (!m_dragged && CellAtPixel(at, column, row)) emit cellClicked(column, row);
}

void CPictureView::keyPressEvent(QKeyEvent* event) {
    const QRect area = MapArea();
    // An arrow key moves an eighth of the longer side: 100 pixels in an area 800 by 500.
    const double step = std::max(area.width(), area.height()) / 8.0;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: ZoomIn(); break;
        case Qt::Key_Minus: ZoomOut(); break;
        case Qt::Key_Home:
        case Qt::Key_0: ZoomFull(); break;
        // Pan takes the movement of the map, as in a drag: the left key pushes the map right and
        // brings in what lies to the west.
        case Qt::Key_Left: m_viewport.Pan(step, 0); break;
        case Qt::Key_Right: m_viewport.Pan(-step, 0); break;
        case Qt::Key_Up: m_viewport.Pan(0, step); break;
        case Qt::Key_Down: m_viewport.Pan(0, -step); break;
        // Other keys go to the base class, which lets them travel on to the parent widget; nothing
        // changed, so no repaint is asked for.
        default: QWidget::keyPressEvent(event); return;
    }
    update();
}

void CPictureView::leaveEvent(QEvent*) {
    // Tells listeners that the cursor is gone, as no move event comes from outside the pane to do
    // so.
    emit cursorCell(0, 0, false);
}

void CPictureView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(MapPaneText(IDS_MAP_ZOOM_IN), this, &CPictureView::ZoomIn);
    menu.addAction(MapPaneText(IDS_MAP_ZOOM_OUT), this, &CPictureView::ZoomOut);
    menu.addAction(MapPaneText(IDS_MAP_ZOOM_FULL), this, &CPictureView::ZoomFull);
    // Actions that were added to the pane as a widget follow the three zoom commands, so the menu
    // can be extended without changing this method.
    for (QAction* action : actions()) menu.addAction(action);
    menu.exec(event->globalPos());
}

}  // namespace ashvale::gui
