// Ashvale - application shell: the BP map as a picture
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/BPMapClasses.h"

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

// The classes and colours of the map (outputs/BPMapClasses.h), as the picture uses them.
using ashvale::BPMapClasses;
using ashvale::BPMapColour;
using ashvale::BPMapLegendLabels;
using ashvale::FittedBPMapClasses;
using ashvale::FixedBPMapClasses;

/// Empty when `map` can be a BP map (percent: every data cell from 0 to 100; count: every data cell a
/// whole number of 0 or more); else why not, naming the first cell that is not.
std::string NotABPMap(const CAsciiGrid& map, bool asCount);

/// What the picture shows.
struct RenderOptions {
    bool asCount = false;                ///< the map holds burn counts, not percentages
    bool fitted = false;                 ///< classes fitted to the map's range (FittedBPMapClasses)
    const CAsciiGrid* fuelGrid = nullptr;  ///< optional: unburned cells that cannot burn take the fuel colours
    const CFuelLookup* fuelLookup = nullptr;
    int minimumWidth = 960;              ///< the map is scaled up by a whole factor to at least this width
    int width = 0;                       ///< else, when not 0: the picture's width exactly (cells sampled)
    /// The legend's title; empty: the BP map's ("BURN PROBABILITY (%)" or the count's). Another map of
    /// percentages drawn in the same classes names itself here, in the legend font's capitals.
    std::string legendTitle;
};

/// Draws the map (each cell a square of a whole number of pixels) with the legend strip below it: its
/// title with the unit, twelve boxes in the classes' colours, each labelled, and the keys of the cells
/// outside the landscape and (with a fuel grid) of non-fuel and water.
CImage RenderBPMap(const CAsciiGrid& map, const RenderOptions& options);

/// What a picture of differences shows.
struct DeltaRenderOptions {
    std::string title;                            ///< above the legend (upper-case letters, digits, signs)
    const std::vector<uint8_t>* outlined = nullptr;  ///< cells whose region gets a black outline (buffer order)
    const std::vector<uint8_t>* greyed = nullptr;    ///< cells shown grey whatever their value: cannot burn (buffer order)
    int minimumWidth = 960;
};

/// Draws a map of differences on a diverging scale centred on 0: five blue classes below, white at 0,
/// five red classes above, symmetric up to a round number at or above the largest difference; the
/// outlined cells' regions edged in black; the legend below with the classes' values.
CImage RenderDeltaMap(const CAsciiGrid& delta, const DeltaRenderOptions& options);

/// Writes a picture as PNG (GDAL's PNG driver), replacing `path` only once complete. False on failure,
/// `error` (when given) set to "<path>: <reason>".
bool WritePng(const CImage& image, const std::string& path, std::string* error = nullptr);
/// The bytes of the picture's PNG file ("" on failure).
std::string PngBytes(const CImage& image);

}  // namespace ashvale::app
