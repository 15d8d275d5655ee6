// Ashvale - ignitions
#pragma once

#include "conditions/PercentTable.h"

namespace ashvale {

/// The distribution of the number of ignitions (escaped fires) per iteration.
class CFireNumTable : public CPercentTable {
public:
    /// Value columns "fire_per_yr", "feu_par_an", "ign_per_it", "all_par_it" (0 or more), "pct", "cum_pct".
    bool AcceptField(int column, double x, int& value, double& percent, double& cumulative) override;
    /// "Ignitions".
    std::string ColumnTitle() const override;
};

}  // namespace ashvale
