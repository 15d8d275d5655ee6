// Ashvale - desktop front end: the "Outputs" module dialog
#include "gui/dialogs/OutputsDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "gui/dialogs/BehaviourOutputsDialog.h"
#include "document/ASHVALEDoc.h"
#include "outputs/OutputSettings.h"

namespace ashvale::gui {

namespace {
/// The views' notification of changed output settings (the tree's Outputs lines).
constexpr int kOutputsChanged = 560;
}  // namespace

// Edits the document's output settings in one window: the constructor fills the widgets from them
// and accept hands the entries to AcceptOutputDialog, which decides whether the window may close.
// The specialised outputs take a separate path: their dialog is given the document's settings
// directly and the views are notified as soon as it is accepted, before OK here. Cancelling this
// dialog afterwards doesn't roll that back.
OutputsDialog::OutputsDialog(CASHVALEDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(DialogText(IDS_DA_OUT_CAPTION));
    const CModelSetting& s = doc.m_settings;
    auto* layout = new QVBoxLayout(this);

    auto* bp = new QGroupBox(DialogText(IDS_DA_OUT_BP_GROUP), this);
    auto* bpLayout = new QVBoxLayout(bp);
    m_bpMap = new widgets::FileNameField(SaveChooser(IDS_DA_OUT_BP_GROUP, GridAndTiffFilters(), "asc"), bp);
    m_bpMap->SetFileName(FromCore(s.m_csBPMapFile));
    m_bpMap->setMinimumWidth(440);
    // Both buttons have the group box as parent, which makes them exclude each other without a
    // QButtonGroup.
    m_percentage = new QRadioButton(DialogText(IDS_DA_OUT_PERCENTAGE), bp);
    m_count = new QRadioButton(DialogText(IDS_DA_OUT_INTEGER), bp);
    (s.m_bBPMapAsCount ? m_count : m_percentage)->setChecked(true);
    bpLayout->addWidget(m_bpMap);
    bpLayout->addWidget(m_percentage);
    bpLayout->addWidget(m_count);
    layout->addWidget(bp);

    auto* statistics = new QGroupBox(DialogText(IDS_DA_OUT_STATISTICS), this);
    auto* statisticsLayout = new QVBoxLayout(statistics);
    widgets::FileChooserSpec statisticsChooser = SaveChooser(IDS_DA_OUT_STATISTICS_TITLE, CsvAndTextFilters(), "csv");
    // SaveChooser turns the overwrite question on; it is turned off here, before the field is
    // built from the spec, so choosing an existing statistics table doesn't ask.
    statisticsChooser.confirmOverwrite = false;
    m_statistics = new widgets::FileNameField(statisticsChooser, statistics);
    m_statistics->SetFileName(FromCore(s.m_csStatisticsFile));
    statisticsLayout->addWidget(m_statistics);
    layout->addWidget(statistics);

    // Created without a text; UpdateSpecializedCaption supplies it below and needs the button to
    // exist.
    m_specialized = new QPushButton(this);
    layout->addWidget(m_specialized);
    layout->addWidget(OkCancelButtons(this));
    UpdateSpecializedCaption();
    connect(m_specialized, &QPushButton::clicked, this, &OutputsDialog::OpenSpecializedOutputs);
}

// The caption is derived from the settings, so call this again after anything that may change
// them.
void OutputsDialog::UpdateSpecializedCaption() {
    m_specialized->setText(FromCore(SpecializedOutputsCaption(m_doc.m_settings)));
}

void OutputsDialog::OpenSpecializedOutputs() {
    // The base comes from the path now in the field, not from the stored one, so an edit not yet
    // confirmed with OK already counts.
    const std::string base = SpecialisedBase(ToCore(m_bpMap->FileName().trimmed()));
    BehaviourOutputsDialog specialized(m_doc.m_settings, base, this);
    if (specialized.exec() == QDialog::Accepted) m_doc.Notify(kOutputsChanged);
    UpdateSpecializedCaption();
}

void OutputsDialog::accept() {
    // The count button alone conveys the map form, because exactly one of the two is checked.
    const std::string message = AcceptOutputDialog(ToCore(m_bpMap->FileName().trimmed()),
                                                   ToCore(m_statistics->FileName().trimmed()), m_count->isChecked(),
                                                   m_doc.m_settings);
    // An empty message means success; otherwise the text is shown and the dialog stays open with
    // the entries intact.
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
