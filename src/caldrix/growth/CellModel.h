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
///
/// The fuel key and the radius of uniform fuel are read at every step of a fire, so they are plain
/// array look-ups here (set by the implementation with SetCells), not calls; only cells near a
/// firebreak ask the implementation.
class CellModel {
public:
    static constexpr std::uint16_t kNoType = 0xFFFF;  ///< fuel type of a cell that cannot burn (NODATA)

    virtual ~CellModel() = default;
    /// Fuel identity of a cell after the scenario's filters; negative when the cell cannot burn
    /// (non-fuel, water, NODATA). Two cells with the same key burn alike under the same weather
    /// and terrain.
    int FuelKey(std::uint32_t cell) const {
        const std::uint16_t type = m_fuelType[cell];
        return type == kNoType ? -1 : m_keyOfType[type];
    }
    /// A radius, in cells, around the cell within which every cell has the same fuel key and no
    /// firebreak (chessboard distance to the nearest other cell minus one); 0 when unknown.
    int FreeRadius(std::uint32_t cell) const {
        const int radius = m_uniformRadius[cell] - 1;
        if (m_firebreaks) return FirebreakFreeRadius(cell, radius);
        return radius > 0 ? radius : 0;
    }
    /// Width of the firebreak covering the cell, metres; 0 when none does.
    double FirebreakWidth(std::uint32_t cell) const { return m_firebreaks ? CoveringFirebreakWidth(cell) : 0.0; }
    /// Behaviour of a burnable cell during timeline hour `hour`.
    virtual void Rates(std::uint32_t cell, int hour, CellRates& rates) const = 0;
    /// True when every cell burns alike in hours `a` and `b` (the same weather, wind grids and
    /// foliar moisture), so that a front may keep spreading along straight rays across them.
    virtual bool SameConditions(int a, int b) const { return a == b; }

protected:
    /// The per-cell arrays: fuel type (kNoType where nothing burns), the key of each fuel type
    /// (negative where it cannot burn), the chessboard distance to the nearest cell of another fuel
    /// (capped); and whether firebreaks exist (then the two calls below are asked).
    void SetCells(const std::uint16_t* fuelType, const int* keyOfType, const std::uint8_t* uniformRadius,
                  bool firebreaks) {
        m_fuelType = fuelType;
        m_keyOfType = keyOfType;
        m_uniformRadius = uniformRadius;
        m_firebreaks = firebreaks;
    }
    /// `radius` (the fuel's, possibly negative) narrowed by the firebreaks; at least 0.
    virtual int FirebreakFreeRadius(std::uint32_t cell, int radius) const = 0;
    virtual double CoveringFirebreakWidth(std::uint32_t cell) const = 0;

private:
    const std::uint16_t* m_fuelType = nullptr;
    const int* m_keyOfType = nullptr;
    const std::uint8_t* m_uniformRadius = nullptr;
    bool m_firebreaks = false;
};

}  // namespace caldrix::growth
