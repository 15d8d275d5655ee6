// The landscape properties dialog suggests the time zone that fits the landscape's longitude.
#include <gtest/gtest.h>

#include "document/ASHVALEDoc.h"
#include "document/DocumentStrings.h"
#include "landscape/LandscapeProperties.h"
#include "platform/Reporter.h"

using namespace ashvale;

TEST(TimeZoneSuggestion, the_zone_nearest_to_the_solar_offset_of_the_longitude) {
    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    const std::vector<int32_t> offsets(doc.m_aTimeZoneOffsets.begin(), doc.m_aTimeZoneOffsets.end());
    const struct {
        double longitude;
        const char* zone;  // the start of the zone's name
    } cases[] = {
        {-118.3, "PST"},  // Revelstoke: -7.9 h
        {-95.0, "CST"},   // -6.3 h
        {-63.6, "AST"},   // Halifax: -4.2 h
        {0.0, "GMT"},
        {13.4, "CET"},    // Berlin
        {-179.0, "SST"},  // the westernmost zone is the nearest there is
    };
    for (const auto& c : cases) {
        const int zone = SuggestedTimeZone(c.longitude, offsets);
        ASSERT_GE(zone, 0) << c.longitude;
        EXPECT_EQ(DocumentText(IDS_TIME_ZONE_FIRST + zone).rfind(c.zone, 0), 0u)
            << c.longitude << ": " << DocumentText(IDS_TIME_ZONE_FIRST + zone);
    }
    EXPECT_EQ(SuggestedTimeZone(10.0, {}), -1);
}
