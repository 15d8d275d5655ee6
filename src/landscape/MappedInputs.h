// Ashvale - landscape: the rules of the "Mapped inputs" dialog
#pragma once

#include <cstdint>
#include <string>

namespace ashvale {

class CFuelLookup;
class CLandscapeGrids;
class IReporter;

/// The file fields of the "Mapped inputs" dialog.
struct MappedInputs {
    std::string fuelPath;
    std::string projectionPath;
    std::string elevationPath;
    std::string fireZonePath;
    std::string weatherZonePath;
};

/// What a successful OK hands on to the ignition table: the zone grid paths and switches.
struct ZoneGridChoice {
    std::string fireZonePath;
    int32_t fireZonePresent = 0;
    std::string weatherZonePath;
    int32_t weatherZonePresent = 0;
};

/// Before the dialog opens: the fuel lookup table must not be empty. Returns the message, or an empty
/// text when the dialog may open.
std::string CheckLookupBeforeImport(const CFuelLookup& lookup);

/// The two sides of the projection rule, as compared: a path written entirely in capitals is turned to
/// lower case, then its extension is removed.
std::string NormalisedProjectionPath(const std::string& path);

/// The dialog's OK: checks the fields, loads the fuel grid (removing the water and non-fuel values
/// from its value list) and the elevation grid, applies the projection-source rule, and on success
/// sets the send flag, reads the projection file's contents and fills `zones`. Each failure shows its
/// message through `reporter`, deletes the elevation raster and returns false (the dialog stays open).
/// Marking the project modified and loading the zone grids are the caller's.
bool AcceptMappedInputs(const MappedInputs& fields, CLandscapeGrids& landscape, const CFuelLookup& lookup,
                        IReporter& reporter, ZoneGridChoice& zones);

/// The label of the firebreak button: "Vectorized firebreaks (none)" or "Vectorized firebreaks (%1!d!)".
std::string FirebreakButtonLabel(int filledSlots);

}  // namespace ashvale
