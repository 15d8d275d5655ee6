// Ashvale tests - fire growth module record and dialog rules
#include <gtest/gtest.h>

#include "conditions/GreenupRules.h"
#include "engine/FireGrowthModule.h"
#include "platform/Archive.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {
namespace {

// Checks that fire growth settings survive copying, saving and loading, that records of older
// schemas load into the current fields, and that dialog edits reach the project only when
// accepted. Each test builds its own Dictionary and gives its seasons and zones to the modules.
// Old records are written field by field into a byte vector and read back through Serialize, which
// loads or stores according to the archive it gets. The order of the writes is therefore the
// record layout, and WriteTail ends each complete old record.
struct Dictionary {
    Dictionary()
    {
        // The codes 1 to 4 are the season numbers used in the records and lookups below. The
        // second season added has code 2, which the round trip relies on when it edits
        // m_aCuring[1] and then asks for season 2.
        seasons.Add("Spring", 1, "05/01");
        seasons.Add("Summer", 2, "07/15");
        seasons.Add("Fall", 3, "09/20");
        seasons.Add("Winter", 4, "12/30");
        zones.Add("DEFZONE", -1);
    }
    CSeason seasons;
    CZoneLookup zones;
};

// An old record built field by field: the caller writes the schema's leading part.
template <typename Writer>
std::vector<uint8_t> Record(Writer write)
{
    std::vector<uint8_t> bytes;
    CArchive ar = CArchive::ToMemory(bytes);
    write(ar);
    ar.Close();
    return bytes;
}

// The curing percentage comes before its season, so CuringOfSeason(2) gives 75 after loading. No
// grass fuel load is written.
void WriteTail(CArchive& ar)
{
    ar.WriteInt32(1);   // one curing entry
    ar.WriteInt32(75);  // percent
    ar.WriteInt32(2);   // season
    ar.WriteInt32(0);   // no green-up rules
}

TEST(FireGrowthModule, new_module_and_round_trip_of_the_current_record)
{
    Dictionary d;
    CFireGrowthModule m(d.seasons, d.zones);
    EXPECT_EQ(m.m_aCuring.size(), 4u);
    EXPECT_EQ(m.CuringOfSeason(3), 60);
    // A season without a curing entry gives -1, which keeps it apart from a real curing of 0
    // percent.
    EXPECT_EQ(m.CuringOfSeason(9), -1);
    ASSERT_EQ(m.m_aBurnHours.size(), 1u);
    EXPECT_EQ(m.m_aBurnHours[0].m_nConstant, 6);
    // The single hours entry of a new module also serves season 4.
    EXPECT_EQ(m.BurnHoursFor(4), &m.m_aBurnHours[0]);
    EXPECT_EQ(m.GreenupOption(1, -1), 1);

    m.m_bStopAtPlotEdge = 1;
    m.m_nScenarioOption9 = 1;
    m.m_dGrassFuelLoad = 2.25;
    m.m_aCuring[1].m_nValue = 0;
    // The key is made from the same six values that are passed after it. The -1 fields match
    // anything: the lookup with 5 below still finds this rule.
    m.m_pGreenupRules->AddRule(CGreenupRules::MakeKey(1, 2, -1, -1, -1, 1), 1, 2, -1, -1, -1, 1);
    CFireGrowthModule copy(d.seasons, d.zones);
    copy.CopyFrom(m);
    EXPECT_EQ(copy.m_bStopAtPlotEdge, 1);
    EXPECT_EQ(copy.m_nScenarioOption9, 1);
    EXPECT_EQ(copy.m_dGrassFuelLoad, 2.25);
    EXPECT_EQ(copy.CuringOfSeason(2), 0);
    EXPECT_EQ(copy.GreenupOption(2, 5), 0);  // leafless rule for season 2
    EXPECT_EQ(copy.GreenupOption(1, 5), 1);

    std::vector<uint8_t> a, b;
    {
        CArchive ar = CArchive::ToMemory(a);
        m.Serialize(ar);
        ar.Close();
    }
    {
        CArchive ar = CArchive::ToMemory(b);
        copy.Serialize(ar);
        ar.Close();
    }
    // Comparing the bytes also covers saved fields that have no check of their own above.
    EXPECT_EQ(a, b);
    // a truncated record raises end-of-file and leaves the module as it was
    CFireGrowthModule target(d.seasons, d.zones);
    // The cut falls at the very end, after nearly all fields could be read. The record holds 1 for
    // the plot edge and a new module 0, so assigning fields while reading would show up below.
    CArchive cut = CArchive::FromMemory(a.data(), a.size() - 3);
    try {
        target.Serialize(cut);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(target.m_bStopAtPlotEdge, 0);
}

TEST(FireGrowthModule, old_records)
{
    Dictionary d;
    // schema 2: plot edge in the second int, one hours value, legacy block with option 9
    const auto schema2 = Record([](CArchive& ar) {
        ar.WriteInt32(2);
        ar.WriteInt32(0);
        ar.WriteInt32(1);  // stop at plot edge
        ar.WriteInt32(0);
        ar.WriteInt32(0);
        ar.WriteInt32(8);  // hours
        ar.WriteInt32(5);  // legacy A
        ar.WriteDouble(49.5);
        ar.WriteDouble(-114.25);
        ar.WriteInt32(0);  // legacy B
        ar.WriteInt32(1);  // option 9
        WriteTail(ar);
    });
    CFireGrowthModule m(d.seasons, d.zones);
    CArchive in = CArchive::FromMemory(schema2.data(), schema2.size());
    m.Serialize(in);
    ASSERT_EQ(m.m_aBurnHours.size(), 1u);
    EXPECT_EQ(m.m_aBurnHours[0].m_nConstant, 8);
    // A schema 2 record names no season for its hours, so the entry gets -1.
    EXPECT_EQ(m.m_aBurnHours[0].m_nSeason, -1);
    EXPECT_EQ(m.m_bSameHoursAllSeasons, 1);
    EXPECT_EQ(m.m_bStopAtPlotEdge, 1);
    EXPECT_EQ(m.m_nScenarioOption9, 1);
    EXPECT_EQ(m.m_dOldLatitude, 49.5);
    EXPECT_EQ(m.CuringOfSeason(2), 75);
    EXPECT_EQ(m.m_dGrassFuelLoad, 3.5);  // older records leave it

    // schema 3 with per-season pairs: all equal keeps one entry, otherwise all and same-hours 0
    struct Case {
        std::vector<int> hours;
        size_t entries;
        int same;
    };
    // The same module loads both cases, so each load has to replace the earlier hours, not append
    // to them: one entry after 6, 6, 6, then three after 6, 6, 8.
    for (const Case& c : {Case{{6, 6, 6}, 1, 1}, Case{{6, 6, 8}, 3, 0}}) {
        const auto schema3 = Record([&](CArchive& ar) {
            ar.WriteInt32(3);
            for (int k = 0; k < 4; ++k)
                ar.WriteInt32(0);
            // Schema 3 has a count here, followed by pairs of hours and season, where schema 2 has
            // the single hours value.
            ar.WriteInt32(static_cast<int32_t>(c.hours.size()));
            for (size_t k = 0; k < c.hours.size(); ++k) {
                ar.WriteInt32(c.hours[k]);
                ar.WriteInt32(static_cast<int32_t>(k) + 1);
            }
            ar.WriteInt32(5);
            ar.WriteDouble(0);
            ar.WriteDouble(0);
            ar.WriteInt32(0);
            ar.WriteInt32(0);
            WriteTail(ar);
        });
        CArchive ar = CArchive::FromMemory(schema3.data(), schema3.size());
        m.Serialize(ar);
        EXPECT_EQ(m.m_aBurnHours.size(), c.entries);
        EXPECT_EQ(m.m_bSameHoursAllSeasons, c.same);
    }

    const auto schema10 = Record([](CArchive& ar) { ar.WriteInt32(10); });
    CArchive bad = CArchive::FromMemory(schema10.data(), schema10.size());
    EXPECT_THROW(m.Serialize(bad), CArchiveException);
}

TEST(FireGrowthModule, dialog_rules)
{
    Dictionary d;
    CFireGrowthModule project(d.seasons, d.zones);
    CFireGrowthDialogRules dialog(project, d.seasons, d.zones);
    EXPECT_EQ(dialog.InitialChoice(), CFireGrowthDialogRules::kConstant);
    EXPECT_EQ(dialog.InitialHours(), 6);

    // The one entry of 6 hours becomes four, one for each season in dictionary order, all starting
    // from 6.
    dialog.ChangeChoice(CFireGrowthDialogRules::kBySeason);
    const auto& hours = dialog.Working().m_aBurnHours;
    ASSERT_EQ(hours.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(hours[k].m_nSeason, d.seasons.CodeAt(static_cast<int>(k)));
        EXPECT_EQ(hours[k].m_nConstant, 6);
    }
    // Leaving the seasonal choice brings the four entries back to one.
    dialog.ChangeChoice(CFireGrowthDialogRules::kDistribution);
    EXPECT_EQ(dialog.Working().m_aBurnHours.size(), 1u);
    // Accept returns an empty string on success and otherwise the message to show, leaving the
    // project untouched.
    EXPECT_EQ(dialog.Accept(CFireGrowthDialogRules::kDistribution, 6, false, project),
              "The table is empty.  Please add your data.");
    EXPECT_EQ(project.m_aBurnHours[0].m_bUseDistribution, 0);  // not copied back

    // Fills the table so that it can be accepted; a draw at 50 then gives 9.
    dialog.PrepareDistribution(9);
    EXPECT_EQ(dialog.Accept(CFireGrowthDialogRules::kDistribution, 6, true, project), "");
    EXPECT_EQ(project.m_aBurnHours[0].m_bUseDistribution, 1);
    EXPECT_EQ(project.m_aBurnHours[0].Sample(50.0), 9);
    EXPECT_EQ(project.m_bStopAtPlotEdge, 1);
    EXPECT_NE(dialog.Accept(CFireGrowthDialogRules::kConstant, 25, true, project), "");
    // The hours edit is read as an integer field first: text that is no whole number gets the
    // framework's message, a number out of 1..24 the range message.
    for (const char* text : {"abc", "", "  ", "6.5", "6h", "--6"})
        EXPECT_EQ(CFireGrowthDialogRules::CheckHoursText(text), "Please enter an integer.") << text;
    // Only the form of the text is judged here, so -3 and 100 pass; the range is left to Accept,
    // which refuses 25 above.
    for (const char* text : {"6", " 24 ", "-3", "+7", "100"}) EXPECT_EQ(CFireGrowthDialogRules::CheckHoursText(text), "") << text;
}

}  // namespace
}  // namespace ashvale
