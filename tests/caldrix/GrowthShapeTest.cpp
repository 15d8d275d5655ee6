// Ashvale - caldrix fire-growth engine tests
// Long burns against the analytic fire shapes of Huygens' principle: in uniform fuel every point of
// the front spreads as the hour's FBP ellipse, so the fire is the Minkowski sum of the hourly
// ellipses (the FBP ellipse itself when the weather holds).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GrowthFixture.h"

namespace caldrix::testing {
namespace {

// An FBP ellipse grown from the origin for some minutes.
struct Ellipse {
    SpreadBehaviour fbp;
    double minutes = 60.0;
};

// The point of the ellipse's boundary with outward normal (nx east, ny north), metres from the origin.
void SupportPoint(const Ellipse& e, double nx, double ny, double& x, double& y) {
    const double raz = e.fbp.raz * M_PI / 180.0;
    const double ux = std::sin(raz), uy = std::cos(raz);  // towards the head
    const double vx = -uy, vy = ux;
    const double a = 0.5 * (e.fbp.ros + e.fbp.bros) * e.minutes, b = a / e.fbp.lb;
    const double c = 0.5 * (e.fbp.ros - e.fbp.bros) * e.minutes;
    const double nu = nx * ux + ny * uy, nv = nx * vx + ny * vy;
    const double s = std::sqrt(a * a * nu * nu + b * b * nv * nv);
    x = c * ux + (a * a * nu * ux + b * b * nv * vx) / s;
    y = c * uy + (a * a * nu * uy + b * b * nv * vy) / s;
}

// Area, m², of the Minkowski sum of the ellipses: its support function is the sum of theirs, so its
// boundary point of each normal is the sum of their boundary points of that normal.
double MinkowskiArea(const std::vector<Ellipse>& ellipses) {
    constexpr int kNormals = 4096;
    std::vector<std::pair<double, double>> boundary;
    for (int k = 0; k < kNormals; ++k) {
        const double phi = 2.0 * M_PI * k / kNormals;
        double sx = 0.0, sy = 0.0;
        for (const Ellipse& e : ellipses) {
            double x, y;
            SupportPoint(e, std::sin(phi), std::cos(phi), x, y);
            sx += x;
            sy += y;
        }
        boundary.emplace_back(sx, sy);
    }
    double twice = 0.0;
    for (int k = 0; k < kNormals; ++k) {
        const auto& [x0, y0] = boundary[k];
        const auto& [x1, y1] = boundary[(k + 1) % kNormals];
        twice += x0 * y1 - x1 * y0;
    }
    return 0.5 * std::abs(twice);
}

// Support function of the Minkowski sum: how far it reaches along the unit normal (nx, ny), metres.
double Reach(const std::vector<Ellipse>& ellipses, double nx, double ny) {
    double reach = 0.0;
    for (const Ellipse& e : ellipses) {
        double x, y;
        SupportPoint(e, nx, ny, x, y);
        reach += x * nx + y * ny;
    }
    return reach;
}

// Grows the fire on a uniform landscape a few cells larger than the analytic shape; the ignition
// lies off the cell centre.
struct Burn {
    std::vector<std::pair<int, int>> cells;
    double area = 0.0;
    double ignitionX = 0.0, ignitionY = 0.0;
};
Burn GrowUniform(int fuel, double cellSize, const std::vector<Ellipse>& ellipses, FireSetup setup,
                 const ConstantWeather& weather) {
    GrowthFixture fixture;
    constexpr int kMargin = 6;
    const double west = Reach(ellipses, -1, 0) / cellSize, south = Reach(ellipses, 0, -1) / cellSize;
    const int columns = static_cast<int>(std::ceil(west + Reach(ellipses, 1, 0) / cellSize)) + 2 * kMargin;
    const int rows = static_cast<int>(std::ceil(south + Reach(ellipses, 0, 1) / cellSize)) + 2 * kMargin;
    fixture.Load(columns, rows, cellSize, [&](int, int) { return fuel; });
    setup.ignitionX = std::floor(west) + kMargin + 0.3;
    setup.ignitionY = std::floor(south) + kMargin + 0.6;
    Burn burn;
    const std::string fire = fixture.Grow("SC0", setup, weather);
    burn.cells = fixture.Cells(fire);
    burn.area = fixture.engine->GetArea(fire);
    burn.ignitionX = setup.ignitionX;
    burn.ignitionY = setup.ignitionY;
    return burn;
}

// Constant weather, 1 to 24 burning hours (over up to three days, whose foliar moisture differs a
// little), cells of 10 to 100 m, grid-aligned and oblique winds, length-to-breadth 1.1 to 6: area
// within 2 %, head distance within 1 %, breadth within 2 % of the ellipses grown day after day.
TEST(GrowthShape, constant_weather_grows_the_fbp_ellipse_of_the_whole_burn) {
    struct Case {
        const char* what;
        int fuel;
        FuelCode code;
        double windSpeed, windFrom, cellSize;
        std::vector<int> hours;  // burning hours per day
    };
    const Case cases[] = {
        {"C-2, 1 h, 10 m", kC2, FuelCode::C2, 20, 270, 10, {1}},
        {"C-2, 4 h, 25 m, oblique", kC2, FuelCode::C2, 20, 225, 25, {4}},
        {"C-2, 8 h, 50 m", kC2, FuelCode::C2, 20, 160, 50, {8}},
        {"C-2, 24 h over 3 days, 100 m", kC2, FuelCode::C2, 20, 13, 100, {8, 8, 8}},
        {"D-1, 8 h, 10 m", kD1, FuelCode::D1, 30, 250, 10, {8}},
        {"C-2, calm, LB 1.1", kC2, FuelCode::C2, 4, 90, 20, {6}},
        {"C-2, gale, LB 6", kC2, FuelCode::C2, 52, 300, 20, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConstantWeather weather;
        weather.ws = c.windSpeed;
        weather.wd = c.windFrom;
        std::vector<Ellipse> days;
        double head = 0.0, breadth = 0.0;
        for (std::size_t d = 0; d < c.hours.size(); ++d) {
            const Ellipse e{GrowthFixture::Expected(c.code, weather, static_cast<int>(d)), 60.0 * c.hours[d]};
            head += e.fbp.ros * e.minutes;
            breadth += (e.fbp.ros + e.fbp.bros) * e.minutes / e.fbp.lb;
            days.push_back(e);
        }
        FireSetup setup;
        setup.hours = c.hours;
        const Burn burn = GrowUniform(c.fuel, c.cellSize, days, setup, weather);
        const FireShape shape =
            MeasureFireShape(burn.cells, c.cellSize, burn.ignitionX, burn.ignitionY, days.front().fbp.raz);
        EXPECT_GE(burn.cells.size(), 200u);
        EXPECT_NEAR(burn.area / MinkowskiArea(days), 1.0, 0.02);
        EXPECT_NEAR(shape.headDistance / head, 1.0, 0.01);
        EXPECT_NEAR(shape.breadth / breadth, 1.0, 0.02);
    }
}

// Hourly wind shifts: a wind veering 30 degrees an hour, one that reverses after two hours (on cells
// of 20 and of 50 m: the coarser the cells, the fewer points the front at the change keeps) and one
// that eases a little every hour for 16 hours. The fire is the Minkowski sum of the hourly ellipses
// (area within 1 %).
TEST(GrowthShape, shifting_winds_grow_the_minkowski_sum_of_the_hourly_ellipses) {
    struct Case {
        const char* what;
        int hours;
        double cellSize;
        void (*change)(int hourOfBurn, ConstantWeather& w);
    };
    const Case cases[] = {
        {"veering", 6, 30, [](int k, ConstantWeather& w) { w.wd = std::fmod(240.0 + 30.0 * k, 360.0); }},
        {"reversal", 4, 20, [](int k, ConstantWeather& w) { w.wd = k < 2 ? 270.0 : 90.0; }},
        {"reversal on 50 m cells", 4, 50, [](int k, ConstantWeather& w) { w.wd = k < 2 ? 270.0 : 90.0; }},
        // Small changes every hour: the front must not lose a little at each.
        {"easing", 16, 100, [](int k, ConstantWeather& w) { w.ws = 22.0 - 0.25 * k; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int first = 16 - c.hours / 2 - c.hours % 2;  // first burning hour of the day
        FireSetup setup;
        setup.hours = {c.hours};
        setup.weatherAt = [&](int, int hour) {
            ConstantWeather w;
            c.change(std::clamp(hour - first, 0, c.hours - 1), w);
            return w;
        };
        std::vector<Ellipse> hourly;
        for (int k = 0; k < c.hours; ++k) {
            hourly.push_back({GrowthFixture::Expected(FuelCode::C2, setup.weatherAt(0, first + k)), 60.0});
        }
        const Burn burn = GrowUniform(kC2, c.cellSize, hourly, setup, ConstantWeather{});
        EXPECT_NEAR(burn.area / MinkowskiArea(hourly), 1.0, 0.01);
    }
}

// With acceleration (option 28) and a wind that changes its speed every hour but not its direction,
// the head runs the integral of ROS_h (1 - exp(-alpha_h t)) over the burning minutes t since the
// ignition, hour by hour, each hour at its own rates and alpha (within 1 %). At FFMC 86 C-2 crowns a
// little (alpha 0.03-0.05), so the fire accelerates for hours, and its age stands still through the
// night between two days' windows.
TEST(GrowthShape, accelerating_head_runs_the_integral_of_the_hourly_rates) {
    struct Case {
        const char* what;
        std::vector<int> hours;               // burning hours per day
        double (*windSpeed)(int burningHour);  // km/h, counted over every day's window
    };
    const Case cases[] = {
        {"rising wind", {4}, [](int k) { return 2.0 + 3.0 * k; }},
        {"gusts over two days", {1, 2}, [](int k) { return k % 2 ? 10.0 : 5.0; }},
    };
    constexpr double kCell = 4.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto weatherOf = [&](int burningHour) {
            ConstantWeather w;
            w.ffmc = 86;
            w.ws = c.windSpeed(burningHour);
            return w;
        };
        FireSetup setup;
        setup.hours = c.hours;
        setup.acceleration = true;
        setup.weatherAt = [&](int day, int hour) {
            int k = 0;
            for (int d = 0; d < day; ++d) k += c.hours[d];
            const int h = c.hours[day];
            return weatherOf(k + std::clamp(hour - (16 - h / 2 - h % 2), 0, h - 1));
        };
        std::vector<Ellipse> hourly;  // the steady ellipses, for the landscape's size
        double head = 0.0;
        for (int day = 0, k = 0; day < static_cast<int>(c.hours.size()); ++day) {
            for (int h = 0; h < c.hours[day]; ++h, ++k) {
                const SpreadBehaviour fbp = GrowthFixture::Expected(FuelCode::C2, weatherOf(k), day);
                const double alpha = AccelerationConstant(FuelCode::C2, fbp.cfb);
                head += fbp.ros * (60.0 - (std::exp(-alpha * 60.0 * k) - std::exp(-alpha * 60.0 * (k + 1))) / alpha);
                hourly.push_back({fbp, 60.0});
            }
        }
        const Burn burn = GrowUniform(kC2, kCell, hourly, setup, ConstantWeather{});
        const FireShape shape =
            MeasureFireShape(burn.cells, kCell, burn.ignitionX, burn.ignitionY, hourly.front().fbp.raz);
        EXPECT_NEAR(shape.headDistance / head, 1.0, 0.01);
    }
}

// Speed, m/min, of a point-ignited FBP fire's front along a bearing (east, north) from its origin.
class RaySpeed {
public:
    explicit RaySpeed(const SpreadBehaviour& fbp)
        : m_sin(std::sin(fbp.raz * M_PI / 180.0)), m_cos(std::cos(fbp.raz * M_PI / 180.0)),
          m_a(0.5 * (fbp.ros + fbp.bros)), m_b(m_a / fbp.lb), m_c(0.5 * (fbp.ros - fbp.bros)) {}
    double operator()(double east, double north) const {
        const double length = std::hypot(east, north);
        const double u = (east * m_sin + north * m_cos) / length, v = (east * m_cos - north * m_sin) / length;
        const double qa = u * u / (m_a * m_a) + v * v / (m_b * m_b), qb = u * m_c / (m_a * m_a);
        const double qc = m_c * m_c / (m_a * m_a) - 1.0;
        return (qb + std::sqrt(qb * qb - qa * qc)) / qa;
    }

private:
    double m_sin, m_cos, m_a, m_b, m_c;
};

// A fire crossing from C-2 into slower D-1 (a north-south boundary ahead of the head): on the C-2
// side it is the C-2 ellipse, on the D-1 side every point of the boundary spreads as the D-1 ellipse
// from the moment the fire reached it. Burned cells on each side within 2 % of the cells whose
// centres these answers reach.
TEST(GrowthShape, fire_crossing_into_another_fuel_keeps_each_fuels_shape) {
    constexpr double kCell = 20.0, kMinutes = 180.0;
    constexpr int kColumns = 130, kRows = 110, kBoundary = 60;  // D-1 from column 60
    const double ox = 25.3, oy = kRows / 2 + 0.6;
    const ConstantWeather weather;  // wind from the west: the head runs east into the D-1
    const RaySpeed c2(GrowthFixture::Expected(FuelCode::C2, weather));
    const RaySpeed d1(GrowthFixture::Expected(FuelCode::D1, weather));

    GrowthFixture fixture;
    fixture.Load(kColumns, kRows, kCell, [](int column, int) { return column < kBoundary ? kC2 : kD1; });
    FireSetup setup = At(ox, oy);
    setup.hours = {3};
    int grownC2 = 0, grownD1 = 0;
    for (const auto& [column, row] : fixture.Cells(fixture.Grow("SC0", setup, weather))) {
        (column < kBoundary ? grownC2 : grownD1) += 1;
    }

    // Arrival, minutes, at a point of the C-2 side (grid units) along the straight ray.
    const auto inC2 = [&](double x, double y) {
        const double east = (x - ox) * kCell, north = (y - oy) * kCell;
        return std::hypot(east, north) / c2(east, north);
    };
    std::vector<std::pair<double, double>> boundary;  // (row coordinate, arrival) along the fuel boundary
    for (double y = 0.0; y <= kRows; y += 0.1) {
        if (inC2(kBoundary, y) <= kMinutes) boundary.emplace_back(y, inC2(kBoundary, y));
    }
    int expectedC2 = 0, expectedD1 = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double x = column + 0.5, y = row + 0.5;
            double arrival = std::numeric_limits<double>::infinity();
            if (column < kBoundary) {
                arrival = inC2(x, y);
            } else {
                for (const auto& [by, at] : boundary) {
                    const double east = (x - kBoundary) * kCell, north = (y - by) * kCell;
                    arrival = std::min(arrival, at + std::hypot(east, north) / d1(east, north));
                }
            }
            if (arrival <= kMinutes) (column < kBoundary ? expectedC2 : expectedD1) += 1;
        }
    }
    EXPECT_NEAR(static_cast<double>(grownC2) / expectedC2, 1.0, 0.02);
    EXPECT_NEAR(static_cast<double>(grownD1) / expectedD1, 1.0, 0.02);
}

}  // namespace
}  // namespace caldrix::testing
