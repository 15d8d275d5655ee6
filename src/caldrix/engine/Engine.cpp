// Ashvale - caldrix fire-growth engine
#include "caldrix/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <shared_mutex>


#include "caldrix/CivilTime.h"
#include "caldrix/Version.h"
#include "caldrix/WeatherStream.h"
#include "engine/Registry.h"
#include "landscape/FirebreakVector.h"
#include "landscape/FuelTable.h"
#include "landscape/Landscape.h"
#include "landscape/RasterFile.h"
#include "landscape/WindGridFilter.h"
#include "scenario/Scenario.h"

namespace caldrix {
namespace {

// Keeps landscape, fuels, firebreaks, filters, weather, ignitions and scenarios, and grows fires
// from them. Calls find their object by name through Engine::Impl, hold it by shared pointer and
// lock its own mutex while using it. The fuel table has to be imported before the fuel grid, and
// the fuel grid before elevation, wind grids and preparation. Scenarios store the names of their
// inputs; PrepareLocked resolves these into one input set, Simulate grows the fire, and the result
// calls read it. Bad arguments leave through Invalid as an Error with E_INVALIDARG_CODE.
[[noreturn]] void Invalid(const std::string& text) {
    throw Error(E_INVALIDARG_CODE, text);
}

// Refuses the empty name only; a name already in use is caught where the object is inserted.
void CheckName(const std::string& kind, const std::string& name) {
    if (name.empty()) Invalid("A " + kind + " needs a name");
}

// `what` names the argument in the message, such as "start time", so a caller that passes two
// times can tell which one was bad.
CivilTime ParseTime(const std::string& text, const std::string& what) {
    const auto time = ParseIsoTime(text);
    if (!time) Invalid("Bad " + what + " \"" + text + "\" (expected YYYY-MM-DDTHH:MM:SS)");
    return *time;
}

// Runs an operation, turning failures that are not engine errors into engine errors.
template <typename Operation>
auto Guarded(Operation&& operation) -> decltype(operation()) {
    // The order of the handlers matters. An Error passes unchanged and keeps its code, and
    // bad_alloc has to stand before std::exception, its base, or running out of memory would be
    // reported as E_FAIL_CODE.
    try {
        return operation();
    } catch (const Error&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw Error(E_OUTOFMEMORY_CODE, "Out of memory");
    } catch (const std::exception& failure) {
        throw Error(E_FAIL_CODE, failure.what());
    }
}

// The mutex guards the stream's contents. Calls hold the object by shared pointer, so deleting it
// from its station while another call uses it does not destroy it under that call.
struct Stream {
    std::mutex mutex;
    WeatherStream stream;
};

// The mutex guards the location and the map of streams, but not what is in a stream, which has a
// mutex of its own. The location below applies until WxStation_SetLocation is called.
struct Station {
    std::mutex mutex;
    double latitude = 55.0, longitude = -120.0, elevation = 0.0;
    std::map<std::string, std::shared_ptr<Stream>> streams;
};

// `time` is empty until Ignition_PutTime. `points` is a flat list x, y, x, y; Ignition_Set lets in
// only finite values, in pairs, with at least one pair.
struct Ignition {
    std::mutex mutex;
    std::optional<CivilTime> time;
    std::vector<double> points;
};

// `wind` decides which of the two members is in use, and `grids` holds a value exactly when it is
// true. Both are set before the filter enters the map and `wind` does not change later, so it is
// tested without the filter's mutex; the contents of the members need it.
struct Filter {
    std::mutex mutex;
    bool wind = false;
    std::vector<std::pair<int, int>> replacements;  // replace filters
    std::optional<landscape::WindGridFilter> grids;  // wind filters
};

// The last scenario each thread looked up, per engine: the per-cell result calls of a fire (one per
// cell of its burned box, one per perimeter vertex) then find their scenario without the registry
// lock. The entry is valid while its scenario is in the engine (a deleted scenario is marked removed,
// and its name may since name another) and the engine's epoch is unchanged: it changes when the
// landscape is replaced or everything cleared, so a name found again maps to the same scenario and rows.
// Deleting a scenario touches no shared counter: with fires made and deleted on every core, a counter
// every lookup reads would send each thread back to the registry on nearly every call.
struct ScenarioCache {
    // Engine ids start at 1, so a thread's fresh entry matches no engine.
    std::uint64_t engine = 0;
    std::uint64_t epoch = 0;
    std::string name;
    // Weak, so that a thread's leftover entry does not keep a deleted scenario and its memory
    // alive.
    std::weak_ptr<scenario::Scenario> scenario;
    // -1 when the entry was made while there was no landscape; such an entry serves only lookups
    // that do not ask for rows.
    int rows = 0;
};
thread_local ScenarioCache t_scenarioCache;
// The landscape's frame as the thread last read it (unit conversions, one per perimeter vertex),
// valid under the same epoch.
struct FrameCache {
    std::uint64_t engine = 0;
    std::uint64_t epoch = 0;
    double xll = 0.0, yll = 0.0, cellSize = 0.0;
};
thread_local FrameCache t_frameCache;
// A number and not the engine's address identifies it in the thread caches: a new engine may be
// placed at the address of a destroyed one, and old entries would then seem to fit.
std::atomic<std::uint64_t> g_nextEngineId{1};

}  // namespace

// Locking order: a scenario's mutex is held while PrepareLocked takes the engine's mutex and then
// those of filters, stations, streams and ignitions. Taking a scenario's mutex while holding the
// engine's would turn this order round and can deadlock. The helpers that lock `mutex` themselves
// must not be called with it held, since it is not recursive.
struct Engine::Impl {
    // The landscape, the fuel table, the filters, the vectors and the grid attributes; the objects every
    // fire makes have registries of their own.
    std::shared_mutex mutex;
    const std::uint64_t id = g_nextEngineId.fetch_add(1);
    // Changed under the unique lock when a scenario is deleted or the landscape replaced.
    std::atomic<std::uint64_t> epoch{1};
    // Null until a fuel grid is imported. A change normally puts a new object here, so a call that
    // holds the old pointer goes on with a consistent landscape; AddElevation has the one
    // exception.
    std::shared_ptr<const landscape::Landscape> landscape;
    std::optional<landscape::FuelTable> fuels;
    // The fuel types as every scenario prepared since their last change reads them: shared, not copied
    // (names and all) for each fire.
    std::shared_ptr<const std::vector<landscape::FuelTypeEntry>> fuelTypes;
    void FuelsChanged() {  // under the unique lock
        // Has to follow every change to `fuels`, as PrepareLocked reads this list and not the
        // table. Scenarios that hold the previous list keep it unchanged.
        fuelTypes = fuels ? std::make_shared<const std::vector<landscape::FuelTypeEntry>>(fuels->Types()) : nullptr;
    }
    // Read when an elevation grid is imported; setting it later does not alter a landscape that
    // already has its elevation layer.
    double defaultElevation = 0.0;
    // Seconds from UTC, with -1.0 standing for "not set". PrepareLocked turns -25200 into -7 hours
    // and leaves the stream's offset at its default for -1.0.
    double timeZone = -1.0;
    double daylightSaving = 0.0;
    // The position in this list is the index that Vector_GetName takes.
    std::vector<std::shared_ptr<landscape::FirebreakVector>> vectors;
    std::map<std::string, std::shared_ptr<Filter>> filters;
    // The names in order of creation, which the map, sorted by name, cannot give. Each key of
    // `filters` has to stand here exactly once, or Filter_GetIndex and the map disagree.
    std::vector<std::string> filterOrder;
    // These three are used without the engine's mutex, so creating and deleting the objects of one
    // fire does not hold up the others.
    Registry<Station> stations;
    Registry<Ignition> ignitions;
    Registry<scenario::Scenario> scenarios;

