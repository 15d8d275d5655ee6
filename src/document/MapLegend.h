// Ashvale - project document: what the map view's legends show for each grid, and the BP map's picture
#pragma once

#include <string>
#include <vector>

#include "landscape/DisplayGrid.h"
#include "outputs/BPMapClasses.h"

namespace ashvale {

class CASHVALEDoc;
class CAsciiGrid;
class CBPMap;
class CElevationGrid;
class CFuelLookup;
class CZoneGrid;

/// One box of a legend: its colour and its label.
struct LegendEntry {
    COLORREF colour = 0;
    std::string label;
};

/// A legend: the title line and the boxes, in the order they are shown.
struct MapLegend {
    std::string title;
    std::vector<LegendEntry> entries;
};

/// The fuel grid's legend: one box per code present in the grid, in the lookup table's order, with
/// the entry's name and colour; codes that the table lacks are drawn black and say so; a box for the
/// cells without data when the grid has any.
MapLegend FuelLegend(const CAsciiGrid& fuel, const CFuelLookup& lookup);
/// The elevation grid's legend: its range in the title, then the ten boxes of the grid's own legend
/// (its low and high must have been prepared).
MapLegend ElevationLegend(const CElevationGrid& elevation);
/// A zone grid's legend: one box per zone of its list, with the zone's name.
MapLegend ZoneLegend(const CZoneGrid& zones);

/// The classes of the BP map for the view's choice: the run's own, equal steps up to the map's largest
/// value, or quantiles of the burned cells. Values are percent of the iterations, or counts for a map
/// kept as counts.
BPMapClasses ClassesFor(const CBPMap& map, BPMapClassing classing);
/// The value of a BP map cell as the view classes it (percent, or count for a count map).
double BPMapValue(const CBPMap& map, float count);
/// The BP map's legend: the title names the classes, the twelve boxes carry their labels, and three
/// keys follow for the cells that are no burn probability: outside the landscape, non-fuel, water.
MapLegend BPMapLegend(const CBPMap& map, const BPMapClasses& classes, BPMapClassing classing,
                      const CFuelLookup& lookup);
/// The colour of every cell of the BP map (top row first) in `classes`: cells where the fuel grid has
/// no data are outside the landscape (white, as the fuel grid draws them), cells that hold minus a
/// fuel code show that fuel's colour (non-fuel, water), the others their class.
std::vector<COLORREF> BPMapPicture(const CBPMap& map, const CAsciiGrid* fuel, const BPMapClasses& classes);

/// The colour of cells outside the landscape.
inline constexpr COLORREF kOutsideColour = RGB(255, 255, 255);

}  // namespace ashvale
