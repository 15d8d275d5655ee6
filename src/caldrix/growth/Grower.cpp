// Ashvale - caldrix fire-growth engine
#include "growth/Grower.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "growth/EllipseSpread.h"

namespace caldrix::growth {
namespace {

struct Move {
    int dx, dy;
};
constexpr Move kStencil[16] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                               {2, 1},  {1, 2},   {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};

// Ages (burning minutes since ignition) at which the acceleration factor is re-evaluated; beyond the
// last one the fire has its steady rates (1 - exp(-0.03 x 830) ~ 1 for the smallest alpha).
constexpr double kAgeSteps[] = {0,  1,  2,  3,   4,   6,   8,   11,  15,  20,  27,  36,
                                48, 64, 85, 113, 150, 200, 266, 354, 470, 625, 830};
constexpr int kAgeStepCount = sizeof(kAgeSteps) / sizeof(kAgeSteps[0]);

// Longest line of sight, in cells, checked cell by cell when the fuel around a point is mixed.
constexpr double kMaxSightWalk = 16.0;

// Oldest origin, minutes before the moving cell's arrival, that a straight ray may start from:
// under hourly weather the front is rebuilt from the cells it has reached (Huygens' principle)
// rather than from points of earlier hours.
constexpr double kMaxOriginAge = 60.0;

struct QueueEntry {
    double time;
    std::uint32_t local;
    bool operator>(const QueueEntry& other) const {
        return time > other.time || (time == other.time && local > other.local);
    }
};

}  // namespace

class Grower {
public:
    Grower(const GrowthSettings& settings, const BurnTimeline& timeline, const CellModel& model, Fire& fire)
        : m_settings(settings), m_timeline(timeline), m_model(model), m_fire(fire) {}

    void Run();

private:
    std::uint32_t CellOf(int column, int row) const {
        return static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(m_settings.columns) +
               static_cast<std::uint32_t>(column);
    }
    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < m_settings.columns && row < m_settings.rows;
    }
    // A cell the fire may pass over: burnable and not a firebreak.
    bool Passable(int column, int row) const {
        if (!Inside(column, row)) {
            return false;
        }
        const std::uint32_t cell = CellOf(column, row);
        return m_model.FuelKey(cell) >= 0 && m_model.FirebreakWidth(cell) <= 0.0;
    }
    void PointOf(std::uint32_t local, double& x, double& y) const {
        if (local == 0) {
            x = m_settings.ignitionX;
            y = m_settings.ignitionY;
        } else {
            const std::uint32_t cell = m_fire.m_records[local].cell;
            x = static_cast<double>(cell % m_settings.columns) + 0.5;
            y = static_cast<double>(cell / m_settings.columns) + 0.5;
        }
    }
    const CellRates& RatesOf(std::uint32_t local, int hour) {
        CellRecord& record = m_fire.m_records[local];
        if (record.slots[0].hour == hour) {
            return record.slots[0].rates;
        }
        if (record.slots[1].hour == hour) {
            return record.slots[1].rates;
        }
        CellRecord::Slot& slot = record.slots[0].hour < record.slots[1].hour ? record.slots[0] : record.slots[1];
        slot.hour = hour;
        slot.rates = CellRates{};
        m_model.Rates(record.cell, hour, slot.rates);
        return slot.rates;
    }
    // Time at which a front leaving at minute `start` has covered `distance` metres along the
    // bearing (sinTheta, cosTheta) at the rates of the cell of record `local`.
    double Advance(double start, double distance, std::uint32_t local, double sinTheta, double cosTheta);
    double Travel(double start, double length, std::uint32_t from, std::uint32_t to, double sinTheta,
                  double cosTheta) {
        const double half = 0.5 * length;
        const double middle = Advance(start, half, from, sinTheta, cosTheta);
        if (middle == BurnTimeline::kNever) {
            return middle;
        }
        return Advance(middle, half, to, sinTheta, cosTheta);
    }
    bool ClearSight(std::uint32_t originLocal, double ox, double oy, int key, int column, int row, double length);
    void Burn(std::uint32_t local);
    void Relax(std::uint32_t from, const Move& move);
    std::uint32_t Touch(std::uint32_t cell);

    const GrowthSettings& m_settings;
    const BurnTimeline& m_timeline;
    const CellModel& m_model;
    Fire& m_fire;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>> m_queue;
};

