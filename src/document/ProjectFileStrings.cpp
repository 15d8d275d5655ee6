// Ashvale - project document: texts of the project file and the transport file
#include "document/ProjectFileStrings.h"

#include "platform/StringTable.h"

namespace ashvale {

namespace {

// Registers the messages for opening, saving and transporting a project, English first and French
// second, and looks them up by id. A %1 stands for the one file name a message carries and must
// appear in both languages. Some French texts spell accented letters as UTF-8 bytes, and there the
// literal is cut wherever the next letter is a hex digit, because a \x escape swallows all hex
// digits that follow: "Donn\xC3\xA9" "es" needs the cut before the e, while "r\xC3\xA8gles" does
// not, as g is no hex digit.
CStringTable::Registration s_texts{
    {IDS_PF_FUEL_GRID_UNREADABLE, "Error loading project:\nUnable to read FBP System fuel grid %1",
     "Erreur au chargement du projet :\nImpossible de lire la grille des combustibles de la méthode PCI %1"},
    {IDS_PF_ELEVATION_UNREADABLE, "Error loading project:\nUnable to read elevation grid:\n%1",
     "Erreur au chargement du projet :\nImpossible de lire la grille d'altitude :\n%1"},
    {IDS_PF_IGNITION_GRID_UNREADABLE, "Error loading project:\nUnable to read ignition grid %1",
     "Erreur au chargement du projet :\nImpossible de lire la grille d'allumage %1"},
    {IDS_PF_LOADING_IGNITION_GRIDS, "Loading ignition grids ...", "Chargement des grilles d'allumage ..."},
    {IDS_PF_LOADING_IGNITION_TABLE, "Loading ignition table ...", "Chargement de la table d'allumage ..."},
    {IDS_PF_LOADING_WIND_GRIDS, "Loading wind grids ...", "Chargement des grilles de vent ..."},
    {IDS_PF_LOADING_ZONE_GRIDS, "Loading zone grids ...", "Chargement des grilles de zones ..."},
    {IDS_PF_LOADING_GRIDS_ENGINE, "Loading grids into Caldrix...", "Chargement des grilles dans Caldrix..."},
    {IDS_PF_FAILED_TO_OPEN, "Failed to open document.", "Impossible d'ouvrir le document."},
    {IDS_PF_TRANSPORT_CANNOT_OPEN, "Can not open Ashvale transport file: '%1'",
     "Impossible d'ouvrir le fichier de transport Ashvale : '%1'"},
    {IDS_PF_TRANSPORT_DIALOG_TITLE, "Import/Export Ashvale transport file",
     "Importer/exporter un fichier de transport Ashvale"},
    {IDS_PF_TRANSPORT_IMPORT, "Import", "Importer"},
    {IDS_PF_TRANSPORT_EXPORT, "Export", "Exporter"},
    {IDS_PF_TRANSPORT_FILTER, "Ashvale transport files ", "Fichiers de transport Ashvale "},
    {IDS_PF_TRANSPORT_ALL_FILES, "All files ", "Tous les fichiers "},
    {IDS_PF_TRANSPORT_CHOOSER_TITLE, "Open Ashvale transport file", "Ouvrir un fichier de transport Ashvale"},
    {IDS_PF_FAILED_TO_SAVE, "Failed to save document.", "Impossible d'enregistrer le document."},
    {IDS_PF_RULES_FILE_LEFT_OUT, "The ignition rules file %1 could not be read: the run has no ignition rules.",
     "Le fichier des r\xC3\xA8gles d'allumage %1 n'a pu \xC3\xAAtre lu : la simulation n'a aucune r\xC3\xA8gle "
     "d'allumage."},
    {IDS_PF_SUBSTITUTIONS_HEADING, "Inputs replaced because they could not be read whole:",
     "Donn\xC3\xA9" "es remplac\xC3\xA9" "es parce qu'elles n'ont pu \xC3\xAAtre lues en entier :"},
};

}  // namespace

// Gives the text as registered, with %1 unfilled. A new message needs an id in the header and an
// entry in the table above, or there is nothing here to find.
std::string ProjectFileText(int id) {
    return LoadString(id);
}

}  // namespace ashvale