    // For maps guarded by `mutex`, which it locks itself: a caller must not hold that lock
    // already. The shared pointer returned stays usable after the entry is deleted.
    template <typename T>
    std::shared_ptr<T> Find(const std::map<std::string, std::shared_ptr<T>>& registry, const std::string& kind,
                            const std::string& name) {
        std::shared_lock lock(mutex);
        const auto found = registry.find(name);
        if (found == registry.end()) Invalid("No " + kind + " named \"" + name + "\"");
        return found->second;
    }
    // The registry counterpart: it does not touch the engine's mutex and turns a null result into
    // an error that names the object.
    template <typename T>
    std::shared_ptr<T> Find(const Registry<T>& registry, const std::string& kind, const std::string& name) {
        std::shared_ptr<T> found = registry.Find(name);
        if (!found) Invalid("No " + kind + " named \"" + name + "\"");
        return found;
    }
    // Testing the name and inserting the object are a single call to Add; a separate test
    // beforehand would leave a gap in which another thread could take the name.
    template <typename T>
    void Create(Registry<T>& registry, const std::string& kind, const std::string& name, std::shared_ptr<T> object) {
        CheckName(kind, name);
        if (!registry.Add(name, std::move(object))) Invalid("A " + kind + " named \"" + name + "\" exists already");
    }
    // Gives the object back and not just success, because Scenario_Delete still has to mark it and
    // wait for its mutex.
    template <typename T>
    std::shared_ptr<T> Remove(Registry<T>& registry, const std::string& kind, const std::string& name) {
        std::shared_ptr<T> removed = registry.Remove(name);
        if (!removed) Invalid("No " + kind + " named \"" + name + "\"");
        return removed;
    }
    std::shared_ptr<scenario::Scenario> FindScenario(const std::string& name) { return FindScenario(name, nullptr); }
    // emplace does not overwrite, so a stream already there under this name stays as it was when
    // the call is refused.
    void AddStream(Station& station, const std::string& stationName, const std::string& streamName,
                   std::shared_ptr<Stream> stream) {
        std::lock_guard lock(station.mutex);
        if (!station.streams.emplace(streamName, std::move(stream)).second) {
            Invalid("A weather stream named \"" + streamName + "\" exists already in \"" + stationName + "\"");
        }
    }
    /// The scenario and the landscape's rows (`rows` null: the scenario only, also without a
    /// landscape), from the thread's last lookup when it is still valid.
    std::shared_ptr<scenario::Scenario> FindScenario(const std::string& name, int* rows) {
        ScenarioCache& cache = t_scenarioCache;
        const std::uint64_t now = epoch.load(std::memory_order_acquire);
        // An entry without rows (-1) is passed over when rows are wanted; the slow path below then
        // finds the landscape or reports that there is none.
        if (cache.engine == id && cache.epoch == now && cache.name == name && (!rows || cache.rows >= 0)) {
            // Two tests are needed: the weak pointer fails once the scenario is destroyed, while
            // `removed` catches one that is deleted but still held by another call.
            if (auto scenario = cache.scenario.lock(); scenario && !scenario->removed.load(std::memory_order_acquire)) {
                if (rows) *rows = cache.rows;
                return scenario;
            }
        }
        // The epoch read before the lookup: a new landscape after it makes the entry stale at once (a
        // deletion after it marks the scenario found).
        std::shared_ptr<scenario::Scenario> found = Find(scenarios, "scenario", name);
        // Needed for the landscape only, as the registry lookup above is done without it.
        std::shared_lock lock(mutex);
        // Thrown before the entry is written, so the thread's earlier entry stays whole.
        if (rows && !landscape) throw Error(E_FAIL_CODE, "No fuel grid has been imported");
        cache.engine = id;
        cache.epoch = now;
        cache.name = name;
        cache.scenario = found;
        cache.rows = landscape ? landscape->rows : -1;
        if (rows) *rows = cache.rows;
        return found;
    }
    /// The landscape's corner and cell size, from the thread's last reading when still valid.
    void Frame(double& xll, double& yll, double& cellSize) {
        FrameCache& cache = t_frameCache;
        const std::uint64_t now = epoch.load(std::memory_order_acquire);
        if (cache.engine != id || cache.epoch != now) {
            std::shared_lock lock(mutex);
            if (!landscape) throw Error(E_FAIL_CODE, "No fuel grid has been imported");
            cache.engine = id;
            // Read again under the lock: the epoch changes only under the unique lock, so this
            // value belongs to the very landscape copied below. The lock gives the ordering, hence
            // the relaxed load.
            cache.epoch = epoch.load(std::memory_order_relaxed);
            cache.xll = landscape->xll;
            cache.yll = landscape->yll;
            cache.cellSize = landscape->cellSize;
        }
        xll = cache.xll;
        yll = cache.yll;
        cellSize = cache.cellSize;
    }
    /// Called when the landscape changes (under the unique lock) or everything is cleared.
    void Invalidate() { epoch.fetch_add(1, std::memory_order_release); }
    // The caller reads the landscape without a lock. Its pointer keeps the object alive, and also
    // raises the use count, which stops AddElevation from changing it in place.
    std::shared_ptr<const landscape::Landscape> Land() {
        std::shared_lock lock(mutex);
        if (!landscape) throw Error(E_FAIL_CODE, "No fuel grid has been imported");
        return landscape;
    }
    // An unknown name throws, so the result is never null.
    std::shared_ptr<landscape::FirebreakVector> FindVector(const std::string& name) {
        std::shared_lock lock(mutex);
        for (const auto& vector : vectors) {
            if (vector->Name() == name) return vector;
        }
        Invalid("No vector named \"" + name + "\"");
    }
    std::shared_ptr<Filter> FindFilter(const std::string& name, bool wind) {
        auto filter = Find(filters, "filter", name);
        if (filter->wind != wind) Invalid("The filter \"" + name + "\" is not a " + (wind ? "wind" : "replace") + " filter");
        return filter;
    }
    // Finding and adding happen under one unique lock, so two threads importing into a new filter
    // get the same one. `kind` applies to a new filter only; for an existing one the caller has to
    // compare the kind itself.
    std::shared_ptr<Filter> WindFilter(const std::string& name, landscape::WindGridFilter::Kind kind, bool create) {
        CheckName("filter", name);
        std::unique_lock lock(mutex);
        auto found = filters.find(name);
        if (found == filters.end()) {
            if (!create) Invalid("No filter named \"" + name + "\"");
            auto filter = std::make_shared<Filter>();
            filter->wind = true;
            filter->grids.emplace(kind);
            // The filter is complete before it enters the map, so other threads never see a wind
            // filter without its grids.
            found = filters.emplace(name, filter).first;
            filterOrder.push_back(name);
        }
        if (!found->second->wind) Invalid("The filter \"" + name + "\" is not a wind filter");
        return found->second;
    }
    void PrepareLocked(scenario::Scenario& scenario);
    /// A new landscape from the fuel grid that `read` makes with the fuel table, replacing the old.
    void ReplaceFuelGrid(const std::string& name,
                         const std::function<landscape::Landscape(const landscape::FuelTable&)>& read);
    /// The landscape with the elevation layer `read` makes of it (with the default elevation).
    using ElevationRead = std::function<landscape::ElevationLayer(const landscape::Landscape&, double)>;
    void AddElevation(const std::string& name, const ElevationRead& read);
};

Engine::Engine() : m_impl(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

std::unique_ptr<Engine> CreateEngine() {
    return std::make_unique<Engine>();
}

void Engine::Initialize() {
    landscape::EnsureGdal();
}

void Engine::UnInitialize() {
    // Calls still running keep what they hold through their shared pointers. The grid attributes
    // (default elevation, time zone, daylight saving) are not reset here.
    std::unique_lock lock(m_impl->mutex);
    m_impl->scenarios.Clear();
    m_impl->ignitions.Clear();
    m_impl->stations.Clear();
    m_impl->filters.clear();
    m_impl->filterOrder.clear();
    m_impl->vectors.clear();
    m_impl->landscape.reset();
    m_impl->fuels.reset();
    m_impl->FuelsChanged();
    // The cleared scenarios are not marked removed, so the new epoch alone stops the thread caches
    // from finding them.
    m_impl->Invalidate();
}

// ----- landscape -----

void Engine::Impl::ReplaceFuelGrid(const std::string& name,
                                   const std::function<landscape::Landscape(const landscape::FuelTable&)>& read) {
    Guarded([&] {
        std::optional<landscape::FuelTable> table;
        {
            std::shared_lock lock(mutex);
            if (!fuels)
                throw Error(E_FAIL_CODE, "Import the fuel lookup table before the fuel grid \"" + name + "\"");
            // A copy, so the lock is free while the grid is read and other calls can go on. The
            // fuel table must be there first because the grid is read against it.
            table = fuels;
        }
        // Built completely before the exclusive lock is taken: a grid that cannot be read leaves
        // the old landscape in place.
        auto land = std::make_shared<landscape::Landscape>(read(*table));
        std::unique_lock lock(mutex);
        // Nothing of the old landscape is carried over, its elevation layer included, so the
        // elevation has to be imported after the fuel grid.
        landscape = std::move(land);
        Invalidate();
    });
}

void Engine::Impl::AddElevation(const std::string& name, const ElevationRead& read) {
    Guarded([&] {
        double fallback = 0.0;
        std::shared_ptr<const landscape::Landscape> current;
        {
            std::shared_lock lock(mutex);
            if (!landscape)
                throw Error(E_FAIL_CODE, "Import the fuel grid before the elevation grid \"" + name + "\"");
            current = landscape;
            fallback = defaultElevation;
        }
        // Done without the lock, against the landscape held by `current`; if this throws, the
        // engine's landscape is unchanged.
        landscape::ElevationLayer layer = read(*current, fallback);
        std::unique_lock lock(mutex);
        // A landscape that nothing but the engine and this call holds (no scenario, no other call: none
        // can take it while the lock is held) takes the layer itself; any other gets a copy with it.
        if (landscape == current && current.use_count() == 2) {
            // The cast is allowed because ReplaceFuelGrid and the branch below create the object
            // as non-const; constness comes only from the pointer type. Working in place saves a
            // full copy in the usual case of importing grids one after the other.
            const_cast<landscape::Landscape&>(*landscape).SetElevation(std::move(layer));  // made non-const
        } else {
            // Prepared scenarios and running calls may still read `current`, so it must not change
            // under them.
            auto land = std::make_shared<landscape::Landscape>(*current);
            land->SetElevation(std::move(layer));
            landscape = std::move(land);
        }
        Invalidate();
    });
}

void Engine::ImportFuelsLookup(const std::string& path) {
    Guarded([&] {
        // Read before the lock, so a file that fails leaves the previous table in force.
        landscape::FuelTable table = landscape::FuelTable::ReadLookup(path);
        std::unique_lock lock(m_impl->mutex);
        m_impl->fuels = std::move(table);
        // The epoch stays as it is: the thread caches hold rows and the grid's frame, neither of
        // which depends on the fuel table.
        m_impl->FuelsChanged();
    });
}

// The first argument is ignored; the path stands for the grid in messages.
void Engine::ImportFuelGrid(const std::string&, const std::string& path) {
    m_impl->ReplaceFuelGrid(path, [&](const landscape::FuelTable& table) {
        return landscape::Landscape::ReadFuelGrid(path, table);
    });
}

void Engine::ImportElevationSlopeAspect(const std::string&, const std::string& path) {
    m_impl->AddElevation(path, [&](const landscape::Landscape& land, double fallback) {
        return land.ElevationOf(landscape::RasterFile::Read(path), fallback, path);
    });
}

void Engine::Import_Vector(const std::string& name, const std::string& shpPath) {
    Guarded([&] {
        CheckName("vector", name);
        // The shapefile is read before the lock is taken, so the duplicate name below is found
        // only after reading. Testing it under the unique lock keeps two imports of the same name
        // from both succeeding.
        std::shared_ptr<landscape::FirebreakVector> vector = landscape::FirebreakVector::Read(name, shpPath);
        std::unique_lock lock(m_impl->mutex);
        for (const auto& existing : m_impl->vectors) {
            if (existing->Name() == name) Invalid("A vector named \"" + name + "\" exists already");
        }
        m_impl->vectors.push_back(std::move(vector));
    });
}

void Engine::Vector_SetWidth(const std::string& name, double widthCells) {
    Guarded([&] { m_impl->FindVector(name)->SetWidth(widthCells); });
}

int Engine::Vector_GetCount() {
    std::shared_lock lock(m_impl->mutex);
    return static_cast<int>(m_impl->vectors.size());
}

std::string Engine::Vector_GetName(int index) {
    std::shared_lock lock(m_impl->mutex);
    if (index < 0 || index >= static_cast<int>(m_impl->vectors.size())) {
        Invalid("No vector of index " + std::to_string(index));
    }
    return m_impl->vectors[static_cast<std::size_t>(index)]->Name();
}

void Engine::GetGridLLCLocation(double& latitude, double& longitude) {
    Guarded([&] {
        const auto land = m_impl->Land();
        latitude = land->cornerLatitude;
        longitude = land->cornerLongitude;
    });
}

// The in-memory counterpart of ImportFuelGrid: the same replacement, with the grid's own name in
// the messages where the other uses the path.
void Engine::ImportFuelGridCells(const GridCells& grid) {
    m_impl->ReplaceFuelGrid(grid.name, [&](const landscape::FuelTable& table) {
        return landscape::Landscape::FromFuelGrid(landscape::GridCellsView(grid), table, grid.name);
    });
}

void Engine::ImportElevationSlopeAspectCells(const GridCells& grid) {
    m_impl->AddElevation(grid.name, [&](const landscape::Landscape& land, double fallback) {
        return land.ElevationOf(landscape::GridCellsView(grid), fallback, grid.name);
    });
}

// ----- grid -----

void Engine::Grid_SetAttribute(int id, double value) {
    // Three settings can be written; any other id throws, including those that Grid_GetAttribute
    // can only read. Scenarios see a new time zone at their next preparation.
    std::unique_lock lock(m_impl->mutex);
    switch (id) {
    case 10100: m_impl->defaultElevation = value; break;
    case 10200: m_impl->timeZone = value; break;
    case 10201: m_impl->daylightSaving = value; break;
    default: Invalid("Grid attribute " + std::to_string(id) + " cannot be set");
    }
}

double Engine::Grid_GetAttribute(int id) {
    std::shared_lock lock(m_impl->mutex);
    switch (id) {
    case 10005:
        if (!m_impl->landscape) throw Error(E_FAIL_CODE, "No fuel grid has been imported");
        return m_impl->landscape->cellSize;
    case 10102:
        // Without a landscape this answers 0.0, while the cell size (10005) throws.
        return m_impl->landscape ? m_impl->landscape->medianElevation : 0.0;
    case 10100: return m_impl->defaultElevation;
    case 10200: return m_impl->timeZone;
    case 10201: return m_impl->daylightSaving;
    default: Invalid("Unknown grid attribute " + std::to_string(id));
    }
}

std::string Engine::GetTextAttribute(int id) {
    if (id == 205) return VersionText();
    if (id == 206) return BuildText();
    Invalid("Unknown text attribute " + std::to_string(id));
}

void Engine::Grid_ConvertUnits(int kind, double& x, double& y) {
    double xll = 0.0, yll = 0.0, cellSize = 0.0;
    m_impl->Frame(xll, yll, cellSize);
    // Kind 1 goes from map coordinates to cells, kind 6 back. With a corner at 500000 and cells of
    // 100, x = 500250 becomes 2.5, and 2.5 becomes 500250 again. Fractions are kept, so a caller
    // that wants a cell index has to round down.
    if (kind == 1) {
        x = (x - xll) / cellSize;
        y = (y - yll) / cellSize;
    } else if (kind == 6) {
        x = xll + x * cellSize;
        y = yll + y * cellSize;
    } else {
        Invalid("Unknown unit conversion " + std::to_string(kind));
    }
}

// ----- fuels and filters -----

int Engine::FuelType_GetIndex(const std::string& name) {
    std::shared_lock lock(m_impl->mutex);
    if (!m_impl->fuels) throw Error(E_FAIL_CODE, "No fuel lookup table has been imported");
    const int index = m_impl->fuels->Find(name);
    if (index < 0) Invalid("No fuel type named \"" + name + "\"");
    return index;
}

int Engine::FuelType_Clone(const std::string& name, const std::string& newName) {
    return Guarded([&] {
        std::unique_lock lock(m_impl->mutex);
        if (!m_impl->fuels) throw Error(E_FAIL_CODE, "No fuel lookup table has been imported");
        const int index = m_impl->fuels->Clone(name, newName);
        // Without this the clone would have an index while scenarios prepared afterwards still
        // read the list that lacks it.
        m_impl->FuelsChanged();
        return index;
    });
}

void Engine::FuelType_SetAttribute(int index, int id, double value) {
    Guarded([&] {
        std::unique_lock lock(m_impl->mutex);
        if (!m_impl->fuels) throw Error(E_FAIL_CODE, "No fuel lookup table has been imported");
        m_impl->fuels->SetAttribute(index, id, value);
        m_impl->FuelsChanged();
    });
}

void Engine::FuelType_Delete(int index) {
    Guarded([&] {
        std::unique_lock lock(m_impl->mutex);
        if (!m_impl->fuels) throw Error(E_FAIL_CODE, "No fuel lookup table has been imported");
        m_impl->fuels->Delete(index);
        m_impl->FuelsChanged();
    });
}

void Engine::ReplaceFilter_Create(const std::string& name) {
    Guarded([&] {
        CheckName("filter", name);
        std::unique_lock lock(m_impl->mutex);
        // A default Filter has `wind` false, which makes it a replace filter. Both sorts share one
        // set of names, so the name of a wind filter is refused here as well.
        if (!m_impl->filters.emplace(name, std::make_shared<Filter>()).second) {
            Invalid("A filter named \"" + name + "\" exists already");
        }
        m_impl->filterOrder.push_back(name);
    });
}

void Engine::ReplaceFilter_Set(const std::string& name, int fromIndex, int toIndex) {
    Guarded([&] {
        {
            std::shared_lock lock(m_impl->mutex);
            if (!m_impl->fuels) throw Error(E_FAIL_CODE, "No fuel lookup table has been imported");
            m_impl->fuels->Type(fromIndex);
            m_impl->fuels->Type(toIndex);
        }
        // The block above has to end first: FindFilter locks the engine's mutex again, and that
        // mutex is not recursive.
        auto filter = m_impl->FindFilter(name, false);
        std::lock_guard lock(filter->mutex);
        // At most one pair per source fuel: setting 3 to 5 and later 3 to 7 leaves the single pair
        // (3, 7), in its old place in the list.
        for (auto& pair : filter->replacements) {
            if (pair.first == fromIndex) {
                pair.second = toIndex;
                return;
            }
        }
        filter->replacements.emplace_back(fromIndex, toIndex);
    });
}

void Engine::Filter_Delete(const std::string& name) {
    std::unique_lock lock(m_impl->mutex);
    if (m_impl->filters.erase(name) == 0) Invalid("No filter named \"" + name + "\"");
    // Keeps the list in step with the map. Filters after this one move down by one index.
    // Scenarios keep the deleted name, and their next preparation fails with a message that gives
    // it.
    std::erase(m_impl->filterOrder, name);
}

int Engine::Filter_GetIndex(const std::string& name) {
    std::shared_lock lock(m_impl->mutex);
    // The index is the place in order of creation, valid until a filter created earlier is
    // deleted.
    for (std::size_t i = 0; i < m_impl->filterOrder.size(); ++i) {
        if (m_impl->filterOrder[i] == name) return static_cast<int>(i);
    }
    Invalid("No filter named \"" + name + "\"");
}

void Engine::Filter_WxLandscapeWD_Import(const std::string& filter, int sector, int speed, const std::string&,
                                         const std::string& path) {
    Guarded([&] {
        // Asked for first, so that a call made before any fuel grid fails without leaving a new,
        // empty filter behind.
        const auto land = m_impl->Land();
        auto entry = m_impl->WindFilter(filter, landscape::WindGridFilter::Kind::Direction, true);
        std::lock_guard lock(entry->mutex);
        // WindFilter does not compare the kind of a filter that exists already, so speed grids are
        // kept out of a direction filter here, under the lock that guards `grids`.
        if (entry->grids->GetKind() != landscape::WindGridFilter::Kind::Direction) {
            Invalid("The filter \"" + filter + "\" holds wind speed grids");
        }
        entry->grids->Import(sector, speed, path, *land);
    });
}

void Engine::Filter_WxLandscapeWS_Import(const std::string& filter, int sector, int speed, const std::string&,
                                         const std::string& path) {
    Guarded([&] {
        const auto land = m_impl->Land();
        auto entry = m_impl->WindFilter(filter, landscape::WindGridFilter::Kind::Speed, true);
        std::lock_guard lock(entry->mutex);
        // The same test the other way round: one filter holds grids of one kind, and a scenario
        // that needs both has to insert two filters.
        if (entry->grids->GetKind() != landscape::WindGridFilter::Kind::Speed) {
            Invalid("The filter \"" + filter + "\" holds wind direction grids");
        }
        entry->grids->Import(sector, speed, path, *land);
    });
}

void Engine::Filter_WxLandscape_SetTimeSpan(const std::string& filter, const std::string& startTimeOfDay,
                                            const std::string& endTimeOfDay) {
    Guarded([&] {
        auto entry = m_impl->FindFilter(filter, true);
        std::lock_guard lock(entry->mutex);
        entry->grids->SetTimeOfDay(startTimeOfDay, endTimeOfDay);
    });
}

void Engine::Filter_Wx_SetTime(const std::string& filter, const std::string& start, const std::string& end) {
    Guarded([&] {
        auto entry = m_impl->FindFilter(filter, true);
        std::lock_guard lock(entry->mutex);
        entry->grids->SetDates(start, end);
    });
}

void Engine::Filter_WxLandscape_Reset(const std::string& filter, int mode) {
    Guarded([&] {
        // Tested before the lookup, so an unknown mode is refused even when the filter does not
        // exist.
        if (mode != 0 && mode != 1) Invalid("Unknown wind filter reset mode " + std::to_string(mode));
        std::shared_ptr<Filter> entry;
        {
            std::shared_lock lock(m_impl->mutex);
            const auto found = m_impl->filters.find(filter);
            if (found == m_impl->filters.end()) return;  // nothing to reset yet
            // The pointer is taken out so that the engine's lock ends with this block; waiting for
            // the filter's mutex while holding it would block every import meanwhile.
            entry = found->second;
        }
        if (!entry->wind) Invalid("The filter \"" + filter + "\" is not a wind filter");
        std::lock_guard lock(entry->mutex);
        entry->grids->Reset(mode);
    });
}

int Engine::Filter_WxLandscape_HasSector(const std::string& filter, int sector) {
    return Guarded([&] {
        std::shared_ptr<Filter> entry;
        {
            std::shared_lock lock(m_impl->mutex);
            const auto found = m_impl->filters.find(filter);
            // A filter not created yet has no sectors, so the answer is 0 and not an error, as
            // with Filter_WxLandscape_Reset.
            if (found == m_impl->filters.end()) return 0;
            entry = found->second;
        }
        if (!entry->wind) Invalid("The filter \"" + filter + "\" is not a wind filter");
        std::lock_guard lock(entry->mutex);
        return entry->grids->HasSector(sector) ? 1 : 0;
    });
}

void Engine::Filter_WxLandscape_RemoveSector(const std::string& filter, int sector, int speed) {
    Guarded([&] {
        auto entry = m_impl->FindFilter(filter, true);
        std::lock_guard lock(entry->mutex);
        entry->grids->RemoveSector(sector, speed);
    });
}

// ----- weather -----

void Engine::WxStation_Create(const std::string& name) {
    Guarded([&] { m_impl->Create(m_impl->stations, "weather station", name, std::make_shared<Station>()); });
}

void Engine::WxStation_SetLocation(const std::string& name, double latitudeDeg, double longitudeDeg, double elevation) {
    Guarded([&] {
        // Written as negated ranges because every comparison with NaN is false: !(NaN >= -90.0 &&
        // ...) is true and refuses it, where a test for latitudeDeg < -90.0 would let it through.
        if (!(latitudeDeg >= -90.0 && latitudeDeg <= 90.0) || !(longitudeDeg >= -360.0 && longitudeDeg <= 360.0) ||
            !std::isfinite(elevation)) {
            Invalid("Bad station location " + std::to_string(latitudeDeg) + ", " + std::to_string(longitudeDeg) + ", " +
                    std::to_string(elevation));
        }
        auto station = m_impl->Find(m_impl->stations, "weather station", name);
        std::lock_guard lock(station->mutex);
        station->latitude = latitudeDeg;
        station->longitude = longitudeDeg;
        station->elevation = elevation;
    });
}

void Engine::WxStream_Import(const std::string& stationName, const std::string& streamName, const std::string& path) {
    Guarded([&] {
        CheckName("weather stream", streamName);
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        auto stream = std::make_shared<Stream>();
        // Read into an object that no other thread knows yet, so neither the station nor a new
        // stream has to be locked during the reading, and a bad file leaves the station as it was.
        stream->stream = WeatherStream::Read(path);
        m_impl->AddStream(*station, stationName, streamName, std::move(stream));
    });
}

bool Engine::WxStream_ImportText(const std::string& stationName, const std::string& streamName,
                                 const std::string& text) {
    Guarded([&] {
        CheckName("weather stream", streamName);
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        auto stream = std::make_shared<Stream>();
        // The second argument describes the source, as there is no path that could do so.
        stream->stream = WeatherStream::Parse(text, "weather stream " + streamName + " of " + stationName);
        m_impl->AddStream(*station, stationName, streamName, std::move(stream));
    });
    // False is never returned: failures leave as an Error.
    return true;
}

namespace {
// Locks the station's mutex itself, so a caller that holds it already would deadlock. The lock
// ends on return, and the stream is then locked by its own mutex.
std::shared_ptr<Stream> FindStream(Station& station, const std::string& stationName, const std::string& name) {
    std::lock_guard lock(station.mutex);
    const auto found = station.streams.find(name);
    if (found == station.streams.end()) {
        Invalid("No weather stream named \"" + name + "\" in \"" + stationName + "\"");
    }
    return found->second;
}
}  // namespace

void Engine::WxStream_SetAttribute(const std::string& stationName, const std::string& streamName, int id, double value) {
    Guarded([&] {
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        auto stream = FindStream(*station, stationName, streamName);
        std::lock_guard lock(stream->mutex);
        stream->stream.SetAttribute(id, value);
    });
}

void Engine::WxStream_GetTime(const std::string& stationName, const std::string& streamName, std::string& start,
                              std::string& end) {
    Guarded([&] {
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        auto stream = FindStream(*station, stationName, streamName);
        std::lock_guard lock(stream->mutex);
        start = stream->stream.StartTime();
        end = stream->stream.EndTime();
    });
}

void Engine::WxStream_Delete(const std::string& stationName, const std::string& streamName) {
    Guarded([&] {
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        std::lock_guard lock(station->mutex);
        // Only the map entry goes; a call that is using the stream finishes with its own pointer.
        // The erase count serves as the test for an unknown name, all under one lock.
        if (station->streams.erase(streamName) == 0) {
            Invalid("No weather stream named \"" + streamName + "\" in \"" + stationName + "\"");
        }
    });
}

void Engine::WxStation_Delete(const std::string& name) {
    // Scenarios refer to a station by name, so deleting it does not touch them. Their next
    // preparation fails, or uses a new station if one has been given the same name and a stream of
    // the wanted name.
    Guarded([&] { m_impl->Remove(m_impl->stations, "weather station", name); });
}

// ----- scenarios -----

void Engine::Scenario_Create(const std::string& name) {
    Guarded([&] { m_impl->Create(m_impl->scenarios, "scenario", name, std::make_shared<scenario::Scenario>()); });
}

void Engine::Scenario_SetTime(const std::string& name, const std::string& start, const std::string& end) {
    Guarded([&] {
        const CivilTime first = ParseTime(start, "start time");
        const CivilTime last = ParseTime(end, "end time");
        // An equal start and end is refused too: the span has to have a positive length.
        if (SecondsSinceEpoch(last) <= SecondsSinceEpoch(first)) {
            Invalid("The scenario's end " + end + " is not after its start " + start);
        }
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // Both ends change under one lock, so no other call sees a new start with an old end.
        scenario->start = first;
        scenario->end = last;
    });
}

void Engine::Scenario_SetAttribute(const std::string& name, int id, double value) {
    Guarded([&] {
        if (id != 43) Invalid("Unknown scenario attribute " + std::to_string(id));
        // The negated form refuses NaN as well as negative sizes; 0 is allowed.
        if (!(value >= 0.0)) Invalid("Bad ignition size " + std::to_string(value));
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        scenario->ignitionSize = value;
    });
}

void Engine::Scenario_SetOption(const std::string& name, int id, int value) {
    Guarded([&] {
        switch (id) {
        // These ids take any integer, stored as given; only 12 and 49 have rules for their value.
        // An id not listed is refused, so a new option has to be added here first.
        case 3: case 4: case 6: case 9: case 11: case 14: case 28: break;
        case 12:
            if (value != 0) Invalid("Scenario option 12 must be 0");
            break;
        case 49:
            if (value < 0) Invalid("Bad thread count " + std::to_string(value));
            break;
        default: Invalid("Unknown scenario option " + std::to_string(id));
        }
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        scenario->options[id] = value;
    });
}

void Engine::Scenario_SetDefaultBurnCondition(const std::string& name, int day, int, int startHour, int endHour,
                                              double minFwi, double maxRh, double minWindSpeed) {
    Guarded([&] {
        if (day < 0) Invalid("Bad burning day " + std::to_string(day));
        // 24 is allowed so that burning can last to the end of the day, and equal hours pass. A
        // span across midnight, such as 22 to 3, is refused because its end lies before its start.
        if (startHour < 0 || startHour > 24 || endHour < 0 || endHour > 24 || endHour < startHour) {
            Invalid("Bad burning hours " + std::to_string(startHour) + " to " + std::to_string(endHour));
        }
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // One entry per day: a second call for the same day replaces the first.
        scenario->conditions[day] = {startHour, endHour, minFwi, maxRh, minWindSpeed};
    });
}

void Engine::Scenario_AddVector(const std::string& name, const std::string& vector) {
    Guarded([&] {
        // Called only for its check that the name exists; the scenario keeps the name and
        // PrepareLocked looks it up again.
        m_impl->FindVector(vector);
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // Adding a vector twice has no effect, which keeps its firebreaks from being handed to the
        // scenario twice.
        if (std::find(scenario->vectors.begin(), scenario->vectors.end(), vector) == scenario->vectors.end()) {
            scenario->vectors.push_back(vector);
        }
    });
}

void Engine::Scenario_AddIgnition(const std::string& name, const std::string& ignition) {
    Guarded([&] {
        m_impl->Find(m_impl->ignitions, "ignition", ignition);
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // A scenario has one ignition. Naming the same one again is accepted, another one is
        // refused and not swapped in.
        if (!scenario->ignition.empty() && scenario->ignition != ignition) {
            Invalid("The scenario \"" + name + "\" has an ignition already");
        }
        scenario->ignition = ignition;
    });
}

void Engine::Scenario_AddWxStream(const std::string& name, const std::string& stationName, const std::string& streamName) {
    Guarded([&] {
        auto station = m_impl->Find(m_impl->stations, "weather station", stationName);
        // Checks now that the stream exists. It can still be deleted before the preparation, which
        // then finds it missing.
        FindStream(*station, stationName, streamName);
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        scenario->station = stationName;
        scenario->stream = streamName;
    });
}

void Engine::Scenario_InsertFilter(const std::string& name, const std::string& filter, int position) {
    Guarded([&] {
        m_impl->Find(m_impl->filters, "filter", filter);
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // Taken out before the position is applied, so the position counts in the list without it:
        // inserting a at 1 into a, b, c gives b, a, c.
        std::erase(scenario->filters, filter);
        // Positions are clamped: a negative one means the front and one past the end means the
        // end.
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), scenario->filters.size());
        scenario->filters.insert(scenario->filters.begin() + static_cast<std::ptrdiff_t>(at), filter);
    });
}

