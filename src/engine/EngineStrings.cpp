// Ashvale - fire-growth engine interface texts
#include "engine/EngineStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {
// Registers the texts of the landscape set-up and the fire growth module in English and French,
// and looks them up by id. The fire growth entries are printf formats that the module's report
// methods pass straight to StringPrintf, so both languages must keep the same conversions in the
// same order, and a literal percent sign is written %%. The curing line takes name, code and
// value: "Spring", 1 and 60 print "Spring (1): 60%". Literals are cut after some \x escapes so
// that a following e or c is not read as another hex digit.
const CStringTable::Registration s_texts{
    {IDS_ENG_TEMP_FILES, "Ashvale couldn't create the necessary temporary files.",
     "Ashvale n'a pas pu cr\xC3\xA9" "er les fichiers temporaires n\xC3\xA9" "cessaires."},
    {IDS_ENG_TEMP_LOOKUP, "Error creating temporary lookup table.",
     "Erreur lors de la cr\xC3\xA9" "ation de la table de correspondance temporaire."},
    {IDS_ENG_TEMP_PROJECTION_CREATE, "Error creating temporary projection file.",
     "Erreur lors de la cr\xC3\xA9" "ation du fichier de projection temporaire."},
    {IDS_ENG_TEMP_PROJECTION_WRITE, "Error writing temporary fuel projection file.",
     "Erreur lors de l'\xC3\xA9" "criture du fichier de projection temporaire des combustibles."},
    {IDS_ENG_TEMP_FUEL, "Error writing temporary FBP fuel file.",
     "Erreur lors de l'\xC3\xA9" "criture du fichier temporaire des combustibles de la méthode PCI."},
    {IDS_ENG_TEMP_ELEVATION_PROJECTION, "Error creating temporary elevation projection file.",
     "Erreur lors de la cr\xC3\xA9" "ation du fichier de projection temporaire de l'\xC3\xA9l\xC3\xA9vation."},
    {IDS_ENG_WIND_DIRECTION_REMOVED, "Ashvale could not use these wind direction grids and is removing them.",
     "Ashvale n'a pas pu utiliser ces grilles de direction du vent et les retire."},
    {IDS_ENG_WIND_SPEED_REMOVED, "Ashvale could not use these wind speed grids and is removing them.",
     "Ashvale n'a pas pu utiliser ces grilles de vitesse du vent et les retire."},

    {IDS_FG_HOURS_ALL_CONSTANT, "\t\tAll seasons: %d\n", "\t\tToutes les saisons : %d\n"},
    {IDS_FG_HOURS_ALL_DISTRIBUTION, "\t\tAll seasons distribution:\n%s",
     "\t\tToutes les saisons, distribution :\n%s"},
    {IDS_FG_HOURS_SEASON_CONSTANT, "\t\t%s (%d): %d\n", "\t\t%s (%d) : %d\n"},
    {IDS_FG_HOURS_SEASON_DISTRIBUTION, "\t\t%s (%d) distribution:\n%s", "\t\t%s (%d), distribution :\n%s"},
    {IDS_FG_CURING_LINE, "\t\t%s (%d): %d%%\n", "\t\t%s (%d) : %d %%\n"},
    {IDS_FG_CURING_NONE, "\t\tnone\n", "\t\taucun\n"},
    {IDS_FG_HOURS_RANGE, "Please enter an integer between 1 and 24.",
     "Veuillez entrer un entier compris entre 1 et 24."},
    {IDS_FG_PARSE_INT, "Please enter an integer.", "Veuillez entrer un entier."},
};
}  // namespace

// Naming s_texts ties this lookup to the table above, so a caller that links the function gets
// these texts registered too.
std::string EngineSetupText(int id)
{
    (void)s_texts;
    return LoadString(id);
}

}  // namespace ashvale
