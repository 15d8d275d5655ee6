// Ashvale - desktop front end: texts of the main window, its tree, map and menus, and of every dialog
#pragma once

#include <string>

#include <QString>

namespace ashvale::gui {

// Numbers of the desktop front end's texts, in blocks so that each part of the window keeps its own:
//   90000-90999  main window, tree, map pane, menus, toolbar, status bar, application dialogs
//   91000-91999  module dialogs: simulation, fire growth, landscape, firebreaks, ignitions
//   92000-92999  module dialogs: distributions, weather, spread days, diurnal, wind grids, outputs
// Each block's texts are registered in the file that uses them (CStringTable::Registration).

/// The text numbered id in the current language, as a QString.
QString GuiText(int id);
/// A UTF-8 text of the core (a message of a dialog rule, a file name) as a QString.
QString FromCore(const std::string& text);
/// A QString as the core's UTF-8 text.
std::string ToCore(const QString& text);

}  // namespace ashvale::gui