void Engine::Scenario_GetTime(const std::string& name, std::string& start, std::string& end) {
    Guarded([&] {
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // Both outputs are left untouched when the scenario has no time span.
        if (!scenario->start || !scenario->end) throw Error(E_FAIL_CODE, "The scenario \"" + name + "\" has no time span");
        start = FormatIsoTime(*scenario->start);
        end = FormatIsoTime(*scenario->end);
    });
}

// Resolves the names stored in the scenario into values and shared pointers, then hands them to
// Scenario::Prepare. The caller holds the scenario's mutex and must not hold the engine's. Edits
// to stations, streams, filters or ignitions made after this reach the scenario only at its next
// preparation.
void Engine::Impl::PrepareLocked(scenario::Scenario& scenario) {
    scenario::PrepareInputs in;
    std::shared_ptr<Station> station;
    std::shared_ptr<Ignition> ignition;
    std::vector<std::shared_ptr<landscape::FirebreakVector>> breaks;
    std::vector<std::shared_ptr<Filter>> inserted;
    // An empty name means that none was set, and the pointer stays null; a name that is set but no
    // longer found is an error.
    if (!scenario.station.empty() && !(station = stations.Find(scenario.station)))
        throw Error(E_FAIL_CODE, "The weather station \"" + scenario.station + "\" was deleted");
    if (!scenario.ignition.empty() && !(ignition = ignitions.Find(scenario.ignition)))
        throw Error(E_FAIL_CODE, "The ignition \"" + scenario.ignition + "\" was deleted");
    {
        // One lock for everything the engine itself keeps, so the landscape, fuel types, vectors
        // and filters belong to the same moment. Only pointers are collected here; the costly work
        // follows after it.
        std::shared_lock lock(mutex);
        in.landscape = landscape;
        in.fuelTypes = fuelTypes;
        if (timeZone != -1.0) in.streamContext.utcOffsetHours = timeZone / 3600.0;
        for (const std::string& name : scenario.vectors) {
            for (const auto& vector : vectors) {
                if (vector->Name() == name) breaks.push_back(vector);
            }
        }
        // The order of insertion is kept, and the replacement lists are passed on in that order.
        for (const std::string& name : scenario.filters) {
            const auto found = filters.find(name);
            if (found == filters.end()) throw Error(E_FAIL_CODE, "The filter \"" + name + "\" was deleted");
            inserted.push_back(found->second);
        }
    }
    if (!in.landscape) throw Error(E_FAIL_CODE, "No fuel grid has been imported");
    // Rasters are made after the engine's lock is released, so a large firebreak does not hold up
    // other calls.
    for (const auto& vector : breaks) in.firebreaks.push_back(vector->Raster(*in.landscape));
    for (const auto& filter : inserted) {
        std::lock_guard lock(filter->mutex);
        if (!filter->wind) {
            // Copied under the filter's lock, since Filter changes may come from another thread.
            in.replacements.push_back(filter->replacements);
        } else if (!filter->grids->Fits(in.landscape->CellCount())) {
            throw Error(E_FAIL_CODE, "The wind grids of a filter of this scenario do not match the fuel grid");
        } else if (filter->grids->GetKind() == landscape::WindGridFilter::Kind::Direction) {
            // A copy of the grids, so a later import into the filter does not reach this scenario.
            // With two direction filters the later one in the list is used; the same holds for
            // speed below.
            in.windDirections = std::make_shared<landscape::WindGridFilter>(*filter->grids);
        } else {
            in.windSpeeds = std::make_shared<landscape::WindGridFilter>(*filter->grids);
        }
    }
    if (station) {
        // Looks the stream up before the station is locked, because FindStream takes that same
        // lock.
        std::shared_ptr<Stream> stream = FindStream(*station, scenario.station, scenario.stream);
        {
            std::lock_guard lock(station->mutex);
            in.stationLatitude = station->latitude;
            in.stationLongitude = station->longitude;
            in.stationElevation = station->elevation;
        }
        in.streamContext.latitude = in.stationLatitude;
        in.streamContext.longitude = in.stationLongitude;
        in.streamContext.elevation = in.stationElevation;
        std::lock_guard lock(stream->mutex);
        // The stream is copied by value under its lock, so a later WxStream_SetAttribute does not
        // change what this scenario was prepared with.
        in.stream = stream->stream;
    }
    if (ignition) {
        std::lock_guard lock(ignition->mutex);
        in.ignitionTime = ignition->time;
        in.ignitionPoints = ignition->points;
    }
    scenario.Prepare(std::move(in));
}

