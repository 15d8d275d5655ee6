// Ashvale - desktop front end: the "Run batch job" dialog
#include "gui/dialogs/BatchJobDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "widgets/FileNameField.h"

namespace ashvale::gui {

// Fills the chooser spec (title, filters, default extension txt) and hands it to the file field in
// one SetChooser call, then stacks label, field and buttons. ListPath and Field both go through
// that same field, so a caller reads whatever it holds at that moment; no check of the path is
// added here.
CBatchJob::CBatchJob(QWidget* parent) : QDialog(parent), m_file(new widgets::FileNameField(this)) {
    setWindowTitle(DialogText(IDS_BATCH_TITLE));
    widgets::FileChooserSpec spec;
    spec.title = DialogText(IDS_BATCH_CHOOSER_TITLE);
    spec.filters = widgets::FileFiltersFromText(DialogText(IDS_BATCH_FILTER));
    spec.defaultExtension = QStringLiteral("txt");
    m_file->SetChooser(spec);
    m_file->Edit()->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogText(IDS_BATCH_LABEL), this));
    layout->addWidget(m_file);
    layout->addWidget(MakeDialogButtons(this));
}

QString CBatchJob::ListPath() const {
    return m_file->FileName();
}

QLineEdit* CBatchJob::Field() const {
    return m_file->Edit();
}

}  // namespace ashvale::gui
