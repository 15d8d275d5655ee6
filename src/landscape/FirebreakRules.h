// Ashvale - landscape: the rules of the "Vectorized firebreaks" dialog
#pragma once

#include <array>
#include <string>

#include "landscape/LandscapeGrids.h"

namespace ashvale {

/// One row of the dialog as typed: the shapefile path and the width text in metres.
struct FirebreakRow {
    std::string path;
    std::string width;
};

using FirebreakRows = std::array<FirebreakRow, CLandscapeGrids::kFirebreakSlots>;

/// The dialog's rows for the stored slots (widths written with "%g").
FirebreakRows FirebreakRowsOf(const CLandscapeGrids& landscape);

/// The first width that is not a number from 0.01 to 500, as the range message; empty when all are
/// valid.
std::string ValidateFirebreakRows(const FirebreakRows& rows);

/// OK: validates the widths, then stores each slot's path and width and reads its files' contents.
/// Returns the failure message (nothing stored) or an empty text. The breach switch is stored by the
/// caller in the fire growth settings.
std::string AcceptFirebreakRows(const FirebreakRows& rows, CLandscapeGrids& landscape);

}  // namespace ashvale