void Engine::Scenario_Prepare(const std::string& name) {
    Guarded([&] {
        auto scenario = m_impl->FindScenario(name);
        // PrepareLocked relies on this lock, which also keeps setters from changing the names
        // while they are resolved.
        std::lock_guard lock(scenario->mutex);
        m_impl->PrepareLocked(*scenario);
    });
}

int32_t Engine::Simulate(const std::string& name, int) {
    return Guarded([&] {
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        // An explicit Scenario_Prepare is optional: without one the inputs are gathered here. When
        // the scenario is prepared already, its inputs are used as they are and not gathered
        // again.
        if (!scenario->Prepared()) m_impl->PrepareLocked(*scenario);
        scenario->Grow();
        // The result is always 0; failures leave as an Error. The scenario stays locked during the
        // growth, so result calls on it wait, while other scenarios can run at the same time.
        return int32_t{0};
    });
}

void Engine::Scenario_Reset(const std::string& name) {
    Guarded([&] {
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        scenario->Reset();
    });
}

void Engine::Scenario_Delete(const std::string& name) {
    std::shared_ptr<scenario::Scenario> removed;
    Guarded([&] { removed = m_impl->Remove(m_impl->scenarios, "scenario", name); });
    // Set after the scenario has left the registry and before the wait below. Threads that still
    // have it cached see the mark on their next lookup and go to the registry, which no longer has
    // it under this name.
    removed->removed.store(true, std::memory_order_release);
    std::lock_guard wait(removed->mutex);  // let a running call on it finish first
}

