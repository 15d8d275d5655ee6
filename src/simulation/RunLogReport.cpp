// Ashvale - simulation run
#include "simulation/RunLogReport.h"

#include <cstdarg>

#include "conditions/SpreadDayInfo.h"
#include "engine/FireGrowthModule.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "project/Cause.h"
#include "project/ModelSetting.h"
#include "project/Season.h"
#include "project/SelectListInfo.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

// Builds the text of the run log that records a project's settings before a simulation.
// BuildSettingsReport walks through its inputs in a fixed order, from versions and dictionary to
// landscape, ignitions, weather, fire growth, simulation and outputs, and appends each part to one
// string. The wording comes from a bilingual table keyed by these ids: T fetches a text as it is,
// F fetches it and fills in its printf conversions. ZoneList, WindGrids and Collection append the
// blocks that occur more than once. Nothing is written to disk here; the caller receives the
// finished string.
enum : int {
    IDS_RL_PROGRAM = 15001,
    // Ids without a value of their own count up by one: this is 15002, and the last,
    // IDS_RL_UNTIL_PRECISION, is 15091. An id inserted in the middle renumbers all that follow it;
    // the table below keeps up because it uses the names.
    IDS_RL_ENGINE,
    IDS_RL_PROJECT,
    IDS_RL_DICTIONARY,
    IDS_RL_SEASON,
    IDS_RL_SEASON_LINE,
    IDS_RL_CAUSE,
    IDS_RL_CODE_LINE,
    IDS_RL_FIRE_ZONES,
    IDS_RL_WEATHER_ZONES,
    IDS_RL_LANDSCAPE,
    IDS_RL_FUELS,
    IDS_RL_PROJECTION,
    IDS_RL_ELEVATION,
    IDS_RL_FIRE_ZONE_GRID,
    IDS_RL_WEATHER_ZONE_GRID,
    IDS_RL_FIREBREAK,
    IDS_RL_LATITUDE,
    IDS_RL_LONGITUDE,
    IDS_RL_DEFAULT_ELEVATION,
    IDS_RL_CELL_SIZE,
    IDS_RL_COLUMNS_ROWS,
    IDS_RL_GRID_SIZE,
    IDS_RL_TIME_ZONE,
    IDS_RL_NONE,
    IDS_RL_IGNITIONS,
    IDS_RL_IGNITION_LOCATIONS,
    IDS_RL_IGNITION_RULES,
    IDS_RL_IGNITIONS_DISTRIBUTION,
    IDS_RL_IGNITIONS_CONSTANT,
    IDS_RL_FIRE_LOCATION_LIST,
    IDS_RL_SCZ_DISTRIBUTION,
    IDS_RL_BURNING_CONDITIONS,
    IDS_RL_WEATHER_LIST,
    IDS_RL_SELECTION_METHOD,
    IDS_RL_SEQUENTIAL,
    IDS_RL_RANDOM,
    IDS_RL_SPREAD_ALL_DISTRIBUTION,
    IDS_RL_SPREAD_ALL_CONSTANT,
    IDS_RL_SPREAD_ZONE_DISTRIBUTION,
    IDS_RL_SPREAD_ZONE_CONSTANT,
    IDS_RL_WIND_DIRECTION,
    IDS_RL_WIND_SPEED,
    IDS_RL_WIND_LINE,
    IDS_RL_FIRE_GROWTH,
    IDS_RL_HOURS,
    IDS_RL_PLOT_EDGE,
    IDS_RL_CURING,
    IDS_RL_GREENUP,
    IDS_RL_NO_RULES,
    IDS_RL_FUEL_LOAD,
    IDS_RL_SIMULATION,
    IDS_RL_LENGTH,
    IDS_RL_MIN_FIRE_SIZE,
    IDS_RL_AUTOSAVE_EVERY,
    IDS_RL_AUTOSAVE_OFF,
    IDS_RL_RANDOM_CONTROL,
    IDS_RL_NEW_RUN,
    IDS_RL_REDO_RUN,
    IDS_RL_STREAMS,
    IDS_RL_STREAM_FIRES,
    IDS_RL_STREAM_LOCATIONS,
    IDS_RL_STREAM_WEATHER,
    IDS_RL_STREAM_SPREAD,
    IDS_RL_THE_SAME,
    IDS_RL_NEW,
    IDS_RL_OUTPUTS,
    IDS_RL_BP_MAP,
    IDS_RL_MAP_FORMAT,
    IDS_RL_AS_COUNT,
    IDS_RL_AS_PERCENT,
    IDS_RL_STATISTICS,
    IDS_RL_SPECIALIZED,
    IDS_RL_FBP_OUTPUTS,
    IDS_RL_LABEL_FI,
    IDS_RL_LABEL_ROS,
    IDS_RL_LABEL_CFC,
    IDS_RL_LABEL_SFC,
    IDS_RL_LABEL_TFC,
    IDS_RL_LABEL_CFB,
    IDS_RL_AVERAGE_TABLE,
    IDS_RL_MINIMUM_TABLE,
    IDS_RL_MAXIMUM_TABLE,
    IDS_RL_MEDIAN_TABLE,
    IDS_RL_PERCENTILE_TABLE,
    IDS_RL_RAW_TABLE,
    IDS_RL_PERIMETERS,
    IDS_RL_BURN_ITERATIONS,
    IDS_RL_REPLAY,
    IDS_RL_BP_PRECISION,
    IDS_RL_UNTIL_PRECISION,
};

