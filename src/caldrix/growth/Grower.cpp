// Ashvale - caldrix fire-growth engine
#include "growth/Grower.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "growth/ArrivalQueue.h"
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

// The age step holding each whole minute of age.
struct AgeStepTable {
    static constexpr int kMinutes = static_cast<int>(kAgeSteps[kAgeStepCount - 1]);
    unsigned char stepOfMinute[kMinutes];
    constexpr AgeStepTable() : stepOfMinute() {
        int step = 0;
        for (int minute = 0; minute < kMinutes; ++minute) {
            while (kAgeSteps[step + 1] <= minute) ++step;
            stepOfMinute[minute] = static_cast<unsigned char>(step);
        }
    }
};
constexpr AgeStepTable kAgeStepOf;

// floor() of the grower's cell coordinates and clock values, all far inside the range of int
// (std::floor is a library call on the baseline x86-64 target, and these run for every step).
inline int FloorToInt(double x) {
    const int i = static_cast<int>(x);
    return x < i ? i - 1 : i;
}

// Longest line of sight, in cells, checked cell by cell when the fuel around a point is mixed.
constexpr double kMaxSightWalk = 16.0;

// Most squares of uniform fuel a longer line of sight is traced through before it counts as blocked.
constexpr int kMaxSightJumps = 40;

// Farthest, in cells, that a restart point moves along the front.
constexpr double kMaxSlide = 8.0;

// How the fire reached a cell, while it grows: the record whose front point its rays start from and
// the rays already timed to it.
struct Way {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t origin = 0;  // record whose front point later rays start from
    std::uint32_t through = 0; // when restarted: the origin of its way in, across the change
    // The last two origins whose rays were timed to this cell: a ray depends on its origin and
    // target only, so the cell's other neighbours need not time it again.
    std::uint32_t triedRays[2] = {kNone, kNone};
    float pointX = 0.0f;       // the cell's front point, grid units from the cell's centre: where
    float pointY = 0.0f;       // the fire that reached it stood at its arrival, or at the change
    bool alongRay = false;     // timed along the ray from its origin's front point (else by a move)
    bool restarted = false;    // its front point lies where its ray crossed a change of weather
};

