// The Mapped inputs, Landscape properties and Vectorized firebreaks dialogs on the demo project.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "gui/dialogs/FirebreakDialog.h"
#include "gui/dialogs/LandscapePropertiesDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/GuiTestSupport.h"
#include "gui/dialogs_b/ModalDriver.h"
#include "widgets/FileNameField.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;
using ashvale::test::MessageLog;

// Covers an ordinary edit with a refused and an accepted OK, the window shown after an import,
// which cannot be cancelled, and the fields of an empty grid.
TEST(LandscapeDialogs, PropertiesShowTheGridAndRequireATimeZone) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    {
        LandscapePropertiesDialog dialog(doc);
        // The three fields must agree: 120 columns of 100 give a width of 12000, and 100 rows of
        // 100 give a height of 10000.
        EXPECT_EQ(dialog.CellSizeField()->text(), "100.00, 100.00");
        EXPECT_EQ(dialog.ColumnsRowsField()->text(), "120, 100");
        EXPECT_EQ(dialog.GridSizeField()->text(), "12000.00, 10000.00");
        EXPECT_EQ(dialog.TimeZoneList()->currentText().toStdString(), "CST: Central Standard Time (-6:00)");
        EXPECT_EQ(dialog.TimeZoneList()->count(), 32);
        // Entry 0 counts as no choice, which is why OK is refused.
        dialog.TimeZoneList()->setCurrentIndex(0);
        dialog.ElevationEdit()->setText("250");
        MessageLog log;
        dialog.accept();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Please select a time zone before continuing."});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(doc.m_nTimeZone, -6 * 3600);
        // The elevation was valid, yet it must not be stored while the time zone is missing: OK
        // writes either everything or nothing.
        EXPECT_NE(doc.m_landscape.m_dDefaultElevation, 250.0);
        dialog.TimeZoneList()->setCurrentIndex(7);  // EST
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The project keeps the zone as seconds from UTC, so EST at -5 hours is stored as -18000.
    EXPECT_EQ(doc.m_nTimeZone, -5 * 3600);
    EXPECT_EQ(doc.m_landscape.m_dDefaultElevation, 250.0);

    // Right after an import there is no Cancel, nor Escape.
    LandscapePropertiesDialog afterImport(doc, nullptr, false);
    EXPECT_FALSE(afterImport.CancelButton()->isEnabled());
    // The window has to be shown first; a hidden one would fail the visibility check whatever
    // reject() did. Escape also ends in reject(), so this call covers the key as well as the
    // button.
    afterImport.show();
    afterImport.reject();
    EXPECT_TRUE(afterImport.isVisible());

    // Without a grid the cell size reads "0.0, 0.0", not the two decimals used for a real grid.
    doc.m_landscape.m_fuelGrid.ClearFuelGrid();
    LandscapePropertiesDialog empty(doc);
    EXPECT_EQ(empty.CellSizeField()->text(), "0.0, 0.0");
    EXPECT_EQ(empty.ColumnsRowsField()->text(), "0, 0");
}

