// Ashvale - outputs: QGIS layer styles beside the outputs, so that QGIS opens them as the program draws them
#pragma once

#include <string>

namespace ashvale {

/// The style file QGIS loads with a layer on its own: the layer's path with the extension ".qml".
std::string QgisStylePathFor(const std::string& layerPath);

/// The BP map's style: its twelve classes and colours (percent, or burn counts when `asCount`), cells
/// outside the landscape transparent.
std::string BPMapQgisStyle(bool asCount);

/// A per-cell grid's style: a ramp from pale yellow to dark red between `low` and `high`, labelled with
/// the values and `unit`.
std::string ValueGridQgisStyle(double low, double high, const std::string& unit);

/// The perimeter layer's style: each fire's outline in dark red over a light translucent fill.
std::string PerimeterQgisStyle();

/// Writes `style` beside the layer at `layerPath` (QgisStylePathFor), marked as the program's; a style
/// file there that the program did not write (the user's own) is left as it is. False when it cannot
/// be written.
bool WriteQgisStyle(const std::string& layerPath, const std::string& style);

}  // namespace ashvale
