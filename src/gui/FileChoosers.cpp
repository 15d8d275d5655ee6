// Ashvale - desktop front end: the frame's file choosers, described in the string tables' filter form
#include "gui/FileChoosers.h"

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

}  // namespace ashvale::gui
