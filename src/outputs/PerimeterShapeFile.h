// Ashvale - outputs
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outputs/RunOutputs.h"

namespace ashvale {

class CFuelLookup;
class IReporter;

/// Opens the perimeter shapefile of a run at `path` (the fields follow the fuel grid's values and the
/// fuel lookup, both of which must outlive the sink) and returns it as the run's perimeter sink; null
/// when the layer cannot be created or its extension names no format written (CShapeFile). Feature
/// errors are shown through `reporter` (may be null). `projection` is the layer's reference system.
std::unique_ptr<IPerimeterSink> OpenPerimeterShapeFile(const std::string& path, const std::vector<int32_t>& fuelValues,
                                                       const CFuelLookup& lookup, IReporter* reporter,
                                                       const std::string& projection = {});

}  // namespace ashvale
