// What the map view says about a project's grids: legends, fitted BP classes, the BP map's picture
// (cells outside the landscape never in the "0%" class) and the read-out of a cell.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <ogr_spatialref.h>

#include "document/ASHVALEDoc.h"
#include "document/CellReadout.h"
#include "document/MapLegend.h"
#include "landscape/ElevationGrid.h"
#include "landscape/FuelLookup.h"
#include "outputs/BPMap.h"
#include "platform/Reporter.h"

using namespace ashvale;

namespace {

constexpr float kNoData = -9999.0f;

/// A 3 x 2 landscape: fuels C-2 (2), water (102) and one cell without data; elevation; a BP map of
/// 10 iterations.
struct SmallProject {
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};
    SmallProject() {
        doc.OnNewDocument();
        auto fuel = std::make_unique<CFuelGrid_tag>("fuel.asc", &doc.m_fuelLookup);
        fuel->InitGrid(3, 2, 500000.0, 6000000.0, 100.0, -9999);
        fuel->m_cells = {2, 2, 102, 2, kNoData, 2};
        doc.m_landscape.m_fuelGrid.m_pRaster = std::move(fuel);
        auto elevation = std::make_unique<CElevationGrid>();
        elevation->InitGrid(3, 2, 500000.0, 6000000.0, 100.0, -9999);
        elevation->m_cells = {300, 310, 320, 330, kNoData, 350};
        doc.m_landscape.m_pElevation = std::move(elevation);
        const CAsciiGrid& grid = *doc.m_landscape.m_fuelGrid.m_pRaster;
        auto map = std::make_unique<CBPMap>(grid);
        map->Clear();
        map->m_nIterations = 10;
        map->m_cells = {4, 1, -102, 0, 0, 2};
        doc.m_collector.m_pBPMap = std::move(map);
    }
};

}  // namespace

TEST(MapLegend, fuel_legend_names_only_the_codes_present_with_the_tables_colours) {
    SmallProject p;
    const MapLegend legend = FuelLegend(*p.doc.m_landscape.m_fuelGrid.m_pRaster, p.doc.m_fuelLookup);
    ASSERT_EQ(legend.entries.size(), 3u);  // C-2, water, no data
    const _tag_fuel_Struct* c2 = p.doc.m_fuelLookup.Find(2);
    const _tag_fuel_Struct* water = p.doc.m_fuelLookup.Find(102);
    ASSERT_TRUE(c2 && water);
    EXPECT_EQ(legend.entries[0].label, "2 " + c2->m_csDescriptiveName);
    EXPECT_EQ(legend.entries[0].colour, c2->m_colour);
    EXPECT_EQ(legend.entries[1].colour, water->m_colour);
    EXPECT_EQ(legend.entries[2].colour, RGB(255, 255, 255));

    // A code the table lacks is drawn black and says so.
    p.doc.m_landscape.m_fuelGrid.m_pRaster->m_cells[0] = 777;
    const MapLegend unknown = FuelLegend(*p.doc.m_landscape.m_fuelGrid.m_pRaster, p.doc.m_fuelLookup);
    EXPECT_EQ(unknown.entries[2].colour, RGB(0, 0, 0));
    EXPECT_NE(unknown.entries[2].label.find("777"), std::string::npos);
}

TEST(MapLegend, elevation_legend_gives_the_range) {
    SmallProject p;
    CElevationGrid& e = *p.doc.m_landscape.m_pElevation;
    e.m_minValue = 300;
    e.m_maxValue = 350;
    e.PrepareLegend();
    const MapLegend legend = ElevationLegend(e);
    EXPECT_EQ(legend.title, "Elevation 300 to 350 m");
    ASSERT_EQ(legend.entries.size(), 10u);
    EXPECT_EQ(legend.entries.front().label, "350");
    EXPECT_EQ(legend.entries.back().label, "300");
}