// ----- ignitions -----

void Engine::Ignition_Create(const std::string& name) {
    Guarded([&] { m_impl->Create(m_impl->ignitions, "ignition", name, std::make_shared<Ignition>()); });
}

void Engine::Ignition_PutTime(const std::string& name, const std::string& time) {
    Guarded([&] {
        // Parsed before the lookup, so bad text leaves the ignition's earlier time in place.
        const CivilTime when = ParseTime(time, "ignition time");
        auto ignition = m_impl->Find(m_impl->ignitions, "ignition", name);
        std::lock_guard lock(ignition->mutex);
        ignition->time = when;
    });
}

void Engine::Ignition_Set(const std::string& name, int, int, const std::vector<double>& points) {
    Guarded([&] {
        // Four values are two points; three or none are refused.
        if (points.size() < 2 || points.size() % 2 != 0) {
            Invalid("An ignition needs x, y pairs; " + std::to_string(points.size()) + " values given");
        }
        for (const double value : points) {
            if (!std::isfinite(value)) Invalid("An ignition coordinate is not a number");
        }
        auto ignition = m_impl->Find(m_impl->ignitions, "ignition", name);
        std::lock_guard lock(ignition->mutex);
        // Replaces the whole list and does not add to it.
        ignition->points = points;
    });
}

