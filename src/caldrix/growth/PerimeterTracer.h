// Ashvale - caldrix fire-growth engine
#pragma once

#include <vector>

#include "growth/Fire.h"

namespace caldrix::growth {

/// One vertex of a traced perimeter, grid units (x columns from the left edge, y rows from the
/// bottom edge). A vertex with x = -1 (and y = -1) ends a ring.
struct PerimeterVertex {
    double x = 0.0;
    double y = 0.0;
};

/// The outline of a fire's burned cells traced along cell edges: every outer ring (clockwise) and
/// every hole (counter-clockwise), collinear vertices merged, each ring listed without repeating
/// its first vertex and ended by a (-1, -1) vertex. Outer rings come first, largest first, each
/// followed by the holes that lie inside it. Where cells touch only at a corner the ring turns towards the burned side: burned cells make separate rings, unburned ones share one.
std::vector<PerimeterVertex> TracePerimeter(const Fire& fire, int columns);

}  // namespace caldrix::growth
