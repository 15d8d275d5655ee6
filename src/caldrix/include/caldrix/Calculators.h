// Ashvale - caldrix fire-growth engine
#pragma once

#include <iosfwd>

#include "caldrix/Fwi.h"

namespace caldrix {

/// FBP System calculator: one prediction per row of a comma-separated table. Columns in any order,
/// names without regard to letter case: ID, FUELTYPE, PC, PDF, CC, GFL, FFMC, BUI, WS, WD, GS,
/// ASPECT, LAT, LONG, ELV, DJ, D0, FMC, CBH, CFL, SD, SH, HR, ACCEL, THETA, BUIEFF, ISI; missing
/// columns and blank fields take their defaults. Writes ID and the 41 output columns with full
/// double precision. A row that cannot be computed is reported on `err` with its row number and ID
/// and left out; the other rows are written. Returns 0 when every row was computed, 1 when some row
/// failed, 2 when the table cannot be read at all (no header, no FUELTYPE column).
int RunFbpCalculator(std::istream& in, std::ostream& out, std::ostream& err);

struct FwiCalculatorOptions {
    FwiCodes start = kStartupCodes;  ///< codes of the day (hour) before each sequence's first row
    bool latitudeAdjust = true;      ///< day-length factors by latitude band
    bool hourly = false;             ///< hourly FFMC instead of the daily codes
};

/// FWI System calculator. Daily: columns lat, long, mon, day, temp, rh, ws, prec and optional id,
/// ffmc_prev, dmc_prev, dc_prev; rows of one id (or the whole table without id) form one daily
/// sequence in file order. Writes the input columns and FFMC, DMC, DC, ISI, BUI, FWI, DSR.
/// Hourly: columns temp, rh, ws, prec and optional time_step (hours, default 1), ffmc_prev, id;
/// writes the input columns and HFFMC. Comma- or semicolon-separated input; comma-separated output.
/// Return values as RunFbpCalculator (2 also for a missing required column).
int RunFwiCalculator(std::istream& in, std::ostream& out, std::ostream& err, const FwiCalculatorOptions& options);

}  // namespace caldrix