// The behaviour of a cell in the last two hours asked for.
struct RateSlots {
    struct Slot {
        int hour = -1;
        CellRates rates;
        // A minute by which the fire had grown out of its acceleration at these rates; the age only
        // grows with time, so no later walk needs to work the age out again.
        double steadyFrom = BurnTimeline::kNever;
    };
    Slot slots[2];
    std::uint8_t recentSlot = 1;  // the slot asked for last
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
    void CentreOf(std::uint32_t local, double& x, double& y) const {
        const std::uint32_t cell = m_fire.m_records[local].cell;
        x = static_cast<double>(cell % m_settings.columns) + 0.5;
        y = static_cast<double>(cell / m_settings.columns) + 0.5;
    }
    // Where a cell's arrival was measured: the ignition point in the ignition cell, else the centre.
    void ArrivalPoint(std::uint32_t local, double& x, double& y) const {
        if (local == 0) {
            x = m_settings.ignitionX;
            y = m_settings.ignitionY;
        } else {
            CentreOf(local, x, y);
        }
    }
    // The point (and its time, below) that rays handed on through a burned cell start from.
    void FrontPoint(std::uint32_t local, double& x, double& y) const {
        CentreOf(local, x, y);
        x += m_ways[local].pointX;
        y += m_ways[local].pointY;
    }
    double FrontTime(std::uint32_t local) const {
        const double arrival = m_fire.m_records[local].arrival;
        return m_ways[local].restarted ? ChangeBefore(arrival) : arrival;
    }
    // Start, minutes, of the run of like conditions in which the fire moved up to minute `time`;
    // -1 outside the burning hours.
    double ChangeBefore(double time) const {
        const int hour = -FloorToInt(-time / 60.0) - 1;
        if (hour < 0 || hour >= static_cast<int>(m_runStart.size()) || m_runStart[hour] < 0) {
            return -1.0;
        }
        return 60.0 * m_runStart[hour];
    }
    // The hour whose rates stand for `hour`: every hour of a run burns alike.
    int RatesHour(int hour) const {
        if (hour >= 0 && hour < static_cast<int>(m_runStart.size()) && m_runStart[hour] >= 0) {
            return m_runStart[hour];
        }
        return hour;
    }
    const CellRates& RatesOf(std::uint32_t local, int hour) { return SlotOf(local, hour).rates; }
    RateSlots::Slot& SlotOf(std::uint32_t local, int hour) {
        hour = RatesHour(hour);
        RateSlots& record = m_rates[local];
        if (record.slots[0].hour == hour) {
            record.recentSlot = 0;
            return record.slots[0];
        }
        if (record.slots[1].hour == hour) {
            record.recentSlot = 1;
            return record.slots[1];
        }
        record.recentSlot ^= 1;  // the slot used less recently takes the new hour
        RateSlots::Slot& slot = record.slots[record.recentSlot];
        slot.hour = hour;
        slot.rates = CellRates{};
        slot.steadyFrom = BurnTimeline::kNever;
        m_model.Rates(m_fire.m_records[local].cell, hour, slot.rates);
        return slot;
    }
    // Time at which a front leaving at minute `start` has covered `distance` metres along the
    // bearing (sinTheta, cosTheta) at the rates of the cell of record `local`; kNever when the
    // fire ends first. With a finite `until` the walk stops there: it returns `until` and
    // `covered` tells how far it got.
    double Walk(double start, double distance, double until, std::uint32_t local, double sinTheta, double cosTheta,
                double& covered);
    double Advance(double start, double distance, std::uint32_t local, double sinTheta, double cosTheta) {
        double covered = 0.0;
        return Walk(start, distance, BurnTimeline::kNever, local, sinTheta, cosTheta, covered);
    }
    // The rates of a record for `hour` when they are at hand, else null (nothing is evaluated).
    const CellRates* KnownRates(std::uint32_t local, int hour) const {
        hour = RatesHour(hour);
        for (const RateSlots::Slot& slot : m_rates[local].slots) {
            if (slot.hour == hour) {
                return &slot.rates;
            }
        }
        return nullptr;
    }
    // A time no travel of `length` metres leaving at minute `start`, half at the rates of `from` and
    // half at those of `to`, can beat: no front outruns its head fire, and within the stretch of like
    // hours holding `start` the rates stay those of its first hour. `start` itself when unknown.
    double EarliestTravel(double start, double length, std::uint32_t from, std::uint32_t to);
    double Travel(double start, double length, std::uint32_t from, std::uint32_t to, double sinTheta,
                  double cosTheta) {
        const double half = 0.5 * length;
        const double middle = Advance(start, half, from, sinTheta, cosTheta);
        if (middle == BurnTimeline::kNever) {
            return middle;
        }
        return Advance(middle, half, to, sinTheta, cosTheta);
    }
    // Whether a ray from (ox, oy) may reach the centre of (column, row): only cells of fuel `key`
    // and no firebreak on the way.
    bool ClearSight(double ox, double oy, int key, int column, int row, double length);
    bool ClearSegment(double ox, double oy, int key, int column, int row) const;
    // Whether a ray from `origin` was timed to record `target` already; notes it otherwise. Its time
    // depends on the two alone, and the cell's arrival never got later since, so it cannot win again.
    bool RayTried(std::uint32_t target, std::uint32_t origin) {
        std::uint32_t* tried = m_ways[target].triedRays;
        if (tried[0] == origin || tried[1] == origin) {
            return true;
        }
        tried[1] = tried[0];
        tried[0] = origin;
        return false;
    }
    void Burn(std::uint32_t local);
    void RestartAtChange(std::uint32_t local);
    void SlideAlongFront(std::uint32_t local, std::uint32_t wayLocal, double change, double sx, double sy, double& px,
                         double& py);
    void Relax(std::uint32_t from, const Move& move);
    std::uint32_t Touch(std::uint32_t cell);

