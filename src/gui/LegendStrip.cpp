// Ashvale - desktop front end: the legend strip below the map pane's grid
#include "gui/LegendStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <algorithm>

#include "document/MapLegend.h"
#include "gui/GuiStrings.h"

namespace ashvale::gui {

namespace {

// Measures and paints a map legend, either as a row of labelled colour boxes or as a flowing list
// of swatches with text. LegendHeight tells how much room the legend needs, and DrawLegend fills
// that room; both use TitleHeight and FlowEntryWidth and matching spacing numbers, so a change to
// one must be made in the other. The metrics given to LegendHeight must match the painter's font,
// or the text and the reserved height no longer fit each other.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

constexpr int kSwatch = 14;  // the square of a flow entry or a key

int TitleHeight(const QFontMetrics& metrics) { return metrics.height() + 8; }

int FlowEntryWidth(const MapLegend& legend, const QFontMetrics& metrics) {
    int widest = 0;
    for (const LegendEntry& e : legend.entries) widest = std::max(widest, metrics.horizontalAdvance(FromCore(e.label)));
    // All columns share the widest label's width, capped at 260. The 18 holds 4 pixels before the
    // text, 10 spare for it and 4 after: a widest label of 100 gives 100 + 14 + 18 = 132.
    return std::min(widest, 260) + kSwatch + 18;
}

void Swatch(QPainter& painter, const QPalette& palette, const QRect& box, COLORREF colour) {
    painter.fillRect(box, ToQColor(colour));
    painter.setPen(palette.color(QPalette::Dark));
    // drawRect with a one-pixel pen covers one pixel more than its size, hence the minus one. The
    // pen stays dark, so callers set the text colour again.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace

int LegendHeight(const MapLegend& legend, const LegendLayout& layout, const QFontMetrics& metrics, int width) {
    // The label under a box ends 36 pixels plus the text height below the strip's top, so 40
    // leaves 4 pixels free.
    if (layout.kind == LegendLayout::Kind::Boxes)
        return metrics.height() + 40 + (layout.titleLine ? TitleHeight(metrics) : 0);
    const int perLine = std::max(1, (width - 8) / FlowEntryWidth(legend, metrics));
    // Rounded up: at width 800 and entry width 132, 792 / 132 gives 6 per line, and 14 entries
    // need (14 + 5) / 6 = 3 lines.
    const int lines = (static_cast<int>(legend.entries.size()) + perLine - 1) / perLine;
    return TitleHeight(metrics) + 8 + lines * (metrics.height() + 4);
}

void DrawLegend(QPainter& painter, const QPalette& palette, const QRect& strip, const MapLegend& legend,
                const LegendLayout& layout) {
    painter.save();
    painter.fillRect(strip, palette.window());
    const QFontMetrics metrics = painter.fontMetrics();
    const int textHeight = metrics.height();
    const size_t boxes = layout.boxCount < 0 ? legend.entries.size()
                                             : std::min(legend.entries.size(), static_cast<size_t>(layout.boxCount));
    int top = strip.top();
    if (layout.kind == LegendLayout::Kind::Flow || layout.titleLine) {
        // The title line: the title at the left, the keys (entries beyond the boxes) at the right.
        qDrawShadeLine(&painter, strip.left() + 2, top + 2, strip.right(), top + 2, palette, false);
        const QRect line(strip.left() + 6, top + 4, strip.width() - 12, textHeight + 4);
        painter.setPen(palette.color(QPalette::WindowText));
        const QFont normal = painter.font();
        QFont bold = normal;
        bold.setBold(true);
        // The keys first, from the right; the title takes what is left of the line.
        int right = line.right();
        if (layout.kind == LegendLayout::Kind::Boxes) {
            // Counts down from the last entry and stops at the first key without the unsigned
            // index passing below zero. The keys so read left to right in list order, and the
            // earliest ones are dropped when room runs out.
            for (size_t i = legend.entries.size(); i-- > boxes;) {
                const QString label = FromCore(legend.entries[i].label);
                const int w = metrics.horizontalAdvance(label);
                if (right - w - kSwatch - 4 < line.left()) break;  // no room for more keys
                painter.setPen(palette.color(QPalette::WindowText));
                painter.drawText(QRect(right - w, line.top(), w, line.height()), Qt::AlignVCenter, label);
                // With right at 500 and a label of 60, the text starts at 440, the swatch at 422,
                // and right is 408 for the next key.
                right -= w + kSwatch + 4;
                Swatch(painter, palette, QRect(right, line.center().y() - kSwatch / 2, kSwatch, kSwatch),
                       legend.entries[i].colour);
                right -= 14;
            }
        }
        painter.setFont(bold);
        painter.setPen(palette.color(QPalette::WindowText));
        const QRect titleRect(line.left(), line.top(), std::max(0, right - line.left()), line.height());
        // Measured with the bold font now set on the painter; metrics still describes the normal
        // one.
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(FromCore(legend.title), Qt::ElideRight, titleRect.width()));
        painter.setFont(normal);
        top += TitleHeight(metrics);
    }
    if (layout.kind == LegendLayout::Kind::Flow) {
        const int entryWidth = FlowEntryWidth(legend, metrics);
        const int perLine = std::max(1, (strip.width() - 8) / entryWidth);
        for (size_t i = 0; i < legend.entries.size(); ++i) {
            const int x = strip.left() + 6 + static_cast<int>(i % static_cast<size_t>(perLine)) * entryWidth;
            const int y = top + 4 + static_cast<int>(i / static_cast<size_t>(perLine)) * (textHeight + 4);
            Swatch(painter, palette, QRect(x, y + (textHeight - kSwatch) / 2, kSwatch, kSwatch), legend.entries[i].colour);
            painter.setPen(palette.color(QPalette::WindowText));
            painter.drawText(QRect(x + kSwatch + 4, y, entryWidth - kSwatch - 8, textHeight), Qt::AlignVCenter,
                             metrics.elidedText(FromCore(legend.entries[i].label), Qt::ElideRight,
                                                entryWidth - kSwatch - 8));
        }
        painter.restore();
        return;
    }
    // The strip: a raised edge 5 pixels below its top and 2 in from the left, boxes 25 pixels high
    // starting 5 pixels below the edge, each labelled under it.
    qDrawShadeLine(&painter, strip.left() + 2, top + 5, strip.right(), top + 5, palette, false);
    const int boxTop = top + 10;
    // boxShare must not be zero. The division drops the remainder, so a width of 1000 with a share
    // of 12 gives 83.
    const int boxWidth = strip.width() / layout.boxShare;
    int left = strip.left();
    if (!layout.label.empty()) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(left + 4, boxTop, boxWidth, 25), Qt::AlignVCenter, FromCore(layout.label));
        left += boxWidth;
    }
    // Labels wider than their box are drawn in a smaller font, down to 6 points.
    QFont labelFont = painter.font();
    int widest = 0;
    for (size_t i = 0; i < boxes; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(FromCore(legend.entries[i].label)));
    // A font set in pixels has no point size and stays as it is. At 10 points, a box of 83 and a
    // widest label of 120 give 10 * 81 / 120 = 6.75 points.
    if (widest > boxWidth - 2 && widest > 0 && labelFont.pointSizeF() > 0)
        labelFont.setPointSizeF(std::max(6.0, labelFont.pointSizeF() * (boxWidth - 2) / widest));
    painter.setFont(labelFont);
    for (size_t i = 0; i < boxes; ++i) {
        const QRect box(left + static_cast<int>(i) * boxWidth + 2, boxTop, boxWidth - 4, 25);
        Swatch(painter, palette, box, legend.entries[i].colour);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRect(box.left(), box.bottom() + 2, box.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                         FromCore(legend.entries[i].label));
    }
    painter.restore();
}

}  // namespace ashvale::gui
