// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>

#include "caldrix/FuelCode.h"

namespace caldrix::growth {

/// Fire behaviour of one cell during one hour, as the grower uses it. Angles are compass azimuths:
/// the head fire travels towards RAZ, whose cosine is the northward and sine the eastward part.
struct CellRates {
    // Single precision keeps a fire's per-cell store small; the grower computes in double.
    float ros = 0.0f;     ///< head rate of spread, m/min
    float bros = 0.0f;    ///< back rate of spread, m/min
    float lb = 1.0f;      ///< length-to-breadth ratio
    float cosRaz = 1.0f;  ///< cos(RAZ)
    float sinRaz = 0.0f;  ///< sin(RAZ)
    float alpha = 0.115f; ///< acceleration constant of a point ignition, 1/min
    float accelerationEnd = 60.9f;  ///< age, minutes, after which the fire has its steady rates (7 / alpha)
    float rso = 0.0f;     ///< critical surface spread rate for crowning, m/min
    float sfc = 0.0f;     ///< surface fuel consumption, kg/m²
    float cfb = 0.0f;     ///< head crown fraction burned, 0-1
    float cfc = 0.0f;     ///< head crown fuel consumption, kg/m²
    float tfc = 0.0f;     ///< head total fuel consumption, kg/m²
    float hfi = 0.0f;     ///< head fire intensity, kW/m
};

/// What the grower needs to know about the landscape of one scenario. Cells are numbered
/// row * columns + column with rows counted from the bottom edge. Implementations are read-only
/// while a fire grows (the grower may call them from the thread growing the fire only).
class CellModel {
public:
    virtual ~CellModel() = default;
    /// Fuel identity of a cell after the scenario's filters; negative when the cell cannot burn
    /// (non-fuel, water, NODATA). Two cells with the same key burn alike under the same weather
    /// and terrain.
    virtual int FuelKey(std::uint32_t cell) const = 0;
    /// A radius, in cells, around the cell within which every cell has the same fuel key and no
    /// firebreak (chessboard distance to the nearest other cell minus one); 0 when unknown.
    virtual int FreeRadius(std::uint32_t cell) const = 0;
    /// Width of the firebreak covering the cell, metres; 0 when none does.
    virtual double FirebreakWidth(std::uint32_t cell) const = 0;
    /// Behaviour of a burnable cell during timeline hour `hour`.
    virtual void Rates(std::uint32_t cell, int hour, CellRates& rates) const = 0;
    /// True when every cell burns alike in hours `a` and `b` (the same weather, wind grids and
    /// foliar moisture), so that a front may keep spreading along straight rays across them.
    virtual bool SameConditions(int a, int b) const { return a == b; }
};

}  // namespace caldrix::growth
