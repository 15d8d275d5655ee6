// Ashvale - tests of the percent tables and their editors
#include <vector>

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "conditions/BurnHoursInfo.h"
#include "conditions/DistEntryDlg.h"
#include "conditions/DistributionDialog.h"
#include "conditions/SpreadDayInfo.h"
#include "conditions/SpreadDaysTable.h"
#include "platform/Archive.h"
#include "platform/Reporter.h"

namespace ashvale {
namespace {

using test::TempFolder;

TEST(PercentTable, sample_takes_first_row_at_or_above_the_percentage) {
    CSpreadDayInfo t;
    // SetRows derives the running totals 40, 75 and 100, and Sample compares against these. 40.0
    // still falls in the first row, 40.0001 moves on to the second, and 100.5, above the last
    // total, falls back to the last row.
    t.SetRows({{3, 40.0}, {5, 35.0}, {7, 25.0}});
    struct Case { double x; int expected; };
    for (Case c : {Case{0.0, 3}, Case{40.0, 3}, Case{40.0001, 5}, Case{75.0, 5}, Case{100.0, 7}, Case{100.5, 7}})
        EXPECT_EQ(t.Sample(c.x), c.expected) << c.x;
    CSpreadDayInfo empty;
    // With no rows there is nothing to return, so -1 is the answer and a caller must be ready for
    // it.
    EXPECT_EQ(empty.Sample(50.0), -1);
}

TEST(PercentTable, import_tolerance_and_field_rules) {
    TempFolder dir;
    struct Case {
        const char* text;
        bool hours;  // imported by CBurnHoursInfo, else by CSpreadDayInfo
        bool accepted;
    };
    // The total may miss 100 by less than about 0.0005: 50 + 49.9996 is off by 0.0004 and passes,
    // 50 + 49.9994 is off by 0.0006 and fails. The rows -5 and 105 add up to exactly 100, so it
    // takes the check on single percents to refuse them.
    const Case cases[] = {
        {"sp_ev_days,pct,cum_pct\n1,50\n2,49.9996\n", false, true},
        {"sp_ev_days,pct,cum_pct\n1,50\n2,49.9994\n", false, false},
        {"hours,pct,cum_pct\n12,50,50\n14,50,100\n", true, true},
        {"hours,pct,cum_pct\n12,50,50\n14,50,100\n", false, false},   // not a spread-day column
        {"sp_ev_days;pct;cum_pct\n3;100\n", false, true},             // missing cumulative
        {"SP_EV_DAYS,\"Pct\",cum_pct\n3,60,0\n4,40,0\n", false, true},   // case, quotes, wrong cum
        {"sp_ev_days,pct\n0,100\n", false, false},                    // below the minimum
        {"burn_hours,pct\n0,100\n", true, false},
        {"sp_ev_days,pct\n2,-5\n3,105\n", false, false},              // negative percent
        {"sp_ev_days,pct\n2,50,7\n3,50\n", false, false},             // more fields than names
        {"sp_ev_days,pct,extra\n2,100,1\n", false, false},            // unknown column
        {"\n", false, false},                                         // no header
        {"", false, false},                                           // empty file
    };
    for (const Case& c : cases) {
        std::string path = dir.Write("t.csv", c.text);
        CSpreadDayInfo days;
        CBurnHoursInfo hours;
        // Casting one branch to the base reference makes the whole expression a base reference, so
        // the import fills the local object and not a copy.
        CPercentTable& t = c.hours ? static_cast<CPercentTable&>(hours) : days;
        EXPECT_EQ(t.ImportFile(path), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(t.m_csFileName, path);
            // The last cumulative value is near 100 even where the file holds zeros in that
            // column, because the import computes it from the percents.
            EXPECT_NEAR(t.m_aEntries.back().m_dCumPercent, 100.0, 0.0005) << c.text;
        } else {
            // A refused import leaves neither rows nor headers, so a caller never sees a half-read
            // table.
            EXPECT_TRUE(t.m_aEntries.empty()) << c.text;
            EXPECT_TRUE(t.m_aHeaders.empty()) << c.text;
        }
    }
}

TEST(PercentTable, fire_count_style_value_is_truncated_and_cumulative_recomputed) {
    TempFolder dir;
    CSpreadDayInfo t;
    // 2.9 is cut to 2, not rounded to 3. The zeros in the third column are ignored, giving 30 and
    // then 30 + 70 = 100.
    ASSERT_TRUE(t.ImportFile(dir.Write("t.csv", "sp_ev_days,pct,cum_pct\n2.9,30,0\n4,70,0\n")));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.m_aEntries[0].m_nValue, 2);
    EXPECT_DOUBLE_EQ(t.m_aEntries[0].m_dCumPercent, 30.0);
    EXPECT_DOUBLE_EQ(t.m_aEntries[1].m_dCumPercent, 100.0);
}

TEST(PercentTable, long_lines_continue_as_further_lines) {
    // a 127-character buffer takes 126 characters at a time; the remainder is read as its own line
    TempFolder dir;
    // The 2 and 125 blanks fill the 126 characters of one read, so the 100 lands in the next read
    // and the first line has no percent.
    std::string padded = "2" + std::string(125, ' ') + "100\n";
    CSpreadDayInfo t;
    EXPECT_FALSE(t.ImportFile(dir.Write("t.csv", "sp_ev_days,pct\n" + padded)));  // 2 then 100 as a value
    // Here 5 characters, 120 blanks and the newline make exactly 126, so value and percent arrive
    // together.
    std::string fits = "2,100" + std::string(120, ' ') + "\n";
    EXPECT_TRUE(t.ImportFile(dir.Write("u.csv", "sp_ev_days,pct\n" + fits)));
}

TEST(PercentTable, records_round_trip_and_old_schemas_read) {
    CBurnHoursInfo h;
    h.SetRows({{4, 25.0}, {8, 75.0}});
    h.m_csFileName = "c:\\data\\hours.csv";
    h.m_bUseDistribution = 1;
    h.m_nConstant = 9;
    h.m_nSeason = 3;
    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        // Two entries are written so that the second can be checked after reading; it comes out
        // right only if the first was read to its exact end.
        std::vector<CBurnHoursInfo> list{h, h};
        CBurnHoursInfo::SerializeArray(ar, list);
        ar.Close();
    }
    // count (2 bytes), then per entry: 4+8+2*20 table, name, 4+4+4 distribution, 4+4 key
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    std::vector<CBurnHoursInfo> read;
    CBurnHoursInfo::SerializeArray(in, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].m_nSeason, 3);
    EXPECT_EQ(read[1].m_nConstant, 9);
    EXPECT_EQ(read[1].m_bUseDistribution, 1);
    EXPECT_EQ(read[1].m_csFileName, h.m_csFileName);
    EXPECT_DOUBLE_EQ(read[1].m_aEntries[1].m_dCumPercent, 100.0);
    EXPECT_EQ(in.Remaining(), 0u);

    // schema 1 of the table record has no file name
    std::vector<uint8_t> old;
    {
        CArchive ar = CArchive::ToMemory(old);
        // The table part is schema 1, a 64-bit row count and one row of value, percent and
        // cumulative. The distribution part follows as 1, 0, 6, ending in the constant, and the
        // key part as 1, 7, ending in the fire zone.
        ar.WriteInt32(1);
        ar.WriteInt64(1);
        ar.WriteInt32(5);
        ar.WriteDouble(100.0);
        ar.WriteDouble(42.0);  // stored cumulative is kept as it is
        ar.WriteInt32(1);
        ar.WriteInt32(0);
        ar.WriteInt32(6);
        ar.WriteInt32(1);
        ar.WriteInt32(7);
        ar.Close();
    }
    CArchive oldIn = CArchive::FromMemory(old.data(), old.size());
    CSpreadDayInfo d;
    // A name set beforehand shows that reading a record without one replaces it, so a reused
    // object does not keep its old file name.
    d.m_csFileName = "stale";
    d.Serialize(oldIn);
    EXPECT_EQ(d.m_csFileName, "");
    // Reading does not recompute the cumulative value, unlike an import or SetRows.
    EXPECT_DOUBLE_EQ(d.m_aEntries[0].m_dCumPercent, 42.0);
    EXPECT_EQ(d.m_nConstant, 6);
    EXPECT_EQ(d.m_nFireZone, 7);

    CSpreadDaysTable bare;
    bare.SetRows({{1, 100.0}});
    std::vector<uint8_t> b;
    {
        CArchive ar = CArchive::ToMemory(b);
        bare.Serialize(ar);
        ar.Close();
    }
    // The plain table writes no schema number and no file name: 8 bytes of count, then 4 + 8 + 8
    // for the single row.
    EXPECT_EQ(b.size(), 8u + 20u);
}

