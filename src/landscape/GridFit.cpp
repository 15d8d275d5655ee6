// Ashvale - landscape: how a grid that does not fit the fuel grid differs from it, and how to fix it
#include "landscape/GridFit.h"

#include <algorithm>
#include <filesystem>

#include "landscape/AsciiGrid.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/ProjectionText.h"
#include "platform/MessageFormat.h"

namespace ashvale {

namespace {

std::string Number(double x) { return StringPrintf("%.10g", x); }

/// A word or a path as one argument of a shell command line.
std::string ShellWord(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+./:,=@") ==
                             std::string::npos)
        return text;
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string GridFitReport(const CAsciiGrid& grid, const std::string& label, const std::string& path,
                          const CAsciiGrid& fuel, const std::string& fuelProjection, bool categorical) {
    struct Row {
        std::string name, columns, rows, cell, corner, crs;
    };
    const Row rows[] = {
        {LandscapeText(IDS_LAND_FIT_HEAD_GRID), LandscapeText(IDS_LAND_FIT_HEAD_COLUMNS),
         LandscapeText(IDS_LAND_FIT_HEAD_ROWS), LandscapeText(IDS_LAND_FIT_HEAD_CELL),
         LandscapeText(IDS_LAND_FIT_HEAD_CORNER), LandscapeText(IDS_LAND_FIT_HEAD_CRS)},
        {LandscapeText(IDS_LAND_FIT_FUEL), std::to_string(fuel.m_ncols), std::to_string(fuel.m_nrows),
         Number(fuel.m_cellsize), Number(fuel.m_xllcorner) + ", " + Number(fuel.m_yllcorner),
         ProjectionName(fuelProjection)},
        {label, std::to_string(grid.m_ncols), std::to_string(grid.m_nrows), Number(grid.m_cellsize),
         Number(grid.m_xllcorner) + ", " + Number(grid.m_yllcorner),
         grid.m_projection.empty() ? LandscapeText(IDS_LAND_FIT_NO_CRS) : ProjectionName(grid.m_projection)},
    };
    size_t width[5] = {0, 0, 0, 0, 0};
    for (const Row& r : rows) {
        const std::string* cells[5] = {&r.name, &r.columns, &r.rows, &r.cell, &r.corner};
        for (size_t i = 0; i < 5; ++i) width[i] = std::max(width[i], cells[i]->size());
    }
    std::string text;
    for (const Row& r : rows) {
        const std::string* cells[5] = {&r.name, &r.columns, &r.rows, &r.cell, &r.corner};
        text += "  ";
        for (size_t i = 0; i < 5; ++i) text += *cells[i] + std::string(width[i] - cells[i]->size() + 2, ' ');
        text += r.crs + "\n";
    }
    // the fuel grid's own cells: its extent and cell size in its reference system
    const std::string code = ProjectionCode(fuelProjection);
    std::string command = "gdalwarp -te " + Number(fuel.m_xllcorner) + " " + Number(fuel.m_yllcorner) + " " +
                          Number(fuel.m_xllcorner + fuel.m_ncols * fuel.m_cellsize) + " " +
                          Number(fuel.m_yllcorner + fuel.m_nrows * fuel.m_cellsize) + " -tr " +
                          Number(fuel.m_cellsize) + " " + Number(fuel.m_cellsize);
    if (!fuelProjection.empty()) {
        const std::string srs = ShellWord(code.empty() ? NormalisedProjection(fuelProjection) : code);
        // a grid without a reference system of its own is taken to be in the fuel grid's
        if (grid.m_projection.empty()) command += " -s_srs " + srs;
        command += " -t_srs " + srs;
    }
    command += categorical ? " -r near" : " -r bilinear";
    const std::filesystem::path in(path);
    std::filesystem::path out = in;
    out.replace_filename(in.stem().string() + "_fit.tif");
    command += " " + ShellWord(path) + " " + ShellWord(out.string());
    return text + FormatMessage(LandscapeText(IDS_LAND_FIT_COMMAND), {command});
}

}  // namespace ashvale
