// Ashvale - desktop front end: the "Vectorized firebreaks" dialog
#include "gui/dialogs/FirebreakDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "landscape/FirebreakRules.h"
#include "landscape/LandscapeStrings.h"

namespace ashvale::gui {

// Shows one row for each firebreak slot, filled by FirebreakRowsOf, and on OK collects the same
// rows for AcceptFirebreakRows. Path and width travel as text both ways, so no width is parsed
// here. The breach switch lives apart from the landscape, in the fire growth settings, which may
// be absent.
FirebreakDialog::FirebreakDialog(CASHVALEDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(DialogText(IDS_SHP_FIREBREAK_TITLE));
    const FirebreakRows rows = FirebreakRowsOf(doc.m_landscape);
    const widgets::FileChooserSpec chooser =
        OpenChooser(IDS_SHP_FIREBREAK_CHOOSER_TITLE, {{DialogText(IDS_SHP_FIREBREAK_FILTER), "*.shp"}}, "SHP");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(DialogText(IDS_DA_FB_SHAPEFILE), this), 0, 0);
    grid->addWidget(new QLabel(DialogText(IDS_DA_FB_WIDTH), this), 0, 1);
    for (size_t k = 0; k < rows.size(); ++k) {
        // Grid row 0 holds the column titles, so slot k sits in row k + 1: slot 0 in row 1, slot 4
        // in row 5.
        m_paths[k] = new widgets::FileNameField(chooser, this);
        m_paths[k]->SetFileName(FromCore(rows[k].path));
        m_paths[k]->setMinimumWidth(380);
        m_widths[k] = new QLineEdit(FromCore(rows[k].width), this);
        m_widths[k]->setMaximumWidth(80);
        grid->addWidget(m_paths[k], static_cast<int>(k) + 1, 0);
        grid->addWidget(m_widths[k], static_cast<int>(k) + 1, 1);
    }
    layout->addLayout(grid);
    m_breach = new QCheckBox(DialogText(IDS_SHP_BREACH), this);
    // The box starts unchecked when there are no fire growth settings; otherwise a value other
    // than 0 checks it.
    m_breach->setChecked(doc.m_pFireGrowth && doc.m_pFireGrowth->m_nScenarioOption9 != 0);
    layout->addWidget(m_breach);
    layout->addWidget(OkCancelButtons(this));
}

void FirebreakDialog::accept() {
    FirebreakRows rows;
    for (size_t k = 0; k < rows.size(); ++k) {
        // Trimmed, so that a field of blanks counts as empty and " 30 " reaches the rules as "30".
        rows[k].path = ToCore(m_paths[k]->FileName().trimmed());
        rows[k].width = ToCore(m_widths[k]->text().trimmed());
    }
    // An empty message means the rows were accepted. Otherwise the dialog stays open with the
    // entries in place, and the breach switch below is not stored.
    const std::string message = AcceptFirebreakRows(rows, m_doc.m_landscape);
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    if (m_doc.m_pFireGrowth) m_doc.m_pFireGrowth->m_nScenarioOption9 = m_breach->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace ashvale::gui
