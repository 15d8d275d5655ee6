// Ashvale - outputs: QGIS layer styles beside the outputs, so that QGIS opens them as the program draws them
#include "outputs/QgisStyle.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "outputs/BPMap.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ashvale {

namespace {

// Builds QGIS style documents as text and stores them beside the output layers. The two raster
// styles first make a list of colour items, lowest value first, and RasterStyle wraps it in the
// document; the perimeter style is one fixed text. WriteQgisStyle adds the program's mark on
// writing and looks for the same mark before it replaces a file, which is how a user's own style
// survives a run. The functions that build styles touch no files and share no state.
std::string Hex(COLORREF c) { return StringPrintf("#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c)); }

// Only the label is escaped, as it can hold markup characters: the ">" of the BP map's classes or
// a caller's unit. The value is a formatted number or "inf", and the colour comes from Hex.
std::string Item(const std::string& value, COLORREF colour, const std::string& label) {
    return "          <item alpha=\"255\" value=\"" + value + "\" color=\"" + Hex(colour) + "\" label=\"" +
           MarkupEscaped(label) + "\"/>\n";
}

// A single-band pseudocolour raster style with the given colour ramp items.
std::string RasterStyle(const std::string& shaderType, double low, double high, const std::string& items) {
    return "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
           "<qgis version=\"3.22.0\" styleCategories=\"AllStyleCategories\">\n"
           "  <pipe>\n"
           "    <rasterrenderer type=\"singlebandpseudocolor\" band=\"1\" opacity=\"1\" alphaBand=\"-1\" "
           "classificationMin=\"" +
           StringPrintf("%.10g", low) + "\" classificationMax=\"" + StringPrintf("%.10g", high) +
           "\">\n"
           "      <rastershader>\n"
           "        <colorrampshader colorRampType=\"" +
           shaderType + "\" classificationMode=\"1\" clip=\"0\" minimumValue=\"" + StringPrintf("%.10g", low) +
           "\" maximumValue=\"" + StringPrintf("%.10g", high) + "\">\n" + items +
           "        </colorrampshader>\n"
           "      </rastershader>\n"
           "    </rasterrenderer>\n"
           "  </pipe>\n"
           "</qgis>\n";
}

// Changing this text makes styles written with the old one look like the user's, and they are then
// no longer replaced. The line end is part of the match.
constexpr const char* kProgramMark = "<!-- written by Ashvale beside its output; replaced at every run -->\n";

// The style with the program's mark after its document type line.
std::string WithProgramMark(const std::string& style) {
    // The document type must stay first, so the mark goes in after the first line end. A style
    // without a line end is returned unmarked, and a later run would keep it as the user's.
    const size_t line = style.find('\n');
    return line == std::string::npos ? style : style.substr(0, line + 1) + kProgramMark + style.substr(line + 1);
}

bool IsProgramStyle(const std::string& text) {
    return text.find(kProgramMark) != std::string::npos;
}

// The text of a file (empty when it cannot be read).
std::string ReadTextFileOr(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Layers that differ only in their extension share one style file: bp.tif and bp.asc both give
// bp.qml.
std::string QgisStylePathFor(const std::string& layerPath) {
    return std::filesystem::path(layerPath).replace_extension(".qml").string();
}

std::string BPMapQgisStyle(bool asCount) {
    // a discrete ramp: each item holds the values up to its own, from the one before
    const std::vector<CBPMap::Band>& bands = CBPMap::Bands();
    std::string items = Item("0", CBPMap::kUnburnedColour, asCount ? "0" : "0%");
    // The bands are stored from the highest down and a ramp needs rising values, hence the reverse
    // walk. Each item ends where the next band begins: lower bounds of 5, 2 and 0 would give items
    // up to 2, 5 and inf, labelled >0%, >2% and >5%.
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        const double low = asCount ? it->count : it->percent;
        const auto next = std::next(it);
        const std::string upTo = next == bands.rend() ? "inf" : StringPrintf("%g", asCount ? next->count : next->percent);
        const std::string label = asCount ? StringPrintf(">%g", low) : StringPrintf(">%g%%", low);
        items += Item(upTo, it->colour, label);
    }
    return RasterStyle("DISCRETE", 0.0, asCount ? 10.0 : 5.0, items);
}

std::string ValueGridQgisStyle(double low, double high, const std::string& unit) {
    // A grid with a single value would put all five items at the same place, so 7 to 7 becomes 7
    // to 8. The negated test also catches a high that is not a number.
    if (!(high > low)) high = low + 1.0;
    const COLORREF ramp[] = {RGB(255, 255, 178), RGB(254, 204, 92), RGB(253, 141, 60), RGB(240, 59, 32),
                             RGB(189, 0, 38)};
    std::string items;
    for (int i = 0; i < 5; ++i) {
        // Five evenly spaced stops, the first at low and the last at high: 0 to 100 gives 0, 25,
        // 50, 75 and 100. The 4.0, the loop's bound and the number of colours must change
        // together.
        const double v = low + (high - low) * i / 4.0;
        // The value keeps ten digits for the ramp and the label four for reading: 1234.56 is
        // labelled 1235.
        items += Item(StringPrintf("%.10g", v), ramp[i], StringPrintf("%.4g %s", v, unit.c_str()));
    }
    return RasterStyle("INTERPOLATED", low, high, items);
}

std::string PerimeterQgisStyle() {
    // The six symbol properties stand twice, as Option and as prop entries, so a change must be
    // made in both. The fourth number of a colour is its opacity out of 255.
    return "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
           "<qgis version=\"3.22.0\" styleCategories=\"AllStyleCategories\">\n"
           "  <renderer-v2 type=\"singleSymbol\" symbollevels=\"0\" enableorderby=\"0\" forceraster=\"0\">\n"
           "    <symbols>\n"
           "      <symbol type=\"fill\" name=\"0\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n"
           "        <layer class=\"SimpleFill\" enabled=\"1\" locked=\"0\" pass=\"0\">\n"
           "          <Option type=\"Map\">\n"
           "            <Option type=\"QString\" name=\"color\" value=\"255,120,0,60\"/>\n"
           "            <Option type=\"QString\" name=\"style\" value=\"solid\"/>\n"
           "            <Option type=\"QString\" name=\"outline_color\" value=\"180,0,0,255\"/>\n"
           "            <Option type=\"QString\" name=\"outline_style\" value=\"solid\"/>\n"
           "            <Option type=\"QString\" name=\"outline_width\" value=\"0.4\"/>\n"
           "            <Option type=\"QString\" name=\"outline_width_unit\" value=\"MM\"/>\n"
           "          </Option>\n"
           "          <prop k=\"color\" v=\"255,120,0,60\"/>\n"
           "          <prop k=\"style\" v=\"solid\"/>\n"
           "          <prop k=\"outline_color\" v=\"180,0,0,255\"/>\n"
           "          <prop k=\"outline_style\" v=\"solid\"/>\n"
           "          <prop k=\"outline_width\" v=\"0.4\"/>\n"
           "          <prop k=\"outline_width_unit\" v=\"MM\"/>\n"
           "        </layer>\n"
           "      </symbol>\n"
           "    </symbols>\n"
           "  </renderer-v2>\n"
           "  <layerGeometryType>2</layerGeometryType>\n"
           "</qgis>\n";
}

bool WriteQgisStyle(const std::string& layerPath, const std::string& style) {
    // A style of the user's own beside the layer (QGIS saves "default styles" there) is left as it is:
    // only a style this program wrote is replaced.
    const std::string path = QgisStylePathFor(layerPath);
    // A file that cannot be read gives an empty text, which has no mark, so it too is kept.
    // Leaving a file alone counts as success.
    if (FileExists(path) && !IsProgramStyle(ReadTextFileOr(path))) return true;
    return WriteTextFile(path, WithProgramMark(style));
}

}  // namespace ashvale