void Engine::Ignition_Delete(const std::string& name) {
    // A scenario keeps the name of its ignition, so preparing it after this fails unless an
    // ignition of that name exists again.
    Guarded([&] { m_impl->Remove(m_impl->ignitions, "ignition", name); });
}

// ----- results -----

double Engine::GetArea(const std::string& name) {
    auto scenario = m_impl->FindScenario(name);
    std::lock_guard lock(scenario->mutex);
    // Every burned cell counts in full, so the area is a whole multiple of the cell area.
    return static_cast<double>(scenario->Fire().BurnedCount()) * scenario->CellArea();
}

void Engine::GetBurnedBox(const std::string& name, int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) {
    auto scenario = m_impl->FindScenario(name);
    // Held for all four values, so they describe one and the same fire.
    std::lock_guard lock(scenario->mutex);
    const growth::Fire& fire = scenario->Fire();
    firstColumn = fire.firstColumn;
    firstRow = fire.firstRow;
    lastColumn = fire.lastColumn;
    lastRow = fire.lastRow;
}

namespace {
// Turns a position in cells into the index of its cell, row by row: with 100 columns, x = 3.7 and
// y = 2.2 give 2 * 100 + 3 = 203. `cell` is written only when true is returned.
bool CellAt(const scenario::Scenario& scenario, int rows, double x, double y, std::uint32_t& cell) {
    // Written so that NaN fails too; converting NaN or a negative number to unsigned below would
    // be undefined.
    if (!(x >= 0.0 && y >= 0.0)) return false;
    const double column = std::floor(x), row = std::floor(y);
    // Compared as doubles before any conversion, so a huge coordinate is refused and does not wrap
    // round to a valid cell.
    if (column >= scenario.Columns() || row >= rows) return false;
    cell = static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(scenario.Columns()) +
           static_cast<std::uint32_t>(column);
    return true;
}
}  // namespace

