// Ashvale - desktop front end: the statistic file selection dialog of one FBP System variable
#include "gui/dialogs/StatisticSelectionDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/DialogReporter.h"
#include "gui/GuiStrings.h"
#include "gui/dialogs/ModuleChoosers.h"
#include "gui/dialogs/DialogButtons.h"
#include "gui/dialogs/ModuleDialogStrings.h"
#include "project/AdvFileCollection.h"

namespace ashvale::gui {

// Lets the user choose which statistic files of a variable are written, and where. The constructor
// reads the collection into an AdvFileState and builds a check box and file field per statistic,
// held in arrays indexed by the Statistic value; the percentiles also get a value with step
// buttons. Ticking a box enables its widgets and may fill in a name. The collection is not written
// by the widgets: accept gathers them into a new state and passes that to AcceptAdvFileDialog.
StatisticSelectionDialog::StatisticSelectionDialog(CAdvFileCollection& files, FbpVariable variable,
                                                   const std::string& variableBase, QWidget* parent)
    : QDialog(parent), m_files(files) {
    setWindowTitle(FromCore(AdvFileDialogTitle(variable)));
    const QString name = FromCore(VariableName(variable));
    const AdvFileState state = OpenAdvFileDialog(files, variableBase);
    // The title text has a place for the variable's name. For raw data the capital is applied
    // after the name is filled in, so it also works when the name comes first.
    auto chooser = [&](int titleId, bool raw) {
        widgets::FileChooserSpec spec =
            raw ? SaveChooser(titleId, CsvFilter(), "csv") : SaveChooser(titleId, GridAndTiffFilters(), "asc");
        spec.title = raw ? Capitalised(spec.title.arg(name)) : spec.title.arg(name);
        return spec;
    };
    // This lambda and chooser capture by reference and may be used only while the constructor
    // runs. The handlers connected inside outlive it, so they hold their own copies of k, s and
    // variableBase.
    auto makeRow = [&](Statistic s, const QString& label, int titleId, bool raw, QWidget* owner) {
        const int k = static_cast<int>(s);
        m_boxes[k] = new QCheckBox(label, owner);
        // Set before the signals are connected. Otherwise a stored tick would call UpdateEnabling
        // while later entries of the arrays are still null.
        m_boxes[k]->setChecked(state.ticked[k]);
        m_fields[k] = new widgets::FileNameField(chooser(titleId, raw), owner);
        m_fields[k]->SetFileName(FromCore(state.files[k]));
        m_fields[k]->setMinimumWidth(400);
        connect(m_boxes[k], &QCheckBox::toggled, this, &StatisticSelectionDialog::UpdateEnabling);
        // A box ticked over an empty field offers the variable's name for that statistic.
        connect(m_boxes[k], &QCheckBox::toggled, this, [this, k, s, variableBase](bool on) {
            // A name already present is kept, while a field holding only spaces counts as empty.
            // Unticking leaves the name in place, so ticking again brings the same file back.
            if (on && m_fields[k]->FileName().trimmed().isEmpty())
                m_fields[k]->SetFileName(FromCore(TickedStatisticFile(variableBase, s)));
        });
    };

    auto* layout = new QVBoxLayout(this);
    auto* grids = new QGroupBox(DialogText(IDS_DA_AF_GRID_FILES), this);
    auto* gridLayout = new QGridLayout(grids);
    const struct {
        Statistic s;
        int label, title;
    } simple[] = {{Statistic::Average, IDS_DA_AF_AVERAGE, IDS_DA_AF_TITLE_AVERAGE},
                  {Statistic::Minimum, IDS_DA_AF_MINIMUM, IDS_DA_AF_TITLE_MINIMUM},
                  {Statistic::Maximum, IDS_DA_AF_MAXIMUM, IDS_DA_AF_TITLE_MAXIMUM},
                  {Statistic::Median, IDS_DA_AF_MEDIAN, IDS_DA_AF_TITLE_MEDIAN}};
    int row = 0;
    for (const auto& item : simple) {
        makeRow(item.s, DialogText(item.label), item.title, false, grids);
        gridLayout->addWidget(Box(item.s), row, 0);
        // Column 1 stays empty in these rows; the percentile rows below use it for their value and
        // arrows.
        gridLayout->addWidget(Field(item.s), row, 2);
        ++row;
    }
    gridLayout->addWidget(new QLabel(DialogText(IDS_DA_AF_PERCENTILES), grids), row++, 0);
    for (int p = 0; p < 3; ++p) {
        // Relies on the three percentile enumerators having consecutive values, as UpdateEnabling
        // does too: p = 2 gives Percentile1 + 2.
        const Statistic s = static_cast<Statistic>(static_cast<int>(Statistic::Percentile1) + p);
        makeRow(s, QString::number(p + 1) + ".", IDS_DA_AF_TITLE_PERCENTILE, false, grids);
        m_percents[p] = new QLineEdit(FromCore(state.percentileTexts[p]), grids);
        m_percents[p]->setMaximumWidth(50);
        m_up[p] = new QToolButton(grids);
        m_up[p]->setArrowType(Qt::UpArrow);
        m_down[p] = new QToolButton(grids);
        m_down[p]->setArrowType(Qt::DownArrow);
        auto* value = new QHBoxLayout;
        value->setSpacing(0);
        value->addWidget(m_percents[p]);
        value->addWidget(m_up[p]);
        value->addWidget(m_down[p]);
        gridLayout->addWidget(Box(s), row, 0);
        gridLayout->addLayout(value, row, 1);
        gridLayout->addWidget(Field(s), row, 2);
        ++row;
        connect(m_up[p], &QToolButton::clicked, this, [this, p]() { Step(p, 1); });
        connect(m_down[p], &QToolButton::clicked, this, [this, p]() { Step(p, -1); });
    }
    layout->addWidget(grids);
    auto* raw = new QHBoxLayout;
    makeRow(Statistic::Raw, DialogText(IDS_DA_AF_RAW), IDS_DA_AF_TITLE_RAW, true, this);
    raw->addWidget(Box(Statistic::Raw));
    raw->addWidget(Field(Statistic::Raw));
    layout->addLayout(raw);
    layout->addWidget(OkCancelButtons(this));
    // The stored ticks raised no signal, so the first enabling is done by hand, once every row
    // exists.
    UpdateEnabling();
}

void StatisticSelectionDialog::UpdateEnabling() {
    for (int k = 0; k < kStatisticCount; ++k) m_fields[k]->setEnabled(m_boxes[k]->isChecked());
    for (int p = 0; p < 3; ++p) {
        const bool on = m_boxes[static_cast<int>(Statistic::Percentile1) + p]->isChecked();
        m_percents[p]->setEnabled(on);
        m_up[p]->setEnabled(on);
        m_down[p]->setEnabled(on);
    }
}

void StatisticSelectionDialog::Step(int p, int by) {
    // The up-down control keeps the value within 0-100.
    const int value = m_percents[p]->text().trimmed().toInt();
    // At 100 a step up stays at 100, and a typed 250 stepped down gives 249 and is cut to 100.
    // Text that is not a whole number reads as 0, so a step up from an empty field gives 1.
    m_percents[p]->setText(QString::number(std::clamp(value + by, 0, 100)));
}

void StatisticSelectionDialog::accept() {
    AdvFileState state;
    // Names of unticked statistics are passed on as well, with the tick telling them apart.
    for (int k = 0; k < kStatisticCount; ++k) {
        state.ticked[k] = m_boxes[k]->isChecked();
        state.files[k] = ToCore(m_fields[k]->FileName().trimmed());
    }
    for (int p = 0; p < 3; ++p) state.percentileTexts[p] = ToCore(m_percents[p]->text().trimmed());
    const std::string message = AcceptAdvFileDialog(state, m_files);
    // An empty message means the state was accepted. Otherwise the dialog stays open with the
    // user's input, and the next OK sends all fields again.
    if (!message.empty()) {
        CDialogReporter(this).MessageBox(message);
        return;
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
