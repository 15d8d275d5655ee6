// Ashvale - desktop front end: the map pane
#include "gui/PictureView.h"

#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>

#include "app/MapRender.h"
#include "gui/FrameStrings.h"
#include "gui/GuiReporter.h"
#include "gui/GuiStrings.h"
#include "gui/ProjectTreeLines.h"
#include "document/ASHVALEDoc.h"
#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A zone item names the fire zone raster when it begins with the first 10 characters of the fire
// zone text, the weather zone raster with the first 13 of the weather zone text.
const CZoneGrid* ZoneGridOf(const CASHVALEDoc& doc, const QString& item) {
    if (item.startsWith(FromCore(ZonePrefix(true)).left(10))) return doc.m_pFireZoneGrid.get();
    if (item.startsWith(FromCore(ZonePrefix(false)).left(13))) return doc.m_pWeatherZoneGrid.get();
    return nullptr;
}

}  // namespace

CPictureView::CPictureView(CASHVALEDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    setAutoFillBackground(true);
    setMinimumSize(50, 50);
}

void CPictureView::ShowMap(Map map, const QString& zoneItem) {
    m_map = map;
    m_zoneItem = zoneItem;
    // The grid may have been replaced since it was last shown: its picture is made again (the grid
    // keeps its own image, so this costs little).
    m_pictureGrid = nullptr;
    m_scaled = QPixmap();
    if (map == Map::BPMap && !m_runActive) PrepareBPMap();
    update();
}

void CPictureView::SetRunActive(bool active) {
    m_runActive = active;
    if (active && m_map == Map::BPMap) Reset();
    update();
}

void CPictureView::Reset() {
    m_map = Map::None;
    m_pictureGrid = nullptr;
    m_scaled = QPixmap();
    update();
}

const CDisplayGrid* CPictureView::ShownGrid() const {
    switch (m_map) {
        case Map::BPMap: {
            if (m_runActive) return nullptr;
            const CBPMap* map = m_doc.m_collector.m_pBPMap.get();
            return map && map->HasCells() && map->m_nIterations > 0 ? map : nullptr;
        }
        case Map::Fuel: return m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
        case Map::Elevation: return m_doc.m_landscape.m_pElevation.get();
        case Map::Zone: return ZoneGridOf(m_doc, m_zoneItem);
        case Map::None: break;
    }
    return nullptr;
}