bool Engine::IsCellBurned(const std::string& name, double x, double y) {
    int rows = 0;
    auto scenario = m_impl->FindScenario(name, &rows);
    std::lock_guard lock(scenario->mutex);
    std::uint32_t cell = 0;
    // The order counts: the fire is asked only once it has grown and CellAt has filled in `cell`.
    // Outside the grid or before growth the answer is false.
    return scenario->Grown() && CellAt(*scenario, rows, x, y, cell) && scenario->Fire().IsBurned(cell);
}

int Engine::GetXYParameters(const std::string& name, double x, double y, int request, std::vector<double>& values) {
    if (request != 21234) Invalid("Unknown request " + std::to_string(request));
    int rows = 0;
    auto scenario = m_impl->FindScenario(name, &rows);
    std::lock_guard lock(scenario->mutex);
    // The caller gets seven values in every case; zeros together with the result 1 mean that
    // nothing burned there.
    values.assign(7, 0.0);
    std::uint32_t cell = 0;
    if (!scenario->Grown() || !CellAt(*scenario, rows, x, y, cell)) return 1;
    const growth::CellRecord* record = scenario->Fire().BurnedRecord(cell);
    if (!record) return 1;
    // This order is the contract with the caller, and GetBurnedCells fills its values in the same
    // order.
    values = {record->ros, record->intensity, record->elapsed, record->sfc, record->cfb, record->cfc, record->tfc};
    return 0;
}

