// Ashvale - desktop front end: texts of the main window, its tree, map and menus, and of every dialog
#include "gui/GuiStrings.h"

#include "platform/StringTable.h"

namespace ashvale::gui {

QString GuiText(int id) {
    return FromCore(LoadString(id));
}

QString FromCore(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToCore(const QString& text) {
    return text.toStdString();
}

}  // namespace ashvale::gui
