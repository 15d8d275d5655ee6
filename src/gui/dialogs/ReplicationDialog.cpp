// Ashvale - desktop front end: the "Replication" dialog
#include "gui/dialogs/ReplicationDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/Replication.h"
#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/AppDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"

namespace ashvale::gui {

// Asks for a replicate count and keeps the last valid one in m_replicates, which starts at the
// value InitialReplicates chooses and changes only in accept. Cancelling therefore leaves
// Replicates at that starting value, and the flag is merely carried along for the caller.
CReplicationDialog::CReplicationDialog(int lastReplicates, bool flag, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(this)), m_replicates(app::InitialReplicates(lastReplicates)),
      m_flag(flag) {
    setWindowTitle(DialogText(IDS_REPL_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(DialogText(IDS_REPL_BEFORE), this));
    m_field->setText(QString::number(m_replicates));
    m_field->setMaximumWidth(90);
    row->addWidget(m_field);
    row->addWidget(new QLabel(DialogText(IDS_REPL_AFTER), this));
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(MakeDialogButtons(this, DialogText(IDS_REPL_RUN_NOW)));
}

void CReplicationDialog::accept() {
    // Parsing goes into a local variable so that a refused entry can't disturb m_replicates.
    int value = 0;
    if (!app::ParseReplicates(ToCore(m_field->text()), value)) {
        // Each arg call fills the lowest-numbered marker left, so the minimum must come before the
        // maximum.
        ShowMessage(this, DialogText(IDS_REPL_RANGE)
                              .arg(app::kMinReplicates)
                              .arg(app::kMaxReplicates));
        // Focus and selection let the user type a new number straight over the refused one.
        m_field->setFocus();
        m_field->selectAll();
        return;
    }
    m_replicates = value;
    QDialog::accept();
}

}  // namespace ashvale::gui
