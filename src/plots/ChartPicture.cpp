// Ashvale - plots: chart pictures drawn by the chart module, loaded on the first picture
#include "plots/ChartPicture.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/ProgramFiles.h"
#include "plots/ChartModule.h"

namespace ashvale::plots {

namespace {

// Hands chart drawing to functions looked up in a shared library. Whichever public function is
// called first runs Load through Module, and the result, two function pointers or an error text,
// is kept until the process ends, so a failed load is not tried again. An empty error means that
// both pointers are set, which the drawing functions test before they call through them.
struct LoadedModule {
    LineChartPngFn line = nullptr;
    BarChartPngFn bar = nullptr;
    std::string error;  ///< why it is not loaded
};

template <typename Fn>
Fn Entry(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

LoadedModule Load() {
    LoadedModule module;
    std::string searched;
    for (const std::string& path : ModuleCandidates(kChartModuleFile)) {
        std::error_code ec;
        // Only a missing file leads on to the next candidate; the first one that exists settles
        // the result, even when it fails to load.
        if (!std::filesystem::exists(path, ec)) {
            searched += (searched.empty() ? "" : ", ") + path;
            continue;
        }
        // never unloaded: Qt's application and its threads live until the process ends
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the module's functions at loading, so an unresolved one is reported
        // here and not in the middle of a drawing.
        if (!handle) {
            const char* why = dlerror();
            module.error = "the chart module cannot be loaded: " + std::string(why ? why : path);
            return module;
        }
        const auto interface = Entry<ChartModuleInterfaceFn>(handle, kChartModuleInterfaceName);
        // A library that lacks the version function yields null and is refused like one with
        // another number.
        if (!interface || interface() != kChartModuleInterface) {
            module.error = "the chart module " + path + " belongs to another build of the program";
            return module;
        }
        module.line = Entry<LineChartPngFn>(handle, kLineChartPngName);
        module.bar = Entry<BarChartPngFn>(handle, kBarChartPngName);
        if (!module.line || !module.bar) module.error = "the chart module " + path + " lacks its drawing functions";
        return module;
    }
    module.error = "the chart module cannot be loaded: " + std::string(kChartModuleFile) + " is in none of " + searched;
    return module;
}

const LoadedModule& Module() {
    static const LoadedModule module = Load();
    return module;
}

}  // namespace

std::string WhyNoCharts() { return Module().error; }

bool CanDrawCharts() { return Module().error.empty(); }

std::string LineChartPng(const LineChartData& data, int width, int height) {
    std::string png;
    // The order of the tests matters: after a failed load the pointer is null and must not be
    // called.
    if (!CanDrawCharts() || !Module().line(data, width, height, png)) return {};
    return png;
}

std::string BarChartPng(const BarChartData& data, int width, int height) {
    std::string png;
    if (!CanDrawCharts() || !Module().bar(data, width, height, png)) return {};
    return png;
}

}  // namespace ashvale::plots