    const GrowthSettings& m_settings;
    const BurnTimeline& m_timeline;
    const CellModel& m_model;
    Fire& m_fire;
    // Per timeline hour: the first burning hour of the run of burning hours with the same conditions
    // that holds it (-1 for an hour that does not burn).
    std::vector<int> m_runStart;
    // Per burning hour: the end, minutes, of the unbroken stretch of burning hours of its run.
    std::vector<double> m_stretchEnd;
    ArrivalQueue m_queue;
    // Per record, while the fire grows: how the fire reached the cell, and its rates.
    std::vector<Way> m_ways;
    std::vector<RateSlots> m_rates;
};

std::uint32_t Grower::Touch(std::uint32_t cell) {
    bool inserted = false;
    const auto next = static_cast<std::uint32_t>(m_fire.m_records.size());
    const std::uint32_t local = m_fire.m_index.FindOrInsert(cell, next, inserted);
    if (inserted) {
        CellRecord& record = m_fire.m_records.emplace_back();
        record.cell = cell;
        record.arrival = BurnTimeline::kNever;
        m_ways.emplace_back();
        m_rates.emplace_back();
    }
    return local;
}

double Grower::Walk(double start, double distance, double until, std::uint32_t local, double sinTheta,
                    double cosTheta, double& covered) {
    double time = start;
    double left = distance;
    const double end = m_timeline.EndMinute();
    while (left > 0.0) {
        if (time >= until) {
            covered = distance - left;
            return until;
        }
        if (time >= end) {
            covered = distance - left;
            return BurnTimeline::kNever;
        }
        const int hour = FloorToInt(time / 60.0);
        if (!m_timeline.IsBurning(hour)) {
            const double next = m_timeline.NextBurningStart(hour + 1);
            if (next == BurnTimeline::kNever) {
                covered = distance - left;
                return next;
            }
            time = std::max(time, next);
            continue;
        }
        double segmentEnd = std::min({m_stretchEnd[hour], end, until});
        RateSlots::Slot& slot = SlotOf(local, hour);
        const CellRates& rates = slot.rates;
        double factor = 1.0;
        if (m_settings.acceleration && time < slot.steadyFrom) {
            const double age = m_timeline.BurningMinutesSinceIgnition(time);
            // Past 1 - exp(-7) the fire runs at its steady rates.
            if (age < rates.accelerationEnd && age < kAgeSteps[kAgeStepCount - 1]) {
                const int step = kAgeStepOf.stepOfMinute[static_cast<int>(age)];
                segmentEnd = std::min(segmentEnd, time + (kAgeSteps[step + 1] - age));
                const double middleAge = age + 0.5 * (segmentEnd - time);
                factor = 1.0 - std::exp(-rates.alpha * middleAge);
            } else {
                slot.steadyFrom = time;
            }
        }
        const double speed = EllipseRaySpeed(rates, sinTheta, cosTheta, factor);
        if (speed > 0.0) {
            const double reach = speed * (segmentEnd - time);
            if (reach >= left) {
                covered = distance;
                return time + left / speed;
            }
            left -= reach;
        }
        time = segmentEnd;
    }
    covered = distance;
    return time;
}

double Grower::EarliestTravel(double start, double length, std::uint32_t from, std::uint32_t to) {
    if (!(start < m_timeline.EndMinute())) {
        return start;
    }
    const int hour = FloorToInt(start / 60.0);
    if (!m_timeline.IsBurning(hour)) {
        return start;
    }
    // Rounding slack: the walk's own sums may come out a hair shorter.
    constexpr double kSlack = 1.0 + 1e-9;
    const double stretchEnd = m_stretchEnd[hour];
    const double fromRos = RatesOf(from, hour).ros * kSlack;  // the walk would evaluate it first
    if (!(fromRos > 0.0)) {
        return stretchEnd;
    }
    double earliest = start + 0.5 * length / fromRos;
    if (const CellRates* rates = KnownRates(to, hour); rates != nullptr && rates->ros > 0.0f) {
        earliest += 0.5 * length / (rates->ros * kSlack);
    }
    return std::min(earliest - 1e-9, stretchEnd);
}