// Each row holds an id, the English text and the French text. Both texts need the same conversions
// in the same order, since F passes the same arguments to either. Accented letters are written as
// UTF-8 bytes. A literal is split where the next letter is a hexadecimal digit: unsplit, "\xA9"
// followed by "faut" would be read as the single escape "\xA9fa". Texts that pass through F write
// a percent sign as "%%". Some texts end without a newline, which the caller then adds.
const CStringTable::Registration s_texts{
    {IDS_RL_PROGRAM, "Ashvale version:\t%s, %s\n", "Version d'Ashvale :\t%s, %s\n"},
    {IDS_RL_ENGINE, "Caldrix version:\t%s, %s\n", "Version de Caldrix :\t%s, %s\n"},
    {IDS_RL_PROJECT, "Project:\n\t%s\n", "Projet :\n\t%s\n"},
    {IDS_RL_DICTIONARY, "Dictionary:\n", "Dictionnaire :\n"},
    {IDS_RL_SEASON, "Season", "Saison"},
    {IDS_RL_SEASON_LINE, "\t\t%d %s %s\n", "\t\t%d %s %s\n"},
    {IDS_RL_CAUSE, "Cause", "Cause"},
    {IDS_RL_CODE_LINE, "\t\t%d %s\n", "\t\t%d %s\n"},
    {IDS_RL_FIRE_ZONES, "Fire zones", "Zones d'incendie"},
    {IDS_RL_WEATHER_ZONES, "Weather zones", "Zones m\xC3\xA9t\xC3\xA9o"},
    {IDS_RL_LANDSCAPE, "\nLandscape settings:\n", "\nParam\xC3\xA8tres du paysage :\n"},
    {IDS_RL_FUELS, "\tFBP System fuels:\n\t\t%s\n", "\tCombustibles de la m\xC3\xA9thode PCI :\n\t\t%s\n"},
    {IDS_RL_PROJECTION, "\tProjection:\n\t\t%s\n", "\tProjection :\n\t\t%s\n"},
    {IDS_RL_ELEVATION, "\tElevation:\n\t\t%s\n", "\t\xC3\x89l\xC3\xA9vation :\n\t\t%s\n"},
    {IDS_RL_FIRE_ZONE_GRID, "\tFire zones:\n\t\t%s\n", "\tZones d'incendie :\n\t\t%s\n"},
    {IDS_RL_WEATHER_ZONE_GRID, "\tWeather zones:\n\t\t%s\n", "\tZones m\xC3\xA9t\xC3\xA9o :\n\t\t%s\n"},
    {IDS_RL_FIREBREAK, "\tVectorized firebreak %d:\n\t\t%s width %lf\n",
     "\tCoupe-feu vectoris\xC3\xA9 %d :\n\t\t%s largeur %lf\n"},
    {IDS_RL_LATITUDE, "\tLatitude:\n\t\t%lf\n", "\tLatitude :\n\t\t%lf\n"},
    {IDS_RL_LONGITUDE, "\tLongitude:\n\t\t%lf\n", "\tLongitude :\n\t\t%lf\n"},
    {IDS_RL_DEFAULT_ELEVATION, "\tDefault elevation:\n\t\t%.0lf\n",
     "\t\xC3\x89l\xC3\xA9vation par d\xC3\xA9" "faut :\n\t\t%.0lf\n"},
    {IDS_RL_CELL_SIZE, "\tCell size (m,m):\n\t\t%.2lf, %.2lf\n", "\tTaille des cellules (m,m) :\n\t\t%.2lf, %.2lf\n"},
    {IDS_RL_COLUMNS_ROWS, "\tColumns and rows:\n\t\t%ld, %ld\n", "\tColonnes et rang\xC3\xA9" "es :\n\t\t%ld, %ld\n"},
    {IDS_RL_GRID_SIZE, "\tGrid size (m,m):\n\t\t%.2lf, %.2lf\n", "\tTaille de la grille (m,m) :\n\t\t%.2lf, %.2lf\n"},
    {IDS_RL_TIME_ZONE, "\tTime zone offset:\n\t\t%5.1lf", "\tD\xC3\xA9" "calage horaire :\n\t\t%5.1lf"},
    {IDS_RL_NONE, "none", "aucun"},
    {IDS_RL_IGNITIONS, "\nIgnitions module settings:\n", "\nParam\xC3\xA8tres du module des allumages :\n"},
    {IDS_RL_IGNITION_LOCATIONS, "\tIgnition locations:\n%s", "\tEmplacements des allumages :\n%s"},
    {IDS_RL_IGNITION_RULES, "\tIgnition rules: %s\n%s", "\tR\xC3\xA8gles d'allumage : %s\n%s"},
    {IDS_RL_IGNITIONS_DISTRIBUTION, "\tNumber of ignitions per iteration (distribution):\n",
     "\tNombre d'allumages par it\xC3\xA9ration (distribution) :\n"},
    {IDS_RL_IGNITIONS_CONSTANT, "\tNumber of ignitions per iteration (constant):\n\t\t%d\n",
     "\tNombre d'allumages par it\xC3\xA9ration (constant) :\n\t\t%d\n"},
    {IDS_RL_FIRE_LOCATION_LIST, "List of fire locations", "Liste des emplacements de feux"},
    {IDS_RL_SCZ_DISTRIBUTION, "\tDistribution of ignitions by season, cause, and fire zone :\n%s\n",
     "\tDistribution des allumages par saison, cause et zone d'incendie :\n%s\n"},
    {IDS_RL_BURNING_CONDITIONS, "\nBurning conditions module settings:\n",
     "\nParam\xC3\xA8tres du module des conditions de br\xC3\xBBlage :\n"},
    {IDS_RL_WEATHER_LIST, "\tFire weather list:\n\t\t%s\n", "\tListe m\xC3\xA9t\xC3\xA9o des incendies :\n\t\t%s\n"},
    {IDS_RL_SELECTION_METHOD, "\tDaily fire weather selection method:\n\t\t%s\n",
     "\tM\xC3\xA9thode de s\xC3\xA9lection de la m\xC3\xA9t\xC3\xA9o quotidienne :\n\t\t%s\n"},
    {IDS_RL_SEQUENTIAL, "sequential", "s\xC3\xA9quentielle"},
    {IDS_RL_RANDOM, "random", "al\xC3\xA9" "atoire"},
    {IDS_RL_SPREAD_ALL_DISTRIBUTION, "\tSpread-event days for all zones distribution:\n%s",
     "\tJours de propagation pour toutes les zones, distribution :\n%s"},
    {IDS_RL_SPREAD_ALL_CONSTANT, "\tSpread-event day(s) for all zones constant:\n\t\t%d\n",
     "\tJour(s) de propagation pour toutes les zones, constant :\n\t\t%d\n"},
    {IDS_RL_SPREAD_ZONE_DISTRIBUTION, "\tSpread-event days for zone %d (%d) distribution:\n%s",
     "\tJours de propagation pour la zone %d (%d), distribution :\n%s"},
    {IDS_RL_SPREAD_ZONE_CONSTANT, "\tSpread-event day(s) for zone %d (%d) constant:\n\t\t%d\n",
     "\tJour(s) de propagation pour la zone %d (%d), constant :\n\t\t%d\n"},
    {IDS_RL_WIND_DIRECTION, "\tWind direction grids:\n", "\tGrilles de direction du vent :\n"},
    {IDS_RL_WIND_SPEED, "\tWind speed grids:\n", "\tGrilles de vitesse du vent :\n"},
    {IDS_RL_WIND_LINE, "\t\tFilename: %s Direction %d\n", "\t\tFichier : %s Direction %d\n"},
    {IDS_RL_FIRE_GROWTH, "\nFire growth module settings:\n", "\nParam\xC3\xA8tres du module de croissance des feux :\n"},
    {IDS_RL_HOURS, "\tHours of burning per day for maximum conditions:\n",
     "\tHeures de br\xC3\xBBlage par jour pour les conditions maximales :\n"},
    {IDS_RL_PLOT_EDGE, "\tFires stop growing when encountering plot edge:\n\t\t%d\n",
     "\tLes feux cessent de cro\xC3\xAEtre au bord de la zone :\n\t\t%d\n"},
    {IDS_RL_CURING, "\tGrass curing:\n", "\tDegr\xC3\xA9 de s\xC3\xA9" "chage de l'herbe :\n"},
    {IDS_RL_GREENUP, "\tGreen-up:\n", "\tVerdissement :\n"},
    {IDS_RL_NO_RULES, "\t\tno rules", "\t\taucune r\xC3\xA8gle"},
    {IDS_RL_FUEL_LOAD, "\tGrass fuel load:\n\t\t%lf\n", "\tCharge de combustible herbac\xC3\xA9 :\n\t\t%lf\n"},
    {IDS_RL_SIMULATION, "\nSimulation settings:\n", "\nParam\xC3\xA8tres de simulation :\n"},
    {IDS_RL_LENGTH, "\tLength of run:\n\t\t%d iterations\n", "\tDur\xC3\xA9" "e de la simulation :\n\t\t%d it\xC3\xA9rations\n"},
    {IDS_RL_MIN_FIRE_SIZE, "\tMinimum fire size:\n\t\t%.2lf ha\n", "\tTaille minimale des feux :\n\t\t%.2lf ha\n"},
    {IDS_RL_AUTOSAVE_EVERY, "\tAuto-save every:\n\t\t%d iterations\n",
     "\tSauvegarde automatique toutes les :\n\t\t%d it\xC3\xA9rations\n"},
    {IDS_RL_AUTOSAVE_OFF, "\tAuto-save:\n\t\toff\n", "\tSauvegarde automatique :\n\t\td\xC3\xA9sactiv\xC3\xA9" "e\n"},
    {IDS_RL_RANDOM_CONTROL, "\tRandom control:\n", "\tContr\xC3\xB4le al\xC3\xA9" "atoire :\n"},
    {IDS_RL_NEW_RUN, "\t\tdo a new run\n", "\t\tfaire une nouvelle simulation\n"},
    {IDS_RL_REDO_RUN, "\t\tredo the last run\n", "\t\trefaire la derni\xC3\xA8re simulation\n"},
    {IDS_RL_STREAMS, "\t\tstreams:\n", "\t\tflux :\n"},
    {IDS_RL_STREAM_FIRES, "\t\tNumber of fires per iteration use %s numbers.\n",
     "\t\tNombre de feux par it\xC3\xA9ration : utiliser %s nombres.\n"},
    {IDS_RL_STREAM_LOCATIONS, "\t\tIgnition locations use %s locations.\n",
     "\t\tEmplacements des allumages : utiliser %s emplacements.\n"},
    {IDS_RL_STREAM_WEATHER, "\t\tDaily fire weather use %s weather.\n",
     "\t\tM\xC3\xA9t\xC3\xA9o quotidienne des feux : utiliser %s m\xC3\xA9t\xC3\xA9o.\n"},
    {IDS_RL_STREAM_SPREAD, "\t\tNumber of spread-event day(s) use %s numbers.\n",
     "\t\tNombre de jour(s) de propagation : utiliser %s nombres.\n"},
    {IDS_RL_THE_SAME, "the same", "les m\xC3\xAAmes"},
    {IDS_RL_NEW, "new", "de nouveaux"},
    {IDS_RL_OUTPUTS, "\nOutputs:\n", "\nR\xC3\xA9sultats :\n"},
    {IDS_RL_BP_MAP, "\tBurn probability map:\n\t\t%s\n", "\tCarte de probabilit\xC3\xA9 de br\xC3\xBBlage :\n\t\t%s\n"},
    {IDS_RL_MAP_FORMAT, "\tOutput map format:\n%s\n", "\tFormat de la carte de sortie :\n%s\n"},
    {IDS_RL_AS_COUNT, "\t\tInteger (number of times burned)", "\t\tEntier (nombre de fois br\xC3\xBBl\xC3\xA9)"},
    {IDS_RL_AS_PERCENT, "\t\tPercentage (burn probability)",
     "\t\tPourcentage (probabilit\xC3\xA9 de br\xC3\xBBlage)"},
    {IDS_RL_STATISTICS, "\tStatistics table:\n\t\t%s\n", "\tTable des statistiques :\n\t\t%s\n"},
    {IDS_RL_SPECIALIZED, "\nSpecialized outputs:\n", "\nR\xC3\xA9sultats sp\xC3\xA9" "cialis\xC3\xA9" "s :\n"},
    {IDS_RL_FBP_OUTPUTS, "\tFBP System outputs:\n", "\tR\xC3\xA9sultats de la m\xC3\xA9thode PCI :\n"},
    {IDS_RL_LABEL_FI, "\t\tFire intensity", "\t\tIntensit\xC3\xA9 du feu"},
    {IDS_RL_LABEL_ROS, "\t\tRate of spread", "\t\tVitesse de propagation"},
    {IDS_RL_LABEL_CFC, "\t\tCrown fuel consumption", "\t\tConsommation de combustible de cime"},
    {IDS_RL_LABEL_SFC, "\t\tSurface fuel consumption", "\t\tConsommation de combustible de surface"},
    {IDS_RL_LABEL_TFC, "\t\tTotal fuel consumption", "\t\tConsommation totale de combustible"},
    {IDS_RL_LABEL_CFB, "\t\tCrown fraction burned", "\t\tFraction de cime br\xC3\xBBl\xC3\xA9" "e"},
    {IDS_RL_AVERAGE_TABLE, "%s average table: %s\n", "%s, table des moyennes : %s\n"},
    {IDS_RL_MINIMUM_TABLE, "%s minimum table: %s\n", "%s, table des minimums : %s\n"},
    {IDS_RL_MAXIMUM_TABLE, "%s maximum table: %s\n", "%s, table des maximums : %s\n"},
    {IDS_RL_MEDIAN_TABLE, "%s median table: %s\n", "%s, table des m\xC3\xA9" "dianes : %s\n"},
    {IDS_RL_PERCENTILE_TABLE, "%s percentile %d table: %s\n", "%s, table du centile %d : %s\n"},
    {IDS_RL_RAW_TABLE, "%s raw data table: %s\n", "%s, table des donn\xC3\xA9" "es brutes : %s\n"},
    {IDS_RL_PERIMETERS, "\tFire perimeters:\n\t\t%s\n", "\tP\xC3\xA9rim\xC3\xA8tres des feux :\n\t\t%s\n"},
    {IDS_RL_BURN_ITERATIONS, "\tBurn iterations:\n\t\t%s\n", "\tIt\xC3\xA9rations de br\xC3\xBBlage :\n\t\t%s\n"},
    {IDS_RL_REPLAY, "\tReplay ignition list:\n\t\t%s\n", "\tListe de reprise des allumages :\n\t\t%s\n"},
    {IDS_RL_BP_PRECISION, "\tBP precision (95%% Wilson half-width, percentage points):\n\t\t%s\n",
     "\tPr\xC3\xA9" "cision de la PB (demi-largeur de Wilson \xC3\xA0 95 %%, points de pourcentage) :\n\t\t%s\n"},
    {IDS_RL_UNTIL_PRECISION,
     "\tStop when every burned cell's 95%% half-width is below:\n\t\t%g percentage points\n",
     "\tArr\xC3\xAAt lorsque la demi-largeur \xC3\xA0 95 %% de chaque cellule br\xC3\xBBl\xC3\xA9" "e est sous :\n\t\t%g points de pourcentage\n"},
};

