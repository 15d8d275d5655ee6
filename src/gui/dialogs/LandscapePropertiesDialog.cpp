// Ashvale - desktop front end: the "Landscape properties" dialog
#include "gui/dialogs/LandscapePropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "document/ASHVALEDoc.h"
#include "document/DocumentStrings.h"
#include "landscape/LandscapeProperties.h"
#include "landscape/LandscapeStrings.h"

namespace ashvale::gui {

namespace {

// Shows the fuel grid's geometry as ready-made texts in read-only fields, and lets the user set
// the default elevation and the time zone. The constructor fills the widgets from the document,
// and accept() writes the two values back after checking the zone. The zone list starts with a
// prompt, so zone k stands at index k + 1: TimeZoneListIndex converts in one direction and
// accept() subtracts one in the other. Without `cancelAllowed` the Cancel button is disabled and
// reject() does nothing, which leaves OK as the way out.
QLineEdit* ReadOnlyField(const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(FromCore(text), parent);
    field->setReadOnly(true);
    return field;
}

}  // namespace

LandscapePropertiesDialog::LandscapePropertiesDialog(CASHVALEDoc& doc, QWidget* parent, bool cancelAllowed)
    : QDialog(parent), m_doc(doc), m_cancelAllowed(cancelAllowed) {
    setWindowTitle(DialogText(IDS_LAND_PROPS_TITLE));
    const LandscapePropertyTexts texts = LandscapePropertiesOf(doc.m_landscape);
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGroupBox(DialogText(IDS_DA_LP_GRID_INFO), this);
    auto* gridForm = new QFormLayout(grid);
    m_cellSize = ReadOnlyField(texts.cellSize, grid);
    m_columnsRows = ReadOnlyField(texts.columnsRows, grid);
    m_gridSize = ReadOnlyField(texts.gridSize, grid);
    gridForm->addRow(DialogText(IDS_DA_LP_CELL_SIZE), m_cellSize);
    gridForm->addRow(DialogText(IDS_DA_LP_COLUMNS_ROWS), m_columnsRows);
    gridForm->addRow(DialogText(IDS_DA_LP_GRID_SIZE), m_gridSize);
    layout->addWidget(grid);

    auto* corner = new QGroupBox(DialogText(IDS_DA_LP_CORNER), this);
    auto* cornerForm = new QFormLayout(corner);
    m_latitude = ReadOnlyField(texts.latitude, corner);
    m_longitude = ReadOnlyField(texts.longitude, corner);
    cornerForm->addRow(DialogText(IDS_DA_LP_LATITUDE), m_latitude);
    cornerForm->addRow(DialogText(IDS_DA_LP_LONGITUDE), m_longitude);
    layout->addWidget(corner);

    auto* form = new QFormLayout;
    m_elevation = new QLineEdit(QString::number(doc.m_landscape.m_dDefaultElevation, 'g', 10), this);
    auto* validator = new QDoubleValidator(m_elevation);
    // QString::number writes a decimal point in any system locale and accept() parses with the C
    // locale, so the validator must use it too. Otherwise a system with a decimal comma could
    // reject the field's own text.
    validator->setLocale(QLocale::c());
    m_elevation->setValidator(validator);
    m_timeZone = new QComboBox(this);
    m_timeZone->addItem(DialogText(IDS_LAND_SELECT_TIME_ZONE));
    int zoneIndex = -1;
    for (int k = 0; k < CASHVALEDoc::kTimeZoneCount; ++k) {
        m_timeZone->addItem(DialogText(IDS_TIME_ZONE_FIRST + k));
        // The document keeps only the offset, so if zones share one, the first of them is shown. A
        // stored -1 counts as no zone and is not compared with the offsets.
        if (zoneIndex < 0 && doc.m_nTimeZone != -1 && doc.m_aTimeZoneOffsets[k] == doc.m_nTimeZone) zoneIndex = k;
    }
    m_timeZone->setCurrentIndex(TimeZoneListIndex(zoneIndex));
    form->addRow(DialogText(IDS_DA_LP_DEFAULT_ELEVATION), m_elevation);
    form->addRow(DialogText(IDS_DA_LP_TIME_ZONE), m_timeZone);
    // The zone that fits the landscape's longitude, offered with a button that chooses it.
    const std::vector<int32_t> offsets(doc.m_aTimeZoneOffsets.begin(), doc.m_aTimeZoneOffsets.end());
    // Without a fuel grid there is no longitude to go by, so no suggestion row is made and
    // m_suggestion stays null.
    const int suggested = doc.m_landscape.HasFuelGrid() ? SuggestedTimeZone(doc.m_landscape.m_dLongitude, offsets) : -1;
    if (suggested >= 0) {
        auto* row = new QHBoxLayout;
        // The longitude is shown with two decimals, so -120.456 reads -120.46.
        m_suggestion = new QLabel(DialogText(IDS_DA_LP_SUGGESTED_ZONE)
                                      .replace("%1", QString::number(doc.m_landscape.m_dLongitude, 'f', 2))
                                      .replace("%2", DialogText(IDS_TIME_ZONE_FIRST + suggested)),
                                  this);
        auto* use = new QPushButton(DialogText(IDS_DA_LP_USE_SUGGESTED), this);
        use->setObjectName("useSuggestedZone");
        // Only selects the zone in the list; the document changes when OK is pressed. `suggested`
        // is captured by value because it is gone once the constructor returns.
        connect(use, &QPushButton::clicked, this,
                [this, suggested] { m_timeZone->setCurrentIndex(TimeZoneListIndex(suggested)); });
        row->addWidget(m_suggestion, 1);
        row->addWidget(use);
        form->addRow(QString(), row);
    }
    layout->addLayout(form);

    QDialogButtonBox* buttons = OkCancelButtons(this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setEnabled(cancelAllowed);
    layout->addWidget(buttons);
}

void LandscapePropertiesDialog::accept() {
    // Has to come before the offset lookup below, where the prompt's index 0 would become element
    // -1.
    const std::string message = CheckTimeZoneChoice(m_timeZone->currentIndex());
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    bool ok = false;
    const double elevation = QLocale::c().toDouble(m_elevation->text().trimmed(), &ok);
    // The validator does not stop OK from being pressed on an empty or half-typed number, so text
    // that fails to parse leaves the old elevation in place.
    if (ok && elevation != m_doc.m_landscape.m_dDefaultElevation) m_doc.m_landscape.m_dDefaultElevation = elevation;
    // Takes off the prompt's place: list index 3 stores the offset of zone 2, counted from 0.
    m_doc.m_nTimeZone = m_doc.m_aTimeZoneOffsets[m_timeZone->currentIndex() - 1];
    QDialog::accept();
}

void LandscapePropertiesDialog::reject() {
    // Escape and the window's close button count as Cancel, which an import does not offer.
    if (m_cancelAllowed) QDialog::reject();
}

}  // namespace ashvale::gui
