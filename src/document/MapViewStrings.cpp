// Ashvale - project document: texts of what the map view says about the project's grids
#include "document/MapViewStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Registers the map view's texts, English first and French second, through a static object, and
// hands them out by id. The legends take their titles and key labels from here, and texts with
// placeholders go through FormatMessage. Placeholders are numbered, so a translation may change
// their order, but both languages must use the same numbers with the same kinds: plain %1 takes a
// string, %1!d! an integer. FuelLegend, for instance, passes a code of 99 as an integer to get
// "code 99 (not in the fuel lookup table)".
const CStringTable::Registration s_texts{
    {IDS_MV_FUEL, "FBP System fuel", "Combustible de la méthode PCI"},
    {IDS_MV_ELEVATION, "Elevation", "Altitude"},
    {IDS_MV_FIRE_ZONE, "Fire zone", "Zone d'incendie"},
    {IDS_MV_WEATHER_ZONE, "Weather zone", "Zone météo"},
    {IDS_MV_BP, "Burn probability", "Probabilité de brûlage"},
    {IDS_MV_NO_DATA, "no data", "aucune donnée"},
    {IDS_MV_OUTSIDE, "Outside the landscape", "Hors du paysage"},
    {IDS_MV_NOT_IN_LOOKUP, "code %1!d! (not in the fuel lookup table)",
     "code %1!d! (absent de la table de correspondance des combustibles)"},
    {IDS_MV_ELEVATION_VALUE, "%1 m", "%1 m"},
    {IDS_MV_BP_VALUE, "%1 % (burned in %2!d! of %3!d! iterations)", "%1 % (brûlée dans %2!d! itérations sur %3!d!)"},
    {IDS_MV_BP_NOT_BURNABLE, "cannot burn (%1)", "ne peut pas brûler (%1)"},
    {IDS_MV_CELL, "column %1!d!, row %2!d!", "colonne %1!d!, rangée %2!d!"},
    {IDS_MV_POSITION, "x %1, y %2", "x %1, y %2"},
    {IDS_MV_NON_FUEL, "Non-fuel", "Non combustible"},
    {IDS_MV_WATER, "Water", "Eau"},
    {IDS_MV_CLASSES_SPECIFIED, "Classes of the run", "Classes de la simulation"},
    {IDS_MV_CLASSES_EQUAL, "Classes fitted to the map: equal steps up to its maximum",
     "Classes ajustées à la carte : pas égaux jusqu'à son maximum"},
    {IDS_MV_CLASSES_QUANTILES, "Classes fitted to the map: quantiles of burned cells",
     "Classes ajustées à la carte : quantiles des cellules brûlées"},
    {IDS_MV_FUEL_LEGEND, "FBP System fuels", "Combustibles de la méthode PCI"},
    {IDS_MV_ELEVATION_RANGE, "Elevation %1 to %2 m", "Altitude de %1 à %2 m"},
    {IDS_MV_CRS, "CRS: %1", "SCR : %1"},
    {IDS_MV_CRS_NONE, "CRS: none given", "SCR : aucun"},
    {IDS_MV_PART_RUN, "Part-run map: stopped at iteration %1!d! — not written",
     "Carte partielle : arrêtée à l'itération %1!d! — non écrite"},
    {IDS_MV_PART_RUN_SAVED, "Part-run map: stopped at iteration %1!d!; the map file holds the auto-save of iteration %2!d!",
     "Carte partielle : arrêtée à l'itération %1!d! ; le fichier de la carte contient la sauvegarde automatique de l'itération %2!d!"},
    {IDS_MV_BP_COUNT_TITLE, "Burn count (fires)", "Nombre de feux"},
    {IDS_MV_BP_PERCENT_TITLE, "Burn probability (%)", "Probabilité de brûlage (%)"},
};

}  // namespace

// Returns the raw text with its placeholders still in it; filling them is the caller's job. Being
// defined beside s_texts, it brings the registration into any program that links it.
std::string MapViewText(int id) { return CStringTable::Instance().Load(id); }

}  // namespace ashvale
