// Ashvale - landscape: a fire's outline rings sorted into the polygons of a valid shape
#include "landscape/RingParts.h"

#include <cmath>
#include <cstddef>
#include <map>

namespace ashvale {

namespace {

double TwiceSignedArea(const RingPoints& loop)
{
    double twice = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const auto& [x0, y0] = loop[i];
        const auto& [x1, y1] = loop[(i + 1) % loop.size()];
        twice += x0 * y1 - x1 * y0;
    }
    return twice;
}

// The simple loops of `ring` (open: no closing point), cut where the ring comes back to a point it
// passed: each excursion from that point is a loop, the rest goes on.
std::vector<RingPoints> SimpleLoops(RingPoints ring)
{
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    std::vector<RingPoints> loops;
    RingPoints path;
    std::map<std::pair<double, double>, size_t> at;  // point -> its place in `path`
    for (const auto& point : ring) {
        const auto seen = at.find(point);
        if (seen == at.end()) {
            at.emplace(point, path.size());
            path.push_back(point);
            continue;
        }
        const size_t from = seen->second;  // the excursion path[from ..] comes back here
        loops.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(from), path.end());
        for (size_t k = from + 1; k < path.size(); ++k)
            at.erase(path[k]);
        path.resize(from + 1);
    }
    loops.push_back(std::move(path));
    return loops;
}

void Close(RingPoints& loop)
{
    loop.push_back(loop.front());
}

}  // namespace

std::vector<PolygonRings> PolygonsOfOutline(const std::vector<RingPoints>& rings)
{
    std::vector<PolygonRings> polygons;
    bool outerPositive = true;
    size_t current = 0;  // the polygon that holes go to
    bool haveCurrent = false;
    for (size_t r = 0; r < rings.size(); ++r) {
        std::vector<RingPoints> loops = SimpleLoops(rings[r]);
        std::vector<double> areas;
        double total = 0.0;
        for (const RingPoints& loop : loops) {
            areas.push_back(loop.size() >= 3 ? TwiceSignedArea(loop) : 0.0);
            total += areas.back();
        }
        if (r == 0)
            outerPositive = total > 0.0;
        const bool outerRing = r == 0 || (total != 0.0 && (total > 0.0) == outerPositive);
        // The largest outer-wound loop of an outer ring is its polygon: the holes cut from it and the
        // holes listed after it go there.
        size_t main = loops.size();
        if (outerRing)
            for (size_t k = 0; k < loops.size(); ++k)
                if (areas[k] != 0.0 && (areas[k] > 0.0) == outerPositive &&
                    (main == loops.size() || std::fabs(areas[k]) > std::fabs(areas[main])))
                    main = k;
        if (main < loops.size()) {
            Close(loops[main]);
            polygons.push_back({std::move(loops[main])});
            current = polygons.size() - 1;
            haveCurrent = true;
        }
        for (size_t k = 0; k < loops.size(); ++k) {
            if (k == main || areas[k] == 0.0)
                continue;
            Close(loops[k]);
            if ((areas[k] > 0.0) == outerPositive)
                polygons.push_back({std::move(loops[k])});  // a part of its own, touching at a point
            else if (haveCurrent)
                polygons[current].push_back(std::move(loops[k]));
        }
    }
    return polygons;
}

}  // namespace ashvale