// The limits belong to the range: 0.01 and 500 are accepted, while 0, 600 and a text that is no
// number are refused with the same message.
TEST(LandscapeDialogs, FirebreakWidthsOutsideTheirRangeAreRefused) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    // The files hold only a few letters and no shapes. They are there so that the path names
    // something that exists, and OK accepts them as they are.
    const std::string shp = demo.InputFolder() + "/break.shp";
    std::ofstream(shp) << "shp";
    std::ofstream(demo.InputFolder() + "/break.dbf") << "dbf";
    struct Case {
        QString width;
        bool accepted;
    };
    // The order matters for the last check of the test, which expects the width of the final case,
    // 500, to be left in the slot.
    for (const Case& c : std::vector<Case>{{"0", false}, {"600", false}, {"abc", false}, {"0.01", true}, {"500", true}}) {
        SCOPED_TRACE(c.width.toStdString());
        // Empties the slot before the dialog reads it, so a path accepted in one case cannot pass
        // for the result of the next.
        doc.m_landscape.m_aFirebreaks[0] = CFirebreakSlot();
        FirebreakDialog dialog(doc);
        dialog.PathField(0)->SetFileName(QString::fromStdString(shp));
        dialog.WidthEdit(0)->setText(c.width);
        dialog.BreachBox()->setChecked(true);
        // Reset after the box was ticked, so a 1 found below can only have been written by
        // accept().
        doc.m_pFireGrowth->m_nScenarioOption9 = 0;
        MessageLog log;
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(log.Texts().empty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(log.Texts().front(), "Please enter a number between 0.01 and 500.");
        }
        // The path and the breach option go together: a refused width leaves both untouched.
        EXPECT_EQ(doc.m_landscape.m_aFirebreaks[0].m_csPath, c.accepted ? shp : std::string());
        EXPECT_EQ(doc.m_pFireGrowth->m_nScenarioOption9, c.accepted ? 1 : 0);
    }
    EXPECT_EQ(doc.m_landscape.m_aFirebreaks[0].m_fWidth, 500.0f);
}

// First come the refused combinations of fuel grid and projection file, then a full import, and
// last the firebreak button, whose count and notification depend on how its dialog is closed.
TEST(LandscapeDialogs, MappedInputsImportTheDemoFilesAndRefuseMissingOnes) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    const QString folder = QString::fromStdString(demo.InputFolder()) + "/";
    // A fuel grid without a companion projection needs a projection file.
    std::filesystem::create_directories(demo.InputFolder() + "/bare");
    std::filesystem::copy_file(demo.InputFolder() + "/fuels.asc", demo.InputFolder() + "/bare/fuels.asc");
    struct Case {
        QString fuel, projection;
        std::string message;
    };
    // The demo's fuel grid without its companion projection file: a grid with no reference system.
    std::filesystem::create_directories(demo.InputFolder() + "/bare");
    // The same copy was made a few lines above, and copy_file throws when the target exists unless
    // overwriting is requested.
    std::filesystem::copy_file(demo.InputFolder() + "/fuels.asc", demo.InputFolder() + "/bare/fuels.asc",
                               std::filesystem::copy_options::overwrite_existing);
    // The table holds only paths. The content of "bare/other.prj" is written after it and before
    // the loop, which is when the dialogs read it. In the third case the grid's companion file
    // names one reference system and the chosen file another, so the message has to name both.
    const std::vector<Case> refused = {
        {"", folder + "fuels.prj", "FBP System fuel grid file is not specified."},
        {folder + "bare/fuels.asc", "", "Projection file is not specified."},
        {folder + "fuels.asc", folder + "bare/other.prj",
         "Two sources of projection information. Please remove one.\nThe fuel grid " + folder.toStdString() +
             "fuels.asc carries NAD83 / UTM zone 15N (EPSG:26915); the projection file " + folder.toStdString() +
             "bare/other.prj holds NAD83 / Canada Atlas Lambert (EPSG:3978)."},
    };
    // (a second projection file that says what the grid says is no second source)
    std::ofstream(demo.InputFolder() + "/bare/other.prj") << "EPSG:3978\n";
    for (const Case& c : refused) {
        MappedInputsDialog dialog(doc);
        dialog.FuelField()->SetFileName(c.fuel);
        dialog.ProjectionField()->SetFileName(c.projection);
        MessageLog log;
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
    }

    MappedInputsDialog dialog(doc);
    EXPECT_EQ(dialog.FirebreaksButton()->text(), "Vectorized firebreaks (none)");
    // Here the projection file is the grid's own companion. Both give the same reference system,
    // so this is not refused as two sources.
    dialog.FuelField()->SetFileName(folder + "fuels.asc");
    dialog.ProjectionField()->SetFileName(folder + "fuels.prj");
    dialog.ElevationField()->SetFileName(folder + "elevation.asc");
    dialog.FireZoneField()->SetFileName(folder + "fire_zones.asc");
    // The weather zone grid is optional: a blank field is accepted and leaves its flag at 0, while
    // the fire zone grid sets its flag to 1.
    dialog.WeatherZoneField()->SetFileName("");
    MessageLog log;
    dialog.accept();
    EXPECT_TRUE(log.Texts().empty()) << log.Last();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(doc.m_landscape.HasFuelGrid());
    EXPECT_EQ(doc.m_ignitionTable.m_csFireZoneGridFile, (folder + "fire_zones.asc").toStdString());
    EXPECT_EQ(doc.m_ignitionTable.m_bFireZoneGrid, 1);
    EXPECT_EQ(doc.m_ignitionTable.m_bWeatherZoneGrid, 0);

    // The firebreak button counts the filled slots once its dialog closes; an accepted one tells the
    // views.
    struct Views : IDocumentViews {
        std::vector<int> hints;
        void OnDocumentNotification(int hint) override { hints.push_back(hint); }
    } views;
    // The document gets a plain pointer to a local object, so it has to be detached at the end of
    // the test, before `views` is destroyed.
    doc.SetViews(&views);
    // The slot is filled behind the dialog's back, so the button can show (1) only by counting
    // again after the firebreak dialog closes.
    doc.m_landscape.m_aFirebreaks[2].m_csPath = "a.shp";
    // Cancel comes first: the button is counted again, but the views hear nothing. Only the
    // accepted dialog afterwards sends its single hint.
    test::WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dialog.FirebreaksButton()->click();
    EXPECT_EQ(dialog.FirebreaksButton()->text(), "Vectorized firebreaks (1)");
    EXPECT_TRUE(views.hints.empty());
    test::WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    dialog.FirebreaksButton()->click();
    EXPECT_EQ(views.hints, std::vector<int>{555});
    doc.SetViews(nullptr);
}

