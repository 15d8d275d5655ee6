// The Simulation and Random streams dialogs on the demo project.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/GuiTestSupport.h"
#include "gui/dialogs/RandomStreamDialog.h"
#include "gui/dialogs/SimulationDialog.h"
#include "gui/dialogs_b/ModalDriver.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;
using ashvale::test::MessageLog;

// Checks what the simulation dialog shows, refuses and stores, together with the random streams
// dialog it opens. The dialog edits its own fields and writes to the document's settings only when
// OK passes its checks; a refused OK or a cancel leaves them as they were. The streams button is
// disabled under random choice 1 and enabled under choice 2, so a test picks choice 2 before
// clicking it.
TEST(SimulationDialogs, OpensWithTheProjectsSettings) {
    DemoDocument demo(120, 100, 50);
    CModelSetting& s = demo.Doc().m_settings;
    s.m_nRandomChoice = 1;
    SimulationDialog dialog(demo.Doc());
    EXPECT_EQ(dialog.IterationsEdit()->text(), "50");
    EXPECT_TRUE(dialog.AutoSaveBox()->isChecked());
    EXPECT_EQ(dialog.IntervalEdit()->text(), QString::number(s.m_nAutoSaveInterval));
    EXPECT_TRUE(dialog.ChoiceButton(1)->isChecked());
    EXPECT_FALSE(dialog.StreamsButton()->isEnabled());
    dialog.ChoiceButton(2)->setChecked(true);
    EXPECT_TRUE(dialog.StreamsButton()->isEnabled());
    dialog.AutoSaveBox()->click();  // off
    EXPECT_FALSE(dialog.IntervalEdit()->isEnabled());
}

TEST(SimulationDialogs, RefusedValuesStoreNothingAndKeepTheDialogOpen) {
    struct Case {
        QString iterations, minFireSize, interval;
        std::string message;
    };
    // The interval is checked against the iterations: 30 is refused for 25. That row also types a
    // minimum fire size of 30, which must not be stored either.
    const std::vector<Case> cases = {
        {"", "1.00", "5", "The number of iterations is not specified."},
        {"0", "1.00", "5", "The number of iterations must be an integer greater than zero."},
        {"25", "30", "30", "The number of iterations for auto-save must be less than the total number of iterations."},
        {"25", "1.00", "0", "The number of iterations for auto-save must be greater than 1."},
    };
    DemoDocument demo;
    for (const Case& c : cases) {
        // Taken anew for each case, so a value leaked by one case is reported by that case.
        const CModelSetting before = demo.Doc().m_settings;
        SimulationDialog dialog(demo.Doc());
        dialog.IterationsEdit()->setText(c.iterations);
        dialog.MinFireSizeEdit()->setText(c.minFireSize);
        dialog.IntervalEdit()->setText(c.interval);
        MessageLog log;
        dialog.accept();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(demo.Doc().m_settings.m_nIterations, before.m_nIterations);
        EXPECT_EQ(demo.Doc().m_settings.m_nAutoSaveInterval, before.m_nAutoSaveInterval);
        EXPECT_EQ(demo.Doc().m_settings.m_dMinFireSize, before.m_dMinFireSize);
    }
}

TEST(SimulationDialogs, TickingAutoSaveChecksTheFieldsFirst) {
    DemoDocument demo;
    // With -1 stored the box starts unticked, so the first click ticks it.
    demo.Doc().m_settings.m_nAutoSaveInterval = -1;
    SimulationDialog dialog(demo.Doc());
    dialog.IterationsEdit()->setText("25");
    dialog.AutoSaveBox()->click();
    EXPECT_TRUE(dialog.AutoSaveBox()->isChecked());
    // The stored -1 is no usable interval, so ticking puts 2 in the field.
    EXPECT_EQ(dialog.IntervalEdit()->text(), "2");
    dialog.AutoSaveBox()->click();
    dialog.IterationsEdit()->setText("");
    MessageLog log;
    // The iterations are now empty, so the click is refused with a message and the box goes back
    // to unticked.
    dialog.AutoSaveBox()->click();
    EXPECT_FALSE(dialog.AutoSaveBox()->isChecked());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"The number of iterations is not specified."});
}

TEST(SimulationDialogs, OkStoresTheStreamAnswersAndCancelNothing) {
    DemoDocument demo;
    CModelSetting& s = demo.Doc().m_settings;
    {
        SimulationDialog dialog(demo.Doc());
        dialog.ChoiceButton(2)->setChecked(true);
        test::WhenModal([](QWidget* modal) {
            auto* streams = qobject_cast<RandomStreamDialog*>(modal);
            ASSERT_NE(streams, nullptr);
            // Indexes 0 to 3 stand for fire number, location, weather and spread days. Same and
            // new alternate, so an answer stored in its neighbour's flag would show up below.
            streams->SameButton(0)->setChecked(true);
            streams->NewButton(1)->setChecked(true);
            streams->SameButton(2)->setChecked(true);
            streams->NewButton(3)->setChecked(true);
            streams->accept();
        });
        dialog.StreamsButton()->click();
        dialog.IterationsEdit()->setText("80");
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.m_nIterations, 80);
    EXPECT_EQ(s.m_nRandomChoice, 2);
    EXPECT_TRUE(s.m_bSameFireNumber);
    EXPECT_FALSE(s.m_bSameLocation);
    EXPECT_TRUE(s.m_bSameWeather);
    EXPECT_FALSE(s.m_bSameSpreadDays);
    {
        // This second dialog is cancelled after edits to the iterations and the random choice, so
        // the 80 and the 2 stored by the first one must survive.
        SimulationDialog dialog(demo.Doc());
        dialog.IterationsEdit()->setText("3");
        dialog.ChoiceButton(0)->setChecked(true);
        dialog.reject();
    }
    EXPECT_EQ(s.m_nIterations, 80);
    EXPECT_EQ(s.m_nRandomChoice, 2);
}

TEST(Screenshots, SimulationDialogs) {
    DemoDocument demo;
    for (Language language : {Language::English, Language::French}) {
        test::LanguageScope scope(language);
        SimulationDialog dialog(demo.Doc());
        test::SaveScreenshot(dialog, "simulation");
        // This dialog takes the four answers directly and needs no document.
        RandomStreamDialog streams({true, false, true, false});
        test::SaveScreenshot(streams, "random_streams");
    }
}
