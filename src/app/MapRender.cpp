// Ashvale - application shell: the BP map as a picture
#include "app/MapRender.h"

#include <gdal_priv.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "platform/AtomicFile.h"

namespace ashvale::app {

namespace {

constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

constexpr uint32_t kBandColours[12] = {Rgb(99, 3, 1),     Rgb(180, 0, 0),   Rgb(255, 0, 0),   Rgb(255, 50, 0),
                                       Rgb(255, 84, 23),  Rgb(255, 120, 0), Rgb(255, 160, 0), Rgb(255, 200, 0),
                                       Rgb(253, 226, 0),  Rgb(255, 255, 0), Rgb(243, 255, 133), Rgb(0, 255, 0)};
constexpr double kPercentThresholds[11] = {5, 4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0};
constexpr double kCountThresholds[11] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kFace = Rgb(240, 240, 240);
constexpr uint32_t kShadow = Rgb(160, 160, 160);

// A 5 x 7 pixel font for the legend's characters; each row's bits run from the left (bit 4).
const std::map<char, std::array<uint8_t, 7>>& Glyphs() {
    static const std::map<char, std::array<uint8_t, 7>> glyphs = {
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
        {'>', {0x10, 0x08, 0x04, 0x02, 0x04, 0x08, 0x10}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return glyphs;
}

constexpr int kFontScale = 2;
constexpr int kGlyphWidth = 6 * kFontScale;  // 5 pixels and a space
constexpr int kFontHeight = 7 * kFontScale;

void DrawText(CImage& image, int x, int y, const std::string& text, uint32_t colour) {
    for (char ch : text) {
        auto it = Glyphs().find(ch);
        if (it != Glyphs().end()) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (it->second[static_cast<size_t>(row)] & (0x10 >> col))
                        image.Fill(x + col * kFontScale, y + row * kFontScale, kFontScale, kFontScale, colour);
        }
        x += kGlyphWidth;
    }
}

}  // namespace

void CImage::Set(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    p[0] = static_cast<uint8_t>(colour & 0xFF);
    p[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    p[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

void CImage::Fill(int x0, int y0, int w, int h, uint32_t colour) {
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) Set(x, y, colour);
}

uint32_t BPMapColour(double value, bool asCount) {
    const double* thresholds = asCount ? kCountThresholds : kPercentThresholds;
    for (int i = 0; i < 11; ++i)
        if (value > thresholds[i]) return kBandColours[i];
    return kBandColours[11];
}

std::vector<std::string> BPMapLegendLabels(bool asCount) {
    if (asCount) return {">10", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    return {">5.0%", ">4.5%", ">4.0%", ">3.5%", ">3.0%", ">2.5%", ">2.0%", ">1.5%", ">1.0%", ">0.5%", ">0%", "0%"};
}

CImage RenderBPMap(const CAsciiGrid& map, const RenderOptions& options) {
    const int cols = std::max(map.m_ncols, 1), rows = std::max(map.m_nrows, 1);
    int scale = std::max(1, (options.minimumWidth + cols - 1) / cols);
    while (scale > 1 && static_cast<int64_t>(cols) * scale * rows * scale > 64ll * 1024 * 1024) --scale;
    const int strip = kFontHeight + 40;

    CImage image;
    image.width = cols * scale;
    image.height = rows * scale + strip;
    image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
    image.Fill(0, 0, image.width, image.height, kWhite);

    const CAsciiGrid* fuel = options.fuelGrid;
    const bool useFuel = fuel && fuel->HasCells() && fuel->m_ncols == map.m_ncols && fuel->m_nrows == map.m_nrows &&
                         options.fuelLookup;
    for (int r = 0; r < map.m_nrows; ++r) {
        for (int c = 0; c < map.m_ncols; ++c) {
            const float v = map.CellAt(r, c);
            uint32_t colour;
            if (map.IsNoData(v)) {
                colour = kWhite;
            } else if (useFuel && v <= 0.0f) {
                // An unburned cell: it shows its fuel when that cannot burn.
                const float f = fuel->CellAt(r, c);
                const int32_t code = TruncateCell(f);
                if (fuel->IsNoData(f))
                    colour = kWhite;
                else if (options.fuelLookup->IsFuel(code))
                    colour = BPMapColour(v, options.asCount);
                else if (code == options.fuelLookup->m_nWaterValue)
                    colour = options.fuelLookup->m_waterColour;
                else if (code == options.fuelLookup->m_nNonFuelValue)
                    colour = options.fuelLookup->m_nonFuelColour;
                else
                    colour = kBandColours[11];
            } else {
                colour = BPMapColour(v, options.asCount);
            }
            image.Fill(c * scale, r * scale, scale, scale, colour);
        }
    }

    // The legend strip: a raised edge 5 pixels below its top, twelve labelled boxes under it.
    const int top = rows * scale;
    image.Fill(0, top, image.width, strip, kFace);
    image.Fill(2, top + 5, image.width - 2, 1, kWhite);
    image.Fill(2, top + 6, image.width - 2, 1, kShadow);
    const std::vector<std::string> labels = BPMapLegendLabels(options.asCount);
    const int boxWidth = image.width / 12;
    for (int i = 0; i < 12; ++i) {
        const int x = i * boxWidth;
        image.Fill(x + 2, top + 10, boxWidth - 4, 25, kBlack);
        image.Fill(x + 3, top + 11, boxWidth - 6, 23, kBandColours[i]);
        const std::string& label = labels[static_cast<size_t>(i)];
        const int textWidth = static_cast<int>(label.size()) * kGlyphWidth - kFontScale;
        DrawText(image, x + std::max(0, (boxWidth - textWidth) / 2), top + 10 + 25 + 2, label, kBlack);
    }
    return image;
}

bool WritePng(const CImage& image, const std::string& path) {
    EnsureGdalRegistered();
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDriver* png = GetGDALDriverManager()->GetDriverByName("PNG");
    if (!mem || !png || image.width <= 0 || image.height <= 0) return false;
    GDALDataset* ds = mem->Create("", image.width, image.height, 3, GDT_Byte, nullptr);
    if (!ds) return false;
    bool ok = true;
    std::vector<uint8_t> band(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int b = 0; b < 3 && ok; ++b) {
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
        if (out) GDALClose(out);
        // The PNG driver leaves an .aux.xml beside the file for nothing it needs; remove it.
        VSIUnlink((file.TempPath() + ".aux.xml").c_str());
        ok = ok ? file.Commit() : file.Abandon(CPLGetLastErrorMsg());
    }
    GDALClose(ds);
    return ok;
}

}  // namespace ashvale::app
