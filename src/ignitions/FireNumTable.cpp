// Ashvale - ignitions
#include "ignitions/FireNumTable.h"

#include "ignitions/IgnitionsStrings.h"

namespace ashvale {

// Adapts the shared percent table to ignition counts by passing the base class four accepted names
// for the value column and the bound 0.
bool CFireNumTable::AcceptField(int column, double x, int& value, double& percent, double& cumulative) {
    return AcceptByVocabulary(column, x, {"fire_per_yr", "feu_par_an", "ign_per_it", "all_par_it"}, 0, value,
                              percent, cumulative);
}

std::string CFireNumTable::ColumnTitle() const { return IgnitionsText(IDS_IGN_IGNITIONS); }

}  // namespace ashvale
