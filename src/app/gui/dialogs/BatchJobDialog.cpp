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

namespace ashvale::gui {

CBatchJob::CBatchJob(QWidget* parent) : QDialog(parent), m_field(new QLineEdit(this)) {
    setWindowTitle(DialogText(IDS_BATCH_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogText(IDS_BATCH_LABEL), this));
    auto* row = new QHBoxLayout;
    m_field->setMinimumWidth(360);
    row->addWidget(m_field);
    auto* browse = new QPushButton(DialogText(IDS_DLG_BROWSE), this);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(MakeDialogButtons(this));
    connect(browse, &QPushButton::clicked, this, [this] {
        FileChoice choice;
        choice.title = DialogText(IDS_BATCH_CHOOSER_TITLE);
        choice.filter = DialogText(IDS_BATCH_FILTER);
        choice.defaultSuffix = QStringLiteral("txt");
        choice.initialPath = m_field->text();
        const QString path = ChooseFile(this, choice);
        if (!path.isEmpty()) m_field->setText(path);
    });
}

QString CBatchJob::ListPath() const {
    return m_field->text();
}

}  // namespace ashvale::gui
