// Every file field of the module dialogs opens its chooser with the title, file types, default
// extension and kind (open, or save asking before an overwrite) that the dialog gives it.
#include <QPushButton>

#include <functional>

#include "gui/dialogs/EscapedFireDialog.h"
#include "gui/dialogs/FirebreakDialog.h"
#include "gui/dialogs/AddIgnitionGridDialog.h"
#include "gui/dialogs/IgnitionGridsDialog.h"
#include "gui/dialogs/IgnitionsDialog.h"
#include "gui/dialogs/MappedInputsDialog.h"
#include "gui/dialogs/OutputsDialog.h"
#include "gui/dialogs/BehaviourOutputsDialog.h"
#include "gui/dialogs/StatisticSelectionDialog.h"
#include "gui/GuiTestSupport.h"
#include "platform/Paths.h"
#include "widgets/FileNameField.h"

using namespace ashvale;
using namespace ashvale::gui;
using ashvale::test::DemoDocument;
using widgets::FileChooserSpec;

namespace {

using Kind = FileChooserSpec::Kind;

// Flattens the filters, in their order, into one string of "description|pattern|" pairs, so that a
// single comparison checks texts, patterns and order at once. The two filters "CSV (*.csv)" and
// "(*.*)" become "CSV (*.csv)|*.csv|(*.*)|*.*|", and a spec without filters gives an empty string.
std::string Filters(const FileChooserSpec& spec) {
    std::string text;
    for (const widgets::FileFilter& f : spec.filters)
        text += f.description.toStdString() + "|" + f.pattern.toStdString() + "|";
    return text;
}

}  // namespace

// The first half reads the chooser settings straight from the fields of dialogs that are built but
// never shown. The second half covers a button that has no file field here, by clicking it and
// catching the request it makes. The dialogs must outlive the case table, which holds bare
// pointers to their fields.
TEST(ModuleDialogChoosers, TitlesFiltersAndExtensions) {
    DemoDocument demo;
    CASHVALEDoc& doc = demo.Doc();
    MappedInputsDialog mapped(doc);
    FirebreakDialog firebreaks(doc);
    IgnitionsDialog ignitions(doc);
    AddIgnitionGridDialog addGrid(doc.m_seasons, doc.m_causes);
    OutputsDialog outputs(doc);
    BehaviourOutputsDialog specialized(doc.m_settings, "/runs/bp");
    StatisticSelectionDialog statistics(doc.m_settings.m_advROS, FbpVariable::ROS, "/runs/bpROS");

    // The comparison is case-sensitive. These patterns are in lower case, while the ignition grid
    // field expects "*.ASC" and so has its filters written out in its own row.
    const std::string grids = "ASCII grid files (*.ASC)|*.asc|Comma delimited files (*.CSV)|*.csv|";
    const std::string tiff = "ASCII grid files (*.ASC)|*.asc|GeoTiff files (*.TIF)|*.tif|";
    const std::string csv = "Comma delimited files (*.CSV)|*.csv|";
    // The two spaces before "(*.txt)" are part of the expected text.
    const std::string csvText = csv + "ASCII text file  (*.txt)|*.txt|";
    struct Case {
        widgets::FileNameField* field;
        std::string title, filters, extension;
        Kind kind;
    };
    // Default extensions are compared as written too: the fuel grid expects "asc" and the other
    // mapped grids "ASC".
    const std::vector<Case> cases = {
        {mapped.FuelField(), "Import FBP System fuel grid", grids, "asc", Kind::Open},
        {mapped.ProjectionField(), "Import projection file", "Projection files (*.prj)|*.PRJ|" + csv, "PRJ", Kind::Open},
        {mapped.ElevationField(), "Import elevation grid", grids, "ASC", Kind::Open},
        {mapped.FireZoneField(), "Import fire zone grid", grids, "ASC", Kind::Open},
        {mapped.WeatherZoneField(), "Import weather zone grid", grids, "ASC", Kind::Open},
        {firebreaks.PathField(4), "Import vectorized firebreak", "Shapefiles (*.shp)|*.shp|", "SHP", Kind::Open},
        {ignitions.ListField(), "Import a list of fire location", csvText, "csv", Kind::Open},
        {addGrid.FileField(), "Import ignition grid",
         "ASCII grid files (*.ASC)|*.ASC|Comma delimited files (*.CSV)|*.csv|", "ASC", Kind::Open},
        {outputs.BPMapField(), "Burn probability map", tiff, "asc", Kind::Save},
        {outputs.StatisticsField(), "Fire statistics output table", csvText, "csv", Kind::Save},
        {specialized.PerimetersField(), "Fire perimeters output table", "Shapefiles (*.shp)|*.shp|", "shp", Kind::Save},
        {specialized.BurnIterationsField(), "Burn iteration output table", csv, "csv", Kind::Save},
        {specialized.ReplayField(), "Replay ignition list file", csv, "csv", Kind::Save},
        {statistics.Field(Statistic::Average), "Average rate of spread", tiff, "asc", Kind::Save},
        {statistics.Field(Statistic::Median), "Median rate of spread", tiff, "asc", Kind::Save},
        {statistics.Field(Statistic::Percentile3), "Percentile values of rate of spread", tiff, "asc", Kind::Save},
        {statistics.Field(Statistic::Raw), "Rate of spread raw data", csv, "csv", Kind::Save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const FileChooserSpec& spec = c.field->Chooser();
        EXPECT_EQ(spec.title.toStdString(), c.title);
        EXPECT_EQ(Filters(spec), c.filters);
        EXPECT_EQ(spec.defaultExtension.toStdString(), c.extension);
        EXPECT_EQ(spec.kind, c.kind);
        // The overwrite question matters for saving only. Each save field in the table must ask,
        // except the statistics table, which is recognised by its field pointer.
        if (c.kind == Kind::Save) {
            EXPECT_EQ(spec.confirmOverwrite, c.field != outputs.StatisticsField());
        }
    }

    // The distribution's "Load from a file" starts in the project's folder under the dialog's title.
    doc.m_escapedFire.Clear();
    EscapedFireDialog escaped(doc);
    FileChooserSpec asked;
    {
        // While this scope lives, the request comes to this function instead of a window. It keeps
        // a copy of the spec and returns an empty list, so no file is loaded.
        widgets::FileChooserScope chooser([&](const FileChooserSpec& spec, const QString&) {
            asked = spec;
            return QStringList{};
        });
        // The click returns only after the request was answered, so `asked` is filled by then. If
        // no chooser were requested, it would keep its default values and the title check would
        // fail.
        escaped.LoadButton()->click();
    }
    EXPECT_EQ(asked.title.toStdString(), "Distribution of ignitions by season, cause, and fire zone");
    EXPECT_EQ(Filters(asked), "CSV (*.csv)|*.csv|(*.*)|*.*|");
    EXPECT_EQ(asked.defaultExtension.toStdString(), "csv");
    // The start folder is derived from the demo project's own path, so the check holds wherever
    // the demo is placed.
    EXPECT_EQ(asked.startFolder.toStdString(), FolderOf(demo.ProjectPath()));
}
