// Tests of the project document's life cycle: a new project, the time zones and the temporary files
// that emptying a project deletes (or must not delete).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "document/ASHVALEDoc.h"

using namespace ashvale;

TEST(ASHVALEDoc, new_project_state) {
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTitle(), "New Project");
    ASSERT_EQ(doc.m_aSpreadDays.size(), 1u);
    EXPECT_EQ(doc.m_aSpreadDays[0].m_nConstant, 1);
    EXPECT_EQ(doc.m_aSpreadDays[0].m_nFireZone, -1);
    EXPECT_FALSE(doc.m_aSpreadDays[0].m_bUseDistribution);
    EXPECT_NE(doc.m_pIgnitionRules, nullptr);
    EXPECT_NE(doc.m_pFireGrowth, nullptr);
    EXPECT_EQ(doc.m_fuelLookup.Count(), 141);
    EXPECT_EQ(doc.m_nTimeZone, -1);
    EXPECT_EQ(doc.m_selections.m_nReservedB, -1);
    EXPECT_EQ(doc.m_settings.m_nIterations, 1);
    EXPECT_EQ(doc.m_settings.m_nRandomChoice, 1);
    // Offsets in hours × 3600, truncated: -3.5 h, 5.5 h, 9.5 h and 11.5 h are half hours.
    EXPECT_EQ(doc.m_aTimeZoneOffsets[0], -39600);
    EXPECT_EQ(doc.m_aTimeZoneOffsets[8], -12600);
    EXPECT_EQ(doc.m_aTimeZoneOffsets[11], 0);
    EXPECT_EQ(doc.m_aTimeZoneOffsets[19], 19800);
    EXPECT_EQ(doc.m_aTimeZoneOffsets[30], 43200);

    doc.m_settings.m_nSeedSpare = 77;
    doc.m_settings.m_nIterations = 500;
    doc.m_nTimeZone = -25200;
    doc.DeleteContents();
    EXPECT_EQ(doc.m_pIgnitionRules, nullptr);
    EXPECT_EQ(doc.m_pFireGrowth, nullptr);
    EXPECT_TRUE(doc.m_aSpreadDays.empty());
    EXPECT_EQ(doc.m_settings.m_nIterations, 1);
    EXPECT_EQ(doc.m_settings.m_nSeedSpare, 77) << "the spare seed survives a reset";
    EXPECT_EQ(doc.m_nTimeZone, -25200) << "emptying a project leaves the time zone";
}

namespace {

std::string Touch(const std::string& path) {
    std::ofstream(path) << "x";
    return path;
}

}  // namespace

// An ordinary project deletes its temporary copies (and the names reserved for them) but never a file
// that is one of its own inputs; a project read from a transport file deletes every extracted copy.
TEST(ASHVALEDoc, temporary_files_of_ordinary_and_transport_projects) {
    CRecordingReporter reporter;
    for (const char* projectName : {"/data/p.asv", "/data/p.ASVT"}) {
        const bool transport = EndsWithNoCase(projectName, ".asvt");
        CASHVALEDoc doc(reporter);
        doc.OnNewDocument();
        doc.SetPathName(projectName);
        const std::string reserved = MakeTempFile("ASV");
        const std::string fuelCopy = Touch(reserved + ".ASC");
        const std::string projectionCopy = Touch(reserved + ".PRJ");
        const std::string lookup = MakeTempFile("ASV");
        // The elevation "copy" is the input itself (a transport project's inputs are its copies).
        const std::string elevation = Touch(MakeTempFile("ASV") + ".asc");
        doc.m_tempFiles.m_csTempFuelGrid = fuelCopy;
        doc.m_tempFiles.m_csTempProjection = projectionCopy;
        doc.m_tempFiles.m_csTempLookupTable = lookup;
        doc.m_tempFiles.m_csTempElevation = elevation;
        doc.m_landscape.m_csElevationPath = elevation;

        doc.DeleteContents();
        EXPECT_FALSE(FileExists(fuelCopy)) << projectName;
        EXPECT_FALSE(FileExists(projectionCopy)) << projectName;
        EXPECT_FALSE(FileExists(reserved)) << projectName << ": the reserved name goes too";
        EXPECT_FALSE(FileExists(lookup)) << projectName;
        EXPECT_EQ(FileExists(elevation), !transport) << projectName;
        EXPECT_TRUE(doc.m_tempFiles.m_csTempFuelGrid.empty());
        DeleteFileQuietly(elevation);
        DeleteFileQuietly(WithoutExtension(elevation));
    }
}
