// Ashvale - burning conditions
#pragma once

#include "conditions/PercentTable.h"

namespace ashvale {

/// A bare table of spread-event days (no constant, no key). Kept so that archives holding it read;
/// no operation of the program creates one.
class CSpreadDaysTable : public CPercentTable {
public:
    /// 64-bit row count, then value, percent, cumulative per row; no schema and no file name.
    void Serialize(CArchive& ar) override;
    bool AcceptField(int column, double x, int& value, double& percent, double& cumulative) override;
    std::string ColumnTitle() const override;
};

}  // namespace ashvale