TEST(PercentTable, old_burning_hour_record) {
    std::vector<uint8_t> bytes;
    {
        CArchive ar = CArchive::ToMemory(bytes);
        // The order is distribution flag, constant, season. Rows follow only when the flag is 1,
        // so the reader must stop after 12 bytes here or the second record would be read from the
        // wrong place.
        ar.WriteInt32(0); ar.WriteInt32(7); ar.WriteInt32(2);  // constant-only entry
        ar.WriteInt32(1); ar.WriteInt32(6); ar.WriteInt32(3);  // with rows
        ar.WriteInt64(1); ar.WriteInt32(10); ar.WriteDouble(100.0); ar.WriteDouble(100.0);
        ar.Close();
    }
    CArchive in = CArchive::FromMemory(bytes.data(), bytes.size());
    CBurnHoursInfo a, b;
    a.ReadOldRecord(in);
    b.ReadOldRecord(in);
    EXPECT_EQ(a.m_bUseDistribution, 0);
    EXPECT_EQ(a.m_nConstant, 7);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.m_bUseDistribution, 1);
    EXPECT_EQ(b.m_nSeason, 3);
    EXPECT_EQ(b.Sample(50), 10);
}

TEST(PercentTable, report_text) {
    CBurnHoursInfo h;
    h.SetRows({{6, 100.0}});
    // The prefix goes in front of every line, percents get three decimals, and a fixed phrase
    // stands in when there is no file name.
    EXPECT_EQ(h.ReportText("\t"), "\tOriginating file: Data entered manually\n\tHours\tPercent\n\t6\t100.000\n");
    h.m_csFileName = "h.csv";
    EXPECT_EQ(h.FormatLines()[0], "h.csv");
}

