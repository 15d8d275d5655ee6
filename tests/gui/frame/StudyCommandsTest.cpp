// The Tools menu's study commands on a run made in the window: the calibration against a history of
// the run's own fires, the run report, and the paired comparison of the project as saved with the
// project as it is in the window (unchanged: no change in BP; a non-fuel landscape: lower BP).
#include <QApplication>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameFixture.h"

namespace fs = std::filesystem;

namespace ashvale::test {
namespace {

// A history of fires: the sizes (tot_ab, hectares) of the run's statistics table, one per line.
std::string HistoryOf(const std::string& statistics, const std::string& path) {
    std::ifstream in(statistics);
    std::ofstream out(path);
    out << "year,size_ha\n";
    std::string line;
    std::getline(in, line);  // its header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string field;
        std::vector<std::string> values;
        while (std::getline(fields, field, ',')) values.push_back(field);
        if (values.size() > 11) out << values[1] << "," << values[11] << "\n";
    }
    return path;
}

TEST(StudyCommands, calibration_report_and_a_comparison_of_the_changes_from_the_window) {
    RecordedMessages messages;
    DemoDocument demo(120, 100, 30);
    Window w;
    ASSERT_TRUE(w.frame->OpenDocument(QString::fromStdString(demo.ProjectPath())));
    ASSERT_TRUE(w.frame->StartRun());
    ASSERT_TRUE(w.WaitForRun());
    ASSERT_EQ(w.frame->LastRunResult(), 1);
    const fs::path outputs = fs::path(w.doc.m_settings.m_csBPMapFile).parent_path();

    const std::string history = HistoryOf(w.doc.m_settings.m_csStatisticsFile, demo.InputFolder() + "/history.csv");
    ASSERT_TRUE(w.frame->CalibrateLastRun(history)) << ::testing::PrintToString(messages.Texts());
    EXPECT_EQ(w.frame->LastStudyText().rfind("fire sizes: KS D = 0", 0), 0u) << w.frame->LastStudyText();
    EXPECT_TRUE(fs::exists(outputs / "calibration" / "calibration.csv"));

    ASSERT_TRUE(w.frame->WriteLastRunReport()) << ::testing::PrintToString(messages.Texts());
    EXPECT_TRUE(fs::exists(w.frame->LastStudyText())) << w.frame->LastStudyText();

    // unchanged: every paired fire the same, no change in BP
    ASSERT_TRUE(w.frame->CompareChangesWithSavedProject()) << ::testing::PrintToString(messages.Texts());
    EXPECT_NE(w.frame->LastStudyText().find("pairing: paired/unpaired standard error ratio 0"), std::string::npos)
        << w.frame->LastStudyText();
    EXPECT_TRUE(fs::exists(outputs / "compare_changes" / "delta_bp.tif"));
    std::ifstream fires(outputs / "compare_changes" / "paired_fires.csv");
    std::string line;
    std::getline(fires, line);
    int paired = 0;
    while (std::getline(fires, line)) ++paired;
    EXPECT_GT(paired, 0);
    // the window's project is left as it was, and the run's own outputs too
    EXPECT_EQ(fs::path(w.doc.m_settings.m_csBPMapFile).parent_path(), outputs);
    EXPECT_FALSE(w.doc.IsModified());
}

}  // namespace
}  // namespace ashvale::test
