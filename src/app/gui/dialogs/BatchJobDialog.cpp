// Ashvale - desktop front end: the "Run batch job" dialog
#include "app/gui/dialogs/BatchJobDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/gui/FileChoosers.h"
#include "app/gui/dialogs/AppDialogStrings.h"
#include "app/gui/dialogs/DialogButtons.h"
#include "app/gui/dialogs/FileFieldRow.h"

namespace ashvale::gui {

// Asks for the path of a batch list through a text field with a browse button. The widgets belong
// to the dialog, and ListPath reads the field, so it must be called while the dialog still exists.
CBatchJob::CBatchJob(QWidget* parent) : QDialog(parent), m_field(new QLineEdit(this)) {
    setWindowTitle(DialogText(IDS_BATCH_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogText(IDS_BATCH_LABEL), this));
    // The chooser description is built at each click, so its texts are looked up then and not when
    // the dialog opens.
    layout->addLayout(MakeFileFieldRow(this, m_field, [] {
        FileChoice choice;
        choice.title = DialogText(IDS_BATCH_CHOOSER_TITLE);
        choice.filter = DialogText(IDS_BATCH_FILTER);
        choice.defaultSuffix = QStringLiteral("txt");
        return choice;
    }));
    layout->addWidget(MakeDialogButtons(this));
}

QString CBatchJob::ListPath() const {
    // The text is returned as typed, with no trimming or check that the file exists.
    return m_field->text();
}

}  // namespace ashvale::gui