// At 15 degrees an hour, a longitude of -95.2 lies about 6.3 hours behind UTC, nearest to CST at
// -6. The dialog may offer that zone but must not select it by itself.
TEST(LandscapePropertiesDialog, OffersTheTimeZoneThatFitsTheLongitude) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    doc.m_landscape.m_dLongitude = -95.2;
    // The field is in seconds, and -1 matches no listed zone, so the list starts at entry 0 with
    // nothing chosen.
    doc.m_nTimeZone = -1;
    LandscapePropertiesDialog dialog(doc);
    ASSERT_NE(dialog.SuggestionLabel(), nullptr);
    EXPECT_TRUE(dialog.SuggestionLabel()->text().contains("CST")) << dialog.SuggestionLabel()->text().toStdString();
    EXPECT_EQ(dialog.TimeZoneList()->currentIndex(), 0);  // nothing is chosen for the user
    // Taking the suggestion only changes the selection in the list; the project gets the -21600
    // seconds on accept().
    dialog.findChild<QPushButton*>("useSuggestedZone")->click();
    EXPECT_TRUE(dialog.TimeZoneList()->currentText().startsWith("CST"));
    dialog.accept();
    EXPECT_EQ(doc.m_nTimeZone, -6 * 3600);
}

// The dialogs are built inside the language scope, once for each language, and only saved as
// pictures; nothing is compared.
TEST(Screenshots, LandscapeDialogs) {
    DemoDocument demo;
    for (Language language : {Language::English, Language::French}) {
        test::LanguageScope scope(language);
        MappedInputsDialog inputs(demo.Doc());
        test::SaveScreenshot(inputs, "mapped_inputs");
        LandscapePropertiesDialog properties(demo.Doc());
        test::SaveScreenshot(properties, "landscape_properties");
        FirebreakDialog firebreaks(demo.Doc());
        test::SaveScreenshot(firebreaks, "firebreaks");
    }
}
