// The Outputs, Specialized outputs and statistic selection dialogs on the demo project.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>

#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/BehaviourOutputsDialog.h"
#include "gui/dialogs/StatisticSelectionDialog.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "widgets/FileNameField.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;
using ashvale::test::MessageLog;

// Exercises the outputs dialog and the two dialogs nested below it, from typed file names to the
// values kept in the model settings. The outputs dialog opens the specialized outputs, which in
// turn opens a statistic selection for a single variable. File names offered in the nested dialogs
// are built from the map's path without its extension. A nested dialog is answered by a callback
// that has to be registered before the click that opens it, and the settings are read after that
// click returns.
TEST(OutputsDialogs, OkNeedsTwoFilesThatCanBeCreated) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const std::string folder = demo.InputFolder();
    // A full copy, so the refused cases can be compared with what the project held before the
    // first of them.
    const CModelSetting before = doc.m_settings;
    struct Case {
        std::string bp, statistics, message;
    };
    const std::vector<Case> refused = {
        {"", folder + "/s.csv", "No file name is specified for the burn probability map."},
        {folder + "/bp.asc", "", "No file name is specified for the statistics table."},
        // a folder below a file can never be made (a folder that does not exist yet is made by the run)
        {folder + "/fuels.asc/bp.asc", folder + "/s.csv",
         "Could not create specified file : '" + folder + "/fuels.asc/bp.asc'."},
    };
    for (const Case& c : refused) {
        OutputsDialog dialog(doc);
        dialog.BPMapField()->SetFileName(QString::fromStdString(c.bp));
        dialog.StatisticsField()->SetFileName(QString::fromStdString(c.statistics));
        MessageLog log;
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The whole list is compared, so a second message for the same OK would fail too.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doc.m_settings.m_csBPMapFile, before.m_csBPMapFile);
        EXPECT_EQ(doc.m_settings.m_csStatisticsFile, before.m_csStatisticsFile);
    }
    OutputsDialog dialog(doc);
    dialog.BPMapField()->SetFileName(QString::fromStdString(folder + "/run1.asc"));
    dialog.StatisticsField()->SetFileName(QString::fromStdString(folder + "/run1_stats.csv"));
    dialog.CountButton()->setChecked(true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.m_settings.m_csBPMapFile, folder + "/run1.asc");
    // Titles come from the file name without folder and extension: run1.asc gives run1, and
    // run1_stats.csv gives run1_stats.
    EXPECT_EQ(doc.m_settings.m_csBPMapTitle, "run1");
    EXPECT_EQ(doc.m_settings.m_csStatisticsTitle, "run1_stats");
    EXPECT_EQ(doc.m_settings.m_bBPMapAsCount, 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/run1.asc"));  // choosing a name writes nothing
}

TEST(OutputsDialogs, SpecializedOutputsTakeTheirDefaultsFromTheMapInTheField) {
    DemoDocument demo;
    CModelSetting& s = demo.Doc().m_settings;
    s.m_csBurnIterationFile.clear();
    s.m_csPerimeterFile.clear();
    s.m_csReplayListFile.clear();
    // With files and selections cleared, the button has nothing to list and says (none).
    for (CAdvFileCollection* c : s.Collections()) c->ClearSelection();
    OutputsDialog outputs(demo.Doc());
    EXPECT_EQ(outputs.SpecializedButton()->text(), "Specialized outputs (none)");
    // The field is only typed, not accepted, so the defaults below must come from its text and not
    // from the stored setting.
    outputs.BPMapField()->SetFileName("/runs/bp.asc");
    test::WhenModal([](QWidget* modal) {
        auto* d = qobject_cast<BehaviourOutputsDialog*>(modal);
        ASSERT_NE(d, nullptr);
        // The base is /runs/bp, the field's text without .asc; each output appends its own ending.
        EXPECT_EQ(d->BurnIterationsField()->FileName(), "/runs/bpBI.csv");
        EXPECT_EQ(d->ReplayField()->FileName(), "/runs/bp_Replay.csv");
        EXPECT_FALSE(d->BurnIterationsField()->isEnabled());
        d->BurnIterationsBox()->setChecked(true);
        d->ReplayBox()->setChecked(true);
        d->accept();
    });
    outputs.SpecializedButton()->click();
    // The outputs dialog has not been accepted, so the specialized dialog's own OK is what writes
    // to the settings.
    EXPECT_EQ(s.m_csBurnIterationFile, "/runs/bpBI.csv");
    EXPECT_EQ(s.m_csReplayListFile, "/runs/bp_Replay.csv");
    // The perimeter box was left unticked, so no name is stored for it.
    EXPECT_TRUE(s.m_csPerimeterFile.empty());
    EXPECT_EQ(outputs.SpecializedButton()->text(), "Specialized outputs (Burn, Replay)");
}

