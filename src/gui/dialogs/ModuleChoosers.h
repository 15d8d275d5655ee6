// Ashvale - desktop front end: the file choosers of the module dialogs (titles, filters, extensions)
#pragma once

#include "widgets/FileNameField.h"

namespace ashvale::gui {

/// A chooser of an existing file titled with text `titleId`, with filters and a default extension.
widgets::FileChooserSpec OpenChooser(int titleId, QList<widgets::FileFilter> filters, const QString& extension);
/// A chooser of a file to write (it asks before overwriting an existing file).
widgets::FileChooserSpec SaveChooser(int titleId, QList<widgets::FileFilter> filters, const QString& extension);

/// "ASCII grid files (*.ASC)" with `ascPattern`, then "Comma delimited files (*.CSV)".
QList<widgets::FileFilter> GridAndCsvFilters(const QString& ascPattern = QStringLiteral("*.asc"));
/// "ASCII grid files (*.ASC)" and "GeoTiff files (*.TIF)".
QList<widgets::FileFilter> GridAndTiffFilters();
/// "Comma delimited files (*.CSV)".
QList<widgets::FileFilter> CsvFilter();
/// "Comma delimited files (*.CSV)" and "ASCII text file  (*.txt)".
QList<widgets::FileFilter> CsvAndTextFilters();

}  // namespace ashvale::gui
