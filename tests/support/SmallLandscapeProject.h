// Ashvale - test support: a small project of one season, cause and zone on a landscape made here,
// grown by the caldrix engine, with automatic (random) ignitions and a westerly wind.
#pragma once

#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <caldrix/Engine.h>

#include "document/ASHVALEDoc.h"
#include "engine/CaldrixComponent.h"
#include "platform/Reporter.h"

namespace ashvale::test {

// Builds, in its constructor, a complete project ready to run: it writes a square fuel grid, its
// projection and a weather list to a folder of its own, then fills the document with matching
// settings. The steps run in order, as the document loads the files just written and hands the
// landscape to the engine last. Fixed seeds and a fixed worker count keep the setup the same for
// each object built with the same arguments. Failed loads are recorded as test failures but don't
// stop construction, so a test can still go on with a half-built project.
struct SmallLandscapeProject {
    static constexpr const char* kUtm11 =
        "PROJCS[\"NAD83 / UTM zone 11N\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS "
        "1980\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION["
        "\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",-117],PARAMETER["
        "\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],UNIT["
        "\"metre\",1]]";

    std::string dir;
    // Declared before doc, which is constructed from it; members are destroyed in reverse, so the
    // reporter outlives the document.
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};

    /// `fuel(column, row)` with rows from the top; 100 m cells; `windSpread`: wind directions spread
    /// over the days (0: from the west every day).
    SmallLandscapeProject(const std::string& name, int size, const std::function<int(int, int)>& fuel, int iterations,
                          int hours = 3, int windSpread = 0) {
        // Set before SendLandscapeToEngine at the end of the constructor, which needs an engine.
        SetEngineFactory([] { return caldrix::CreateEngine(); });
        // The process id keeps test processes running at the same time apart; within one process,
        // a repeated name wipes the earlier folder.
        dir = testing::TempDir() + "/analysis_" + name + "_" + std::to_string(::getpid());
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
        doc.m_bBatch = 1;
        doc.OnNewDocument();
        // Season code 1 and zone code -1 are the values the rows of wx.csv carry in their first
        // two columns; change them together.
        doc.m_seasons.Add("Summer", 1, "7/20");
        doc.m_causes.Add("Lightning", 1);
        doc.m_fireZones.Add("All", -1);
        doc.m_weatherZones.Add("All", -1);
        doc.m_pFireGrowth->ResetCuring(doc.m_seasons);
        doc.m_pFireGrowth->m_bStopAtPlotEdge = 0;
        if (!doc.m_pFireGrowth->m_aBurnHours.empty()) {
            doc.m_pFireGrowth->m_aBurnHours.front().m_bUseDistribution = 0;
            doc.m_pFireGrowth->m_aBurnHours.front().m_nConstant = hours;
        }
        {
            // The inner scope closes the stream, so the whole grid is on disk before LoadFuelGrid
            // reads it.
            std::ofstream out(dir + "/fuel.asc");
            out << "ncols " << size << "\nnrows " << size << "\nxllcorner 500000\nyllcorner 5600000\ncellsize 100\n"
                << "NODATA_value -9999\n";
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) out << fuel(c, r) << ' ';
                out << '\n';
            }
            std::ofstream(dir + "/fuel.prj") << kUtm11;
        }
        EXPECT_EQ(doc.m_landscape.m_fuelGrid.LoadFuelGrid(dir + "/fuel.asc", doc.m_fuelLookup, reporter), 1);
        doc.m_landscape.m_csProjectionPath = dir + "/fuel.prj";
        doc.m_landscape.ReadProjectionContents();
        {
            std::ofstream wx(dir + "/wx.csv");
            wx << "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
            // Eight daily rows, with wind speed rising from 14 to 21. The modulo keeps directions
            // below 360: with windSpread 50, day 2 gives 370, written as 10.
            for (int d = 0; d < 8; ++d)
                wx << "1,-1,24,30," << 14 + d << ',' << (270 + d * windSpread) % 360
                   << ",0,90," << 35 + d << ",300," << 50 + d << ",9,22\n";
        }
        auto info = std::make_unique<CWeatherInfo>();
        info->SetPath(dir + "/wx.csv");
        doc.m_aWeatherFiles.push_back(std::move(info));
        doc.m_aSpreadDays[0].m_nConstant = 1;
        doc.m_selections.m_nIgnitionsConstant = 1;
        CModelSetting& s = doc.m_settings;
        s.m_csBPMapFile = dir + "/bp.asc";
        s.m_csStatisticsFile = dir + "/stats.csv";
        s.m_nIterations = iterations;
        s.m_nAutoSaveInterval = -1;
        s.m_nRandomChoice = 2;  // fixed seeds
        s.m_nSeedFireNumber = 11, s.m_nSeedLocation = 22, s.m_nSeedWeather = 33, s.m_nSeedSpreadDays = 44;
        s.m_bSameFireNumber = s.m_bSameLocation = s.m_bSameWeather = s.m_bSameSpreadDays = true;
        doc.m_nWorkers = 2;
        EXPECT_EQ(doc.SendLandscapeToEngine(false), 1) << (reporter.Messages().empty() ? "" : reporter.Messages()[0]);
    }
};

}  // namespace ashvale::test
