// Ashvale - project document
#include "document/DocumentStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Supplies the project document's messages and time zone names in English and French, handed to
// the string table by a static registration and fetched by id through DocumentText. An entry holds
// the id, the English text and the French text; both texts must give a placeholder the same
// meaning, since one argument list fills either. The 31 time zone names take consecutive ids from
// IDS_TIME_ZONE_FIRST, in rising order of offset, so inserting one shifts the ids after it.
// Abbreviations repeat (in English, CST and BST each head two entries), so the id, not the
// abbreviation, tells zones apart.
const CStringTable::Registration s_texts{
    {IDS_NEW_PROJECT, "New Project", "Nouveau projet"},
    {IDS_WARN_BURN_HOURS_SEASON,
     "The hours of burning name season %1!d!, which the dictionary does not have: no fire burns under them.",
     "Les heures de brûlage nomment la saison %1!d!, que le dictionnaire n'a pas : aucun incendie ne les "
     "utilise."},
    {IDS_WARN_OTHER_CRS, "The %1 %2 is in %3, the fuel grid in %4: its cells are taken as they lie.",
     "La %1 %2 est en %3, la grille des combustibles en %4 : ses cellules sont prises telles quelles."},
    {IDS_WARN_LATITUDE,
     "The landscape lies at latitude %1 degrees (reference system %2), outside the 40 to 70 degrees north the "
     "FBP System was built for; check the projection file.",
     "Le paysage est à la latitude %1 degrés (système de référence %2), hors des 40 à 70 degrés nord pour "
     "lesquels la méthode PCI a été établie ; vérifiez le fichier de projection."},
    {IDS_WARN_TIME_ZONE,
     "The project's time zone %1 is far from the landscape's longitude %2 (%3 by the sun); check the time zone.",
     "Le fuseau horaire %1 du projet est loin de la longitude %2 du paysage (%3 au soleil) ; vérifiez le "
     "fuseau horaire."},
    {IDS_WARN_NO_ELEVATION,
     "The project has no elevation grid: the terrain is flat at %1 m, without slopes.",
     "Le projet n'a pas de grille d'altitude : le terrain est plat à %1 m, sans pentes."},
    {IDS_WARN_OUTPUT_FOLDER, "The output folder %1 cannot be written (%2).",
     "Le dossier de sortie %1 ne peut pas être écrit (%2)."},
    {IDS_WARN_LINE, "\tWarning: %1\n", "\tAvertissement : %1\n"},
    {IDS_DOC_FILE_EXISTS, "The file %1 already exists; it was not overwritten.",
     "Le fichier %1 existe déjà ; il n'a pas été remplacé."},
    {IDS_TIME_ZONE_FIRST + 0, "SST:Samoa Standard time  (-11:00)", "SST : heure normale des Samoa  (-11:00)"},
    {IDS_TIME_ZONE_FIRST + 1, "HST: Hawaii Standard Time (-10:00)", "HST : heure normale d'Hawaï (-10:00)"},
    {IDS_TIME_ZONE_FIRST + 2, "AKST: Alaska Standard Time (-9:00)", "AKST : heure normale de l'Alaska (-9:00)"},
    {IDS_TIME_ZONE_FIRST + 3, "PST: Pacific Standard Time (-8:00)", "HNP : heure normale du Pacifique (-8:00)"},
    {IDS_TIME_ZONE_FIRST + 4, "MST: Mountain Standard Time (-7:00)", "HNR : heure normale des Rocheuses (-7:00)"},
    {IDS_TIME_ZONE_FIRST + 5, "CST: Central Standard Time (-6:00)", "HNC : heure normale du Centre (-6:00)"},
    {IDS_TIME_ZONE_FIRST + 6, "EST: Eastern Standard Time (-5:00)", "HNE : heure normale de l'Est (-5:00)"},
    {IDS_TIME_ZONE_FIRST + 7, "AST: Atlantic Standard Time (-4:00)", "HNA : heure normale de l'Atlantique (-4:00)"},
    {IDS_TIME_ZONE_FIRST + 8, "NST: Newfoundland Standard Time (-3:30)", "HNT : heure normale de Terre-Neuve (-3:30)"},
    {IDS_TIME_ZONE_FIRST + 9, "BST: Brazil Standard Time (-3:00)", "BST : heure normale du Brésil (-3:00)"},
    {IDS_TIME_ZONE_FIRST + 10, "AZOST: Azores Standard Time (-1:00)", "AZOST : heure normale des Açores (-1:00)"},
    {IDS_TIME_ZONE_FIRST + 11, "GMT: Greenwich Mean Time (0:00)", "GMT : temps moyen de Greenwich (0:00)"},
    {IDS_TIME_ZONE_FIRST + 12, "CET: Central European Time (1:00)", "HEC : heure de l'Europe centrale (1:00)"},
    {IDS_TIME_ZONE_FIRST + 13, "EET: Eastern European Time (2:00)", "HEE : heure de l'Europe de l'Est (2:00)"},
    {IDS_TIME_ZONE_FIRST + 14, "SAST: South Africa Standard Time (2:00)", "SAST : heure normale d'Afrique du Sud (2:00)"},
    {IDS_TIME_ZONE_FIRST + 15, "MSK: Moscow Standard Time (3:00)", "MSK : heure normale de Moscou (3:00)"},
    {IDS_TIME_ZONE_FIRST + 16, "EAT: East Africa Time (3:00)", "EAT : heure d'Afrique de l'Est (3:00)"},
    {IDS_TIME_ZONE_FIRST + 17, "GST: Gulf Standard Time (4:00)", "GST : heure normale du Golfe (4:00)"},
    {IDS_TIME_ZONE_FIRST + 18, "PKT: Pakistan Standard Time (5:00)", "PKT : heure normale du Pakistan (5:00)"},
    {IDS_TIME_ZONE_FIRST + 19, "IST: India Standard Time (5:30)", "IST : heure normale de l'Inde (5:30)"},
    {IDS_TIME_ZONE_FIRST + 20, "BST: Bangladesh Standard Time (6:00)", "BST : heure normale du Bangladesh (6:00)"},
    {IDS_TIME_ZONE_FIRST + 21, "ICT: Indochina Time (7:00)", "ICT : heure d'Indochine (7:00)"},
    {IDS_TIME_ZONE_FIRST + 22, "CST: China Standard Time (8:00)", "CST : heure normale de Chine (8:00)"},
    {IDS_TIME_ZONE_FIRST + 23, "AWST: Australian Western Standard Time (8:00)",
     "AWST : heure normale de l'Ouest australien (8:00)"},
    {IDS_TIME_ZONE_FIRST + 24, "JST: Japan Standard Time (9:00)", "JST : heure normale du Japon (9:00)"},
    {IDS_TIME_ZONE_FIRST + 25, "ACST: Australian Central Standard Time (9:30)",
     "ACST : heure normale du Centre australien (9:30)"},
    {IDS_TIME_ZONE_FIRST + 26, "AEST: Australian Eastern Standard Time (10:00)",
     "AEST : heure normale de l'Est australien (10:00)"},
    {IDS_TIME_ZONE_FIRST + 27, "ChST: Chamorro Standard Time (10:00)", "ChST : heure normale des Chamorro (10:00)"},
    {IDS_TIME_ZONE_FIRST + 28, "SBT: Solomon Islands Time (11:00)", "SBT : heure des Îles Salomon (11:00)"},
    {IDS_TIME_ZONE_FIRST + 29, "NFT: Norfolk Island Time (11:30)", "NFT : heure de l'île Norfolk (11:30)"},
    {IDS_TIME_ZONE_FIRST + 30, "NZST: New Zealand Standard Time (12:00)",
     "NZST : heure normale de la Nouvelle-Zélande (12:00)"},
    {IDS_TIME_ZONE_NONE, "Time zone offset: none", "Décalage horaire : aucun"},
    {IDS_LAWSON_STANDS_IN,
     "\tHourly FFMC: the project asks for Lawson's diurnal method; the engine uses Van Wagner's hourly "
     "FFMC equation in its place.\n",
     "\tIndice horaire du combustible léger : le projet demande la méthode diurne de Lawson ; le moteur "
     "emploie à sa place l'équation horaire de Van Wagner.\n"},
};

}  // namespace

// The text comes back as a pattern with its placeholders unfilled; callers with values to show
// pass it through FormatMessage, where %1 takes the first argument. For the time zone warning, a
// project at -8 hours and a landscape at longitude -75 supply -08:00, -75.00 and, from -75 / 15,
// -05:00. The season is written %1!d! and takes an integer, while numbers such as the latitude
// arrive already formatted as strings. The latitude text spells out 40 and 70 degrees in both
// languages, so it must change together with the limits the warnings test.
std::string DocumentText(int id) {
    // The id is the only input, so the choice between the two languages is left to the string
    // table. The lookup relies on s_texts having been constructed. As both are defined in one
    // source file, C++ has that done before a call made once main is running; a call from another
    // file's static initialiser has no such guarantee. IDS_WARN_LINE and IDS_LAWSON_STANDS_IN
    // already carry a leading tab and a closing newline, so a caller should not add its own; the
    // other texts are bare sentences or labels.
    return LoadString(id);
}

}  // namespace ashvale
