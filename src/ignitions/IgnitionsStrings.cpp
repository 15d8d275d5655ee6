// Ashvale - ignitions
#include "ignitions/IgnitionsStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {
// Supplies the ignition module's user texts, each entry pairing an id with its English and then
// its French wording. The table is handed to the string table when this namespace-scope object is
// constructed, and IgnitionsText fetches single texts by id. Both wordings of an entry must keep
// the same placeholders, since callers fill either one with the same arguments: %1 takes a string,
// %1!d! an integer, so a count of 3 turns "Ignition grids (%1!d!)" into "Ignition grids (3)".
// Adjacent literals join into one text, so a comma lost between the two languages would merge
// them. Trailing spaces belong to the text.
CStringTable::Registration s_texts{
    {IDS_IGN_IGNITIONS, "Ignitions", "Allumages"},
    {IDS_IGN_ESC_INVALID_FILE, "Invalid distribution of fires by season, cause and fire zone file: \"%1\".",
     "Fichier de distribution des incendies par saison, cause et zone d'incendie non valide : « %1 »."},
    {IDS_IGN_ESC_INVALID_VALUE,
     "Invalid value in the distribution of fires by season, cause and fire zone table: \"%1\".",
     "Valeur non valide dans le tableau de distribution des incendies par saison, cause et zone d'incendie : "
     "« %1 »."},
    {IDS_IGN_ESC_SUM,
     "The sum of percentages in the distribution of fires by season, cause and fire zone table \"%1\" is not 100.",
     "La somme des pourcentages du tableau de distribution des incendies par saison, cause et zone d'incendie "
     "« %1 » n'est pas 100."},
    {IDS_IGN_ESC_RECORDS,
     "Number of records in the distribution of fires by season, cause and fire zone table \"%1\" exceeds season x "
     "cause combination.",
     "Le nombre d'enregistrements du tableau de distribution des incendies par saison, cause et zone d'incendie "
     "« %1 » dépasse le nombre de combinaisons saison x cause."},
    {IDS_IGN_ESC_HEADERS,
     "The headers in the distribution of fires by season, cause and fire zone table \"%1\" are incorrect.",
     "Les en-têtes du tableau de distribution des incendies par saison, cause et zone d'incendie « %1 » sont "
     "incorrects."},
    {IDS_IGN_ESC_ONE_ROW_EACH,
     "Warning: There should be one row in your table for each season/cause/fire zone combination.",
     "Avertissement : votre tableau doit avoir une ligne pour chaque combinaison saison/cause/zone d'incendie."},
    {IDS_IGN_ESC_CAPTION, "Distribution of ignitions by season, cause, and fire zone",
     "Distribution des allumages par saison, cause et zone d'incendie"},
    {IDS_IGN_ESC_INVALID_FLOAT, "Invalid floating point value", "Valeur décimale non valide"},
    {IDS_IGN_ESC_OUT_OF_RANGE, "Out of range percentage value", "Pourcentage hors limites"},
    {IDS_IGN_CUMULATIVE_NOT_100, "Error: cumulative percentage not equal to 100.0",
     "Erreur : le pourcentage cumulatif n'est pas égal à 100,0"},
    {IDS_IGN_ESC_HINT, "Double-click on a row to edit percentage",
     "Double-cliquez sur une ligne pour modifier le pourcentage"},
    {IDS_IGN_SEASON, "Season", "Saison"},
    {IDS_IGN_CAUSE, "Cause", "Cause"},
    {IDS_IGN_FIRE_ZONE, "Fire zone", "Zone d'incendie"},
    {IDS_IGN_PERCENT, "Percent", "Pourcentage"},
    {IDS_IGN_ORIGINATING_FILE, "Originating file", "Fichier d'origine"},
    {IDS_IGN_DATA_ENTERED_MANUALLY, "Data entered manually", "Données saisies manuellement"},
    {IDS_IGN_CONSTANT_POSITIVE, "The number of ignitions per iteration must be an integer greater than zero.",
     "Le nombre d'allumages par itération doit être un entier supérieur à zéro."},
    {IDS_IGN_NUMBER_DISTRIBUTION_TITLE, "Distribution of number of ignitions",
     "Distribution du nombre d'allumages"},

    {IDS_IGN_NO_IGNITIONS, "No ignitions ", "Aucun allumage "},
    {IDS_IGN_CAUSE_PREFIX, "cause - ", "cause - "},
    {IDS_IGN_ZONE_PREFIX, "zone - ", "zone - "},
    {IDS_IGN_RULES_INVALID, "Ignition rules import failed: Invalid values found.",
     "Échec de l'importation des règles d'allumage : valeurs non valides trouvées."},
    {IDS_IGN_RULE_EXISTS, "This rule is already in the list.", "Cette règle est déjà dans la liste."},
    {IDS_IGN_RESTRICTIONS_COUNT, "Ignition restrictions (%1!d!)", "Restrictions d'allumage (%1!d!)"},
    {IDS_IGN_RESTRICTIONS_NONE, "Ignition restrictions (none)", "Restrictions d'allumage (aucune)"},
    {IDS_IGN_ALL, "All", "Tous"},
    {IDS_IGN_LOOKUP_REQUIRED, "FBP System fuel lookup table required.",
     "Le tableau de correspondance des combustibles de la méthode PCI est requis."},
    {IDS_IGN_NO_MORE_FILES, "No more files can be added.", "Aucun autre fichier ne peut être ajouté."},

    {IDS_IGN_SAME_RESOLUTION, "Ignition grids must have the same resolution.",
     "Les grilles d'allumage doivent avoir la même résolution."},
    {IDS_IGN_SAME_EXTENT, "Ignition grids must have the same extent.",
     "Les grilles d'allumage doivent avoir la même étendue."},
    {IDS_IGN_CELL_SIZE_SMALLER,
     "Ignition grids cell size must be larger than or equal to the FBP System fuel grid cell size.",
     "La taille des cellules des grilles d'allumage doit être supérieure ou égale à celle de la grille des "
     "combustibles de la méthode PCI."},
    {IDS_IGN_EXTENT_FUEL, "Ignition grids must have the same extent as the FBP System fuel grid.",
     "Les grilles d'allumage doivent avoir la même étendue que la grille des combustibles de la méthode PCI."},
    {IDS_IGN_RANDOM_NAME, "random_%s_%s", "random_%s_%s"},
    {IDS_IGN_GRIDS_NONE, "Ignition grids (none)", "Grilles d'allumage (aucune)"},
    {IDS_IGN_GRIDS_COUNT, "Ignition grids (%1!d!)", "Grilles d'allumage (%1!d!)"},
    {IDS_IGN_FUEL_GRID_FIRST, "FBP System fuel grid must be imported first.",
     "La grille des combustibles de la méthode PCI doit d'abord être importée."},
    {IDS_IGN_IMPORT_GRIDS, "Please import ignition grids before continuing.",
     "Veuillez importer des grilles d'allumage avant de continuer."},
    {IDS_IGN_LIST_NAME_BLANK, "List of fire locations name is blank",
     "Le nom de la liste des emplacements d'incendie est vide"},
    {IDS_IGN_ERRORS_IN_FILE, "Errors found in file %1.", "Erreurs trouvées dans le fichier %1."},
    {IDS_IGN_NO_FILE_NAME, "No file name is specified.", "Aucun nom de fichier n'est indiqué."},
    {IDS_IGN_UNRESOLVED_SEASON, "Unable to resolve season.", "Impossible de déterminer la saison."},
    {IDS_IGN_UNRESOLVED_CAUSE, "Unable to resolve cause.", "Impossible de déterminer la cause."},
    {IDS_IGN_GRID_DUPLICATE, "The ignition grid for %1 has already been selected.",
     "La grille d'allumage pour %1 a déjà été choisie."},
    {IDS_IGN_GRID_READ_FAILED, "Unable to read the ignition grid %1.", "Impossible de lire la grille d'allumage %1."},

    {IDS_IGN_TABLE_NO_MEMORY, "CreatingIgnitionTable failed because there isn't enough memory",
     "La création de la table d'allumage a échoué faute de mémoire suffisante"},
    {IDS_IGN_TABLE_FAILED,
     "Ignition table creation failed.\nPlease verify the ignitions grids in\nthe Ignitions module before proceeding.",
     "La création de la table d'allumage a échoué.\nVeuillez vérifier les grilles d'allumage dans\nle module "
     "Allumages avant de continuer."},
    {IDS_IGN_NO_GRIDS, "No ignition grids have been imported or generated.",
     "Aucune grille d'allumage n'a été importée ou générée."},
    {IDS_IGN_TABLE_INVALID, "Unable to import ignition table due to invalid value(s).",
     "Impossible d'importer la table d'allumage à cause de valeurs non valides."},
    {IDS_IGN_TABLE_CELL_SIZE, "Cell size in ignition table does not match cell size of ignition grid(s).",
     "La taille des cellules de la table d'allumage ne correspond pas à celle des grilles d'allumage."},
    {IDS_IGN_TABLE_ROWS_COLUMNS, "Rows and columns in ignition table do not match size of ignition grid(s).",
     "Les lignes et colonnes de la table d'allumage ne correspondent pas à la taille des grilles d'allumage."},
    {IDS_IGN_TABLE_IMPORT_FAILED, "Failed to import ignition table.", "Échec de l'importation de la table d'allumage."},
    {IDS_IGN_TABLE_ALL_ZERO, "Every cell of the ignition grids has a weight of 0: no ignition can be drawn.",
     "Toutes les cellules des grilles d'allumage ont un poids de 0 : aucun allumage ne peut être tiré."},
};
}  // namespace

// Looks the id up at each call and returns the text as a string of its own, with placeholders
// still unfilled. A text without placeholders can go straight to the user, as OnOK does with
// IDS_IGN_CONSTANT_POSITIVE. One with placeholders must pass through FormatMessage first, as
// IDS_IGN_ERRORS_IN_FILE does to receive the file name. Texts with %s, such as
// IDS_IGN_RANDOM_NAME, follow the printf style instead and do not suit the %1 form of filling. A
// new id needs an entry in the table above before it can be asked for here.
std::string IgnitionsText(int id) { return LoadString(id); }

}  // namespace ashvale