bool Engine::GetBurnedCells(const std::string& name, std::vector<BurnedCellValues>& cells) {
    auto scenario = m_impl->FindScenario(name);
    std::lock_guard lock(scenario->mutex);
    cells.clear();
    // A scenario that has not grown gives an empty list, which counts as success.
    if (!scenario->Grown()) return true;
    const growth::Fire& fire = scenario->Fire();
    // In row order, then column order, which is the order of the grid's cell indices: the records are
    // sorted as (cell index, record) words and copied out once, in order.
    thread_local std::vector<std::uint64_t> order;
    // The buffer belongs to the thread and keeps its capacity, so repeated fires on a thread need
    // few new allocations; what the last call left has to be cleared.
    order.clear();
    order.reserve(fire.BurnedCount());
    // The cell index goes in the upper 32 bits and the record number in the lower. Cell 7 with
    // record 3 sorts before cell 8 with record 0, whatever the record numbers are.
    for (const std::uint32_t local : fire.Burned())
        order.push_back(static_cast<std::uint64_t>(fire.Record(local).cell) << 32 | local);
    std::sort(order.begin(), order.end());
    cells.reserve(order.size());
    const auto columns = static_cast<std::uint32_t>(scenario->Columns());
    for (const std::uint64_t word : order) {
        // The cast drops the upper 32 bits and leaves the record number.
        const growth::CellRecord& r = fire.Record(static_cast<std::uint32_t>(word));
        // With 100 columns, cell 203 comes out as column 3, row 2, the reverse of CellAt.
        cells.push_back({static_cast<int>(r.cell % columns), static_cast<int>(r.cell / columns),
                         {r.ros, r.intensity, r.elapsed, r.sfc, r.cfb, r.cfc, r.tfc}});
    }
    return true;
}

int Engine::Perimeter_GetCount(const std::string& name) {
    auto scenario = m_impl->FindScenario(name);
    std::lock_guard lock(scenario->mutex);
    return static_cast<int>(scenario->Perimeter().size());
}

int Engine::Perimeter_GetTotal(const std::string& name) {
    return Perimeter_GetCount(name);  // only the final front is stored
}

void Engine::Perimeter_GetVertex(const std::string& name, int index, double& x, double& y) {
    auto scenario = m_impl->FindScenario(name, nullptr);
    std::lock_guard lock(scenario->mutex);
    const auto& perimeter = scenario->Perimeter();
    // Tested under the scenario's lock against the present perimeter: a count fetched earlier may
    // be out of date if the scenario has been run again since.
    if (index < 0 || index >= static_cast<int>(perimeter.size())) {
        Invalid("No perimeter vertex " + std::to_string(index) + " (the perimeter has " +
                std::to_string(perimeter.size()) + ")");
    }
    x = perimeter[static_cast<std::size_t>(index)].x;
    y = perimeter[static_cast<std::size_t>(index)].y;
}

// ----- beyond the program's operations -----

Engine::GridFrame Engine::Frame() {
    // One landscape pointer serves all the fields, so they match each other even if a new fuel
    // grid arrives meanwhile.
    const auto land = m_impl->Land();
    return {land->columns, land->rows, land->cellSize, land->xll, land->yll, land->projection};
}

Engine::SpreadAt Engine::IgnitionSpread(const std::string& name) {
    return Guarded([&] {
        auto scenario = m_impl->FindScenario(name);
        std::lock_guard lock(scenario->mutex);
        const growth::CellRates rates = scenario->IgnitionRates();
        // atan2 gives -180 to 180 degrees and the next line moves negative angles up a full turn:
        // a sine of -1 with a cosine of 0 gives -90, returned as 270.
        double raz = std::atan2(static_cast<double>(rates.sinRaz), static_cast<double>(rates.cosRaz)) * 180.0 / M_PI;
        if (raz < 0.0) raz += 360.0;
        return SpreadAt{rates.ros, rates.bros, rates.lb, raz};
    });
}

std::vector<Engine::BurnedCell> Engine::BurnedCells(const std::string& name) {
    auto scenario = m_impl->FindScenario(name);
    std::lock_guard lock(scenario->mutex);
    std::vector<BurnedCell> cells;
    const growth::Fire& fire = scenario->Fire();
    cells.reserve(fire.BurnedCount());
    const auto columns = static_cast<std::uint32_t>(scenario->Columns());
    // The cells come in the fire's own order, not sorted by grid position as in GetBurnedCells,
    // and each one also carries its arrival.
    for (const std::uint32_t local : fire.Burned()) {
        const growth::CellRecord& record = fire.Record(local);
        cells.push_back({static_cast<int>(record.cell % columns), static_cast<int>(record.cell / columns), record.arrival,
                         record.elapsed, record.ros, record.intensity, record.sfc, record.cfb, record.cfc, record.tfc});
    }
    return cells;
}

std::size_t Engine::ScenarioMemoryBytes(const std::string& name) {
    auto scenario = m_impl->FindScenario(name);
    std::lock_guard lock(scenario->mutex);
    // Adds the fire's peak queue size to its MemoryBytes, so the result is not merely what the
    // records hold now.
    return scenario->Fire().MemoryBytes() + scenario->Fire().peakQueueBytes;
}

std::size_t Engine::LandscapeMemoryBytes() {
    return m_impl->Land()->MemoryBytes();
}

}  // namespace caldrix