bool Grower::ClearSight(double ox, double oy, int key, int column, int row, double length) {
    const int originColumn = FloorToInt(ox), originRow = FloorToInt(oy);
    if (!Inside(originColumn, originRow)) {
        return false;
    }
    const std::uint32_t originCell = CellOf(originColumn, originRow);
    if (m_model.FuelKey(originCell) != key) {
        return false;
    }
    if (length + 1.0 <= m_model.FreeRadius(originCell)) {
        return true;
    }
    if (length <= kMaxSightWalk) {
        return ClearSegment(ox, oy, key, column, row);
    }
    // Longer rays jump from square to square of uniform fuel around the cells they cross (the radius
    // the landscape keeps per cell), cell by cell where the fuel is mixed.
    const double dx = column + 0.5 - ox, dy = row + 0.5 - oy;
    const double step = 1e-6 / length;  // past the edge of a square, into the next cell
    double t = 0.0;
    for (int jump = 0; jump < kMaxSightJumps; ++jump) {
        const double x = ox + t * dx, y = oy + t * dy;
        const int cx = FloorToInt(x), cy = FloorToInt(y);
        if (!Inside(cx, cy)) {
            return false;
        }
        const std::uint32_t cell = CellOf(cx, cy);
        if (m_model.FuelKey(cell) != key) {
            return false;
        }
        const int radius = m_model.FreeRadius(cell);  // 1 or more: no firebreak here either
        if (radius == 0 && m_model.FirebreakWidth(cell) > 0.0) {
            return false;
        }
        // Where the ray leaves the square of cells within `radius` of this one.
        double exit = 1.0;
        if (dx != 0.0) {
            const double bound = dx > 0.0 ? cx + radius + 1.0 : cx - radius;
            exit = std::min(exit, (bound - ox) / dx);
        }
        if (dy != 0.0) {
            const double bound = dy > 0.0 ? cy + radius + 1.0 : cy - radius;
            exit = std::min(exit, (bound - oy) / dy);
        }
        if (exit >= 1.0) {
            return true;
        }
        t = std::max(exit, t) + step;
    }
    return false;
}

// Whether every cell the segment from (ox, oy) to the centre of (column, row) crosses has fuel
// `key` and no firebreak; through a corner both side cells must be clear.
bool Grower::ClearSegment(double ox, double oy, int key, int column, int row) const {
    // Walk the cells the segment crosses (Amanatides and Woo).
    const double tx = column + 0.5, ty = row + 0.5;
    const double dx = tx - ox, dy = ty - oy;
    int cx = FloorToInt(ox), cy = FloorToInt(oy);
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const double inf = BurnTimeline::kNever;
    double tMaxX = stepX == 0 ? inf : ((stepX > 0 ? cx + 1 - ox : ox - cx) / std::abs(dx));
    double tMaxY = stepY == 0 ? inf : ((stepY > 0 ? cy + 1 - oy : oy - cy) / std::abs(dy));
    const double tDeltaX = stepX == 0 ? inf : 1.0 / std::abs(dx);
    const double tDeltaY = stepY == 0 ? inf : 1.0 / std::abs(dy);
    if (!Inside(cx, cy)) {
        return false;
    }
    for (;;) {
        const std::uint32_t cell = CellOf(cx, cy);
        if (m_model.FuelKey(cell) != key || m_model.FirebreakWidth(cell) > 0.0) {
            return false;
        }
        // The rest of the segment (and any corner's side cells) lies in the box between this cell
        // and the target: clear when the square of uniform fuel around this cell holds the target.
        if (std::max(std::abs(column - cx), std::abs(row - cy)) <= m_model.FreeRadius(cell)) {
            return true;
        }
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
    }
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
    int hour = FloorToInt(arrival / 60.0);
    if (!m_timeline.IsBurning(hour)) {
        const double next = m_timeline.NextBurningStart(hour);
        if (next != BurnTimeline::kNever) {
            hour = static_cast<int>(next / 60.0);
        }
    }
    const CellRates rates = RatesOf(local, hour);
    CellRecord& burned = m_fire.m_records[local];
    Way& way = m_ways[local];
    // The direction the fire travelled into the cell: from the point its arrival was measured from.
    double fromX, fromY, cx, cy;
    CentreOf(local, cx, cy);
    if (way.alongRay) {
        FrontPoint(way.origin, fromX, fromY);
    } else {
        ArrivalPoint(way.origin, fromX, fromY);
    }
    const double dirX = local == 0 ? 0.0 : cx - fromX, dirY = local == 0 ? 0.0 : cy - fromY;
    const double length = std::hypot(dirX, dirY);
    const double age = m_timeline.BurningMinutesSinceIgnition(arrival);
    const double factor = m_settings.acceleration ? 1.0 - std::exp(-rates.alpha * age) : 1.0;
    const double speed =
        length > 0.0 ? EllipseRaySpeed(rates, dirX / length, dirY / length, factor) : rates.ros * factor;
    const DirectionalBehaviour behaviour = BehaviourAtSpeed(rates, speed);
    burned.elapsed = static_cast<float>(age);
    burned.ros = static_cast<float>(speed);
    burned.intensity = static_cast<float>(behaviour.intensity);
    burned.sfc = rates.sfc;
    burned.cfb = static_cast<float>(behaviour.cfb * 100.0);
    burned.cfc = static_cast<float>(behaviour.cfc);
    burned.tfc = static_cast<float>(behaviour.tfc);

    // Rays handed on start from where the fire stood when it reached the cell: its arrival point,
    // or where the way in crossed the last change of conditions.
    double px, py;
    ArrivalPoint(local, px, py);
    way.pointX = static_cast<float>(px - cx);
    way.pointY = static_cast<float>(py - cy);
    if (local != 0) {
        RestartAtChange(local);
    }
}

