// Ashvale - desktop front end: the summary lines of the project tree
#pragma once

#include <string>
#include <vector>

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// One child line of a tree node, with the lines shown under it.
struct TreeLine {
    std::string text;
    std::vector<std::string> children;
};
using TreeLines = std::vector<TreeLine>;

/// Fuel grid, projection and elevation lines of "Mapped inputs" (each when its file is set).
TreeLines MappedInputsLines(const CASHVALEDoc& doc);
/// The zone raster lines of "Mapped inputs" ("Fire zones = ...", "Weather zones = ...").
TreeLines ZoneLines(const CASHVALEDoc& doc);
/// The firebreak lines of "Mapped inputs", one per slot with a path, with its width.
TreeLines FirebreakLines(const CASHVALEDoc& doc);
TreeLines PropertiesLines(const CASHVALEDoc& doc);
/// The lines of the three module nodes; none while the dictionary is incomplete.
TreeLines IgnitionsLines(const CASHVALEDoc& doc);
TreeLines BurningConditionsLines(const CASHVALEDoc& doc);
TreeLines FireGrowthLines(const CASHVALEDoc& doc);
TreeLines SimulationLines(const CASHVALEDoc& doc);
TreeLines OutputsLines(const CASHVALEDoc& doc);

/// The prefixes that tell the kinds of "Mapped inputs" lines apart.
std::string ZonePrefix(bool fireZones);
std::string ElevationPrefix();
std::string FirebreakPrefix();
std::string ProjectionPrefix();
/// The "BP map = " prefix of the Outputs line that shows the run's map.
std::string BPMapPrefix();

}  // namespace ashvale::gui
