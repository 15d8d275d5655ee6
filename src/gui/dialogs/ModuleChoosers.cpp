// Ashvale - desktop front end: the file choosers of the module dialogs (titles, filters, extensions)
#include "gui/dialogs/ModuleChoosers.h"

#include "gui/dialogs/ModuleDialogStrings.h"

namespace ashvale::gui {

using widgets::FileChooserSpec;
using widgets::FileFilter;

// Builds the FileChooserSpec values that the module dialogs hand to their file name fields.
// OpenChooser fills the shared part (title, filters, default extension), and SaveChooser starts
// from its result and changes what a file to be written needs. The filter functions return fresh
// lists whose order is the order passed on to the chooser, so the grid format precedes CSV or
// TIFF.
FileChooserSpec OpenChooser(int titleId, QList<FileFilter> filters, const QString& extension) {
    FileChooserSpec spec;
    spec.title = DialogText(titleId);
    spec.filters = std::move(filters);
    spec.defaultExtension = extension;
    spec.kind = FileChooserSpec::Kind::Open;
    return spec;
}

FileChooserSpec SaveChooser(int titleId, QList<FileFilter> filters, const QString& extension) {
    FileChooserSpec spec = OpenChooser(titleId, std::move(filters), extension);
    // Replaces the Open kind set by OpenChooser; title, filters and extension stay as they were
    // filled in.
    spec.kind = FileChooserSpec::Kind::Save;
    // On by default for files to be written; a caller may switch it off on the returned spec, as
    // OutputsDialog does for its statistics table.
    spec.confirmOverwrite = true;
    return spec;
}

QList<FileFilter> GridAndCsvFilters(const QString& ascPattern) {
    return {{DialogText(IDS_DA_FILTER_ASCII_GRID), ascPattern}, {DialogText(IDS_DA_FILTER_CSV), QStringLiteral("*.csv")}};
}

QList<FileFilter> GridAndTiffFilters() {
    return {{DialogText(IDS_DA_FILTER_ASCII_GRID), QStringLiteral("*.asc")},
            {DialogText(IDS_DA_FILTER_TIF), QStringLiteral("*.tif")}};
}

QList<FileFilter> CsvFilter() { return {{DialogText(IDS_DA_FILTER_CSV), QStringLiteral("*.csv")}}; }

QList<FileFilter> CsvAndTextFilters() {
    return {{DialogText(IDS_DA_FILTER_CSV), QStringLiteral("*.csv")}, {DialogText(IDS_DA_FILTER_TXT), QStringLiteral("*.txt")}};
}

}  // namespace ashvale::gui
