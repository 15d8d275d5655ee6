// Ashvale - project document: what every grid of the project holds at one cell, in words
#pragma once

#include <string>
#include <vector>

namespace ashvale {

class CASHVALEDoc;
class CAsciiGrid;

/// One line of a cell's read-out: what the grid is, and what it holds there.
struct CellReadoutLine {
    std::string grid;
    std::string value;
};

/// The cell under the cursor or clicked: its place and every grid of the project there (the fuel
/// grid, the elevation grid, the fire and weather zone grids, the BP map of the last run), each
/// only when the project has it.
struct CellReadout {
    bool inside = false;  ///< false when (column, row) lies outside the fuel grid
    int column = 0;       ///< from 0, west to east
    int row = 0;          ///< from 0, north to south
    double x = 0.0;       ///< map coordinates of the cell's centre, in the landscape's reference system
    double y = 0.0;
    std::vector<CellReadoutLine> lines;
};

/// The read-out of the cell (column, row) of the project's landscape (the fuel grid's geometry).
CellReadout ReadCell(const CASHVALEDoc& doc, int column, int row);
/// The status bar's text of a read-out: position, cell, then each grid's value, on one line.
std::string ReadoutLine(const CellReadout& readout);
/// The name of a reference system given as WKT (its projected or geographic name), for the status bar;
/// the text for none when `wkt` is empty or not understood.
std::string ReferenceSystemText(const std::string& wkt);

}  // namespace ashvale