TEST(BPMapClasses, fitted_classes_follow_the_maps_values) {
    // Equal steps up to the largest percent.
    const BPMapClasses equal = EqualStepBPMapClasses(40.0, false);
    EXPECT_DOUBLE_EQ(equal.thresholds[0], 40.0);
    EXPECT_DOUBLE_EQ(equal.thresholds[9], 4.0);
    EXPECT_EQ(equal.labels.size(), 12u);
    EXPECT_EQ(equal.labels[11], "0%");
    // Small maxima (a real landscape's map) get the decimals that tell the classes apart.
    const BPMapClasses small = EqualStepBPMapClasses(0.05, false);
    EXPECT_EQ(small.labels[0], ">0.050%");
    EXPECT_EQ(std::set<std::string>(small.labels.begin(), small.labels.end()).size(), 12u);
    // Quantiles: 22 burned cells of values 1..22 split into eleven classes of two.
    std::vector<double> burned;
    for (int i = 22; i >= 1; --i) burned.push_back(i);
    const BPMapClasses q = QuantileBPMapClasses(burned, true);
    EXPECT_DOUBLE_EQ(q.thresholds[0], 20.0);
    EXPECT_DOUBLE_EQ(q.thresholds[9], 2.0);
    EXPECT_DOUBLE_EQ(q.thresholds[10], 0.0);
    int perClass[12] = {};
    for (double v : burned)
        for (size_t c = 0; c < 12; ++c)
            if (BPMapColour(v, q) == kBPMapBandColours[c]) ++perClass[c];
    for (int c = 0; c < 11; ++c) EXPECT_EQ(perClass[c], 2) << "class " << c;
    // Many cells of one value leave classes empty rather than split the value.
    std::vector<double> ties(50, 1.0);
    ties.push_back(9.0);
    const BPMapClasses t = QuantileBPMapClasses(ties, true);
    EXPECT_NE(BPMapColour(9.0, t), BPMapColour(1.0, t));
    EXPECT_EQ(BPMapColour(0.0, t), kBPMapBandColours[11]);
    EXPECT_NE(BPMapColour(1.0, t), kBPMapBandColours[11]);
}

TEST(BPMapPicture, cells_without_fuel_data_are_outside_the_landscape_never_the_zero_class) {
    SmallProject p;
    const CBPMap& map = *p.doc.m_collector.m_pBPMap;
    const std::vector<COLORREF> fixed = BPMapPicture(map, p.doc.m_landscape.m_fuelGrid.m_pRaster.get(),
                                                     FixedBPMapClasses(false));
    EXPECT_EQ(fixed[4], kOutsideColour);           // fuel NODATA, count 0
    EXPECT_EQ(fixed[3], kBPMapBandColours[11]);    // fuel, never burned: "0%"
    EXPECT_EQ(fixed[0], kBPMapBandColours[0]);     // 40 % > 5 %
    EXPECT_EQ(fixed[1], kBPMapBandColours[0]);     // 10 % > 5 %
    EXPECT_EQ(fixed[2], map.CellColour(-102.0f));  // water shows the table's colour
    // Equal steps to the largest (40 %): 10 % falls into the class above 8 %.
    const BPMapClasses equal = ClassesFor(map, BPMapClassing::EqualSteps);
    EXPECT_DOUBLE_EQ(equal.thresholds[0], 40.0);
    const std::vector<COLORREF> fitted = BPMapPicture(map, p.doc.m_landscape.m_fuelGrid.m_pRaster.get(), equal);
    EXPECT_EQ(fitted[1], kBPMapBandColours[8]);
    EXPECT_EQ(fitted[4], kOutsideColour);
}

TEST(CellReadout, every_grid_of_the_project_at_a_cell_in_words) {
    SmallProject p;
    const CellReadout r = ReadCell(p.doc, 0, 0);
    ASSERT_TRUE(r.inside);
    EXPECT_DOUBLE_EQ(r.x, 500050.0);
    EXPECT_DOUBLE_EQ(r.y, 6000150.0);  // row 0 is the northern row
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].value, p.doc.m_fuelLookup.Find(2)->m_csDescriptiveName + " (2)");
    EXPECT_EQ(r.lines[1].value, "300 m");
    EXPECT_EQ(r.lines[2].value, "40.00 % (burned in 4 of 10 iterations)");
    const std::string line = ReadoutLine(r);
    EXPECT_EQ(line.rfind("x 500050.0, y 6000150.0  |  column 0, row 0  |  ", 0), 0u) << line;

    const CellReadout outside = ReadCell(p.doc, 1, 1);
    EXPECT_EQ(outside.lines[0].value, "no data");
    EXPECT_EQ(outside.lines[1].value, "no data");
    EXPECT_EQ(outside.lines[2].value, "Outside the landscape");
    EXPECT_NE(ReadCell(p.doc, 2, 0).lines[2].value.find("cannot burn"), std::string::npos);
    EXPECT_FALSE(ReadCell(p.doc, 3, 0).inside);
    EXPECT_FALSE(ReadCell(p.doc, 0, -1).inside);
}

TEST(CellReadout, names_the_reference_system) {
    EXPECT_EQ(ReferenceSystemText(""), "CRS: none given");
    EXPECT_EQ(ReferenceSystemText("not a projection"), "CRS: none given");
    OGRSpatialReference srs;
    srs.importFromEPSG(26915);
    char* wkt = nullptr;
    srs.exportToWkt(&wkt);
    EXPECT_EQ(ReferenceSystemText(wkt), "CRS: NAD83 / UTM zone 15N (EPSG:26915)");
    CPLFree(wkt);
}