TEST(DistributionDialog, total_tolerance_and_stored_rows) {
    TempFolder dir;
    CRecordingReporter reporter;
    CSpreadDayInfo table;
    // The name is set first to show that OnOK stores the edited rows without touching it.
    table.m_csFileName = "kept.csv";
    CDistributionDialog dlg(table, dir.Path(""), "Global spread-event day(s)", "Days", "Percent");
    dlg.Open();
    // An index equal to the row count appends a row, while an index of an existing row overwrites
    // it, as the later entry of 40.0 at row 1 does.
    dlg.ApplyEntry(0, 2, 60.0);
    dlg.ApplyEntry(1, 3, 39.9999);
    EXPECT_EQ(dlg.TotalText(), " 99.9999");
    // The editor is stricter than the import: being off by 0.0001 is enough for a refusal.
    EXPECT_FALSE(dlg.OnOK(reporter));
    EXPECT_EQ(reporter.Messages().back(), "Error: cumulative percentage not equal to 100.0");
    dlg.ApplyEntry(1, 3, 40.0);
    EXPECT_TRUE(dlg.OnOK(reporter));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_DOUBLE_EQ(table.m_aEntries[1].m_dCumPercent, 100.0);
    EXPECT_EQ(table.m_csFileName, "kept.csv");

    // a file the import accepts at 99.9996 is still refused by the editor
    ASSERT_TRUE(dlg.LoadFromFile(dir.Write("d.csv", "sp_ev_days,pct\n1,50\n2,49.9996\n"), reporter));
    EXPECT_FALSE(dlg.OnOK(reporter));
    // Removing the 49.9996 row leaves 50, and the new row of 50 brings the total to exactly 100.
    dlg.DeleteRow(1);
    dlg.ApplyEntry(1, 2, 50.0);
    EXPECT_TRUE(dlg.OnOK(reporter));

    EXPECT_FALSE(dlg.LoadFromFile(dir.Write("bad.csv", "x\n1\n"), reporter));
    // A failed load also drops the rows that were in the editor before it.
    EXPECT_TRUE(dlg.m_aRows.empty());
    EXPECT_EQ(reporter.Messages().back(), "Errors found in file " + dir.Path("bad.csv") + ".");
    dlg.RemoveAll();
    EXPECT_EQ(dlg.TotalText(), "  0.0000");

    // a row inserted above the selection keeps its place; its entry moves the total, cancelling
    // it (deleting the blank row) does not
    dlg.ApplyEntry(0, 5, 50.0);
    dlg.ApplyEntry(1, 7, 50.0);
    // InsertRow returns the index of the new blank row. The blank adds nothing to the total, and
    // the old row 1 moves down to row 2.
    EXPECT_EQ(dlg.InsertRow(1), 1);
    EXPECT_EQ(dlg.TotalText(), "100.0000");
    // Filling the blank gives 50 + 10 + 50 = 110 and the values 5, 6, 7 in order.
    dlg.ApplyEntry(1, 6, 10.0);
    EXPECT_EQ(dlg.m_aRows[1].m_nValue, 6);
    EXPECT_EQ(dlg.m_aRows[2].m_nValue, 7);
    EXPECT_EQ(dlg.TotalText(), "110.0000");
    // An index past the end is brought back to the row count, so 99 appends at 3.
    EXPECT_EQ(dlg.InsertRow(99), 3);
    dlg.DeleteRow(3);
    EXPECT_EQ(dlg.TotalText(), "110.0000");
}

TEST(DistEntryDlg, checks_in_order) {
    struct Case { const char* number; const char* percent; const char* message; };
    // Each bad case fails one check after passing those before it. With 0 and x the range of the
    // number is reported, although the percent is unreadable too, because the number is fully
    // checked first.
    const Case cases[] = {
        {"abc", "x", "Error: invalid number"},
        {"0", "x", "Error: number out of range"},
        {"-2", "50", "Error: number out of range"},
        {"3", "x", "Error: invalid percent"},
        {"3", "100.5", "Error: percent out of range"},
        {"3", "-1", "Error: percent out of range"},
        {"3", "25.5", ""},
    };
    for (const Case& c : cases) {
        CDistEntryDlg dlg;
        dlg.m_csNumber = c.number;
        dlg.m_csPercent = c.percent;
        EXPECT_EQ(dlg.OnOK(), c.message) << c.number << " " << c.percent;
    }
    CDistEntryDlg ok;
    ok.m_csNumber = "3";
    ok.m_csPercent = "25.5";
    ok.OnOK();
    // A successful OnOK also rewrites both texts for display: the number padded to 4 characters,
    // the percent to 8 with four decimals.
    EXPECT_EQ(ok.m_csNumber, "   3");
    EXPECT_EQ(ok.m_csPercent, " 25.5000");
}

}  // namespace
}  // namespace ashvale
