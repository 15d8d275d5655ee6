// Ashvale - desktop front end tests: the file-name field and its browse button
#include "widgets/FileNameField.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ashvale::test {
namespace {

using widgets::FileChooserSpec;
using widgets::FileFilter;

// A label that already shows a pattern in brackets is kept; otherwise the pattern is appended, so
// "All files " with *.* becomes "All files (*.*)". The entries are joined with two semicolons, the
// separator Qt expects.
TEST(FileNameField, filter_text_keeps_given_patterns_and_adds_missing_ones) {
    struct Case {
        QList<FileFilter> filters;
        QString text;
    };
    const Case cases[] = {
        {{{"CSV (*.csv)", "*.csv"}, {"(*.*)", "*.*"}}, "CSV (*.csv);;(*.*)"},
        {{{"Fire weather list(*.csv)", "*.csv"}, {"Fire weather list(*.txt)", "*.txt"}},
         "Fire weather list(*.csv);;Fire weather list(*.txt)"},
        {{{"Ashvale transport files ", "*.ASVT"}, {"All files ", "*.*"}}, "Ashvale transport files (*.ASVT);;All files (*.*)"},
    };
    for (const Case& c : cases) EXPECT_EQ(widgets::QtFilterText(c.filters), c.text);
}

// The input alternates label and pattern, separated by bars. Several patterns for one label are
// parted by semicolons in the input and by spaces for Qt.
TEST(FileNameField, filters_from_the_string_tables_form_take_the_listed_patterns) {
    struct Case {
        QString text;
        QString qt;
    };
    // The closing double bar is not required: the dictionary case ends in a single one. Empty text
    // gives an empty filter.
    const Case cases[] = {
        {"Ashvale project files (*.asv)|*.asv||", "Ashvale project files (*.asv)"},
        {"Grids (*.asc)|*.asc;*.tif|All files|*.*||", "Grids (*.asc *.tif);;All files (*.*)"},
        {"Dictionary|*.dic|", "Dictionary (*.dic)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(widgets::QtFilterText(widgets::FileFiltersFromText(c.text)), c.qt) << c.text.toStdString();
}

// The start value is a wildcard rather than a path, so the folder of the spec is used instead.
TEST(FileNameField, a_pattern_for_a_start_path_starts_in_the_folder) {
    const FileChooserSpec spec{"Import dictionary", {}, "dic", "/data"};
    QString seenStart;
    widgets::FileChooserScope chooser([&](const FileChooserSpec&, const QString& start) {
        seenStart = start;
        return QStringList{};
    });
    widgets::ChooseFile(nullptr, spec, "*.dic");
    EXPECT_EQ(seenStart, "/data");
}

TEST(FileNameField, browse_starts_on_the_field_or_the_folder_and_fills_the_field) {
    FileChooserSpec spec{"Import wind grid", {{"ASCII grid files (*.ASC)", "*.ASC"}}, "ASC", "/data/wind"};
    widgets::FileNameField field(spec);
    int browsed = 0;
    QObject::connect(&field, &widgets::FileNameField::Browsed, [&] { ++browsed; });
    // Captured by reference, so each assignment below sets what the next click on the button
    // returns; an empty list means cancelled.
    QStringList answer;
    QString seenStart;
    widgets::FileChooserScope chooser([&](const FileChooserSpec& s, const QString& start) {
        EXPECT_EQ(s.title, "Import wind grid");
        EXPECT_EQ(s.defaultExtension, "ASC");
        seenStart = start;
        return answer;
    });

    field.BrowseButton()->click();  // cancelled
    EXPECT_EQ(seenStart, "/data/wind");
    EXPECT_TRUE(field.FileName().isEmpty());
    // A cancelled chooser must not emit Browsed, so a listener hears about real choices alone.
    EXPECT_EQ(browsed, 0);

    answer = {"/data/wind/n.asc"};
    field.BrowseButton()->click();
    EXPECT_EQ(field.FileName(), "/data/wind/n.asc");
    EXPECT_EQ(browsed, 1);

    answer = {};
    field.BrowseButton()->click();
    EXPECT_EQ(seenStart, "/data/wind/n.asc") << "starts on the path the field holds";
    EXPECT_EQ(field.FileName(), "/data/wind/n.asc") << "a cancelled chooser keeps the field";
}

}  // namespace
}  // namespace ashvale::test
