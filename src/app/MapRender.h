// Ashvale - application shell: the BP map as a picture
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {
class CAsciiGrid;
class CFuelLookup;
}  // namespace ashvale

namespace ashvale::app {

/// An RGB picture, rows from the top.
struct CImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  ///< 3 bytes per pixel

    void Fill(int x0, int y0, int w, int h, uint32_t colour);
    void Set(int x, int y, uint32_t colour);
};

/// The colour of a BP map cell (red in the low byte): the banding of the burn-probability display,
/// by count (thresholds 10, 9, ... 1, 0) or by percent (5, 4.5, ... 0.5, 0); a value that exceeds
/// none of them is green.
uint32_t BPMapColour(double value, bool asCount);

/// The twelve legend labels of the map: ">5.0%" ... "0%", or ">10" ... "0" for counts.
std::vector<std::string> BPMapLegendLabels(bool asCount);

/// What the picture shows.
struct RenderOptions {
    bool asCount = false;                ///< the map holds burn counts, not percentages
    const CAsciiGrid* fuelGrid = nullptr;  ///< optional: unburned cells that cannot burn take the fuel colours
    const CFuelLookup* fuelLookup = nullptr;
    int minimumWidth = 960;              ///< the map is scaled up by a whole factor to at least this width
};

/// Draws the map (each cell a square of a whole number of pixels) with the legend strip below it:
/// twelve boxes in the banding colours, each labelled.
CImage RenderBPMap(const CAsciiGrid& map, const RenderOptions& options);

/// Writes a picture as PNG (GDAL's PNG driver). False on failure.
bool WritePng(const CImage& image, const std::string& path);

}  // namespace ashvale::app
