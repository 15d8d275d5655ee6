// Ashvale - desktop front end: the specialized fire weather dialog
#include "gui/dialogs/FireWeatherOptionsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/DiurnalWeatherDialog.h"
#include "gui/dialogs/SpatialWindDialog.h"
#include "gui/dialogs/StatusWindowReporter.h"
#include "conditions/ConditionsStrings.h"
#include "conditions/SpatialWindDlg.h"
#include "document/ASHVALEDoc.h"

namespace ashvale::gui {

// Builds the specialized fire weather dialog over two holders of state: the document, which owns
// the wind grid sets, and m_rules, which carries the diurnal switch. The direction and speed
// buttons lead to EditWindGrids, which edits a local copy and applies it to the document as soon
// as the grid editor is accepted. Cancelling this dialog afterwards therefore does not take an
// applied grid set back. The switch goes through m_rules, and accept hands the selections to its
// OnOK. RefreshCaptions derives the button texts from both holders, so it runs after each of these
// edits.
FireWeatherOptionsDialog::FireWeatherOptionsDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_direction(new QPushButton(this)), m_speed(new QPushButton(this)),
      m_diurnal(new QCheckBox(BurningText(IDS_BC_DIURNAL_SWITCH), this)), m_diurnalButton(new QPushButton(this)) {
    setWindowTitle(BurningText(IDS_BC_SPECIALIZED_TITLE));
    // Opened before the widgets are filled, because the check box and the diurnal button caption
    // take their state from m_bDiurnal.
    m_rules.Open(doc.m_selections);

    auto* windBox = new QGroupBox(BurningText(IDS_BC_WIND_GRIDS), this);
    auto* windLayout = new QVBoxLayout(windBox);
    windLayout->addWidget(m_direction);
    windLayout->addWidget(m_speed);
    auto* diurnalRow = new QHBoxLayout;
    diurnalRow->addWidget(m_diurnal);
    diurnalRow->addWidget(m_diurnalButton);
    // Set before toggled is connected, so showing the initial value does not run SetDiurnal.
    m_diurnal->setChecked(m_rules.m_bDiurnal);
    for (QWidget* w : {static_cast<QWidget*>(m_diurnal), static_cast<QWidget*>(m_diurnalButton)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(windBox);
    layout->addLayout(diurnalRow);
    layout->addWidget(OkCancelButtons(this));

    connect(m_direction, &QPushButton::clicked, this, [this] { EditWindGrids(true); });
    connect(m_speed, &QPushButton::clicked, this, [this] { EditWindGrids(false); });
    connect(m_diurnal, &QCheckBox::toggled, this, [this](bool on) {
        m_rules.SetDiurnal(on, m_doc.m_selections);
        RefreshCaptions();
    });
    connect(m_diurnalButton, &QPushButton::clicked, this, &FireWeatherOptionsDialog::EditDiurnal);
    RefreshCaptions();
}

void FireWeatherOptionsDialog::RefreshCaptions() {
    // A set that does not exist counts as 0 grids, the same as one whose m_nCount is 0.
    auto count = [](const std::unique_ptr<CSpatialWindWD>& set) { return set ? set->m_nCount : 0; };
    m_direction->setText(FromCore(COptBurningCondDialog::WindDirectionCaption(count(m_doc.m_pWindDirGrids))));
    m_speed->setText(FromCore(COptBurningCondDialog::WindSpeedCaption(count(m_doc.m_pWindSpeedGrids))));
    m_diurnalButton->setText(FromCore(COptBurningCondDialog::DiurnalButtonCaption(m_rules.m_bDiurnal)));
}

void FireWeatherOptionsDialog::EditWindGrids(bool direction) {
    // A reference to the document's own pointer, which may be null, so that Apply works on the
    // project's set and not on a copy of the pointer.
    std::unique_ptr<CSpatialWindWD>& projectSet = direction ? m_doc.m_pWindDirGrids : m_doc.m_pWindSpeedGrids;
    CSpatialWindWD working(direction ? CSpatialWindWD::kDirectionFilter : CSpatialWindWD::kSpeedFilter);
    // Without a project set the editor starts from the newly constructed one.
    if (projectSet) working.CopyFrom(*projectSet);
    SpatialWindDialog dialog(working, FromCore(ConditionsText(direction ? IDS_COND_WD_GRIDS_TITLE : IDS_COND_WS_GRIDS_TITLE)),
                             this);
    if (dialog.exec() == QDialog::Accepted) {
        CStatusWindowReporter reporter(this);
        const bool changed =
            CSpatialWindDlg::Apply(projectSet, working, m_doc.Engine(), m_doc.WindGridContext(), reporter);
        // An accepted editor alone does not mark the project as modified; Apply has to report a
        // change.
        if (changed) m_doc.SetModifiedFlag();
    }
    RefreshCaptions();
}

void FireWeatherOptionsDialog::EditDiurnal() {
    DiurnalWeatherDialog dialog(m_doc.m_selections, this);
    dialog.exec();
}

void FireWeatherOptionsDialog::accept() {
    m_rules.OnOK(m_doc.m_selections);
    QDialog::accept();
}

}  // namespace ashvale::gui