std::uint32_t Grower::Touch(std::uint32_t cell) {
    bool inserted = false;
    const auto next = static_cast<std::uint32_t>(m_fire.m_records.size());
    const std::uint32_t local = m_fire.m_index.FindOrInsert(cell, next, inserted);
    if (inserted) {
        CellRecord record;
        record.cell = cell;
        record.arrival = BurnTimeline::kNever;
        m_fire.m_records.push_back(record);
    }
    return local;
}

double Grower::Advance(double start, double distance, std::uint32_t local, double sinTheta, double cosTheta) {
    double time = start;
    double left = distance;
    const double end = m_timeline.EndMinute();
    while (left > 0.0) {
        if (time >= end) {
            return BurnTimeline::kNever;
        }
        const int hour = static_cast<int>(std::floor(time / 60.0));
        if (!m_timeline.IsBurning(hour)) {
            const double next = m_timeline.NextBurningStart(hour + 1);
            if (next == BurnTimeline::kNever) {
                return next;
            }
            time = std::max(time, next);
            continue;
        }
        double segmentEnd = std::min(60.0 * (hour + 1), end);
        const CellRates& rates = RatesOf(local, hour);
        double factor = 1.0;
        if (m_settings.acceleration) {
            const double age = m_timeline.BurningMinutesSinceIgnition(time);
            // Past 1 - exp(-7) the fire runs at its steady rates.
            if (age < rates.accelerationEnd && age < kAgeSteps[kAgeStepCount - 1]) {
                const int step =
                    static_cast<int>(std::upper_bound(kAgeSteps, kAgeSteps + kAgeStepCount, age) - kAgeSteps) - 1;
                segmentEnd = std::min(segmentEnd, time + (kAgeSteps[step + 1] - age));
                const double middleAge = age + 0.5 * (segmentEnd - time);
                factor = 1.0 - std::exp(-rates.alpha * middleAge);
            }
        }
        const double speed = EllipseRaySpeed(rates, sinTheta, cosTheta, factor);
        if (speed > 0.0) {
            const double reach = speed * (segmentEnd - time);
            if (reach >= left) {
                return time + left / speed;
            }
            left -= reach;
        }
        time = segmentEnd;
    }
    return time;
}

bool Grower::ClearSight(std::uint32_t originLocal, double ox, double oy, int key, int column, int row,
                        double length) {
    const std::uint32_t originCell = m_fire.m_records[originLocal].cell;
    if (m_model.FuelKey(originCell) != key) {
        return false;
    }
    if (length + 1.0 <= m_model.FreeRadius(originCell)) {
        return true;
    }
    if (length > kMaxSightWalk) {
        return false;
    }
    // Walk the cells the segment crosses (Amanatides and Woo).
    const double tx = column + 0.5, ty = row + 0.5;
    const double dx = tx - ox, dy = ty - oy;
    int cx = static_cast<int>(std::floor(ox)), cy = static_cast<int>(std::floor(oy));
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const double inf = BurnTimeline::kNever;
    double tMaxX = stepX == 0 ? inf : ((stepX > 0 ? cx + 1 - ox : ox - cx) / std::abs(dx));
    double tMaxY = stepY == 0 ? inf : ((stepY > 0 ? cy + 1 - oy : oy - cy) / std::abs(dy));
    const double tDeltaX = stepX == 0 ? inf : 1.0 / std::abs(dx);
    const double tDeltaY = stepY == 0 ? inf : 1.0 / std::abs(dy);
    while (cx != column || cy != row) {
        if (tMaxX < tMaxY) {
            cx += stepX;
            tMaxX += tDeltaX;
        } else if (tMaxY < tMaxX) {
            cy += stepY;
            tMaxY += tDeltaY;
        } else {  // through a corner: both side cells must be clear
            if (!Passable(cx + stepX, cy) || !Passable(cx, cy + stepY)) {
                return false;
            }
            cx += stepX;
            cy += stepY;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
        }
        if (!Inside(cx, cy)) {
            return false;
        }
        const std::uint32_t cell = CellOf(cx, cy);
        if (m_model.FuelKey(cell) != key || m_model.FirebreakWidth(cell) > 0.0) {
            return false;
        }
    }
    return true;
}

