// Ashvale - command line: `ashvale render`, the BP map as a PNG picture.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <cpl_error.h>

#include "app/MapRender.h"
#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"

namespace ashvale::app {

namespace {

// Why a grid could not be read: the system's reason when the file cannot be opened, else GDAL's.
std::string ReadFailure(const std::string& path, const CAsciiGrid& grid, int result) {
    // The file is opened only to learn whether the system allows it, and closed at once. On
    // failure errno is read before another call can change it.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        return std::strerror(errno);
    }
    // The reasons run from the most specific to the most general: the grid's own message, then the
    // missing geotransform, then whatever GDAL last reported.
    if (!grid.ReadError().empty()) return grid.ReadError();
    if (result == CAsciiGrid::kReadNoGeoTransform) return "no geotransform";
    // GDAL keeps only its latest message, so this function has to be called straight after the
    // failed read, before other GDAL work.
    const std::string gdal = CPLGetLastErrorMsg();
    return gdal.empty() ? "not a raster GDAL reads" : gdal;
}

// The defaults are those of a plain call: percent values, fixed classes and a picture at least 960
// pixels wide.
struct RenderArgs {
    std::string map, output, fuel, lookup;
    bool count = false;
    bool fitted = false;
    int width = 960;
    bool exactWidth = false;  ///< --width given: the picture is that wide
};

// Checks everything before drawing: the output against the inputs, then the map, then the optional
// fuel grid and its table. The PNG is written last, so a refused input leaves an existing picture
// untouched.
int RunRender(const RenderArgs& a) {
    std::vector<std::string> inputs = CAsciiGrid::FilesOf(a.map);
    for (const std::string& file : CAsciiGrid::FilesOf(a.fuel)) inputs.push_back(file);
    inputs.push_back(a.lookup);
    if (!OutputsSpareInputs("ashvale render", inputs, {a.output})) return 1;
    CAsciiGrid map;
    int rc = map.ReadGrid(a.map);
    if (rc != CAsciiGrid::kReadOk) {
        std::cerr << "ashvale render: cannot read the BP map " << a.map << ": " << ReadFailure(a.map, map, rc) << "\n";
        return 1;
    }
    // An empty answer means the map is acceptable. The test depends on --count, since percentages
    // and burn counts are judged differently, and the message suggests the flag only when it was
    // not given.
    if (const std::string why = NotABPMap(map, a.count); !why.empty()) {
        std::cerr << "ashvale render: " << a.map << " is not a BP map" << (a.count ? " of burn counts" : "") << ": "
                  << why << (a.count ? "" : " (a map of burn counts needs --count)") << "\n";
        return 1;
    }
    RenderOptions options;
    options.asCount = a.count;
    options.fitted = a.fitted;
    // The width serves as a lower bound in either case; an explicit --width 1200 also fixes the
    // exact width, while the default 960 leaves the picture free to be wider.
    options.minimumWidth = a.width;
    if (a.exactWidth) options.width = a.width;
    CAsciiGrid fuel;
    CFuelLookup lookup;
    if (!a.fuel.empty()) {
        if (const int read = fuel.ReadGrid(a.fuel); read != CAsciiGrid::kReadOk) {
            std::cerr << "ashvale render: cannot read the fuel grid " << a.fuel << ": " << ReadFailure(a.fuel, fuel, read)
                      << "\n";
            return 1;
        }
        // Both dimensions must agree: a 500 x 400 fuel grid is refused for a 400 x 500 map even
        // though the cell counts are equal.
        if (fuel.m_ncols != map.m_ncols || fuel.m_nrows != map.m_nrows) {
            std::cerr << "ashvale render: the fuel grid " << a.fuel << " (" << fuel.m_ncols << " x " << fuel.m_nrows
                      << ") does not match the BP map (" << map.m_ncols << " x " << map.m_nrows << ")\n";
            return 1;
        }
        // The table matters only together with a fuel grid, so --lut is read inside this branch
        // and has no effect without --fuel.
        if (a.lookup.empty()) {
            lookup.LoadDefaults();
        } else if (lookup.ImportLut(a.lookup) != CFuelLookup::kImportOk) {
            std::cerr << "ashvale render: cannot read the fuel lookup table " << a.lookup << ": "
                      << lookup.LastImportError() << "\n";
            return 1;
        }
        // The options hold plain pointers to these locals, which are declared outside the branch
        // so that they still exist when RenderBPMap runs.
        options.fuelGrid = &fuel;
        options.fuelLookup = &lookup;
    }
    CImage image = RenderBPMap(map, options);
    std::string why;
    if (!WritePng(image, a.output, &why)) {
        std::cerr << "ashvale render: cannot write " << (why.empty() ? a.output : why) << "\n";
        return 1;
    }
    std::cout << a.output << ": " << image.width << " x " << image.height << " pixels\n";
    return 0;
}

}  // namespace

void AddRenderCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("render", "Draw a BP map as a PNG picture with its legend");
    auto args = std::make_shared<RenderArgs>();
    // No existence check is attached here, so a missing map is reported by ReadFailure with the
    // system's reason.
    command->add_option("map", args->map, "BP map (any raster GDAL reads: ESRI ASCII grid, GeoTIFF)")->required();
    command->add_option("output", args->output, "PNG file to write")->required();
    command->add_flag("--count", args->count, "The map holds burn counts (default: percent burn probability)");
    command->add_flag("--fitted", args->fitted,
                      "Ten equal classes up to the map's largest value (default: the run's fixed 0.5 % steps)");
    command->add_option("--fuel", args->fuel,
                        "Fuel grid of the landscape: unburned water and non-fuel cells show the fuel colours");
    command->add_option("--lut", args->lookup, "Fuel lookup table for --fuel (default: the built-in table)");
    CLI::Option* width = command->add_option("--width", args->width,
                                             "Picture width in pixels (default: the map scaled by a whole factor to "
                                             "at least 960)")
                             ->check(CLI::Range(1, 20000));
    command->callback([&context, args, width] {
        // Whether --width was typed is known only after parsing, hence the test inside the
        // callback. The value cannot tell: --width 960 equals the default but asks for an exact
        // width.
        args->exactWidth = width->count() > 0;
        context.exitCode = RunRender(*args);
    });
}

}  // namespace ashvale::app
