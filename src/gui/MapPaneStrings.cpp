// Ashvale - desktop front end: texts of the map pane's tools, the identify panel and the help window
#include "gui/MapPaneStrings.h"

#include "gui/GuiStrings.h"
#include "platform/StringTable.h"

namespace ashvale::gui {

namespace {

// Registers the English and French texts of the map tools, the identify panel, the help window and
// the run plots, and offers one function to look them up. Each row is an id, the English text and
// the French text, in that order. The object is built during static initialisation, so code that
// runs in another file's static initialiser may come before these texts are there. Where a text
// has %1, both languages must keep it, because the caller puts a file name, a search text or a
// message in its place.
CStringTable::Registration s_texts{
    {IDS_MAP_ZOOM_IN, "Zoom in", "Zoom avant"},
    {IDS_MAP_ZOOM_OUT, "Zoom out", "Zoom arrière"},
    {IDS_MAP_ZOOM_FULL, "Zoom to full extent", "Vue d'ensemble"},
    {IDS_MAP_ZOOM_RECTANGLE, "Zoom to rectangle", "Zoom sur un rectangle"},
    {IDS_MAP_CLASSES, "BP classes:", "Classes de PB :"},
    {IDS_MAP_CLASSES_SPECIFIED, "Classes of the run", "Classes de la simulation"},
    {IDS_MAP_CLASSES_EQUAL, "Fitted: equal steps to the maximum", "Ajustées : pas égaux jusqu'au maximum"},
    {IDS_MAP_CLASSES_QUANTILES, "Fitted: quantiles of burned cells", "Ajustées : quantiles des cellules brûlées"},
    {IDS_MAP_PERIMETERS, "Perimeters of the last run", "Périmètres de la dernière simulation"},
    {IDS_MAP_IGNITIONS, "Ignition points of the last run", "Points d'allumage de la dernière simulation"},
    {IDS_MAP_FIREBREAKS, "Firebreaks", "Coupe-feu"},
    {IDS_MAP_OPACITY, "Opacity of the map over the fuel grid", "Opacité de la carte sur la grille des combustibles"},
    {IDS_MAP_SCALE_BAR, "Scale bar and north arrow", "Échelle et flèche du nord"},
    {IDS_MAP_FUEL_LEGEND, "Legend of the fuel grid", "Légende de la grille des combustibles"},
    {IDS_MAP_EXPORT, "Export view as image...", "Exporter la vue en image..."},
    {IDS_MAP_EXPORT_TITLE, "Export view as image", "Exporter la vue en image"},
    {IDS_MAP_EXPORT_FILTER, "PNG images (*.png)", "Images PNG (*.png)"},
    {IDS_MAP_EXPORT_FAILED, "The picture could not be written to %1.", "L'image n'a pas pu être écrite dans %1."},
    {IDS_MAP_TOOLBAR, "Map", "Carte"},
    {IDS_MAP_IDENTIFY, "Identify", "Identification"},
    {IDS_MAP_IDENTIFY_POSITION, "Position", "Position"},
    {IDS_MAP_IDENTIFY_CELL, "Cell", "Cellule"},
    {IDS_MAP_OVERLAY_UNREADABLE, "Overlay not shown: %1", "Superposition non affichée : %1"},
    {IDS_MAP_NORTH, "N", "N"},
    {IDS_HELP_TITLE, "Ashvale help", "Aide d'Ashvale"},
    {IDS_HELP_FIND, "Find:", "Rechercher :"},
    {IDS_HELP_FIND_NEXT, "Find next", "Suivant"},
    {IDS_HELP_NOT_FOUND, "Not found: %1", "Introuvable : %1"},
    {IDS_HELP_MISSING, "The help file %1 is missing; reinstall the program or set ASHVALE_HELP_DIR to the folder of the help files.",
     "Le fichier d'aide %1 est introuvable ; réinstallez le programme ou indiquez le dossier des fichiers d'aide dans ASHVALE_HELP_DIR."},
    {IDS_HELP_CONTENTS, "Contents", "Sommaire"},
    {IDS_PLOTS_TITLE, "Run plots", "Graphiques de la simulation"},
    {IDS_PLOTS_MEAN, "Mean BP", "PB moyenne"},
    {IDS_PLOTS_CHANGE, "Convergence", "Convergence"},
    {IDS_PLOTS_HISTOGRAM, "Fire sizes", "Tailles des feux"},
    {IDS_PLOTS_EXCEEDANCE, "Exceedance", "Dépassement"},
    {IDS_PLOTS_EXPORT, "Export plot as PNG...", "Exporter le graphique en PNG..."},
    {IDS_PLOTS_EXPORT_TITLE, "Export plot as PNG", "Exporter le graphique en PNG"},
    {IDS_PLOTS_NO_RUN, "No run yet: after a run, its convergence and fire sizes are plotted here.",
     "Aucune simulation : après une simulation, sa convergence et la taille de ses feux sont tracées ici."},
    {IDS_PLOTS_NO_CONVERGENCE, "No convergence table: it is written at each auto-save (%1).",
     "Aucune table de convergence : elle est écrite à chaque sauvegarde automatique (%1)."},
};

}  // namespace

// Passes the id straight to GuiText and takes no language and no arguments: the language is
// settled below this call, and filling in %1 is left to the caller. For IDS_HELP_NOT_FOUND the
// caller still has to replace the marker in "Not found: %1". As it sits beside s_texts, a program
// that calls it from a static library also links the table above.
QString MapPaneText(int id) { return GuiText(id); }

}  // namespace ashvale::gui