TEST(OutputsDialogs, StatisticSelectionStoresTheTickedFilesAndChecksPercentiles) {
    CModelSetting s;
    const std::string base = "/runs/bp";
    {
        BehaviourOutputsDialog specialized(s, base);
        // The file selection button of a variable works only after its box is ticked.
        EXPECT_FALSE(specialized.SelectFilesButton(FbpVariable::FI)->isEnabled());
        specialized.VariableBox(FbpVariable::FI)->setChecked(true);
        ASSERT_TRUE(specialized.SelectFilesButton(FbpVariable::FI)->isEnabled());
        test::WhenModal([](QWidget* modal) {
            auto* d = qobject_cast<StatisticSelectionDialog*>(modal);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), "Fire intensity statistic selection");
            EXPECT_EQ(d->Field(Statistic::Average)->FileName(), "/runs/bpFIAvg.asc");
            EXPECT_EQ(d->Field(Statistic::Raw)->Chooser().title, "Fire intensity raw data");
            EXPECT_EQ(d->Field(Statistic::Percentile2)->Chooser().title, "Percentile values of fire intensity");
            d->Box(Statistic::Average)->setChecked(true);
            d->Box(Statistic::Percentile1)->setChecked(true);
            MessageLog log;
            // A refused accept() leaves the dialog open, so the same one can be tried twice. From
            // 12abc the message quotes only abc, the part after the digits; 150 is a number but
            // above 100.
            for (const char* bad : {"12abc", "150"}) {
                d->PercentEdit(0)->setText(bad);
                d->accept();
            }
            EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                       "Percentile field 1 contains an invalid value 'abc'.\nPlease enter an integer "
                                       "from 1 to 100.",
                                       "Percentile field 1 is out of range.\nPlease enter an integer from 1 to 100."}));
            d->PercentEdit(0)->setText("100");
            // At 100 the up button does nothing, and the down button then gives 99, the value
            // stored for this percentile below.
            d->UpButton(0)->click();  // the up-down stays within 0-100
            EXPECT_EQ(d->PercentEdit(0)->text(), "100");
            d->DownButton(0)->click();
            d->accept();
        });
        specialized.SelectFilesButton(FbpVariable::FI)->click();
        EXPECT_TRUE(specialized.VariableBox(FbpVariable::FI)->isChecked());
        specialized.VariableBox(FbpVariable::ROS)->setChecked(true);  // no selection: nothing is written
        specialized.accept();
    }
    EXPECT_EQ(s.m_advFI.m_bAverage, 1);
    EXPECT_EQ(s.m_advFI.m_csAverageFile, "/runs/bpFIAvg.asc");
    EXPECT_EQ(s.m_advFI.m_bPercentile1, 1);
    EXPECT_EQ(s.m_advFI.m_nPercentile1, 99);
    EXPECT_FALSE(s.m_advROS.HasSelection());

    // Unticking a variable clears its files; a ticked box with an empty field gets the short name.
    BehaviourOutputsDialog again(s, base);
    // The box starts ticked because the stored FI collection still has its average and percentile.
    EXPECT_TRUE(again.VariableBox(FbpVariable::FI)->isChecked());
    again.VariableBox(FbpVariable::FI)->setChecked(false);
    again.accept();
    EXPECT_FALSE(s.m_advFI.HasSelection());
    EXPECT_TRUE(s.m_advFI.m_csAverageFile.empty());
    StatisticSelectionDialog selection(s.m_advCFB, FbpVariable::CFB, base + "CFB");
    selection.Field(Statistic::Median)->SetFileName("");
    selection.Box(Statistic::Median)->setChecked(true);
    // Unlike the average name offered above, which ends in .asc, the name filled in on ticking is
    // the base plus Med with no extension.
    EXPECT_EQ(selection.Field(Statistic::Median)->FileName(), "/runs/bpCFBMed");
}

// Has no expectations of its own; it renders the three dialogs once per language. The language
// scope is set up before the dialogs of each pass, so they are built in that language.
TEST(Screenshots, OutputsDialogs) {
    DemoDocument demo;
    for (Language language : {Language::English, Language::French}) {
        test::LanguageScope scope(language);
        OutputsDialog outputs(demo.Doc());
        test::SaveScreenshot(outputs, "outputs");
        // The same base that the specialized dialog gets is extended with FI for the statistic
        // names.
        const std::string base = SpecialisedBase(demo.Doc().m_settings.m_csBPMapFile);
        BehaviourOutputsDialog specialized(demo.Doc().m_settings, base);
        test::SaveScreenshot(specialized, "behaviour_outputs");
        StatisticSelectionDialog selection(demo.Doc().m_settings.m_advFI, FbpVariable::FI, base + "FI");
        test::SaveScreenshot(selection, "statistic_selection");
    }
}
