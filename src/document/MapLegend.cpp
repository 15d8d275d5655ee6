// Ashvale - project document: what the map view's legends show for each grid, and the BP map's picture
#include "document/MapLegend.h"

#include <algorithm>
#include <set>

#include "document/MapViewStrings.h"
#include "landscape/ElevationGrid.h"
#include "landscape/FuelLookup.h"
#include "landscape/ZoneGrid.h"
#include "outputs/BPMap.h"
#include "platform/MessageFormat.h"
#include "project/ZoneLookup.h"

namespace ashvale {

// Builds legends and the burn probability picture straight from the grids' cells and lists,
// keeping no state between calls. ClassesFor turns burned cells into values with BPMapValue and
// chooses the classes; the caller then hands that one result to BPMapLegend for the labels and to
// BPMapPicture for the cell colours. Passing the same classes to both is what makes the boxes
// agree with the picture. The fuel legend compares the codes found in the grid with the lookup
// table.
MapLegend FuelLegend(const CAsciiGrid& fuel, const CFuelLookup& lookup) {
    std::set<int32_t> present;
    bool noData = false;
    int32_t last = 0;
    bool haveLast = false;
    for (float v : fuel.m_cells) {
        if (fuel.IsNoData(v)) {
            noData = true;
            continue;
        }
        const int32_t code = TruncateCell(v);
        // Neighbouring cells mostly hold the same code: skip the set for them.
        if (haveLast && code == last) continue;
        present.insert(code);
        last = code;
        haveLast = true;
    }
    MapLegend legend;
    legend.title = MapViewText(IDS_MV_FUEL_LEGEND);
    for (const _tag_fuel_Struct* e : lookup.EntriesInOrder()) {
        // erase both asks whether the code is in the grid and takes it out, so what stays in the
        // set afterwards are the codes the table lacks. A second table entry with the same grid
        // value gets no box.
        if (present.erase(e->m_nGridValue))
            legend.entries.push_back({e->m_colour, StringPrintf("%d ", e->m_nGridValue) + e->m_csDescriptiveName});
    }
    for (int32_t code : present)
        legend.entries.push_back({RGB(0, 0, 0), FormatMessage(MapViewText(IDS_MV_NOT_IN_LOOKUP), {int64_t{code}})});
    if (noData) legend.entries.push_back({RGB(255, 255, 255), MapViewText(IDS_MV_NO_DATA)});
    return legend;
}

MapLegend ElevationLegend(const CElevationGrid& elevation) {
    MapLegend legend;
    legend.title = FormatMessage(MapViewText(IDS_MV_ELEVATION_RANGE),
                                 {StringPrintf("%.0f", elevation.m_minValue), StringPrintf("%.0f", elevation.m_maxValue)});
    for (int value : elevation.LegendValues())
        legend.entries.push_back({elevation.CellColour(static_cast<float>(value)), StringPrintf("%d", value)});
    return legend;
}

MapLegend ZoneLegend(const CZoneGrid& zones) {
    MapLegend legend;
    // No zone list gives a legend without boxes; the title stays empty in either case.
    if (!zones.m_zoneList) return legend;
    for (int i = 0; i < zones.m_zoneList->Count(); ++i)
        legend.entries.push_back({CZoneGrid::ZoneColour(i), zones.m_zoneList->NameAt(i)});
    return legend;
}

double BPMapValue(const CBPMap& map, float count) {
    if (map.m_bAsCount) return count;
    // 25 fires in 200 iterations give 12.5 percent; a map with no iterations gives 0 instead of a
    // division by zero.
    return map.m_nIterations > 0 ? static_cast<double>(count) / map.m_nIterations * 100.0 : 0.0;
}

BPMapClasses ClassesFor(const CBPMap& map, BPMapClassing classing) {
    const bool asCount = map.m_bAsCount;
    if (classing == BPMapClassing::Specified) return FixedBPMapClasses(asCount);
    std::vector<double> burned;
    double largest = 0.0;
    for (float v : map.m_cells) {
        // Negative cells hold minus a fuel code and zero cells never burned, so neither may pull
        // the quantiles down.
        if (v <= 0.0f) continue;
        const double value = BPMapValue(map, v);
        largest = std::max(largest, value);
        if (classing == BPMapClassing::Quantiles) burned.push_back(value);
    }
    return classing == BPMapClassing::EqualSteps ? EqualStepBPMapClasses(largest, asCount)
                                                 : QuantileBPMapClasses(burned, asCount);
}

MapLegend BPMapLegend(const CBPMap& map, const BPMapClasses& classes, BPMapClassing classing,
                      const CFuelLookup& lookup) {
    MapLegend legend;
    const int which = classing == BPMapClassing::Specified    ? IDS_MV_CLASSES_SPECIFIED
                      : classing == BPMapClassing::EqualSteps ? IDS_MV_CLASSES_EQUAL
                                                              : IDS_MV_CLASSES_QUANTILES;
    legend.title = MapViewText(map.m_bAsCount ? IDS_MV_BP_COUNT_TITLE : IDS_MV_BP_PERCENT_TITLE) + " — " +
                   MapViewText(which);
    for (size_t i = 0; i < 12; ++i) legend.entries.push_back({kBPMapBandColours[i], classes.labels[i]});
    legend.entries.push_back({kOutsideColour, MapViewText(IDS_MV_OUTSIDE)});
    legend.entries.push_back({lookup.m_nonFuelColour, MapViewText(IDS_MV_NON_FUEL)});
    legend.entries.push_back({lookup.m_waterColour, MapViewText(IDS_MV_WATER)});
    return legend;
}

std::vector<COLORREF> BPMapPicture(const CBPMap& map, const CAsciiGrid* fuel, const BPMapClasses& classes) {
    std::vector<COLORREF> colours(map.m_cells.size());
    // Cells are matched by index, so a fuel grid with another cell count is ignored rather than
    // read past its end.
    const bool useFuel = fuel && fuel->m_cells.size() == map.m_cells.size();
    // Counts repeat a great deal: each distinct count is classed once.
    std::vector<COLORREF> byCount;
    for (size_t i = 0; i < map.m_cells.size(); ++i) {
        const float v = map.m_cells[i];
        // This test comes first: a cell without fuel data is drawn as outside whatever the map
        // holds there.
        if (useFuel && fuel->IsNoData(fuel->m_cells[i])) {
            colours[i] = kOutsideColour;
        } else if (v < 0.0f) {
            colours[i] = map.CellColour(v);
        } else {
            const size_t count = static_cast<size_t>(v);
            // A float holds whole numbers exactly up to 2^24 = 16777216. Fractions and larger
            // values are classed directly, which also bounds the size of byCount.
            if (static_cast<float>(count) != v || count > (1u << 24)) {
                colours[i] = BPMapColour(BPMapValue(map, v), classes);
                continue;
            }
            // Fills the gap up to the new highest count: a 3 followed by a 7 computes 0 to 3, then
            // 4 to 7. Later cells with those counts are a plain lookup.
            if (count >= byCount.size()) {
                const size_t from = byCount.size();
                byCount.resize(count + 1);
                for (size_t c = from; c <= count; ++c)
                    byCount[c] = BPMapColour(BPMapValue(map, static_cast<float>(c)), classes);
            }
            colours[i] = byCount[count];
        }
    }
    return colours;
}

}  // namespace ashvale
