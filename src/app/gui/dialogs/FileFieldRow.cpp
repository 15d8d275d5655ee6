// Ashvale - desktop front end: a file field with its browse button
#include "app/gui/dialogs/FileFieldRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/dialogs/AppDialogStrings.h"

namespace ashvale::gui {

// Lays out the field and its button and returns the row, which the caller must add to a layout.
QHBoxLayout* MakeFileFieldRow(QWidget* owner, QLineEdit* field, std::function<FileChoice()> choice) {
    auto* row = new QHBoxLayout;
    field->setMinimumWidth(360);
    row->addWidget(field);
    auto* browse = new QPushButton(DialogText(IDS_DLG_BROWSE), owner);
    row->addWidget(browse);
    // With `owner` as context, the connection ends when `owner` is destroyed.
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, field, choice] {
        FileChoice c = choice();
        // Replaces any start path that `choice` set.
        c.initialPath = field->text();
        const QString path = ChooseFile(owner, c);
        // An empty path leaves the field's text alone.
        if (!path.isEmpty()) field->setText(path);
    });
    return row;
}

}  // namespace ashvale::gui
