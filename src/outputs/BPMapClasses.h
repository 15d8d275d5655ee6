// Ashvale - outputs: the colour classes of a burn-probability map
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "landscape/DisplayGrid.h"

namespace ashvale {

class CAsciiGrid;

/// The twelve class colours of a BP map, from the highest class (dark red) to 0 (green).
extern const std::array<COLORREF, 12> kBPMapBandColours;

/// The classes of a BP map's colours: eleven falling thresholds (a value above the first takes the first
/// colour, ... above none the last, green) and the twelve legend labels.
struct BPMapClasses {
    std::array<double, 11> thresholds{};
    std::vector<std::string> labels;
};

/// How a map view classes a BP map: the run's own twelve classes, or classes fitted to the map.
enum class BPMapClassing { Specified, EqualSteps, Quantiles };

/// The run's own classes: by count 10, 9, ... 1, 0 (">10" ... "0"), by percent the fixed 0.5 % steps
/// 5, 4.5, ... 0.5, 0 (">5.0%" ... "0%").
BPMapClasses FixedBPMapClasses(bool asCount);
/// Ten equal classes up to `largest` (whole counts for a count map), then 0.
BPMapClasses EqualStepBPMapClasses(double largest, bool asCount);
/// Ten equal classes up to the map's largest value (whole counts for a count map), then 0.
BPMapClasses FittedBPMapClasses(const CAsciiGrid& map, bool asCount);
/// Eleven classes of burned cells (values above 0), each holding about as many of them (the 10/11,
/// 9/11, ... 1/11 quantiles of `burned`, then 0). A value is never split between classes: many cells
/// of one value make one class larger, and the classes below share the rest; with fewer than eleven
/// distinct values the lowest classes stay empty (labelled "-"). `burned` is reordered.
BPMapClasses QuantileBPMapClasses(std::vector<double>& burned, bool asCount);

/// The colour of a BP map value (percent or count) in `classes`.
COLORREF BPMapColour(double value, const BPMapClasses& classes);
/// The same in the run's own classes (FixedBPMapClasses).
COLORREF BPMapColour(double value, bool asCount);
/// The twelve legend labels of the run's own classes.
std::vector<std::string> BPMapLegendLabels(bool asCount);

}  // namespace ashvale
