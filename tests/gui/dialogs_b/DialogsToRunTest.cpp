// Ashvale - desktop front end tests: what the burning conditions and fire growth dialogs store runs
#include <algorithm>
#include <filesystem>

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "gui/dialogs/BurningConditionsDialog.h"
#include "gui/dialogs/FireGrowthDialog.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "landscape/AsciiGrid.h"

namespace ashvale::test {
namespace {

// The demo's spread-event days and hours of burning replaced through the two module dialogs (two
// days per fire, drawn in sequence; four hours a day), then a short run: it finishes, its BP map
// holds burned cells, and the run log reports the settings as the dialogs stored them.
TEST(DialogsToRun, settings_stored_by_the_dialogs_drive_a_run) {
    DemoDocument demo(60, 50, 4);
    CASHVALEDoc& doc = demo.Doc();
    // the BP map and statistics only, written once: the specialised outputs are not these dialogs'
    doc.m_settings.m_nAutoSaveInterval = doc.m_settings.m_nIterations;
    for (CAdvFileCollection* outputs : doc.m_settings.Collections()) outputs->ClearSelection();
    MessageLog messages;
    {
        gui::BurningConditionsDialog dialog(doc);
        dialog.DurationRadio(0)->click();
        dialog.NumberField()->setText("2");
        dialog.MethodRadio(1)->click();
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << messages.Last();
    }
    {
        gui::FireGrowthDialog dialog(doc);
        dialog.HoursRadio(0)->click();
        dialog.HoursField()->setText("4");
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << messages.Last();
    }
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();

    EXPECT_EQ(doc.OnRun(), 1) << (demo.Reporter().Messages().empty() ? "" : demo.Reporter().Messages().back());
    ASSERT_TRUE(std::filesystem::exists(doc.m_settings.m_csBPMapFile));
    CAsciiGrid bp(doc.m_settings.m_csBPMapFile);
    ASSERT_EQ(bp.ReadGrid(), CAsciiGrid::kReadOk);
    ASSERT_FALSE(bp.m_cells.empty());
    EXPECT_GT(*std::max_element(bp.m_cells.begin(), bp.m_cells.end()), 0.0f);
    const std::string report = doc.BuildSettingsReport();
    EXPECT_NE(report.find("sequential"), std::string::npos) << report;
}

}  // namespace
}  // namespace ashvale::test
