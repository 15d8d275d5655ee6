// Ashvale - application shell: texts of the project's text form (JSON)
#include "app/ProjectTextStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Registers the English and French wording of the messages about a project's JSON text when this
// object is constructed at static initialisation, so a lookup made from another file's static
// initialiser may come too early. Each row is an id, the English text and the French text, and
// ProjectTextText below fetches by id. Placeholders are numbered because callers pass arguments by
// position: both languages must keep the same numbers with the same meaning, though a translation
// may reorder them. "!d!" marks a whole-number argument, while IDS_PT_MIN_FIRE_SIZE takes a
// printf-style "%.2lf" instead and so cannot be filled by position.
CStringTable::Registration s_texts{
    {IDS_PT_NOT_JSON, "%1: not a JSON text: %2", "%1 : pas un texte JSON : %2"},
    {IDS_PT_EXPECT_OBJECT, "%1: expected an object", "%1 : objet attendu"},
    {IDS_PT_EXPECT_ARRAY, "%1: expected an array", "%1 : tableau attendu"},
    {IDS_PT_EXPECT_INTEGER, "%1: expected a whole number", "%1 : nombre entier attendu"},
    {IDS_PT_EXPECT_NUMBER, "%1: expected a number", "%1 : nombre attendu"},
    {IDS_PT_EXPECT_BOOL, "%1: expected true or false", "%1 : true ou false attendu"},
    {IDS_PT_EXPECT_TEXT, "%1: expected a text", "%1 : texte attendu"},
    {IDS_PT_UNKNOWN_KEY, "%1: unknown key", "%1 : clé inconnue"},
    {IDS_PT_UNKNOWN_KEY_NEAR, "%1: unknown key; did you mean \"%2\"?", "%1 : clé inconnue ; vouliez-vous dire « %2 » ?"},
    {IDS_PT_PERIMETER_FORMAT,
     "%1: \"%2\": the perimeters are written as a shapefile (.shp), GeoPackage (.gpkg), GeoJSON (.geojson) or "
     "FlatGeobuf (.fgb); the extension names none of them",
     "%1 : « %2 » : les périmètres s'écrivent en fichier de formes (.shp), GeoPackage (.gpkg), GeoJSON (.geojson) "
     "ou FlatGeobuf (.fgb) ; l'extension n'en désigne aucun"},
    {IDS_PT_PROJECTION_TEXT_KEPT, "landscape.projection: the reference system %1 is kept in %2, beside the fuel grid",
     "landscape.projection : le système de référence %1 est gardé dans %2, à côté de la grille des combustibles"},
    {IDS_PT_PROJECTION_TEXT_CLASH,
     "landscape.projection: %1 is a reference system; it would be kept in %2, beside the fuel grid, but that file "
     "holds another one (%3): name the file instead",
     "landscape.projection : %1 est un système de référence ; il serait gardé dans %2, à côté de la grille des "
     "combustibles, mais ce fichier en contient un autre (%3) : donnez plutôt le fichier"},
    {IDS_PT_OUTPUT_EXISTS, "%1 exists (--force overwrites it)", "%1 existe (--force le remplace)"},
    {IDS_PT_RUN_WOULD_REFUSE, "%1: a run of this project would be refused: %2",
     "%1 : une exécution de ce projet serait refusée : %2"},
    {IDS_PT_EMPTY_PROJECT,
     "%1: the text holds no project (an empty object); 'ashvale project dump PROJECT.asv' writes a complete one to "
     "start from",
     "%1 : le texte ne contient aucun projet (un objet vide) ; 'ashvale project dump PROJET.asv' en écrit un complet "
     "pour commencer"},
    {IDS_PT_BAD_WORD, "%1: \"%2\" is not one of: %3", "%1 : « %2 » n'est pas l'une des valeurs : %3"},
    {IDS_PT_FORMAT_VERSION, "%1: format version %2 is not supported (this program reads version %3)",
     "%1 : la version de format %2 n'est pas prise en charge (ce programme lit la version %3)"},
    {IDS_PT_TIME_ZONE, "%1: \"%2\" is not one of the program's time zones (\"+HH:MM\" or \"-HH:MM\", or null)",
     "%1 : « %2 » n'est pas l'un des fuseaux horaires du programme (« +HH:MM » ou « -HH:MM », ou null)"},
    {IDS_PT_NEEDS_FUEL_GRID, "%1: needs the FBP System fuel grid (landscape.fuel_grid)",
     "%1 : nécessite la grille des combustibles du système PCI (landscape.fuel_grid)"},
    {IDS_PT_UNKNOWN_CODE, "%1: code %2!d! is not in the dictionary", "%1 : le code %2!d! n'est pas dans le dictionnaire"},
    {IDS_PT_BAD_FUEL_TYPE, "%1: \"%2\" is not an FBP System fuel type",
     "%1 : « %2 » n'est pas un type de combustible du système PCI"},
    {IDS_PT_ARRAY_SIZE, "%1: expected %2!d! elements", "%1 : %2!d! éléments attendus"},
    {IDS_PT_ZONE_GRID_REFUSED, "%1: the zone grid %2 was not kept", "%1 : la grille de zones %2 n'a pas été retenue"},
    {IDS_PT_RESTRICTION_CODES,
     "%1: an ignition restriction names a season, cause, fuel or fire zone code that the project does not have",
     "%1 : une restriction d'allumage désigne un code de saison, de cause, de combustible ou de zone d'incendie que le "
     "projet n'a pas"},
    {IDS_PT_MIN_FIRE_SIZE, "The minimum fire size cannot be less than %.2lf ha.",
     "La taille minimale des feux ne peut pas être inférieure à %.2lf ha."},
    {IDS_PT_ITERATIONS_POSITIVE, "The number of iterations must be an integer greater than zero.",
     "Le nombre d'itérations doit être un entier supérieur à zéro."},
    {IDS_PT_AUTOSAVE_TOO_SMALL, "The number of iterations for auto-save must be greater than 1.",
     "Le nombre d'itérations de la sauvegarde automatique doit être supérieur à 1."},
    {IDS_PT_AUTOSAVE_TOO_LARGE,
     "The number of iterations for auto-save must be less than the total number of iterations.",
     "Le nombre d'itérations de la sauvegarde automatique doit être inférieur au nombre total d'itérations."},
    {IDS_PT_CANNOT_READ, "Cannot read %1", "Impossible de lire %1"},
    {IDS_PT_CANNOT_WRITE, "Cannot write %1", "Impossible d'écrire %1"},
    {IDS_PT_MIN_FIRE_SIZE_NEGATIVE, "%1: the minimum fire size cannot be negative",
     "%1 : la taille minimale des feux ne peut pas être négative"},
};

}  // namespace

// Gives back the template with its placeholders still unfilled, so a caller passes it through
// FormatMessage with the arguments in the row's order. For a text whose format_version is 2,
// Builder::Build passes "format_version", "2" and 1 to IDS_PT_FORMAT_VERSION, and the English
// result is "format_version: format version 2 is not supported (this program reads version 1)".
// Only the id goes to LoadString; no language is chosen here. Because this function shares a
// source file with the table, linking a caller of it from a static library also brings in the
// registration; moving the two apart could lose the rows.
std::string ProjectTextText(int id) { return LoadString(id); }

}  // namespace ashvale