// Huygens' principle: when the conditions change, every point of the front spreads from then on as
// the new ellipse. A straight ray from a point of the front before the change would be timed
// through both ellipses along one bearing, which reaches less far than the new ellipse grown from
// each point of the front (the Minkowski sum of the two). So a cell whose way in crossed a change
// hands on rays from where that way stood at the change, a point of the front at that time.
void Grower::RestartAtChange(std::uint32_t local) {
    const CellRecord& record = m_fire.m_records[local];
    const double change = ChangeBefore(record.arrival);
    std::uint32_t originLocal = m_ways[local].origin;
    const CellRecord& origin = m_fire.m_records[originLocal];
    double sx, sy, start;
    if (m_ways[local].alongRay) {
        FrontPoint(originLocal, sx, sy);
        start = FrontTime(originLocal);
    } else {
        ArrivalPoint(originLocal, sx, sy);
        start = origin.arrival;
        // A move from a cell that the fire reached along a ray: at the change the front stood on that
        // ray's front, not on the smaller one grown from the cell's centre since its arrival; where
        // the ray's start sees this cell, the way in is taken along it.
        const std::uint32_t rayOrigin = m_ways[originLocal].origin;
        if (rayOrigin != originLocal) {
            double ox, oy;
            FrontPoint(rayOrigin, ox, oy);
            const double rayStart = FrontTime(rayOrigin);
            double qx, qy;
            CentreOf(local, qx, qy);
            const double olength = std::hypot(qx - ox, qy - oy);
            if (rayStart < change && olength > 0.0 &&
                ClearSight(ox, oy, m_model.FuelKey(record.cell), FloorToInt(qx), FloorToInt(qy), olength)) {
                sx = ox;
                sy = oy;
                start = rayStart;
                originLocal = rayOrigin;
            }
        }
    }
    if (!(change > start)) {
        return;
    }
    double cx, cy;
    CentreOf(local, cx, cy);
    const double dx = cx - sx, dy = cy - sy;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0)) {
        return;
    }
    // The way in: half its length at the origin cell's rates, half at this cell's.
    const double half = 0.5 * length * m_settings.cellSize;
    const double sinTheta = dx / length, cosTheta = dy / length;
    double covered = 0.0;
    const double middle = Walk(start, half, change, originLocal, sinTheta, cosTheta, covered);
    if (covered >= half && middle < change) {
        double more = 0.0;
        Walk(middle, half, change, local, sinTheta, cosTheta, more);
        covered += more;
    }
    const double fraction = std::min(covered / (2.0 * half), 1.0);
    double px = sx + dx * fraction, py = sy + dy * fraction;
    SlideAlongFront(local, fraction <= 0.5 ? originLocal : local, change, sx, sy, px, py);
    Way& restarted = m_ways[local];
    restarted.pointX = static_cast<float>(px - cx);
    restarted.pointY = static_cast<float>(py - cy);
    restarted.through = originLocal;
    restarted.origin = local;
    restarted.restarted = true;
}

