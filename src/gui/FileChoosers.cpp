// Ashvale - desktop front end: the frame's file choosers, described in the string tables' filter form
#include "gui/FileChoosers.h"

#include "gui/MapPaneStrings.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

QString ChooseFile(QWidget* parent, const FileChoice& choice) {
    widgets::FileChooserSpec spec;
    spec.title = choice.title;
    spec.filters = widgets::FileFiltersFromText(choice.filter);
    spec.defaultExtension = choice.defaultSuffix;
    spec.kind = choice.save ? widgets::FileChooserSpec::Kind::Save : widgets::FileChooserSpec::Kind::Open;
    return widgets::ChooseFile(parent, spec, choice.initialPath);
}

QString ChoosePngToSave(QWidget* parent, const QString& title) {
    FileChoice choice;
    choice.save = true;
    choice.title = title;
    choice.filter = MapPaneText(IDS_MAP_EXPORT_FILTER) + "|*.png||";
    choice.defaultSuffix = QStringLiteral("png");
    return ChooseFile(parent, choice);
}

}  // namespace ashvale::gui