void Grower::Burn(std::uint32_t local) {
    CellRecord& record = m_fire.m_records[local];
    record.burned = true;
    m_fire.m_burned.push_back(local);
    const int column = static_cast<int>(record.cell % m_settings.columns);
    const int row = static_cast<int>(record.cell / m_settings.columns);
    if (m_fire.m_burned.size() == 1) {
        m_fire.firstColumn = m_fire.lastColumn = column;
        m_fire.firstRow = m_fire.lastRow = row;
    } else {
        m_fire.firstColumn = std::min(m_fire.firstColumn, column);
        m_fire.lastColumn = std::max(m_fire.lastColumn, column);
        m_fire.firstRow = std::min(m_fire.firstRow, row);
        m_fire.lastRow = std::max(m_fire.lastRow, row);
    }
    // Behaviour on arrival, in the direction the fire came from (the head for the ignition cell).
    const double arrival = record.arrival;
    int hour = static_cast<int>(std::floor(arrival / 60.0));
    if (!m_timeline.IsBurning(hour)) {
        const double next = m_timeline.NextBurningStart(hour);
        if (next != BurnTimeline::kNever) {
            hour = static_cast<int>(next / 60.0);
        }
    }
    const CellRates rates = RatesOf(local, hour);
    CellRecord& burned = m_fire.m_records[local];
    double speed = rates.ros;
    const double length = std::hypot(burned.dirX, burned.dirY);
    if (length > 0.0) {
        speed = EllipseRaySpeed(rates, burned.dirX / length, burned.dirY / length);
    }
    const double age = m_timeline.BurningMinutesSinceIgnition(arrival);
    if (m_settings.acceleration) {
        const double factor = 1.0 - std::exp(-rates.alpha * age);
        speed = length > 0.0 ? EllipseRaySpeed(rates, burned.dirX / length, burned.dirY / length, factor)
                             : rates.ros * factor;
    }
    const DirectionalBehaviour behaviour = BehaviourAtSpeed(rates, speed);
    burned.elapsed = static_cast<float>(age);
    burned.ros = static_cast<float>(speed);
    burned.intensity = static_cast<float>(behaviour.intensity);
    burned.sfc = rates.sfc;
    burned.cfb = static_cast<float>(behaviour.cfb * 100.0);
    burned.cfc = static_cast<float>(behaviour.cfc);
    burned.tfc = static_cast<float>(behaviour.tfc);
}

void Grower::Relax(std::uint32_t from, const Move& move) {
    const CellRecord& source = m_fire.m_records[from];
    const int column = static_cast<int>(source.cell % m_settings.columns);
    const int row = static_cast<int>(source.cell / m_settings.columns);
    const int nx = column + move.dx, ny = row + move.dy;
    if (!Inside(nx, ny)) {
        return;
    }
    const std::uint32_t cell = CellOf(nx, ny);
    const int key = m_model.FuelKey(cell);
    if (key < 0) {
        return;
    }
    if (std::abs(move.dx) + std::abs(move.dy) == 3) {
        // A knight's move passes over the two cells between its ends.
        const int sx = std::abs(move.dx) == 2 ? move.dx / 2 : 0;
        const int sy = std::abs(move.dy) == 2 ? move.dy / 2 : 0;
        const int ax = column + sx, ay = row + sy;
        const int bx = column + (sx != 0 ? sx : move.dx), by = row + (sy != 0 ? sy : move.dy);
        if (!Passable(ax, ay) || !Passable(bx, by)) {
            return;
        }
    } else if (move.dx != 0 && move.dy != 0) {
        // A diagonal move squeezes through a corner only when one side is open.
        if (!Passable(column + move.dx, row) && !Passable(column, row + move.dy)) {
            return;
        }
    }
    const double sourceTime = source.arrival;
    const std::uint32_t originLocal = source.origin;
    const std::uint32_t target = Touch(cell);  // may move the records
    if (m_fire.m_records[target].burned) {
        return;
    }

    const double breakWidth = m_model.FirebreakWidth(cell);
    double fx, fy;
    PointOf(from, fx, fy);
    double dx = nx + 0.5 - fx, dy = ny + 0.5 - fy;
    double length = std::sqrt(dx * dx + dy * dy);
    if (breakWidth > 0.0) {
        if (!m_settings.breaching) {
            return;
        }
        // Byram's flame length of the approaching fire must reach two thirds of the break's width.
        int hour = static_cast<int>(std::floor(sourceTime / 60.0));
        if (!m_timeline.IsBurning(hour)) {
            const double next = m_timeline.NextBurningStart(hour);
            if (next == BurnTimeline::kNever) {
                return;
            }
            hour = static_cast<int>(next / 60.0);
        }
        const CellRates& rates = RatesOf(from, hour);
        const double speed = length > 0.0 ? EllipseRaySpeed(rates, dx / length, dy / length) : rates.ros;
        const double intensity = BehaviourAtSpeed(rates, speed).intensity;
        const double flame = 0.0775 * std::pow(intensity, 0.46);
        if (flame < breakWidth / 1.5) {
            return;
        }
    }
    const double size = m_settings.cellSize;
    double best = BurnTimeline::kNever;
    std::uint32_t bestOrigin = from;
    float bestX = static_cast<float>(dx), bestY = static_cast<float>(dy);
    if (length > 0.0) {
        best = Travel(sourceTime, length * size, from, target, dx / length, dy / length);
    } else {
        best = sourceTime;
    }
    if (originLocal != from && breakWidth <= 0.0 &&
        sourceTime - m_fire.m_records[originLocal].arrival <= kMaxOriginAge) {
        double ox, oy;
        PointOf(originLocal, ox, oy);
        const double odx = nx + 0.5 - ox, ody = ny + 0.5 - oy;
        const double olength = std::sqrt(odx * odx + ody * ody);
        if (olength > 0.0 && ClearSight(originLocal, ox, oy, key, nx, ny, olength)) {
            const double time = Travel(m_fire.m_records[originLocal].arrival, olength * size, originLocal, target,
                                       odx / olength, ody / olength);
            if (time <= best) {
                best = time;
                bestOrigin = originLocal;
                bestX = static_cast<float>(odx);
                bestY = static_cast<float>(ody);
            }
        }
    }
    CellRecord& record = m_fire.m_records[target];
    if (best < record.arrival) {
        record.arrival = best;
        record.origin = bestOrigin;
        record.dirX = bestX;
        record.dirY = bestY;
        m_queue.push({best, target});
    }
}

