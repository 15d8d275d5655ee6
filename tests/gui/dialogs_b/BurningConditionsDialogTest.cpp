// Ashvale - desktop front end tests: the burning conditions module dialog and its sub-dialogs
#include "gui/dialogs/BurningConditionsDialog.h"

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "gui/dialogs/DiurnalWeatherDialog.h"
#include "gui/dialogs/FolderChooser.h"
#include "gui/dialogs/SpatialWindDialog.h"
#include "gui/dialogs/FireWeatherOptionsDialog.h"
#include "gui/dialogs/SpreadEventsDialog.h"
#include "gui/dialogs/SpreadZoneDialog.h"
#include "gui/dialogs/WindGridEditDialog.h"
#include "conditions/ConditionsStrings.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "gui/dialogs_b/SharedDemoTest.h"
#include "widgets/DistributionEditor.h"
#include "widgets/DistributionListControl.h"
#include "widgets/FileNameField.h"

namespace ashvale::test {
namespace {

using gui::BurningConditionsDialog;

// Tests the burning conditions dialog, the dialogs opened from it and the wind grid sets, mostly
// against a demo document. Before each test the fixture copies the spread-event days, the
// selections and the first weather file's path; afterwards it puts them back and drops both wind
// grid sets. Whatever else a test changes in the document it has to undo itself. A nested dialog
// is answered through WhenModal, which has to be set up just before the call that opens the
// dialog.
class BurningConditions : public SharedDemoTest {
protected:
    // The first weather file must exist, since front() on an empty list is undefined.
    void SetUp() override {
        m_spreadDays = Doc().m_aSpreadDays;
        m_selections = Doc().m_selections;
        m_weatherPath = Doc().m_aWeatherFiles.front()->m_csPath;
    }
    // GoogleTest runs this after a failed assertion too, so a test that stops halfway does not
    // leave its values to the next one. The weather file list must still have its first entry
    // here.
    void TearDown() override {
        Doc().m_aSpreadDays = m_spreadDays;
        Doc().m_selections = m_selections;
        Doc().m_aWeatherFiles.front()->SetPath(m_weatherPath);
        Doc().m_pWindDirGrids.reset();
        Doc().m_pWindSpeedGrids.reset();
    }
    // Held by value, so nothing stored in the document reaches them; the tests also use them as
    // the expected unchanged state.
    std::vector<CSpreadDayInfo> m_spreadDays;
    CSelectListInfo m_selections;
    std::string m_weatherPath;
};

TEST_F(BurningConditions, opens_with_the_projects_values) {
    BurningConditionsDialog dialog(Doc());
    EXPECT_EQ(dialog.windowTitle(), "Burning conditions module");
    EXPECT_EQ(dialog.WeatherFile()->FileName().toStdString(), m_weatherPath);
    EXPECT_TRUE(dialog.MethodRadio(0)->isChecked());
    // the demo draws its spread-event days from a table for every fire zone
    EXPECT_TRUE(dialog.DurationRadio(1)->isChecked());
    // Each duration radio enables its own control: 0 the number field, 1 the distribution button,
    // 2 the by-zone button.
    EXPECT_TRUE(dialog.DistributionButton()->isEnabled());
    EXPECT_FALSE(dialog.NumberField()->isEnabled());
    EXPECT_FALSE(dialog.ByZoneButton()->isEnabled());
    const widgets::FileChooserSpec& chooser = dialog.WeatherFile()->Chooser();
    EXPECT_EQ(chooser.title, "Import fire weather list");
    // Qt separates name filters with two semicolons; the order puts csv first, matching the
    // default extension.
    EXPECT_EQ(widgets::QtFilterText(chooser.filters), "Fire weather list(*.csv);;Fire weather list(*.txt)");
    EXPECT_EQ(chooser.defaultExtension, "csv");
    EXPECT_EQ(chooser.kind, widgets::FileChooserSpec::Kind::Open);
}

// Each refused OK shows its message, keeps the dialog open, moves the focus and stores nothing.
TEST_F(BurningConditions, a_refused_ok_stores_nothing) {
    struct Case {
        const char* name;
        // Functions rather than widget pointers, because each case makes its own dialog and the
        // widgets do not exist before that.
        std::function<void(BurningConditionsDialog&)> fill;
        std::string message;
        std::function<QWidget*(BurningConditionsDialog&)> focus;
    };
    const Case cases[] = {
        {"no list", [](BurningConditionsDialog& d) { d.WeatherFile()->SetFileName(""); },
         "No file name is specified for fire weather list.",
         [](BurningConditionsDialog& d) -> QWidget* { return d.WeatherFile()->Edit(); }},
        {"days not digits", [](BurningConditionsDialog& d) { d.DurationRadio(0)->click(); d.NumberField()->setText("3a"); },
         "The number of spread-event days per fire must be an integer greater than zero.",
         [](BurningConditionsDialog& d) -> QWidget* { return d.NumberField(); }},
        {"zero days", [](BurningConditionsDialog& d) { d.DurationRadio(0)->click(); d.NumberField()->setText("0"); },
         "The number of spread-event days per fire must be an integer greater than zero.",
         [](BurningConditionsDialog& d) -> QWidget* { return d.NumberField(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLog messages;
        BurningConditionsDialog dialog(Doc());
        // A dialog that was never shown is not visible, so without show() the check that it stays
        // open could not pass.
        dialog.show();
        c.fill(dialog);
        dialog.accept();
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // focusWidget() gives the child that holds or would get the focus in this window, so the
        // check does not depend on the window being active.
        EXPECT_EQ(dialog.focusWidget(), c.focus(dialog));
        EXPECT_EQ(Doc().m_aSpreadDays.size(), m_spreadDays.size());
        // Two of the cases switched to a constant number in the dialog; the stored entry must
        // still use its table.
        EXPECT_EQ(Doc().m_aSpreadDays.front().m_bUseDistribution, 1);
        EXPECT_EQ(Doc().m_aWeatherFiles.front()->m_csPath, m_weatherPath);
    }
}

TEST_F(BurningConditions, by_zone_stored_for_fewer_zones_asks_for_the_by_zone_button) {
    Doc().m_selections.m_bSpreadDaysByZone = 1;  // stored when the dictionary had one fire zone less
    // One entry cannot cover the demo's fire zones. The dialog still opens on the by-zone radio,
    // but OK is refused and points to the button that edits the entries per zone.
    Doc().m_aSpreadDays.resize(1);
    MessageLog messages;
    BurningConditionsDialog dialog(Doc());
    EXPECT_TRUE(dialog.DurationRadio(2)->isChecked());
    dialog.accept();
    EXPECT_EQ(messages.Last(), "Please click on the \"Different spread-event day(s) by fire zone\" button.");
    EXPECT_EQ(dialog.focusWidget(), dialog.ByZoneButton());
}

TEST_F(BurningConditions, ok_stores_the_days_method_and_list) {
    MessageLog messages;
    BurningConditionsDialog dialog(Doc());
    dialog.DurationRadio(0)->click();
    dialog.NumberField()->setText("2");
    dialog.MethodRadio(1)->click();
    dialog.accept();
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A single number for the whole project needs one entry only, with the table switched off and
    // the constant 2.
    ASSERT_EQ(Doc().m_aSpreadDays.size(), 1u);
    EXPECT_EQ(Doc().m_aSpreadDays.front().m_bUseDistribution, 0);
    EXPECT_EQ(Doc().m_aSpreadDays.front().m_nConstant, 2);
    EXPECT_EQ(Doc().m_selections.m_bSpreadDaysByZone, 0);
    EXPECT_EQ(Doc().m_selections.m_nWeatherSelectionMethod, 1);
    ASSERT_EQ(Doc().m_aWeatherFiles.size(), 1u);
    EXPECT_EQ(Doc().m_aWeatherFiles.front()->m_csPath, m_weatherPath);
    EXPECT_FALSE(std::filesystem::exists(m_weatherPath + ".log")) << "a clean check leaves no log";
}

TEST_F(BurningConditions, a_list_that_fails_its_check_is_reported_and_kept) {
    TempFolder dir;
    const std::string list = dir.Write("weather.csv", "season,wx_zone,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n"
                                                      "1,1,20,30,10,180,0,0,20,100,30,5,10\n");
    // the message comes while the checking window (no buttons) is up
    std::vector<std::string> messages;
    QStringList shownWindows;
    // A sink of its own instead of MessageLog, because the windows have to be inspected at the
    // very moment the message arrives. It collects the text of each visible top-level label, which
    // is how the checking window is recognised.
    gui::MessageSinkScope sink([&](const std::string& text, IReporter::Kind) {
        messages.push_back(text);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible()) shownWindows << label->text();
        return true;
    });
    BurningConditionsDialog dialog(Doc());
    dialog.WeatherFile()->SetFileName(QString::fromStdString(list));
    dialog.accept();
    EXPECT_EQ(messages, std::vector<std::string>{"Errors were detected in the fire weather list.  See " + list +
                                                 ".log for details."});
    EXPECT_EQ(shownWindows, QStringList{"Checking weather file . . ."});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QLabel*>(w) && w->isVisible()) << "the checking window is closed after the check";
    // Errors in the list do not block OK: the project keeps the new path, takes the name weather
    // from weather.csv, and the log is written to weather.csv.log beside the list.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Doc().m_aWeatherFiles.front()->m_csPath, list);
    EXPECT_EQ(Doc().m_aWeatherFiles.front()->m_csName, "weather");
    EXPECT_TRUE(std::filesystem::exists(list + ".log"));
}

TEST_F(BurningConditions, radio_changes_stay_in_the_dialog_until_ok) {
    const int zones = Doc().m_fireZones.Count();
    // With one zone, the by-zone list would have the same size as a global entry and the size
    // check would prove nothing.
    ASSERT_GE(zones, 2);
    {
        BurningConditionsDialog dialog(Doc());
        dialog.DurationRadio(2)->click();
        ASSERT_EQ(static_cast<int>(dialog.SpreadDays().size()), zones);
        for (int j = 0; j < zones; ++j) {
            int32_t code = -1;
            Doc().m_fireZones.CodeAt(j, code);
            EXPECT_EQ(dialog.SpreadDays()[static_cast<size_t>(j)].m_nFireZone, code);
            // Each zone starts with as many table rows as the project's first entry, so switching
            // to by-zone does not lose the table.
            EXPECT_EQ(dialog.SpreadDays()[static_cast<size_t>(j)].Count(), m_spreadDays.front().Count());
        }
        EXPECT_TRUE(dialog.ByZoneButton()->isEnabled());
        dialog.reject();
    }
    EXPECT_EQ(Doc().m_aSpreadDays.size(), m_spreadDays.size()) << "Cancel keeps the project's entries";
}

TEST_F(BurningConditions, global_distribution_of_an_empty_table_starts_with_the_number_field) {
    // The table is emptied before the dialog is built, so the editor has no stored rows to show
    // and must start with one of its own.
    Doc().m_aSpreadDays.front().Clear();
    BurningConditionsDialog dialog(Doc());
    dialog.NumberField()->setText("4");
    WhenModal([](QWidget* w) {
        auto* editor = qobject_cast<widgets::DistributionEditor*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Global spread-event day(s)");
        // The 4 from the number field becomes one row carrying the whole 100 percent; the day
        // value is padded to four characters.
        EXPECT_EQ(editor->List()->topLevelItem(0)->text(0), "   4");
        EXPECT_EQ(editor->List()->topLevelItem(0)->text(1), "100.0000");
        EXPECT_EQ(editor->TotalField()->text(), "100.0000");
        editor->accept();
    });
    dialog.EditDistribution();
    // Accepting the editor changes the dialog's own entries; OK of the burning conditions dialog
    // was not pressed.
    ASSERT_EQ(dialog.SpreadDays().front().Count(), 1);
    EXPECT_EQ(dialog.SpreadDays().front().m_aEntries[0].m_nValue, 4);
}

TEST_F(BurningConditions, by_zone_list_blocks_ok_on_an_empty_distribution_and_edits_copies) {
    std::vector<CSpreadDayInfo> entries(2);
    entries[0].m_nConstant = 3;
    entries[1].m_bUseDistribution = 1;  // no table yet
    MessageLog messages;
    // The dialog works on the caller's vector: the edits below are visible in entries before the
    // list itself is accepted.
    gui::SpreadZoneDialog dialog(entries, Doc().m_fireZones, "");
    const std::string second = Doc().m_fireZones.NameAt(1);
    EXPECT_EQ(dialog.List()->ValueText(0), "3");
    EXPECT_EQ(dialog.List()->ValueText(1), "Distribution");
    dialog.accept();
    EXPECT_EQ(messages.Last(), "Fire zone \"" + second + "\" not initialized.  Please click on it.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // the zone's dialog: Cancel leaves the entry; OK with a constant stores it
    WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    dialog.EditZone(1);
    EXPECT_EQ(entries[1].m_bUseDistribution, 1);
    WhenModal([second](QWidget* w) {
        auto* zone = qobject_cast<gui::SpreadEventsDialog*>(w);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->windowTitle().toStdString(), second + " fire zone spread-event days");
        EXPECT_FALSE(zone->NumberField()->isEnabled());
        zone->ConstantRadio()->click();
        EXPECT_TRUE(zone->NumberField()->isEnabled());
        zone->NumberField()->setText("5");
        zone->accept();
    });
    dialog.EditZone(1);
    EXPECT_EQ(entries[1].m_bUseDistribution, 0);
    EXPECT_EQ(entries[1].m_nConstant, 5);
    EXPECT_EQ(dialog.List()->ValueText(1), "5");
    // Both zones now have a constant, 3 and 5, so the check that stopped the first OK passes.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BurningConditions, zone_dialog_checks) {
    struct Case {
        bool distribution;
        const char* number;
        bool withTable;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {true, "1", false, "The table is empty.  Please add your data."},
        {true, "1", true, ""},
        {false, "0", false, "The number of spread-event days per fire must be an integer greater than zero."},
        {false, "2x", false, "The number of spread-event days per fire must be an integer greater than zero."},
        {false, "12", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CSpreadDayInfo entry;
        if (c.withTable) entry.SetRows({{2, 100.0}});
        MessageLog messages;
        gui::SpreadEventsDialog dialog(entry, "zone", "");
        dialog.show();
        (c.distribution ? dialog.DistributionRadio() : dialog.ConstantRadio())->click();
        dialog.NumberField()->setText(c.number);
        dialog.accept();
        // Last() is compared with an empty text for the accepted rows, so they must not log
        // anything.
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(entry.m_bUseDistribution, c.distribution ? 1 : 0);
        }
    }
}

TEST_F(BurningConditions, specialized_weather_shows_grid_counts_and_keeps_the_diurnal_switch) {
    Doc().m_selections.m_bDiurnalWeather = 0;
    Doc().m_selections.m_bHourlyAdjust = 1;
    // Only the count is set; no grid is loaded, as the button text needs nothing more.
    Doc().m_pWindSpeedGrids = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kSpeedFilter);
    Doc().m_pWindSpeedGrids->m_nCount = 3;
    gui::FireWeatherOptionsDialog dialog(Doc());
    EXPECT_EQ(dialog.DirectionButton()->text(), "Wind direction grids (none)");
    EXPECT_EQ(dialog.SpeedButton()->text(), "Wind speed grids (3)");
    // isVisibleTo() tells whether the switch would be seen if the dialog were shown. isVisible()
    // would be false for any child here, because the dialog is never shown.
    EXPECT_FALSE(dialog.DiurnalSwitch()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.DiurnalSwitch()->isEnabled());
    // The adjustment is already dropped when the dialog is built, before OK.
    EXPECT_EQ(Doc().m_selections.m_bHourlyAdjust, 0) << "the switch is off: the adjustment is dropped";
    dialog.accept();
    EXPECT_EQ(Doc().m_selections.m_bDiurnalWeather, 0);
    Doc().m_pWindSpeedGrids->m_nCount = 0;
}

TEST_F(BurningConditions, specialized_weather_ok_refreshes_the_burning_conditions_lines) {
    // Records the hints the document sends to its views, so the test can tell one refresh from
    // none or several.
    struct Views : IDocumentViews {
        void OnDocumentNotification(int hint) override { hints.push_back(hint); }
        std::vector<int> hints;
    } views;
    Doc().SetViews(&views);
    BurningConditionsDialog dialog(Doc());
    WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    dialog.EditSpecialized();
    EXPECT_TRUE(views.hints.empty());
    WhenModal([](QWidget* w) {
        ASSERT_NE(qobject_cast<gui::FireWeatherOptionsDialog*>(w), nullptr);
        static_cast<QDialog*>(w)->accept();
    });
    dialog.EditSpecialized();
    EXPECT_EQ(views.hints, std::vector<int>{570});
    // The document outlives this local object, so its pointer must be cleared before the test
    // returns.
    Doc().SetViews(nullptr);
}

TEST_F(BurningConditions, diurnal_parameters_stored_only_when_changed) {
    // The three dialogs below share this object, so each starts from what the one before it
    // stored.
    CSelectListInfo selections;
    {
        gui::DiurnalWeatherDialog dialog(selections);
        EXPECT_TRUE(dialog.MethodRadio(0)->isChecked());
        std::vector<QString> shown;
        for (int i = 0; i < 6; ++i) shown.push_back(dialog.ValueField(i)->text());
        EXPECT_EQ(shown, (std::vector<QString>{"-0.77", "2.8", "-2.2", "1", "1.24", "-3.59"}));
        dialog.accept();
        // OK with the six values and the method untouched does not switch the adjustment on.
        EXPECT_EQ(selections.m_bHourlyAdjust, 0);
    }
    {
        gui::DiurnalWeatherDialog dialog(selections);
        dialog.MethodRadio(1)->click();
        dialog.ValueField(3)->setText("1.5");
        dialog.accept();
        EXPECT_EQ(selections.m_bHourlyAdjust, 1);
        EXPECT_EQ(selections.m_nFfmcMethod, 1);
        // Field 3 opened with 1, so 1.5 is the change that has to arrive at the same position of
        // the array.
        EXPECT_DOUBLE_EQ(selections.m_adHourlyParams[3], 1.5);
    }
    {
        MessageLog messages;
        gui::DiurnalWeatherDialog dialog(selections);
        EXPECT_TRUE(dialog.MethodRadio(1)->isChecked());
        dialog.show();
        dialog.ValueField(0)->setText("abc");
        dialog.accept();
        EXPECT_EQ(messages.Last(), "Please enter a number.");
        EXPECT_TRUE(dialog.isVisible());
        // Defaults also replaces the unreadable abc, so the next OK passes. The adjustment was 1
        // from the second dialog and has to go back to 0.
        dialog.Defaults();
        EXPECT_TRUE(dialog.MethodRadio(0)->isChecked());
        EXPECT_EQ(dialog.ValueField(0)->text(), "-0.77");
        dialog.accept();
        EXPECT_EQ(selections.m_bHourlyAdjust, 0) << "Defaults clears the changed mark";
    }
}

TEST_F(BurningConditions, wind_grid_entry_checks) {
    struct Case {
        const char* file;
        const char* speed;
        std::string message;
    };
    // n.asc is a bare name the test does not create: this dialog asks for a name and does not need
    // the grid itself.
    const Case cases[] = {
        {"", "20", "Please enter a filename for the wind grid file."},
        {"n.asc", "", "Please enter a positive integer value for wind speed."},
        {"n.asc", "-5", "Please enter a positive integer value for wind speed."},
        {"n.asc", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        MessageLog messages;
        gui::WindGridEditDialog dialog("Wind speed grids", c.file, c.speed);
        dialog.accept();
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.empty());
    }
    gui::WindGridEditDialog dialog("Wind speed grids", "", "");
    EXPECT_EQ(dialog.FileField()->Chooser().title, "Import wind grid");
    EXPECT_EQ(widgets::QtFilterText(dialog.FileField()->Chooser().filters),
              "ASCII grid files (*.ASC);;Comma delimited files (*.CSV)");
    EXPECT_EQ(dialog.FileField()->Chooser().defaultExtension, "ASC");
}

// The wind grid set from the dialog to the engine: bulk import fills the sector rows, a grid that
// fits the landscape loads, one that does not is refused and the set removed, and an emptied
// dialog removes the set.
TEST_F(BurningConditions, wind_grids_bulk_import_load_and_removal) {
    TempFolder dir;
    // Copying the landscape's fuel raster gives the wind grids its dimensions and position, so
    // they fit; only the cell values are replaced. The fuel grid must be loaded, as its raster is
    // dereferenced.
    CAsciiGrid grid(*Doc().m_landscape.m_fuelGrid.m_pRaster);
    std::fill(grid.m_cells.begin(), grid.m_cells.end(), 15.0f);
    // The import reads the row from the name: in dem_45_20_100m_vel.asc, 45 picks the sector, 20
    // is the speed, and vel marks a speed grid while ang marks a direction grid.
    ASSERT_TRUE(grid.WriteAsciiReal(dir.Path("dem_0_20_100m_vel.asc")));
    ASSERT_TRUE(grid.WriteAsciiReal(dir.Path("dem_45_20_100m_vel.asc")));
    ASSERT_TRUE(grid.WriteAsciiReal(dir.Path("dem_45_20_100m_ang.asc")));
    // 201 is above the accepted range for wind speed. The file sits in a folder of its own, so the
    // import finds nothing else.
    std::fill(grid.m_cells.begin(), grid.m_cells.end(), 201.0f);
    TempFolder tooFast;
    ASSERT_TRUE(grid.WriteAsciiReal(tooFast.Path("dem_90_20_100m_vel.asc")));

    gui::FireWeatherOptionsDialog specialized(Doc());
    MessageLog messages;
    // Captured by reference in the chooser below, so assigning a new path redirects the next
    // import.
    QString folder = QString::fromStdString(dir.Path(""));
    gui::FolderChooserScope folders([&](const QString& title) {
        EXPECT_EQ(title, "Select Folder");
        return folder;
    });
    auto importAndOk = [](QWidget* w) {
        auto* wind = qobject_cast<gui::SpatialWindDialog*>(w);
        ASSERT_NE(wind, nullptr);
        wind->BulkImport();
        wind->accept();
    };

    WhenModal([&](QWidget* w) {
        auto* wind = qobject_cast<gui::SpatialWindDialog*>(w);
        ASSERT_NE(wind, nullptr);
        EXPECT_EQ(wind->windowTitle(), "Wind speed grids");
        wind->BulkImport();
        EXPECT_EQ(wind->List()->topLevelItem(0)->text(1), "North");
        EXPECT_EQ(wind->List()->topLevelItem(0)->text(2), "20");
        EXPECT_TRUE(wind->List()->topLevelItem(1)->text(0).endsWith("dem_45_20_100m_vel.asc"));
        // Three files are in the folder, but the ang file is skipped, so the third row stays empty
        // and the count is 2.
        EXPECT_TRUE(wind->List()->topLevelItem(2)->text(0).isEmpty());
        wind->accept();
    });
    // false edits the speed set and true the direction set; the call also loads the grids and
    // removes the set if loading fails.
    specialized.EditWindGrids(false);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Last();
    ASSERT_TRUE(Doc().m_pWindSpeedGrids);
    EXPECT_EQ(Doc().m_pWindSpeedGrids->m_nCount, 2);
    EXPECT_EQ(specialized.SpeedButton()->text(), "Wind speed grids (2)");
    EXPECT_TRUE(Doc().IsModified());

    folder = QString::fromStdString(tooFast.Path(""));
    WhenModal([&](QWidget* w) {
        auto* wind = qobject_cast<gui::SpatialWindDialog*>(w);
        // Clears the two rows of the first import so that only the 90 degree grid is handed over.
        wind->DeleteAll();
        wind->BulkImport();
        wind->accept();
    });
    specialized.EditWindGrids(false);
    EXPECT_EQ(messages.Last(), "Out of range data value in wind speed grid: " + tooFast.Path("dem_90_20_100m_vel.asc"));
    // The earlier set of two is not brought back after the failure.
    EXPECT_FALSE(Doc().m_pWindSpeedGrids) << "a set that fails to load is removed";
    EXPECT_EQ(specialized.SpeedButton()->text(), "Wind speed grids (none)");

    // the direction dialog takes the "ang" file only; emptying it again removes the set
    folder = QString::fromStdString(dir.Path(""));
    WhenModal(importAndOk);
    specialized.EditWindGrids(true);
    ASSERT_TRUE(Doc().m_pWindDirGrids);
    EXPECT_EQ(Doc().m_pWindDirGrids->m_nCount, 1);
    // The 45 degree grid is the only direction grid, so it takes slot 0 with sector 1; the slot is
    // not the sector.
    EXPECT_EQ(Doc().m_pWindDirGrids->m_aSector[0], 1);
    WhenModal([](QWidget* w) {
        auto* wind = qobject_cast<gui::SpatialWindDialog*>(w);
        wind->DeleteAll();
        wind->accept();
    });
    specialized.EditWindGrids(true);
    EXPECT_FALSE(Doc().m_pWindDirGrids);
    EXPECT_EQ(specialized.DirectionButton()->text(), "Wind direction grids (none)");
}

TEST_F(BurningConditions, wind_grid_cancel_changes_nothing) {
    gui::FireWeatherOptionsDialog specialized(Doc());
    // Set after the options dialog was built, so the grid dialog must read the set when it opens.
    // The path leads nowhere, which does not matter as long as nothing is loaded.
    Doc().m_pWindDirGrids = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kDirectionFilter);
    Doc().m_pWindDirGrids->m_nCount = 1;
    Doc().m_pWindDirGrids->m_aFileName[0] = "/nowhere/n.asc";
    WhenModal([](QWidget* w) {
        auto* wind = qobject_cast<gui::SpatialWindDialog*>(w);
        EXPECT_EQ(wind->List()->topLevelItem(0)->text(0), "/nowhere/n.asc");
        // DeleteAll empties the rows of the dialog only; the document's set would change on OK.
        wind->DeleteAll();
        wind->reject();
    });
    specialized.EditWindGrids(true);
    ASSERT_TRUE(Doc().m_pWindDirGrids);
    EXPECT_EQ(Doc().m_pWindDirGrids->m_nCount, 1);
}

TEST(Screenshots, BurningConditionsDialogs) {
    DemoDocument demo;
    for (Language language : {Language::English, Language::French}) {
        LanguageScope scope(language);
        {
            BurningConditionsDialog dialog(demo.Doc());
            SaveScreenshot(dialog, "burning_conditions");
        }
        {
            std::vector<CSpreadDayInfo> entries = demo.Doc().m_aSpreadDays;
            // One entry per fire zone; entries added here are default ones, and the last gets a
            // constant of 2 so that it has a known number.
            entries.resize(static_cast<size_t>(demo.Doc().m_fireZones.Count()));
            entries.back().m_nConstant = 2;
            gui::SpreadZoneDialog dialog(entries, demo.Doc().m_fireZones, "");
            SaveScreenshot(dialog, "spread_days_by_zone");
            CSpreadDayInfo entry = entries.front();
            gui::SpreadEventsDialog zone(entry, QString::fromStdString(demo.Doc().m_fireZones.NameAt(0)), "");
            SaveScreenshot(zone, "spread_days_of_zone");
        }
        {
            gui::FireWeatherOptionsDialog dialog(demo.Doc());
            SaveScreenshot(dialog, "fire_weather_options");
            gui::DiurnalWeatherDialog diurnal(demo.Doc().m_selections);
            SaveScreenshot(diurnal, "diurnal_weather");
        }
        {
            CSpatialWindWD set(CSpatialWindWD::kDirectionFilter);
            // Filled by hand: the dialog is drawn from names, sectors and speeds, so no grid has
            // to be loaded.
            set.m_nCount = 2;
            set.m_aFileName[0] = demo.InputFolder() + "/dem_0_20_100m_ang.asc";
            set.m_aSector[1] = 1;
            set.m_aFileName[1] = demo.InputFolder() + "/dem_45_20_100m_ang.asc";
            set.m_aSpeed[0] = set.m_aSpeed[1] = 20;
            gui::SpatialWindDialog dialog(set, QString::fromStdString(ConditionsText(IDS_COND_WD_GRIDS_TITLE)));
            SaveScreenshot(dialog, "wind_grids");
            gui::WindGridEditDialog edit(dialog.windowTitle(), QString::fromStdString(set.m_aFileName[0]), "20");
            SaveScreenshot(edit, "wind_grid_entry");
        }
    }
}

}  // namespace
}  // namespace ashvale::test
