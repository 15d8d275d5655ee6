// The dictionary commands of the project tree: the questions of Delete, and the fire growth module
// brought in line with the seasons after an import or an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ASHVALEDoc.h"
#include "document/DictionaryCommands.h"
#include "document/FuelLookupCommands.h"
#include "platform/Reporter.h"
#include "support/TestFiles.h"

using namespace ashvale;
using ashvale::test::TempFolder;

namespace {

// The reporter is declared before the document because members are constructed in that order and
// the document's constructor receives it. The seasons get the codes 1 and 2 in that order, which
// the curing test relies on.
struct Project {
    CRecordingReporter reporter;
    CASHVALEDoc doc{reporter};
    Project() {
        doc.OnNewDocument();
        doc.m_seasons.Add("Spring", 1, "04/15");
        doc.m_seasons.Add("Summer", 2, "07/15");
        doc.m_causes.Add("Lightning", 1);
        doc.m_fireZones.Add("DEFZONE", -1);
        doc.m_weatherZones.Add("DEFWEATHER", -1);
    }
};

}  // namespace

TEST(DictionaryCommands, delete_asks_only_about_what_would_be_lost_and_stops_on_no) {
    struct Case {
        bool rules, curing;
        std::vector<bool> answers;
        size_t questions;
        bool deleted;
    };
    // Each row gives rules present, curing present, the answers in turn, the expected number of
    // questions and whether the dictionary goes. In the third row the first answer is yes and the
    // second no, so two questions are asked and nothing is deleted.
    const std::vector<Case> cases = {
        {false, false, {}, 0, true},
        {true, false, {true}, 1, true},
        {true, true, {true, false}, 2, false},
        {false, true, {true}, 1, true},
    };
    for (const Case& c : cases) {
        Project p;
        if (c.rules) p.doc.m_pIgnitionRules->AddRule("k", 0, -1, -1, 1, -1, 0);
        if (c.curing) p.doc.m_pFireGrowth->ResetCuring(p.doc.m_seasons);
        std::vector<std::string> asked;
        const bool deleted = DeleteDictionary(p.doc, [&](const std::string& question) {
            asked.push_back(question);
            // The answer is picked by the number of questions so far. A question beyond the listed
            // answers makes at() throw, so an unexpected one cannot pass unnoticed.
            return c.answers.at(asked.size() - 1);
        });
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(p.doc.m_seasons.IsEmpty(), c.deleted);
        // Deleting is possible only while there is a dictionary, so this turns false once the
        // deletion went through.
        EXPECT_EQ(CanDeleteDictionary(p.doc), !c.deleted);
        if (c.curing && c.deleted) {
            EXPECT_TRUE(p.doc.m_pFireGrowth->m_aCuring.empty());
        }
        if (c.rules) {
            EXPECT_FALSE(p.doc.m_pIgnitionRules->IsEmpty()) << "the rules are kept";
        }
    }
}

TEST(DictionaryCommands, curing_follows_the_seasons_codes_in_order) {
    Project p;
    p.doc.m_pFireGrowth->ResetCuring(p.doc.m_seasons);
    // 85 differs from the starting value 60, which makes a reset visible.
    p.doc.m_pFireGrowth->m_aCuring[0].m_nValue = 85;
    AlignWithSeasons(p.doc);
    EXPECT_EQ(p.doc.m_pFireGrowth->m_aCuring[0].m_nValue, 85) << "same codes in the same order: kept";

    // The same two codes return in reverse order, 2 then 1 instead of 1 then 2. Comparing them as
    // a set would find no change, so this proves that order counts.
    p.doc.m_seasons.Clear();
    p.doc.m_seasons.Add("Summer", 2, "07/15");
    p.doc.m_seasons.Add("Spring", 1, "04/15");
    AlignWithSeasons(p.doc);
    ASSERT_EQ(p.doc.m_pFireGrowth->m_aCuring.size(), 2u);
    EXPECT_EQ(p.doc.m_pFireGrowth->m_aCuring[0].m_nSeason, 2);
    EXPECT_EQ(p.doc.m_pFireGrowth->m_aCuring[0].m_nValue, 60) << "other order: curing starts again";
}

TEST(DictionaryCommands, import_and_export_round_trip_and_mark_the_project_modified) {
    TempFolder folder;
    Project p;
    const std::string path = folder.Path("words.dic");
    ASSERT_TRUE(ExportDictionary(p.doc, path));
    Project q;
    // Emptying the seasons first ensures that the two counted below come from the file and not
    // from the constructor.
    q.doc.m_seasons.Clear();
    ASSERT_TRUE(ImportDictionary(q.doc, path));
    EXPECT_EQ(q.doc.m_seasons.Count(), 2);
    EXPECT_EQ(q.doc.m_seasons.Path(), path);
    EXPECT_TRUE(q.doc.IsModified());
    EXPECT_FALSE(ImportDictionary(q.doc, folder.Path("missing.dic")));
    // One message in total means that the successful import reported nothing and the missing file
    // exactly one thing.
    EXPECT_EQ(q.reporter.Messages().size(), 1u);
}

TEST(FuelLookupCommands, a_failed_import_leaves_an_empty_table_and_says_why) {
    TempFolder folder;
    struct Case {
        std::string content;  // empty: no file
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "Failed to import FBP System fuel lookup table."},
        {"nonsense,header\n1,2\n", "Errors found while importing FBP System fuel lookup table."},
    };
    for (const Case& c : cases) {
        Project p;
        // Empty content leaves the file uncreated, which leads to the first message; the other
        // file exists but cannot be parsed, which leads to the second.
        const std::string path = c.content.empty() ? folder.Path("none.lut") : folder.Write("bad.lut", c.content);
        EXPECT_FALSE(ImportFuelLookup(p.doc, path));
        EXPECT_TRUE(p.doc.m_fuelLookup.IsEmpty());
        // Comparing the whole list also rules out a second message for the same failure.
        EXPECT_EQ(p.reporter.Messages(), std::vector<std::string>{c.message});
        // The default table must load after a failed import too, filling the emptied table with
        // 141 rows.
        UseDefaultFuelLookup(p.doc);
        EXPECT_EQ(p.doc.m_fuelLookup.Count(), 141);
        EXPECT_TRUE(p.doc.IsModified());
    }
}