// The way in met the front at (px, py) on its own bearing. Where the new ellipse runs along the front
// at a slant, the point of the front from which it reaches this cell soonest lies cells away, and
// the neighbours, taking the best point handed on, would keep the offset. So the point moves to where
// the Minkowski sum puts it: with the front the old ellipse grown from the way's start (sx, sy) for
// `duration`, the cell's centre is start + duration * s1(n) + t * s2(n) for one normal n, s1 and s2
// the two ellipses' points of normal n; the restart point is start + duration * s1(n). Kept only
// close by and in clear sight of the cell.
void Grower::SlideAlongFront(std::uint32_t local, std::uint32_t wayLocal, double change, double sx, double sy,
                             double& px, double& py) {
    int before = static_cast<int>(change / 60.0) - 1;
    while (before >= 0 && !m_timeline.IsBurning(before)) {
        --before;
    }
    if (before < 0) {
        return;
    }
    const CellRates old = RatesOf(wayLocal, before);
    const CellRates now = RatesOf(local, static_cast<int>(change / 60.0));
    const double size = m_settings.cellSize;
    const double qx = (px - sx) * size, qy = (py - sy) * size;
    const double reach = std::hypot(qx, qy);
    const double oldSpeed = reach > 0.0 ? EllipseRaySpeed(old, qx / reach, qy / reach) : 0.0;
    if (!(oldSpeed > 0.0) || !(now.ros > 0.0f)) {
        return;
    }
    const double duration = reach / oldSpeed;
    double cx, cy;
    CentreOf(local, cx, cy);
    const double wx = (cx - sx) * size, wy = (cy - sy) * size;
    // f(phi): how far the rest of the way, w - duration * s1(n), turns from s2(n); zero at the normal.
    const auto turn = [&](double phi) {
        const double nx = std::sin(phi), ny = std::cos(phi);
        double s1x, s1y, s2x, s2y;
        EllipseSupportPoint(old, nx, ny, s1x, s1y);
        EllipseSupportPoint(now, nx, ny, s2x, s2y);
        const double rx = wx - duration * s1x, ry = wy - duration * s1y;
        return (rx * s2y - ry * s2x) / (std::hypot(rx, ry) * std::hypot(s2x, s2y) + 1e-300);
    };
    // Start from the old front's normal at the point (that of its ellipse about the start).
    const double a = 0.5 * (old.ros + old.bros), b = a / old.lb, c = 0.5 * (old.ros - old.bros);
    const double ux = old.sinRaz, uy = old.cosRaz;
    const double ex = qx - duration * c * ux, ey = qy - duration * c * uy;
    const double eu = ex * ux + ey * uy, ev = -ex * uy + ey * ux;
    const double nx0 = eu / (a * a) * ux - ev / (b * b) * uy, ny0 = eu / (a * a) * uy + ev / (b * b) * ux;
    double phi0 = std::atan2(nx0, ny0), phi1 = phi0 + 0.01;
    double f0 = turn(phi0), f1 = turn(phi1);
    bool found = true;
    for (int iteration = 0; iteration < 8 && std::abs(f1) > 1e-9; ++iteration) {
        if (f1 == f0) {
            found = false;
            break;
        }
        const double next = phi1 - f1 * (phi1 - phi0) / (f1 - f0);
        phi0 = phi1;
        f0 = f1;
        phi1 = next;
        f1 = turn(phi1);
    }
    found = found && std::abs(f1) <= 1e-6;
    if (found) {  // not the other root, where the cell lies behind that part of the front
        const double nx = std::sin(phi1), ny = std::cos(phi1);
        double s1x, s1y, s2x, s2y;
        EllipseSupportPoint(old, nx, ny, s1x, s1y);
        EllipseSupportPoint(now, nx, ny, s2x, s2y);
        found = (wx - duration * s1x) * s2x + (wy - duration * s1y) * s2y > 0.0;
    }
    if (!found) {
        // Where the secant steps do not settle (the two ellipses far apart in shape or heading, as when
        // the wind reverses), the normal is the one that makes the cell's time after the change
        // longest: the Minkowski sum reaches the centre at max over n of (w.n - D h1(n)) / h2(n),
        // h1 and h2 the ellipses' reaches along n. Found over a ring of normals, then narrowed.
        const auto after = [&](double phi) {
            const double nx = std::sin(phi), ny = std::cos(phi);
            double s1x, s1y, s2x, s2y;
            EllipseSupportPoint(old, nx, ny, s1x, s1y);
            EllipseSupportPoint(now, nx, ny, s2x, s2y);
            return (wx * nx + wy * ny - duration * (s1x * nx + s1y * ny)) / (s2x * nx + s2y * ny);
        };
        constexpr int kRing = 32;
        constexpr double kStep = 2.0 * M_PI / kRing;
        double bestPhi = 0.0, bestTime = -BurnTimeline::kNever;
        for (int k = 0; k < kRing; ++k) {
            const double time = after(k * kStep);
            if (time > bestTime) {
                bestTime = time;
                bestPhi = k * kStep;
            }
        }
        // Golden-section narrowing around the best of the ring.
        constexpr double kGolden = 0.6180339887498949;
        double lo = bestPhi - kStep, hi = bestPhi + kStep;
        double m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
        double t1 = after(m1), t2 = after(m2);
        for (int iteration = 0; iteration < 14; ++iteration) {
            if (t1 < t2) {
                lo = m1;
                m1 = m2;
                t1 = t2;
                m2 = lo + kGolden * (hi - lo);
                t2 = after(m2);
            } else {
                hi = m2;
                m2 = m1;
                t2 = t1;
                m1 = hi - kGolden * (hi - lo);
                t1 = after(m1);
            }
        }
        if (!(std::max(t1, t2) > 0.0)) {
            return;  // the cell lies inside the front at the change
        }
        phi1 = t1 > t2 ? m1 : m2;
    }
    const double nx = std::sin(phi1), ny = std::cos(phi1);
    double s1x, s1y, s2x, s2y;
    EllipseSupportPoint(old, nx, ny, s1x, s1y);
    EllipseSupportPoint(now, nx, ny, s2x, s2y);
    const double tx = sx + duration * s1x / size, ty = sy + duration * s1y / size;
    if (std::hypot(tx - px, ty - py) > kMaxSlide) {
        return;
    }
    const int column = FloorToInt(cx), row = FloorToInt(cy);
    if (!ClearSegment(tx, ty, m_model.FuelKey(m_fire.m_records[local].cell), column, row)) {
        return;
    }
    px = tx;
    py = ty;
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
    const Way& sourceWay = m_ways[from];
    const std::uint32_t originLocal = sourceWay.origin;
    const std::uint32_t throughLocal = sourceWay.through;
    const bool restarted = sourceWay.restarted;
    // A ray starts from a point other than the move's own start.
    const bool ray = originLocal != from || restarted;
    const std::uint32_t target = Touch(cell);  // may move the records
    if (m_fire.m_records[target].burned) {
        return;
    }

    const double breakWidth = m_model.FirebreakWidth(cell);
    double fx, fy;
    ArrivalPoint(from, fx, fy);
    double dx = nx + 0.5 - fx, dy = ny + 0.5 - fy;
    double length = std::sqrt(dx * dx + dy * dy);
    if (breakWidth > 0.0) {
        if (!m_settings.breaching) {
            return;
        }
        // Byram's flame length of the approaching fire must reach two thirds of the break's width.
        int hour = FloorToInt(sourceTime / 60.0);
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
    // A way in that cannot come before the cell's present arrival is not timed (nor is a ray that
    // cannot beat the move): skipping them changes no result.
    const double arrival = m_fire.m_records[target].arrival;
    double best = BurnTimeline::kNever;
    std::uint32_t bestOrigin = from;
    bool alongRay = false;
    if (!(length > 0.0)) {
        best = sourceTime;
    } else if (arrival == BurnTimeline::kNever || EarliestTravel(sourceTime, length * size, from, target) < arrival) {
        best = Travel(sourceTime, length * size, from, target, dx / length, dy / length);
    }
    const auto tryRay = [&](std::uint32_t rayOrigin) {
        if (RayTried(target, rayOrigin)) {
            return;
        }
        double ox, oy;
        FrontPoint(rayOrigin, ox, oy);
        const double odx = nx + 0.5 - ox, ody = ny + 0.5 - oy;
        const double olength = std::sqrt(odx * odx + ody * ody);
        if (!(olength > 0.0)) {
            return;
        }
        const double start = FrontTime(rayOrigin);
        const double earliest = EarliestTravel(start, olength * size, rayOrigin, target);
        if (earliest >= arrival || earliest > best) {
            return;
        }
        if (ClearSight(ox, oy, key, nx, ny, olength)) {
            const double time = Travel(start, olength * size, rayOrigin, target, odx / olength, ody / olength);
            if (time <= best) {
                best = time;
                bestOrigin = rayOrigin;
                alongRay = true;
            }
        }
    };
    if (ray && breakWidth <= 0.0) {
        tryRay(originLocal);
        // Next to a change, the straight ray through it too: in slowly changing weather it stays
        // closer to Huygens' front than rays from the front points of the change, which lie apart
        // along the front where rays meet it at a slant.
        if (restarted) {
            tryRay(throughLocal);
        }
    }
    CellRecord& record = m_fire.m_records[target];
    if (best < record.arrival) {
        record.arrival = best;
        m_ways[target].origin = bestOrigin;
        m_ways[target].alongRay = alongRay;
        m_queue.Push({best, target});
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
    m_runStart.assign(static_cast<std::size_t>(m_timeline.HourCount()), -1);
    for (int hour = 0, previous = -1; hour < m_timeline.HourCount(); ++hour) {
        if (!m_timeline.IsBurning(hour)) {
            continue;
        }
        m_runStart[hour] = previous >= 0 && m_model.SameConditions(previous, hour) ? m_runStart[previous] : hour;
        previous = hour;
    }
    m_stretchEnd.assign(m_runStart.size(), 0.0);
    for (int hour = m_timeline.HourCount() - 1; hour >= 0; --hour) {
        const bool continues = hour + 1 < m_timeline.HourCount() && m_runStart[hour + 1] == m_runStart[hour];
        m_stretchEnd[hour] = continues ? m_stretchEnd[hour + 1] : 60.0 * (hour + 1);
    }
    const std::uint32_t ignition = Touch(cell);  // record 0
    m_fire.m_records[ignition].arrival = m_timeline.IgnitionMinute();
    m_ways[ignition].origin = ignition;
    m_queue.Push({m_timeline.IgnitionMinute(), ignition});
    while (!m_queue.Empty()) {
        m_fire.peakQueueBytes = std::max(m_fire.peakQueueBytes, m_queue.Size() * sizeof(QueueEntry));
        const QueueEntry entry = m_queue.Top();
        m_queue.Pop();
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
        // A cell hands the ray from its origin on to its 8 neighbours, which then need no knight's
        // moves for their angles; the ignition cell spreads over the whole stencil.
        const Way& way = m_ways[entry.local];
        const int moves = way.origin != entry.local || way.restarted ? 8 : 16;
        for (int m = 0; m < moves; ++m) {
            Relax(entry.local, kStencil[m]);
        }
    }
    // The store is kept for the results: no room to spare.
    m_fire.m_records.shrink_to_fit();
    m_fire.m_burned.shrink_to_fit();
}

void GrowFire(const GrowthSettings& settings, const BurnTimeline& timeline, const CellModel& model, Fire& fire) {
    Grower(settings, timeline, model, fire).Run();
}

}  // namespace caldrix::growth
