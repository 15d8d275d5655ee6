// Ashvale - desktop front end: the "Import ignition table" command
#pragma once

class QWidget;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// Reads an ignition table file chosen by the user against the project's first ignition grid and its
/// dictionary. Refused without ignition grids; a failed import shows its message (the table is then
/// empty). True when a table was imported.
bool ImportIgnitionTable(CASHVALEDoc& doc, QWidget* parent);

}  // namespace ashvale::gui
