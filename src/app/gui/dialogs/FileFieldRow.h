// Ashvale - desktop front end: a file field with its browse button
#pragma once

#include <functional>

#include "app/gui/FileChoosers.h"

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace ashvale::gui {

/// `field` and a browse button in one row. The button opens the chooser that `choice` describes at
/// the moment of the click, starting from the field's text, and puts the chosen path in the field.
QHBoxLayout* MakeFileFieldRow(QWidget* owner, QLineEdit* field, std::function<FileChoice()> choice);

}  // namespace ashvale::gui