void CPictureView::PrepareBPMap() {
    CBPMap* map = m_doc.m_collector.m_pBPMap.get();
    const CAsciiGrid* fuel = m_doc.m_landscape.m_fuelGrid.m_pRaster.get();
    if (!map || !map->HasCells() || !fuel || fuel->CellCount() != map->CellCount()) return;
    // Unburned cells that cannot burn show their fuel: they hold minus the fuel code.
    for (size_t i = 0; i < map->m_cells.size(); ++i) {
        if (map->m_cells[i] != 0.0f) continue;
        const float f = fuel->m_cells[i];
        if (fuel->IsNoData(f)) continue;
        const int32_t code = TruncateCell(f);
        if (!m_doc.m_fuelLookup.IsFuel(code)) map->m_cells[i] = static_cast<float>(-code);
    }
    map->DiscardBitmap();
    if (m_pictureGrid == map) m_pictureGrid = nullptr;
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

QImage CPictureView::PictureOf(const CDisplayGrid& grid, const QString& renderingText) {
    // The picture is a view of the grid's own image, never kept: the grid may go at any time.
    auto wrap = [&grid](const std::vector<COLORREF>& cells) {
        // COLORREF keeps red in the low byte, which is the byte order of RGBX8888 on this platform.
        return cells.empty() ? QImage()
                             : QImage(reinterpret_cast<const uchar*>(cells.data()), grid.m_ncols, grid.m_nrows,
                                      grid.m_ncols * 4, QImage::Format_RGBX8888);
    };
    if (m_pictureGrid == &grid) return wrap(grid.Bitmap());
    IReporter& reporter = m_doc.Reporter();
    auto* window = dynamic_cast<CGuiReporter*>(&reporter);
    const std::string previous = window ? ToCore(window->StatusText()) : LoadString(IDS_FRAME_READY);
    reporter.BeginWaitCursor();
    reporter.SetStatusText(ToCore(renderingText));
    const QImage picture = wrap(grid.Bitmap());
    m_pictureGrid = &grid;
    reporter.SetStatusText(previous);
    reporter.EndWaitCursor();
    if (picture.isNull()) reporter.MessageBox(LandscapeText(IDS_GRID_NO_DATA), IReporter::Kind::Warning);
    return picture;
}

void CPictureView::DrawLegend(QPainter& painter, const QRect& strip) {
    painter.fillRect(strip, palette().window());
    qDrawShadeLine(&painter, strip.left() + 2, strip.top() + 5, strip.right(), strip.top() + 5, palette(), false);
    const int boxTop = strip.top() + 10;
    const int textHeight = painter.fontMetrics().height();
    std::vector<std::pair<QColor, QString>> boxes;
    int boxWidth = strip.width() / 12;
    int left = strip.left();
    if (m_map == Map::BPMap) {
        const CBPMap& map = *m_doc.m_collector.m_pBPMap;
        const std::vector<std::string> labels = app::BPMapLegendLabels(map.m_bAsCount);
        for (int i = 0; i < 12; ++i) {
            // The band colours by count: above 10, then 10 down to 1, then 0.
            const double value = i == 0 ? 11 : 11 - i;
            boxes.emplace_back(ToQColor(app::BPMapColour(value, true)), FromCore(labels[static_cast<size_t>(i)]));
        }
    } else if (m_map == Map::Elevation) {
        const CElevationGrid& elevation = *m_doc.m_landscape.m_pElevation;
        const QString label = FromCore(LandscapeText(IDS_GRID_LEGEND_ELEV));
        painter.drawText(QRect(left + 4, boxTop, boxWidth, 25), Qt::AlignVCenter, label);
        left += boxWidth;
        for (int value : elevation.LegendValues())
            boxes.emplace_back(ToQColor(elevation.CellColour(static_cast<float>(value))), QString::number(value));
    } else if (const CZoneGrid* zones = ZoneGridOf(m_doc, m_zoneItem); zones && zones->m_zoneList) {
        boxWidth = strip.width() / 18;
        painter.drawText(QRect(left + 4, boxTop, boxWidth, 25), Qt::AlignVCenter,
                         FromCore(LandscapeText(IDS_GRID_LEGEND_ZONE)));
        left += boxWidth;
        for (int i = 0; i < zones->m_zoneList->Count(); ++i)
            boxes.emplace_back(ToQColor(CZoneGrid::ZoneColour(i)), FromCore(zones->m_zoneList->NameAt(i)));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QRect box(left + static_cast<int>(i) * boxWidth + 2, boxTop, boxWidth - 4, 25);
        painter.fillRect(box, boxes[i].first);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(box.left(), box.bottom() + 2, box.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                         boxes[i].second);
    }
}

void CPictureView::paintEvent(QPaintEvent*) {
    if (m_painting) return;
    m_painting = true;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const CDisplayGrid* grid = ShownGrid();
    if (grid && grid->m_ncols > 0 && grid->m_nrows > 0) {
        QRect area = rect();
        if (m_map != Map::Fuel) {
            const QRect strip(area.left(), area.bottom() - (painter.fontMetrics().height() + 40) + 1, area.width(),
                              painter.fontMetrics().height() + 40);
            if (m_map == Map::Elevation) m_doc.m_landscape.m_pElevation->PrepareLegend();
            DrawLegend(painter, strip);
            area.setBottom(strip.top() - 1);
        }
        // The largest rectangle of the grid's aspect ratio that fits, centred.
        QSize size(grid->m_ncols, grid->m_nrows);
        size.scale(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.left() + (area.width() - size.width()) / 2,
                           area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
        // Scaled once per grid and pane size: repaints only copy the pixmap.
        if (m_pictureGrid != grid || m_scaled.isNull() || m_scaledRect.size() != target.size()) {
            const QImage picture = PictureOf(*grid, RenderingText());
            m_scaled = picture.isNull() || target.isEmpty()
                           ? QPixmap()
                           : QPixmap::fromImage(picture.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                               Qt::FastTransformation));
        }
        m_scaledRect = target;
        if (!m_scaled.isNull()) painter.drawPixmap(target.topLeft(), m_scaled);
    }
    m_painting = false;
}

}  // namespace ashvale::gui
