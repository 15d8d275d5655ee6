// Ashvale - landscape: a fire's outline rings sorted into the polygons of a valid shape
#pragma once

#include <utility>
#include <vector>

namespace ashvale {

using RingPoints = std::vector<std::pair<double, double>>;

/// One polygon: its outer ring first, then its holes; each ring closed (last point = first).
using PolygonRings = std::vector<RingPoints>;

/// The polygons of a fire's outline traced along cell edges: its outer rings, each followed by the
/// holes inside it, wound against the outer rings (the first ring's winding is the outer one).
///
/// Put in one polygon such rings make a shape GEOS refuses wherever cells meet only at a corner:
/// a second outer ring is taken for a hole outside the first, and a ring that passes twice through
/// the corner (an unburned cell closed in by burned cells but for that corner) touches itself.
/// Here each ring is cut into simple loops where it comes back to a point it passed; a loop wound
/// as an outer ring starts a polygon, one wound the other way is a hole of the outer ring it came
/// from, or, cut from a hole, of the outer ring that hole belongs to. Polygons that touch at a
/// point, and holes that touch their outer ring at a point, are valid as they stand. Rings of fewer
/// than three distinct points are dropped. Empty when there is no outer ring.
std::vector<PolygonRings> PolygonsOfOutline(const std::vector<RingPoints>& rings);

}  // namespace ashvale
