// Ashvale - application shell: the BP map as a picture
#include "app/MapRender.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

#include "app/AppStrings.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "platform/AtomicFile.h"
#include "platform/MessageFormat.h"

namespace ashvale::app {

namespace {

// Draws grids into in-memory RGB pictures, with bitmap text and a legend strip below the map, and
// encodes these pictures as PNG. The two renderers size a picture first, paint the cells and then
// the strip; their drawing goes through Fill and Set, which clip at the picture's edges. Colours
// travel as one packed integer with red in the low byte, green in the next and blue above it, the
// order in which Set unpacks them. WritePng and PngBytes split the finished pixels into bands of a
// GDAL memory dataset and copy that to a file on disk or in memory.
constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// The same table colours the legend boxes here, read by index from 0 to 11, so box i shows entry
// i.
const auto& kBandColours = kBPMapBandColours;
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kFace = Rgb(240, 240, 240);
constexpr uint32_t kShadow = Rgb(160, 160, 160);

// A 5 x 7 pixel font for the legend's characters; each row's bits run from the left (bit 4).
const std::map<char, std::array<uint8_t, 7>>& Glyphs() {
    // Built once, on the first call, and shared from then on. A row such as 0x04 is 00100 in
    // binary, so it sets the middle pixel of the five. Lower-case letters and some capitals (J, Q)
    // have no entry, so texts for the pictures have to keep to the characters listed.
    static const std::map<char, std::array<uint8_t, 7>> glyphs = {
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
        {'>', {0x10, 0x08, 0x04, 0x02, 0x04, 0x08, 0x10}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
        {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
        {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
        {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
        {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
        {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    };
    return glyphs;
}

// Each font pixel becomes a 2 x 2 square, so a character advances by 12 picture pixels and stands
// 14 high. The legend's layout is derived from these numbers.
constexpr int kFontScale = 2;
constexpr int kGlyphWidth = 6 * kFontScale;  // 5 pixels and a space
constexpr int kFontHeight = 7 * kFontScale;

// Draws from the top left corner (x, y) to the right on one line, without wrapping; what passes
// the picture's edge is clipped by Fill.
void DrawText(CImage& image, int x, int y, const std::string& text, uint32_t colour) {
    for (char ch : text) {
        auto it = Glyphs().find(ch);
        if (it != Glyphs().end()) {
            // The mask 0x10 >> col walks from the leftmost bit to the rightmost: col 0 tests bit
            // 4, col 4 tests bit 0.
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (it->second[static_cast<size_t>(row)] & (0x10 >> col))
                        image.Fill(x + col * kFontScale, y + row * kFontScale, kFontScale, kFontScale, colour);
        }
        // The position advances for a character without a glyph too, so it leaves a gap and widths
        // computed from the text's length stay right.
        x += kGlyphWidth;
    }
}

}  // namespace

// Pixels outside the picture are ignored. The bounds are those of width and height, so rgb must
// already hold width * height * 3 bytes.
void CImage::Set(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Widened to size_t before multiplying, so that a large picture's offset does not overflow an
    // int. In a picture 100 wide, pixel (5, 2) starts at byte (2 * 100 + 5) * 3 = 615.
    uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    p[0] = static_cast<uint8_t>(colour & 0xFF);
    p[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    p[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

// The rectangle is cut to the picture before the loops run, so a partly outside one costs no
// wasted steps, and a zero or negative w or h paints nothing.
void CImage::Fill(int x0, int y0, int w, int h, uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) Set(x, y, colour);
}

// Scans row by row and stops at the first cell that does not fit. A map with no data cells passes.
std::string NotABPMap(const CAsciiGrid& map, bool asCount) {
    for (int32_t r = 0; r < map.m_nrows; ++r) {
        for (int32_t c = 0; c < map.m_ncols; ++c) {
            const float v = map.CellAt(r, c);
            if (map.IsNoData(v)) continue;
            // 12.5 fits as a percentage but not as a count, since floor(12.5) is 12. A NaN that is
            // not taken for no data fails both tests, because its comparisons are false.
            const bool fits = asCount ? v >= 0.0f && std::floor(v) == v : v >= 0.0f && v <= 100.0f;
            // Rows and columns are reported from 1, while the loops count from 0.
            if (!fits)
                return StringPrintf(asCount ? "the cell of row %d, column %d holds %g, which is no burn count"
                                            : "the cell of row %d, column %d holds %g, outside 0 to 100 %%",
                                    r + 1, c + 1, static_cast<double>(v));
        }
    }
    return {};
}

CImage RenderBPMap(const CAsciiGrid& map, const RenderOptions& options) {
    // An empty grid counts as one cell here, which keeps the divisions below from dividing by zero
    // and the picture from having no size.
    const int cols = std::max(map.m_ncols, 1), rows = std::max(map.m_nrows, 1);
    // Division rounded up: 400 columns and a minimum of 960 give (960 + 399) / 400 = 3, a map 1200
    // pixels wide. The loop then lowers the factor while the map area exceeds 64 * 1024 * 1024
    // pixels, so a very tall map can end narrower than the minimum; the factor stays at 1 or more.
    int scale = std::max(1, (options.minimumWidth + cols - 1) / cols);
    while (scale > 1 && static_cast<int64_t>(cols) * scale * rows * scale > 64ll * 1024 * 1024) --scale;
    // a width asked for exactly: the cells are sampled to it (nearest cell), the height in proportion
    const int mapWidth = options.width > 0 ? options.width : cols * scale;
    // With 300 columns, 200 rows and a width of 450, the height is 200 * 450 / 300 = 300. At least
    // one row of pixels remains for a very flat map.
    const int mapHeight =
        options.width > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<double>(rows) * mapWidth / cols)))
                          : rows * scale;
    // The title row takes 14 + 10 = 24 pixels and the strip 24 + 14 + 40 = 78. Boxes run from 34
    // to 59 below the map and labels from 61 to 75, so a change to the font or the boxes has to be
    // matched here.
    const int titleHeight = kFontHeight + 10;
    const int strip = titleHeight + kFontHeight + 40;
    // The one set of classes serves both the cells' colours and the box labels, which keeps the
    // map and its legend in agreement.
    const BPMapClasses classes = options.fitted ? FittedBPMapClasses(map, options.asCount)
                                                : FixedBPMapClasses(options.asCount);

    CImage image;
    image.width = mapWidth;
    image.height = mapHeight + strip;
    // The buffer has to be sized before the first Fill, since Set writes into it without looking
    // at its length.
    image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
    image.Fill(0, 0, image.width, image.height, kWhite);

    const CAsciiGrid* fuel = options.fuelGrid;
    // The fuel grid is read with the map's own row and column, so it is used only when both sizes
    // match and a lookup is given. Otherwise the map is drawn without fuel colours, with no
    // message, and the legend omits their keys.
    const bool useFuel = fuel && fuel->HasCells() && fuel->m_ncols == map.m_ncols && fuel->m_nrows == map.m_nrows &&
                         options.fuelLookup;
    // Chooses one cell's colour by the map's value first; fuel matters only where nothing burned,
    // so a cell with a value above 0 keeps its class colour whatever its fuel.
    auto cellColour = [&](int r, int c) {
            const float v = map.CellAt(r, c);
            uint32_t colour;
            if (map.IsNoData(v)) {
                colour = kWhite;
            } else if (useFuel && v <= 0.0f) {
                // An unburned cell: it shows its fuel when that cannot burn.
                const float f = fuel->CellAt(r, c);
                const int32_t code = TruncateCell(f);
                // No data is tested before the code is used, since a no-data value is not a fuel
                // code. An unburned cell that can burn keeps the colour of its class, and a code
                // that is neither fuel, water nor the non-fuel value takes the last band colour.
                if (fuel->IsNoData(f))
                    colour = kWhite;
                else if (options.fuelLookup->IsFuel(code))
                    colour = BPMapColour(v, classes);
                else if (code == options.fuelLookup->m_nWaterValue)
                    colour = options.fuelLookup->m_waterColour;
                else if (code == options.fuelLookup->m_nNonFuelValue)
                    colour = options.fuelLookup->m_nonFuelColour;
                else
                    colour = kBandColours[11];
            } else {
                colour = BPMapColour(v, classes);
            }
            return colour;
    };
    if (options.width > 0) {
        for (int y = 0; y < mapHeight; ++y) {
            // Pixel rows map to grid rows in 64 bits, as the product can exceed an int. With 200
            // rows on 300 pixels, y = 1 gives row 0, y = 2 gives row 1 and y = 299 gives row 199.
            // A grid without rows gives r = -1, and the inner loop then draws nothing.
            const int r = std::min(map.m_nrows - 1, static_cast<int>(static_cast<int64_t>(y) * map.m_nrows / mapHeight));
            for (int x = 0; x < mapWidth && r >= 0; ++x)
                image.Fill(x, y, 1, 1, cellColour(r, std::min(map.m_ncols - 1, static_cast<int>(static_cast<int64_t>(x) * map.m_ncols / mapWidth))));
        }
    } else {
        // Without an exact width, each cell is a square of scale x scale pixels, so no cell is
        // skipped or stretched unevenly.
        for (int r = 0; r < map.m_nrows; ++r)
            for (int c = 0; c < map.m_ncols; ++c) image.Fill(c * scale, r * scale, scale, scale, cellColour(r, c));
    }

    // The legend strip: a raised edge 5 pixels below its top, the title with the unit and the keys of
    // the cells that are no burn probability, then twelve labelled boxes.
    const int mapBottom = mapHeight;
    image.Fill(0, mapBottom, image.width, strip, kFace);
    image.Fill(2, mapBottom + 5, image.width - 2, 1, kWhite);
    image.Fill(2, mapBottom + 6, image.width - 2, 1, kShadow);
    const std::string title = !options.legendTitle.empty() ? options.legendTitle
                              : AppText(options.asCount ? IDS_APP_LEGEND_COUNT : IDS_APP_LEGEND_PERCENT);
    DrawText(image, 6, mapBottom + 10, title, kBlack);
    // The keys are listed in reading order. The non-fuel and water keys appear only when their
    // colours can occur on the map.
    std::vector<std::pair<uint32_t, std::string>> keys = {{kWhite, AppText(IDS_APP_LEGEND_OUTSIDE)}};
    if (useFuel) {
        keys.emplace_back(options.fuelLookup->m_nonFuelColour, AppText(IDS_APP_LEGEND_NON_FUEL));
        keys.emplace_back(options.fuelLookup->m_waterColour, AppText(IDS_APP_LEGEND_WATER));
    }
    // Laid out from the right edge towards the left, so the list is walked backwards: the text's
    // width is subtracted first, then the colour square's, then a gap of three characters before
    // the next key.
    int keyX = image.width - 6;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        keyX -= static_cast<int>(it->second.size()) * kGlyphWidth;
        DrawText(image, keyX, mapBottom + 10, it->second, kBlack);
        keyX -= kFontHeight + 6;
        // A black square with a smaller one on top leaves a frame one pixel wide, without which
        // the white key would be hard to tell from the strip.
        image.Fill(keyX, mapBottom + 10, kFontHeight, kFontHeight, kBlack);
        image.Fill(keyX + 1, mapBottom + 11, kFontHeight - 2, kFontHeight - 2, it->first);
        keyX -= 3 * kGlyphWidth;
    }
    const int top = mapBottom + titleHeight;
    const std::vector<std::string>& labels = classes.labels;
    // Rounded down: a width of 1000 gives boxes of 83 pixels, 996 in all, and the last 4 pixels
    // stay empty.
    const int boxWidth = image.width / 12;
    for (int i = 0; i < 12; ++i) {
        const int x = i * boxWidth;
        image.Fill(x + 2, top + 10, boxWidth - 4, 25, kBlack);
        image.Fill(x + 3, top + 11, boxWidth - 6, 23, kBandColours[i]);
        const std::string& label = labels[static_cast<size_t>(i)];
        // The last character's trailing space is left out so that the label is centred on what is
        // visible: three characters take 3 * 12 - 2 = 34 pixels. A label wider than its box starts
        // at the box's left edge instead.
        const int textWidth = static_cast<int>(label.size()) * kGlyphWidth - kFontScale;
        DrawText(image, x + std::max(0, (boxWidth - textWidth) / 2), top + 10 + 25 + 2, label, kBlack);
    }
    return image;
}

namespace {

// A round number (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten) at or above x > 0.
double RoundUp(double x) {
    // The power of ten at or below x. For 0.37 this is 0.1, and the first step that reaches it is
    // 4, giving 0.4.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (double step : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (step * power >= x * (1.0 - 1e-9)) return step * power;
    return 10.0 * power;
}

// Blue to red through white (the red-blue scheme of diverging maps), eleven classes.
constexpr uint32_t kDivergingColours[11] = {Rgb(5, 48, 97),    Rgb(33, 102, 172), Rgb(67, 147, 195), Rgb(146, 197, 222),
                                            Rgb(209, 229, 240), kWhite,           Rgb(253, 219, 199), Rgb(244, 165, 130),
                                            Rgb(214, 96, 77),   Rgb(178, 24, 43),  Rgb(103, 0, 31)};
constexpr uint32_t kGreyed = Rgb(150, 150, 150);

}  // namespace

CImage RenderDeltaMap(const CAsciiGrid& delta, const DeltaRenderOptions& options) {
    const int cols = std::max(delta.m_ncols, 1), rows = std::max(delta.m_nrows, 1);
    int scale = std::max(1, (options.minimumWidth + cols - 1) / cols);
    while (scale > 1 && static_cast<int64_t>(cols) * scale * rows * scale > 64ll * 1024 * 1024) --scale;
    // The scale is taken from the largest absolute difference of the data cells, greyed ones
    // included.
    double largest = 0.0;
    for (float v : delta.m_cells)
        if (!delta.IsNoData(v)) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    // A map without differences gets a top of 1, since RoundUp needs a positive number and a step
    // of 0 would divide by zero in classOf.
    const double top = largest > 0.0 ? RoundUp(largest) : 1.0;
    const double step = top / 5.0;
    // Returns an index from 0 to 10 into the diverging colours, 5 being no change. With a largest
    // difference of 3.7 the top is 4 and the step 0.8: a value of 1.0 gives ceil(1.25) = 2, class
    // 7, and -0.8 gives class 4. A value on an edge stays in the class nearer to 0, and the
    // minimum of 1 keeps a tiny difference from being drawn white.
    auto classOf = [&](double v) {
        if (v == 0.0) return 5;
        const int k = std::min(5, static_cast<int>(std::ceil(std::fabs(v) / step - 1e-9)));
        return v < 0.0 ? 5 - std::max(k, 1) : 5 + std::max(k, 1);
    };

    const int titleHeight = kFontHeight + 10;
    const int strip = titleHeight + kFontHeight + 40;
    CImage image;
    image.width = cols * scale;
    image.height = rows * scale + strip;
    image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
    image.Fill(0, 0, image.width, image.height, kWhite);
    // A mask that is not given, or is too short to reach the cell, counts as unmarked. Cells are
    // indexed row by row with the grid's column count, so a mask must follow the same order.
    auto at = [&](const std::vector<uint8_t>* mask, int r, int c) {
        const size_t i = static_cast<size_t>(r) * static_cast<size_t>(delta.m_ncols) + static_cast<size_t>(c);
        return mask && i < mask->size() && (*mask)[i] != 0;
    };
    for (int r = 0; r < delta.m_nrows; ++r)
        for (int c = 0; c < delta.m_ncols; ++c) {
            const float v = delta.CellAt(r, c);
            uint32_t colour = kWhite;
            // Grey is tested first and so covers the cell's value as well as no data.
            if (at(options.greyed, r, c)) colour = kGreyed;
            else if (!delta.IsNoData(v)) colour = kDivergingColours[classOf(v)];
            image.Fill(c * scale, r * scale, scale, scale, colour);
        }
    // The outline of the marked regions: each marked cell's sides that face an unmarked cell.
    const int line = std::max(1, scale / 3);
    // A second pass after all cells are filled, so that a neighbour's fill cannot paint over a
    // line. Lines lie inside the marked cell and are a third of its size: 2 pixels at a scale of
    // 6.
    for (int r = 0; r < delta.m_nrows; ++r)
        for (int c = 0; c < delta.m_ncols; ++c) {
            if (!at(options.outlined, r, c)) continue;
            const int x = c * scale, y = r * scale;
            // The grid's border counts as unmarked, which closes the outline there. Testing it
            // first also keeps the mask from being read at row -1.
            if (r == 0 || !at(options.outlined, r - 1, c)) image.Fill(x, y, scale, line, kBlack);
            if (r + 1 == delta.m_nrows || !at(options.outlined, r + 1, c)) image.Fill(x, y + scale - line, scale, line, kBlack);
            if (c == 0 || !at(options.outlined, r, c - 1)) image.Fill(x, y, line, scale, kBlack);
            // Without the border test, column c + 1 of the last column would index the first cell
            // of the next row.
            if (c + 1 == delta.m_ncols || !at(options.outlined, r, c + 1)) image.Fill(x + scale - line, y, line, scale, kBlack);
        }

    const int mapBottom = rows * scale;
    image.Fill(0, mapBottom, image.width, strip, kFace);
    image.Fill(2, mapBottom + 5, image.width - 2, 1, kWhite);
    image.Fill(2, mapBottom + 6, image.width - 2, 1, kShadow);
    DrawText(image, 6, mapBottom + 10, options.title, kBlack);
    // keys at the right: the outline and the cells that cannot burn
    int keyX = image.width - 6;
    // Drawn from the right edge leftwards in this order, so NON-FUEL stands rightmost. The frame
    // is two pixels wide here, which makes the white square read as an outlined cell.
    const std::pair<uint32_t, std::string> keys[] = {{kGreyed, "NON-FUEL"}, {kWhite, "SIGNIFICANT"}};
    for (const auto& [colour, text] : keys) {
        keyX -= static_cast<int>(text.size()) * kGlyphWidth;
        DrawText(image, keyX, mapBottom + 10, text, kBlack);
        keyX -= kFontHeight + 6;
        image.Fill(keyX, mapBottom + 10, kFontHeight, kFontHeight, kBlack);
        image.Fill(keyX + 2, mapBottom + 12, kFontHeight - 4, kFontHeight - 4, colour);
        keyX -= 3 * kGlyphWidth;
    }
    const int legendTop = mapBottom + titleHeight;
    const int boxWidth = image.width / 11;
    for (int i = 0; i < 11; ++i) {
        const int x = i * boxWidth;
        image.Fill(x + 2, legendTop + 10, boxWidth - 4, 25, kBlack);
        image.Fill(x + 3, legendTop + 11, boxWidth - 6, 23, kDivergingColours[i]);
        // each class up to the value farthest from 0
        const double edge = (i - 5) * step;
        // Steps under 0.1 get a third decimal, because a step of 0.005 would not show with two.
        // The sign is printed for both directions; with a step of 0.8 the labels run from -4.00
        // through 0 to +4.00.
        std::string label = i == 5 ? std::string("0") : StringPrintf(step < 0.1 ? "%+.3f" : "%+.2f", edge);
        const int textWidth = static_cast<int>(label.size()) * kGlyphWidth - kFontScale;
        DrawText(image, x + std::max(0, (boxWidth - textWidth) / 2), legendTop + 10 + 25 + 2, label, kBlack);
    }
    return image;
}

bool WritePng(const CImage& image, const std::string& path, std::string* error) {
    EnsureGdalRegistered();
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDriver* png = GetGDALDriverManager()->GetDriverByName("PNG");
    if (!mem || !png || image.width <= 0 || image.height <= 0) return false;
    // The pixels go into a memory dataset first because the PNG driver is used through CreateCopy,
    // which needs a finished source dataset.
    GDALDataset* ds = mem->Create("", image.width, image.height, 3, GDT_Byte, nullptr);
    if (!ds) return false;
    bool ok = true;
    std::vector<uint8_t> band(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int b = 0; b < 3 && ok; ++b) {
        // The picture interleaves its channels while a dataset band holds one, so every third byte
        // is gathered. GDAL numbers bands from 1, hence b + 1 below.
        for (size_t i = 0; i < band.size(); ++i) band[i] = image.rgb[i * 3 + static_cast<size_t>(b)];
        ok = ds->GetRasterBand(b + 1)->RasterIO(GF_Write, 0, 0, image.width, image.height, band.data(), image.width,
                                                image.height, GDT_Byte, 0, 0) == CE_None;
    }
    if (ok) {
        // written under a temporary name that replaces the picture once it is complete
        AtomicFile file(path);
        GDALDataset* out = file.IsOpen() ? png->CreateCopy(file.TempPath().c_str(), ds, FALSE, nullptr, nullptr, nullptr)
                                         : nullptr;
        ok = out != nullptr;
        // Closing finishes writing the file, so it has to come before Commit puts it in the place
        // of the old picture.
        if (out) GDALClose(out);
        // The PNG driver leaves an .aux.xml beside the file for nothing it needs; remove it.
        VSIUnlink((file.TempPath() + ".aux.xml").c_str());
        // On failure, GDAL's last message is handed to Abandon, and the reason is then read back
        // from the file object whichever way it failed.
        ok = ok ? file.Commit() : file.Abandon(CPLGetLastErrorMsg());
        if (!ok && error) *error = file.Error();
    }
    GDALClose(ds);
    // Covers a failure that left no reason, such as a band that could not be written before a file
    // was opened.
    if (!ok && error && error->empty()) *error = path + ": the picture could not be made";
    return ok;
}

// Goes through the same band copy as WritePng, but a failure is told only by the empty result.
std::string PngBytes(const CImage& image) {
    EnsureGdalRegistered();
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDriver* png = GetGDALDriverManager()->GetDriverByName("PNG");
    if (!mem || !png || image.width <= 0 || image.height <= 0) return {};
    GDALDataset* ds = mem->Create("", image.width, image.height, 3, GDT_Byte, nullptr);
    if (!ds) return {};
    bool ok = true;
    std::vector<uint8_t> band(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int b = 0; b < 3 && ok; ++b) {
        for (size_t i = 0; i < band.size(); ++i) band[i] = image.rgb[i * 3 + static_cast<size_t>(b)];
        ok = ds->GetRasterBand(b + 1)->RasterIO(GF_Write, 0, 0, image.width, image.height, band.data(), image.width,
                                                image.height, GDT_Byte, 0, 0) == CE_None;
    }
    // through GDAL's in-memory file system; the file is freed once its bytes are taken
    static std::atomic<unsigned> next{0};
    const std::string path = "/vsimem/ashvale_picture_" + std::to_string(next++) + ".png";
    std::string bytes;
    if (ok) {
        if (GDALDataset* out = png->CreateCopy(path.c_str(), ds, FALSE, nullptr, nullptr, nullptr)) {
            // Closed before the buffer is fetched, so that the bytes taken are those of the
            // complete file.
            GDALClose(out);
            vsi_l_offset length = 0;
            // FALSE leaves the buffer owned by the in-memory file, so its bytes are copied out
            // before the unlink below frees them.
            if (GByte* data = VSIGetMemFileBuffer(path.c_str(), &length, FALSE))
                bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
        }
        VSIUnlink(path.c_str());
        VSIUnlink((path + ".aux.xml").c_str());
    }
    GDALClose(ds);
    return bytes;
}

}  // namespace ashvale::app
