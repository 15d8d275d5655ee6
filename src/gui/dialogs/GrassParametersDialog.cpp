// Ashvale - desktop front end: percent curing per season and the grass fuel load
#include "gui/dialogs/GrassParametersDialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/GuiStrings.h"
#include "gui/dialogs/BurningConditionsDialogStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "conditions/ConditionsStrings.h"

namespace ashvale::gui {

// Edits the percent curing and the fuel load through m_rules, which keeps both as texts while the
// dialog is open. The constructor shows these texts, and accept writes the edited ones back before
// OnOK checks them. Both OnOK and OnCancel can refuse by returning false, which keeps the dialog
// open.
GrassParametersDialog::GrassParametersDialog(std::vector<_tag_seasonvalue_Struct>& curing, double& fuelLoad,
                                             const CSeason& seasons, QWidget* parent)
    : QDialog(parent), m_rules(curing, fuelLoad, seasons), m_reporter(this), m_fuelLoad(new QLineEdit(this)),
      m_list(new QTableWidget(this)) {
    setWindowTitle(FromCore(ConditionsText(IDS_COND_GRASS_PARAMETERS)));
    // The rules are opened first, since the fuel load field and the list below are filled from
    // them.
    m_rules.Open();
    m_fuelLoad->setText(FromCore(m_rules.m_csFuelLoad));
    m_fuelLoad->setMaximumWidth(80);
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({FromCore(ConditionsText(IDS_COND_SEASON)), BurningText(IDS_FGD_PERCENT_CURING)});
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setRowCount(static_cast<int>(m_rules.m_aRows.size()));
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const auto& [season, percent] = m_rules.m_aRows[static_cast<size_t>(row)];
        auto* name = new QTableWidgetItem(FromCore(season));
        // Season names are read-only, because accept copies back just the percent column.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_list->setItem(row, 0, name);
        m_list->setItem(row, 1, new QTableWidgetItem(FromCore(percent)));
    }
    // half the width each, and wide enough for the longer column title
    const int title = std::max(m_list->horizontalHeader()->sectionSizeHint(0), m_list->horizontalHeader()->sectionSizeHint(1));
    // Two equal columns need twice the wider title, plus 8 pixels. A title of 150 gives 308, so
    // the minimum of 320 applies; a title of 200 gives 408.
    m_list->setMinimumSize(std::max(320, 2 * title + 8), 160);

    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(new QLabel(BurningText(IDS_FGD_FUEL_LOAD), this));
    loadRow->addWidget(m_fuelLoad);
    loadRow->addWidget(new QLabel(BurningText(IDS_FGD_TONNES_PER_HA), this));
    loadRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(loadRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(OkCancelButtons(this));
}

void GrassParametersDialog::accept() {
    // List row and m_aRows entry are matched by position, and the loop stops at the shorter of the
    // two.
    for (int row = 0; row < m_list->rowCount() && row < static_cast<int>(m_rules.m_aRows.size()); ++row)
        m_rules.m_aRows[static_cast<size_t>(row)].second = ToCore(m_list->item(row, 1)->text().trimmed());
    m_rules.m_csFuelLoad = ToCore(m_fuelLoad->text().trimmed());
    // After a refusal the typed texts stay in the list and the field, so the user can correct them
    // and press OK again.
    if (!m_rules.OnOK(m_reporter)) return;
    QDialog::accept();
}

// Escape and the window's close button also end up here, so they can be refused just like Cancel.
void GrassParametersDialog::reject() {
    if (!m_rules.OnCancel(m_reporter)) return;
    QDialog::reject();
}

}  // namespace ashvale::gui