void Grower::Run() {
    m_fire.Clear();
    const double ix = m_settings.ignitionX, iy = m_settings.ignitionY;
    const int column = static_cast<int>(std::floor(ix)), row = static_cast<int>(std::floor(iy));
    if (!Inside(column, row) || m_timeline.IgnitionMinute() > m_timeline.EndMinute()) {
        return;
    }
    const std::uint32_t cell = CellOf(column, row);
    if (m_model.FuelKey(cell) < 0 || m_model.FirebreakWidth(cell) > 0.0) {
        return;  // nothing to burn at the ignition point
    }
    const std::uint32_t ignition = Touch(cell);  // record 0
    m_fire.m_records[ignition].arrival = m_timeline.IgnitionMinute();
    m_fire.m_records[ignition].origin = ignition;
    m_queue.push({m_timeline.IgnitionMinute(), ignition});
    while (!m_queue.empty()) {
        m_fire.peakQueueBytes = std::max(m_fire.peakQueueBytes, m_queue.size() * sizeof(QueueEntry));
        const QueueEntry entry = m_queue.top();
        m_queue.pop();
        CellRecord& record = m_fire.m_records[entry.local];
        if (record.burned || entry.time != record.arrival) {
            continue;
        }
        if (entry.time > m_timeline.EndMinute()) {
            break;
        }
        Burn(entry.local);
        const CellRecord& burned = m_fire.m_records[entry.local];
        const int bx = static_cast<int>(burned.cell % m_settings.columns);
        const int by = static_cast<int>(burned.cell / m_settings.columns);
        if (m_settings.stopAtEdge &&
            (bx == 0 || by == 0 || bx == m_settings.columns - 1 || by == m_settings.rows - 1)) {
            break;
        }
        // A cell timed along a ray from an earlier point hands that ray on to its 8 neighbours,
        // which then need no knight's moves for their angles; a cell that is its own origin
        // spreads over the whole stencil.
        const int moves = burned.origin != entry.local ? 8 : 16;
        for (int m = 0; m < moves; ++m) {
            Relax(entry.local, kStencil[m]);
        }
    }
}

void GrowFire(const GrowthSettings& settings, const BurnTimeline& timeline, const CellModel& model, Fire& fire) {
    Grower(settings, timeline, model, fire).Run();
}

}  // namespace caldrix::growth
