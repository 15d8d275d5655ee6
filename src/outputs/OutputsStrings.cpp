// Ashvale - outputs texts
#include "outputs/OutputsStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {
// Holds the messages, titles and names of the run outputs, each as an id with its English and its
// French text, and OutputsText below hands them out by id. Accented letters are spelled as UTF-8
// bytes, so the texts do not depend on the encoding of the source file. A literal is cut in two
// where the next letter is also a hex digit: in the French for "burned" the final e would
// otherwise be read as part of the escape \xA9. WritePerCellFiles reaches the titles as
// IDS_TITLE_FI + k, so those ids must be consecutive and in the order of FbpVariable.
const CStringTable::Registration s_texts{
    {IDS_MATRIXFLT_ALLOC, "CMatrix3DFlt allocation error", "Erreur d'allocation de CMatrix3DFlt"},
    {IDS_MATRIXINT_ALLOC, "CMatrix3DInt matrix allocation error", "Erreur d'allocation de la matrice CMatrix3DInt"},
    {IDS_ALLOC_BURN_ITERATION, "Could not allocate memory for burn iteration table",
     "Impossible d'allouer la m\xC3\xA9moire de la table des it\xC3\xA9rations de br\xC3\xBBlage"},
    {IDS_ALLOC_FI, "Could not allocate memory for fire intensity table",
     "Impossible d'allouer la m\xC3\xA9moire de la table d'intensit\xC3\xA9 du feu"},
    {IDS_ALLOC_ROS, "Could not allocate memory for rate of spread table",
     "Impossible d'allouer la m\xC3\xA9moire de la table de vitesse de propagation"},
    {IDS_ALLOC_CFC, "Could not allocate memory for crown fuel consumption table",
     "Impossible d'allouer la m\xC3\xA9moire de la table de consommation de combustible de cime"},
    {IDS_ALLOC_SFC, "Could not allocate memory for surface fuel consumption table",
     "Impossible d'allouer la m\xC3\xA9moire de la table de consommation de combustible de surface"},
    {IDS_ALLOC_CFB, "Could not allocate memory for crown fraction burned table",
     "Impossible d'allouer la m\xC3\xA9moire de la table de fraction de cime br\xC3\xBBl\xC3\xA9" "e"},
    {IDS_ALLOC_TFC, "Could not allocate memory for total fuel consumption table",
     "Impossible d'allouer la m\xC3\xA9moire de la table de consommation totale de combustible"},
    {IDS_OPEN_SHAPEFILE, "Could not open shapefile '%1'", "Impossible d'ouvrir le fichier de formes '%1'"},
    {IDS_ADD_FIRE_FRONT, "Cannot add fire front to shapefile.",
     "Impossible d'ajouter le front du feu au fichier de formes."},
    {IDS_ALLOC_INTENSITY_CLASSES, "Could not allocate memory for the fire intensity classes",
     "Impossible d'allouer la m\xC3\xA9moire des classes d'intensit\xC3\xA9 du feu"},

    {IDS_TITLE_BURN_ITERATIONS, "Iterations burned", "It\xC3\xA9rations br\xC3\xBBl\xC3\xA9" "es"},
    {IDS_TITLE_FI, "Fire intensity (kW/m)", "Intensit\xC3\xA9 du feu (kW/m)"},
    {IDS_TITLE_ROS, "Rate of spread (m/min)", "Vitesse de propagation (m/min)"},
    {IDS_TITLE_CFC, "Crown fuel consumption (kg/m^2)", "Consommation de combustible de cime (kg/m^2)"},
    {IDS_TITLE_SFC, "Surface fuel consumption (kg/m^2)", "Consommation de combustible de surface (kg/m^2)"},
    {IDS_TITLE_CFB, "Crown fraction burned (percent)", "Fraction de cime br\xC3\xBBl\xC3\xA9" "e (pourcentage)"},
    {IDS_TITLE_TFC, "Total fuel consumption (kg/m^2)", "Consommation totale de combustible (kg/m^2)"},

    {IDS_NAME_FI, "fire intensity", "intensit\xC3\xA9 du feu"},
    {IDS_NAME_ROS, "rate of spread", "vitesse de propagation"},
    {IDS_NAME_SFC, "surface fuel consumption", "consommation de combustible de surface"},
    {IDS_NAME_CFC, "crown fuel consumption", "consommation de combustible de cime"},
    {IDS_NAME_TFC, "total fuel consumption", "consommation totale de combustible"},
    {IDS_NAME_CFB, "crown fraction burned", "fraction de cime br\xC3\xBBl\xC3\xA9" "e"},

    {IDS_NO_BPMAP_NAME, "No file name is specified for the burn probability map.",
     "Aucun nom de fichier n'est indiqu\xC3\xA9 pour la carte de probabilit\xC3\xA9 de br\xC3\xBBlage."},
    {IDS_NO_STATISTICS_NAME, "No file name is specified for the statistics table.",
     "Aucun nom de fichier n'est indiqu\xC3\xA9 pour la table des statistiques."},
    {IDS_CANNOT_CREATE_FILE, "Could not create specified file : '%1'.",
     "Impossible de cr\xC3\xA9" "er le fichier indiqu\xC3\xA9 : '%1'."},
    {IDS_BPMAP_BLANK, "The output map filename is blank.  Please open the outputs dialog box.",
     "Le nom du fichier de la carte de sortie est vide.  Veuillez ouvrir la bo\xC3\xAEte de dialogue des r\xC3\xA9sultats."},
    {IDS_STATISTICS_BLANK, "The output statistics filename is blank.  Please open the outputs dialog box.",
     "Le nom du fichier des statistiques de sortie est vide.  Veuillez ouvrir la bo\xC3\xAEte de dialogue des "
     "r\xC3\xA9sultats."},
    {IDS_PERCENTILE_INVALID,
     "Percentile field %1!d! contains an invalid value '%2'.\nPlease enter an integer from 1 to 100.",
     "Le champ de centile %1!d! contient une valeur non valide '%2'.\nVeuillez entrer un entier de 1 \xC3\xA0 100."},
    {IDS_PERCENTILE_RANGE, "Percentile field %1!d! is out of range.\nPlease enter an integer from 1 to 100.",
     "Le champ de centile %1!d! est hors limites.\nVeuillez entrer un entier de 1 \xC3\xA0 100."},
    {IDS_STATISTIC_SELECTION, "%1 statistic selection", "S\xC3\xA9lection des statistiques : %1"},
    {IDS_SPECIALIZED_CAPTION, "Specialized outputs (", "R\xC3\xA9sultats sp\xC3\xA9" "cialis\xC3\xA9" "s ("},
    {IDS_SPECIALIZED_NONE, "none", "aucune"},
    {IDS_SPECIALIZED_FBP, "FBP", "PCI"},
    {IDS_SPECIALIZED_PERIM, "Perim.", "P\xC3\xA9rim."},
    {IDS_SPECIALIZED_BURN, "Burn", "Br\xC3\xBBlage"},
    {IDS_SPECIALIZED_REPLAY, "Replay", "Reprise"},
};
}  // namespace

// Finds a text through the platform's string table, not through s_texts: the object is never read,
// so its entries can only take effect by its being constructed. Keeping the function in the same
// source file as the table ties the two together, since a program that calls it also links the
// table, even out of a static library. The order of construction against objects in other source
// files is not fixed, so a call from their constructors may come before the entries are there.
std::string OutputsText(int id)
{
    (void)s_texts;
    // The text comes back with its places for values still open: %1 and %2 for strings, %1!d! for
    // an integer. The caller fills them, as CRunOutputs::OpenPerimeters does with FormatMessage:
    // with the path fires.shp, IDS_OPEN_SHAPEFILE becomes "Could not open shapefile 'fires.shp'".
    // A translation must therefore keep the same places, with the same numbers, as the English
    // text.
    return LoadString(id);
}

}  // namespace ashvale
