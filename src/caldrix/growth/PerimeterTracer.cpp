// Ashvale - caldrix fire-growth engine
#include "growth/PerimeterTracer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace caldrix::growth {
namespace {

// Directions of boundary edges: 0 east, 1 north, 2 west, 3 south.
constexpr int kStepX[4] = {1, 0, -1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};

struct Edge {
    int x, y;   // start vertex
    int direction;
    bool used = false;
};

// Packs x into the high 32 bits and y into the low 32. Going through uint32_t first keeps a
// negative y from sign-extending over the x half.
std::uint64_t VertexKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

struct Ring {
    std::vector<PerimeterVertex> points;
    double area = 0.0;  // signed: positive counter-clockwise
};

// Shoelace sum, with the modulo closing the ring from last vertex to first. The unit square (0,0),
// (1,0), (1,1), (0,1) gives twice = 2 and area 1; the same square walked clockwise gives -1.
double SignedArea(const std::vector<PerimeterVertex>& points) {
    double twice = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PerimeterVertex& a = points[i];
        const PerimeterVertex& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

// Even-odd test: counts the edges crossed by a ray from the point towards +x. The ring must not be
// empty, since size() - 1 would wrap.
bool Contains(const std::vector<PerimeterVertex>& ring, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PerimeterVertex& a = ring[i];
        const PerimeterVertex& b = ring[j];
        // Comparing both ends with the same strict > counts a vertex shared by two edges once, and
        // skips horizontal edges, so b.y - a.y is never zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

std::vector<PerimeterVertex> TracePerimeter(const Fire& fire, int columns) {
    // Boundary edges with the burned cell on their left: outer rings run counter-clockwise.
    std::vector<Edge> edges;
    // Maps a start vertex to the edges leaving it. Holds indices because `edges` may reallocate
    // while it grows.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> leaving;
    auto burned = [&](int column, int row) {
        // Without the column checks, column == columns would alias to column 0 of the next row.
        if (column < 0 || row < 0 || column >= columns) {
            return false;
        }
        return fire.IsBurned(static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(columns) +
                             static_cast<std::uint32_t>(column));
    };
    auto add = [&](int x, int y, int direction) {
        leaving[VertexKey(x, y)].push_back(static_cast<std::uint32_t>(edges.size()));
        edges.push_back({x, y, direction});
    };
    for (const std::uint32_t local : fire.Burned()) {
        const std::uint32_t cell = fire.Record(local).cell;
        const int c = static_cast<int>(cell % static_cast<std::uint32_t>(columns));
        const int r = static_cast<int>(cell / static_cast<std::uint32_t>(columns));
        // Each edge starts where the previous side of the cell ends: a lone cell (2,3) gives (2,3)
        // east, (3,3) north, (3,4) west, (2,4) south.
        if (!burned(c, r - 1)) add(c, r, 0);
        if (!burned(c + 1, r)) add(c + 1, r, 1);
        if (!burned(c, r + 1)) add(c + 1, r + 1, 2);
        if (!burned(c - 1, r)) add(c, r + 1, 3);
    }
    // Deterministic ring starts: lowest row, then lowest column.
    std::vector<std::uint32_t> order(edges.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (edges[a].y != edges[b].y) return edges[a].y < edges[b].y;
        if (edges[a].x != edges[b].x) return edges[a].x < edges[b].x;
        return edges[a].direction < edges[b].direction;
    });

    std::vector<Ring> rings;
    for (const std::uint32_t first : order) {
        if (edges[first].used) continue;
        Ring ring;
        std::uint32_t current = first;
        std::vector<PerimeterVertex> raw;
        while (!edges[current].used) {
            Edge& edge = edges[current];
            edge.used = true;
            raw.push_back({static_cast<double>(edge.x), static_cast<double>(edge.y)});
            const int ex = edge.x + kStepX[edge.direction], ey = edge.y + kStepY[edge.direction];
            const auto found = leaving.find(VertexKey(ex, ey));
            if (found == leaving.end()) break;
            // At a vertex shared by two diagonal cells, turn left: each ring hugs its own cells.
            std::uint32_t next = current;
            int bestRank = 4;
            for (const std::uint32_t candidate : found->second) {
                // The first edge stays eligible though used, so that returning to it is recognised
                // as closing the ring.
                if (edges[candidate].used && candidate != first) continue;
                // Adding 4 keeps the remainder non-negative: south to east is (0 - 3 + 4) % 4 = 1,
                // a left turn.
                const int turn = (edges[candidate].direction - edge.direction + 4) % 4;  // 1 left, 0 straight, 3 right
                // With cells (0,0) and (1,1) burned, arriving north at vertex (1,1) offers west
                // (rank 0) and east (rank 2); west stays on cell (0,0).
                const int rank = turn == 1 ? 0 : (turn == 0 ? 1 : 2);
                if (rank < bestRank) {
                    bestRank = rank;
                    next = candidate;
                }
            }
            if (next == current || next == first) break;
            current = next;
        }
        // Merge collinear vertices.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const PerimeterVertex& prev = raw[(i + raw.size() - 1) % raw.size()];
            const PerimeterVertex& here = raw[i];
            const PerimeterVertex& next = raw[(i + 1) % raw.size()];
            // Coordinates are whole numbers, so comparing with exact zero is sound. (0,0), (1,0),
            // (2,0) gives 0 and drops the middle vertex; (1,0), (2,0), (2,1) gives 1 and keeps the
            // corner.
            const double cross = (here.x - prev.x) * (next.y - here.y) - (here.y - prev.y) * (next.x - here.x);
            if (cross != 0.0) ring.points.push_back(here);
        }
        if (ring.points.size() >= 3) {
            ring.area = SignedArea(ring.points);
            rings.push_back(std::move(ring));
        }
    }

    std::vector<std::size_t> outers, holes;
    for (std::size_t i = 0; i < rings.size(); ++i) (rings[i].area > 0 ? outers : holes).push_back(i);
    // Stable, so outer rings of equal area keep their tracing order.
    std::stable_sort(outers.begin(), outers.end(),
                     [&](std::size_t a, std::size_t b) { return rings[a].area > rings[b].area; });
    std::vector<PerimeterVertex> out;
    // Keeps a hole from being written twice when several outer rings contain it; the largest one,
    // visited first, takes it.
    std::vector<bool> placed(rings.size(), false);
    auto emit = [&](std::size_t index) {
        // Outer rings are written clockwise and holes counter-clockwise (reversed from tracing).
        const std::vector<PerimeterVertex>& points = rings[index].points;
        out.push_back(points[0]);
        // Ring A, B, C, D comes out as A, D, C, B: direction reversed, start vertex kept.
        for (std::size_t i = points.size() - 1; i >= 1; --i) out.push_back(points[i]);
        out.push_back({-1.0, -1.0});
        placed[index] = true;
    };
    for (const std::size_t outer : outers) {
        emit(outer);
        for (const std::size_t hole : holes) {
            if (!placed[hole] && Contains(rings[outer].points, rings[hole].points[0].x + 0.5 * 0,
                                          rings[hole].points[0].y)) {
                emit(hole);
            }
        }
    }
    // Holes that no outer ring claimed are still written, at the end.
    for (const std::size_t hole : holes) {
        if (!placed[hole]) emit(hole);
    }
    return out;
}

}  // namespace caldrix::growth