// Returns the text unformatted, so it suits headings and labels. A text with conversions has to go
// through F, or its "%s" would show up in the log.
std::string T(int id)
{
    return LoadString(id);
}

// printf-style formatting of a table text.
std::string F(int id, ...)
{
    const std::string format = T(id);
    va_list args;
    // va_start needs a last named parameter whose type is not changed by default argument
    // promotion, which is why id is a plain int.
    va_start(args, id);
    va_list copy;
    // The first vsnprintf uses up the list it is given, so the measuring pass works on a copy and
    // the original remains for the writing pass.
    va_copy(copy, args);
    // With a null buffer of size 0, vsnprintf writes nothing and returns the length needed,
    // without the terminating zero. No text is cut off, however long a path or a nested report is.
    const int n = std::vsnprintf(nullptr, 0, format.c_str(), copy);
    va_end(copy);
    std::string out;
    // An empty result gives 0 and a formatting error a negative number; both return an empty
    // string, so that piece is simply absent from the report.
    if (n > 0) {
        // One more byte for the terminating zero that vsnprintf writes. The second resize drops it
        // again, or a zero byte would end up inside the report: for "Cause" n is 5, the buffer 6
        // and the result 5.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format.c_str(), args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

// Turns a string into the pointer that "%s" needs. It stays valid only as long as the string does.
// A temporary, as in C(T(id)), lives until the whole F call is finished, so use the result inside
// that call and do not store it.
const char* C(const std::string& s)
{
    return s.c_str();
}

// For optional grids: an empty path is reported as "none" in the log's language rather than as a
// blank line.
std::string PathOrNone(const std::string& path)
{
    return path.empty() ? T(IDS_RL_NONE) : path;
}

void ZoneList(std::string& text, int heading, const CZoneLookup* zones)
{
    // Without zones of the project's own the heading is left out too, so the dictionary shows no
    // empty section.
    if (!zones || zones->HasOnlyDefault())
        return;
    // The heading text is a bare word, used without indentation in the table, so the tab and the
    // newline are added here.
    text += "\t" + T(heading) + "\n";
    for (const CodeEntry& e : zones->Entries())
        text += F(IDS_RL_CODE_LINE, e.code, C(e.name));
}

void WindGrids(std::string& text, int heading, bool present, const std::vector<WindGridLine>& grids)
{
    text += T(heading);
    // The heading is already written at this point. Absent grids get the line "none", while a
    // present but empty list leaves the heading alone.
    if (!present) {
        text += "\t\t" + T(IDS_RL_NONE) + "\n";
        return;
    }
    for (const WindGridLine& g : grids)
        text += F(IDS_RL_WIND_LINE, C(g.fileName), g.value);
}

// Appends one line for each table that is switched on and nothing for the rest, so a collection
// with all flags off leaves no trace in the report. The flag decides, not the file name.
void Collection(std::string& text, int label, const CAdvFileCollection& c)
{
    // The label text brings its own two tabs, which is why the table formats start directly with
    // "%s". The label is looked up once and used for all lines.
    const std::string l = T(label);
    if (c.m_bAverage)
        text += F(IDS_RL_AVERAGE_TABLE, C(l), C(c.m_csAverageFile));
    if (c.m_bMinimum)
        text += F(IDS_RL_MINIMUM_TABLE, C(l), C(c.m_csMinimumFile));
    if (c.m_bMaximum)
        text += F(IDS_RL_MAXIMUM_TABLE, C(l), C(c.m_csMaximumFile));
    if (c.m_bMedian)
        text += F(IDS_RL_MEDIAN_TABLE, C(l), C(c.m_csMedianFile));
    // The three percentiles are independent and share one format. With the first at 90 and the
    // second off, one line reads "percentile 90 table" and the third is still tested.
    if (c.m_bPercentile1)
        text += F(IDS_RL_PERCENTILE_TABLE, C(l), c.m_nPercentile1, C(c.m_csPercentile1File));
    if (c.m_bPercentile2)
        text += F(IDS_RL_PERCENTILE_TABLE, C(l), c.m_nPercentile2, C(c.m_csPercentile2File));
    if (c.m_bPercentile3)
        text += F(IDS_RL_PERCENTILE_TABLE, C(l), c.m_nPercentile3, C(c.m_csPercentile3File));
    if (c.m_bRaw)
        text += F(IDS_RL_RAW_TABLE, C(l), C(c.m_csRawFile));
}

}  // namespace

std::string BuildSettingsReport(const SettingsReportInputs& in)
{
    (void)s_texts;
    // Settings and selections are dereferenced without a test, so the caller has to supply both.
    // The dictionary lists, the spread days and the fire growth module may be null, and each use
    // below tests for that.
    const CModelSetting& ms = *in.settings;
    const CSelectListInfo& sel = *in.selections;
    std::string text;

    text += F(IDS_RL_PROGRAM, C(in.programVersion), C(in.programDate));
    text += F(IDS_RL_ENGINE, C(in.engineVersion), C(in.engineVersionDetail));
    text += "\n";
    text += F(IDS_RL_PROJECT, C(in.projectPath));
    text += "\n";

    // dictionary
    text += T(IDS_RL_DICTIONARY);
    // The table holds the singular and the plural "s" is added here, which works in both
    // languages: "Seasons" and "Saisons", "Causes" and "Causes".
    text += "\t" + T(IDS_RL_SEASON) + "s\n";
    if (in.seasons) {
        for (const SeasonEntry& s : in.seasons->Entries()) {
            // Declared inside the loop so that each season starts with empty strings; a lookup
            // that sets nothing cannot leave the previous season's name or date in the line.
            std::string name, date;
            in.seasons->NameOfCode(s.code, name);
            in.seasons->MedianDateOfCode(s.code, date);
            text += F(IDS_RL_SEASON_LINE, s.code, C(name), C(date));
        }
    }
    text += "\t" + T(IDS_RL_CAUSE) + "s\n";
    if (in.causes) {
        for (const CodeEntry& c : in.causes->Entries()) {
            std::string name;
            in.causes->NameOfCode(c.code, name);
            text += F(IDS_RL_CODE_LINE, c.code, C(name));
        }
    }
    // Unlike seasons and causes, whose headings appear even without entries, the two zone lists
    // vanish altogether when they hold only the default.
    ZoneList(text, IDS_RL_FIRE_ZONES, in.fireZones);
    ZoneList(text, IDS_RL_WEATHER_ZONES, in.weatherZones);

    // landscape
    text += T(IDS_RL_LANDSCAPE);
    text += F(IDS_RL_FUELS, C(in.fuelGridPath));
    text += F(IDS_RL_PROJECTION, C(in.projectionPath));
    text += F(IDS_RL_ELEVATION, C(PathOrNone(in.elevationPath)));
    text += F(IDS_RL_FIRE_ZONE_GRID, C(PathOrNone(in.fireZoneGridPath)));
    text += F(IDS_RL_WEATHER_ZONE_GRID, C(PathOrNone(in.weatherZoneGridPath)));
    // The number printed is the position in the list, counted from 1, and empty slots are skipped
    // without closing the gap: with slots 1 and 3 filled, the log shows firebreaks 1 and 3.
    for (size_t k = 0; k < in.firebreaks.size(); ++k)
        if (!in.firebreaks[k].first.empty())
            text += F(IDS_RL_FIREBREAK, static_cast<int>(k) + 1, C(in.firebreaks[k].first), in.firebreaks[k].second);
    text += F(IDS_RL_LATITUDE, in.latitude);
    text += F(IDS_RL_LONGITUDE, in.longitude);
    text += F(IDS_RL_DEFAULT_ELEVATION, in.defaultElevation);
    // The same value is printed for width and height, as the input has a single cell size.
    text += F(IDS_RL_CELL_SIZE, in.cellSize, in.cellSize);
    text += F(IDS_RL_COLUMNS_ROWS, in.columns, in.rows);
    // Both counts are converted to double before multiplying, which the "%.2lf" conversions
    // require: 400 columns and 300 rows of 100 m cells give "40000.00, 30000.00".
    text += F(IDS_RL_GRID_SIZE, static_cast<double>(in.columns) * in.cellSize,
              static_cast<double>(in.rows) * in.cellSize);
    // The offset arrives in seconds and is shown in hours, at least five characters wide: -25200
    // gives " -7.0". This text has no newline of its own; the next line supplies it.
    text += F(IDS_RL_TIME_ZONE, static_cast<double>(in.timeZoneSeconds) / 3600.0);
    text += "\n";

    // ignitions
    text += T(IDS_RL_IGNITIONS);
    // Modes 0 and 1 print the same ignition settings and mode 2 names the fire list instead. With
    // another value the section consists of its heading, plus the distribution below if that is
    // on.
    if (ms.m_nRunMode == 0 || ms.m_nRunMode == 1) {
        text += F(IDS_RL_IGNITION_LOCATIONS, C(in.ignitionGridsDescription));
        // The rules' file name appears only along with a report of them; an empty report drops the
        // whole entry.
        if (!in.ignitionRulesReport.empty())
            text += F(IDS_RL_IGNITION_RULES, C(in.ignitionRulesFileName), C(in.ignitionRulesReport));
        if (sel.m_bIgnitionsByDistribution) {
            text += T(IDS_RL_IGNITIONS_DISTRIBUTION);
            text += in.fireNumberTableReport;
        } else {
            text += F(IDS_RL_IGNITIONS_CONSTANT, sel.m_nIgnitionsConstant);
        }
    } else if (ms.m_nRunMode == 2) {
        // The bare file name is logged here, not the full path as for most other inputs. The line
        // is put together by hand because the table text is just a label without conversions.
        text += "\t" + T(IDS_RL_FIRE_LOCATION_LIST) + ": " + FileNameOf(ms.IgnitionListFile()) + "\n";
    }
    // A fire list takes the place of drawn ignitions in this report, so the distribution is left
    // out in mode 2 even when it is switched on.
    if (in.seasonCauseZoneDistributionOn && ms.m_nRunMode != 2)
        text += F(IDS_RL_SCZ_DISTRIBUTION, C(in.seasonCauseZoneDistributionReport));

    // burning conditions
    text += T(IDS_RL_BURNING_CONDITIONS);
    text += F(IDS_RL_WEATHER_LIST, C(in.weatherListPath));
    // Any value other than 0 is reported as sequential; 0 is random.
    text += F(IDS_RL_SELECTION_METHOD, C(T(sel.m_nWeatherSelectionMethod != 0 ? IDS_RL_SEQUENTIAL : IDS_RL_RANDOM)));
    if (in.spreadDays && !in.spreadDays->empty()) {
        const std::vector<CSpreadDayInfo>& days = *in.spreadDays;
        // With one setting for all zones only the first entry counts, and any further entries are
        // ignored. The list is known not to be empty here, which front() depends on.
        if (sel.m_bSpreadDaysByZone == 0) {
            const CSpreadDayInfo& e = days.front();
            if (e.m_bUseDistribution)
                text += F(IDS_RL_SPREAD_ALL_DISTRIBUTION, C(e.ReportText("\t\t")));
            else
                text += F(IDS_RL_SPREAD_ALL_CONSTANT, e.m_nConstant);
        } else {
            for (size_t k = 0; k < days.size(); ++k) {
                const CSpreadDayInfo& e = days[k];
                // The zone's position in the list comes first and its code follows in parentheses:
                // the second entry with code 7 reads "zone 2 (7)". Each entry chooses on its own
                // between a distribution and a constant, so one report can mix the two forms.
                if (e.m_bUseDistribution)
                    text += F(IDS_RL_SPREAD_ZONE_DISTRIBUTION, static_cast<int>(k) + 1, e.m_nFireZone,
                              C(e.ReportText("\t\t")));
                else
                    text += F(IDS_RL_SPREAD_ZONE_CONSTANT, static_cast<int>(k) + 1, e.m_nFireZone, e.m_nConstant);
            }
        }
    }
    WindGrids(text, IDS_RL_WIND_DIRECTION, in.hasWindDirectionGrids, in.windDirectionGrids);
    WindGrids(text, IDS_RL_WIND_SPEED, in.hasWindSpeedGrids, in.windSpeedGrids);

    // fire growth
    text += T(IDS_RL_FIRE_GROWTH);
    text += T(IDS_RL_HOURS);
    // The hours are listed by season, so both the module and the seasons are needed. If either is
    // missing, the heading stands without lines beneath it.
    if (in.fireGrowth && in.seasons)
        text += in.fireGrowth->HoursReportText(*in.seasons);
    // Without a fire growth module this prints 0, and the fuel load further down prints 0.000000,
    // so both lines are present in each report.
    text += F(IDS_RL_PLOT_EDGE, in.fireGrowth ? in.fireGrowth->m_bStopAtPlotEdge : 0);
    text += T(IDS_RL_CURING);
    if (in.fireGrowth && in.seasons)
        text += in.fireGrowth->CuringReportText(*in.seasons);
    text += T(IDS_RL_GREENUP);
    // The "no rules" text lacks a newline, so one is added after it. A report gets one before it
    // instead, which leaves a blank line under the heading.
    if (in.greenupReport.empty())
        text += T(IDS_RL_NO_RULES) + "\n";
    else
        text += "\n" + in.greenupReport;
    text += F(IDS_RL_FUEL_LOAD, in.fireGrowth ? in.fireGrowth->m_dGrassFuelLoad : 0.0);

    // simulation
    text += T(IDS_RL_SIMULATION);
    text += F(IDS_RL_LENGTH, ms.m_nIterations);
    text += F(IDS_RL_MIN_FIRE_SIZE, ms.m_dMinFireSize);
    // An interval of 0 or a negative one means that auto-save is off; 1 is the smallest value
    // reported as an interval.
    if (ms.m_nAutoSaveInterval < 1)
        text += T(IDS_RL_AUTOSAVE_OFF);
    else
        text += F(IDS_RL_AUTOSAVE_EVERY, ms.m_nAutoSaveInterval);
    text += T(IDS_RL_RANDOM_CONTROL);
    // 1 stands for a new run and 0 for repeating the last one. Any other value prints the streams
    // heading, but the four stream lines follow only for 2.
    if (ms.m_nRandomChoice == 1) {
        text += T(IDS_RL_NEW_RUN);
    } else if (ms.m_nRandomChoice == 0) {
        text += T(IDS_RL_REDO_RUN);
    } else {
        text += T(IDS_RL_STREAMS);
        if (ms.m_nRandomChoice == 2) {
            // Returns a string by value; C may point into it because the temporary outlives the F
            // call around it.
            auto same = [](bool flag) { return T(flag ? IDS_RL_THE_SAME : IDS_RL_NEW); };
            text += F(IDS_RL_STREAM_FIRES, C(same(ms.m_bSameFireNumber)));
            text += F(IDS_RL_STREAM_LOCATIONS, C(same(ms.m_bSameLocation)));
            text += F(IDS_RL_STREAM_WEATHER, C(same(ms.m_bSameWeather)));
            text += F(IDS_RL_STREAM_SPREAD, C(same(ms.m_bSameSpreadDays)));
        }
    }

    // outputs
    text += T(IDS_RL_OUTPUTS);
    text += F(IDS_RL_BP_MAP, C(ms.m_csBPMapFile));
    // The chosen format line has no newline at its end; the surrounding text adds it after the
    // "%s".
    text += F(IDS_RL_MAP_FORMAT, C(T(ms.m_bBPMapAsCount ? IDS_RL_AS_COUNT : IDS_RL_AS_PERCENT)));
    text += F(IDS_RL_STATISTICS, C(ms.m_csStatisticsFile));
    text += T(IDS_RL_SPECIALIZED);
    text += T(IDS_RL_FBP_OUTPUTS);
    // The six collections come in a fixed order and each passes its own label, since their lines
    // are otherwise worded alike. The heading above them is printed even when none of them has a
    // table switched on.
    Collection(text, IDS_RL_LABEL_FI, ms.m_advFI);
    Collection(text, IDS_RL_LABEL_ROS, ms.m_advROS);
    Collection(text, IDS_RL_LABEL_CFC, ms.m_advCFC);
    Collection(text, IDS_RL_LABEL_SFC, ms.m_advSFC);
    Collection(text, IDS_RL_LABEL_TFC, ms.m_advTFC);
    Collection(text, IDS_RL_LABEL_CFB, ms.m_advCFB);
    // From here on an output is mentioned only if it has a file name; there is no "none" line as
    // there is for the landscape grids.
    if (!ms.m_csPerimeterFile.empty())
        text += F(IDS_RL_PERIMETERS, C(ms.m_csPerimeterFile));
    if (!ms.m_csBurnIterationFile.empty())
        text += F(IDS_RL_BURN_ITERATIONS, C(ms.m_csBurnIterationFile));
    if (!ms.m_csReplayListFile.empty())
        text += F(IDS_RL_REPLAY, C(ms.m_csReplayListFile));
    // options beyond the outputs above: nothing when they are off
    if (!ms.m_csBPPrecisionFile.empty())
        text += F(IDS_RL_BP_PRECISION, C(ms.m_csBPPrecisionFile));
    // A limit of 0 or below means the run does not stop on precision. "%g" drops trailing zeros,
    // so 0.5 is logged as "0.5" and 2.0 as "2".
    if (ms.m_dUntilPrecision > 0.0)
        text += F(IDS_RL_UNTIL_PRECISION, ms.m_dUntilPrecision);
    return text;
}

}  // namespace ashvale
