// Ashvale - caldrix fire-growth engine
#pragma once

#include "growth/BurnTimeline.h"
#include "growth/CellModel.h"
#include "growth/Fire.h"

namespace caldrix::growth {

/// The landscape frame and switches of one fire.
struct GrowthSettings {
    int columns = 0;
    int rows = 0;
    double cellSize = 1.0;    ///< m
    double ignitionX = 0.0;   ///< grid units (columns from the left edge)
    double ignitionY = 0.0;   ///< grid units (rows from the bottom edge)
    bool acceleration = false;  ///< point-ignition acceleration
    bool stopAtEdge = false;    ///< stop once a cell on the landscape's edge burns
    bool breaching = false;     ///< intense fires may cross firebreaks
};

/// Grows one fire by minimum travel time over the cells of `model` and fills `fire`.
///
/// A priority queue orders arrivals. From each burned cell the fire moves to the 16 cells of the
/// stencil (8 neighbours, 8 knight's moves); a move's travel time takes half its length at each
/// end cell's elliptical rate in the move's bearing, hour by hour through the burning hours. Each
/// cell also remembers the point its arrival was measured from (the exact ignition point at
/// first); a neighbour in the same fuel with a clear line of sight to that point is timed along the
/// straight ray from it, so a homogeneous fire takes the FBP ellipse's shape instead of the
/// stencil's polygon, however long it burns. Where the conditions change, cells whose way in crossed
/// the change hand on rays from the front as it stood then (Huygens' principle: the fire becomes the
/// Minkowski sum of the ellipses). Work and memory follow the cells reached. Deterministic.
void GrowFire(const GrowthSettings& settings, const BurnTimeline& timeline, const CellModel& model, Fire& fire);

}  // namespace caldrix::growth
