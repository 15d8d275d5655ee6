// Ashvale - shared controls of the desktop front end: the editor of a percent table
#include "widgets/DistributionEditor.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conditions/PercentTable.h"
#include "platform/Reporter.h"
#include "widgets/DistributionEntryDialog.h"
#include "widgets/FileNameField.h"
#include "widgets/PercentTableView.h"
#include "widgets/WidgetStrings.h"

namespace ashvale::widgets {

namespace {

// Connects a list of rows, a total field and buttons to the rule object m_rules, which holds the
// rows being edited. Every edit follows the same path: a slot changes m_rules, directly or through
// the entry dialog in RunEntry, and then Rebuild refills the list and the total from it. The
// widgets are thus only a view, and row indexes in the list are used as indexes into
// m_rules.m_aRows, with the index just past the end standing for the empty row. OK passes through
// the rules' own check before the dialog may close.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The reporter is held by reference and must outlive the dialog; the folder is copied for later
// use by LoadFromFile.
DistributionEditor::DistributionEditor(CPercentTable& workingCopy, const DistributionEditorTexts& texts,
                                       IReporter& reporter, QWidget* parent)
    : QDialog(parent),
      m_rules(workingCopy, texts.folder.toStdString(), texts.title.toStdString(), texts.valueTitle.toStdString(),
              texts.percentTitle.toStdString()),
      m_reporter(reporter),
      m_folder(texts.folder),
      m_list(new PercentTableView(texts.valueTitle, texts.percentTitle, this)),
      m_total(new QLineEdit(this)),
      m_removeAll(new QPushButton(WidgetText(IDS_WGT_REMOVE_ALL), this)),
      m_load(new QPushButton(WidgetText(IDS_WGT_LOAD_FROM_FILE), this)) {
    setWindowTitle(texts.title);
    // The filter lets the dialog see Insert and Delete before the list handles them.
    m_list->installEventFilter(this);
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);

    auto* hint = new QLabel(WidgetText(IDS_WGT_EDIT_HINT), this);
    hint->setWordWrap(true);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(WidgetText(IDS_WGT_TOTAL), this));
    totalRow->addWidget(m_total);
    totalRow->addStretch(1);
    totalRow->addWidget(m_removeAll);
    totalRow->addWidget(m_load);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(WidgetText(IDS_WGT_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(WidgetText(IDS_WGT_CANCEL));
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(hint);
    layout->addLayout(totalRow);
    layout->addWidget(buttons);

    // An item that is not in the list would give index -1, which EditRow ignores.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { EditRow(m_list->indexOfTopLevelItem(item)); });
    connect(m_removeAll, &QPushButton::clicked, this, &DistributionEditor::RemoveAll);
    connect(m_load, &QPushButton::clicked, this, &DistributionEditor::LoadFromFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &DistributionEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DistributionEditor::reject);

    // The rules are opened before the first Rebuild, which reads the rows and the total from them.
    m_rules.Open();
    Rebuild(0);
}

DistributionEditor::~DistributionEditor() = default;

// Must follow every change to m_rules, since neither the list nor the total field is updated in
// any other way.
void DistributionEditor::Rebuild(int select) {
    m_list->SetRows(m_rules.m_aRows, true, select);
    m_total->setText(Q(m_rules.TotalText()));
}

int DistributionEditor::Selection() const { return m_list->SelectedRow(); }

// Needs a row that already exists, so callers adding one insert it first and delete it again when
// this returns false. The row is written only after the entry dialog is accepted; Cancel leaves it
// as it was.
bool DistributionEditor::RunEntry(int index, bool isNew) {
    const int count = static_cast<int>(m_rules.m_aRows.size());
    if (index < 0 || index >= count) return false;
    const CDistributionDialog::Row& row = m_rules.m_aRows[static_cast<size_t>(index)];
    DistributionEntryDialog entry(Q(m_rules.m_csValueTitle), isNew ? QString() : Q(CDistributionDialog::ValueText(row)),
                                  isNew ? QString() : Q(CDistributionDialog::PercentText(row)), m_reporter, this);
    if (entry.exec() != QDialog::Accepted) return false;
    m_rules.ApplyEntry(index, entry.Value(), entry.Percent());
    return true;
}

void DistributionEditor::EditRow(int index) {
    const int count = static_cast<int>(m_rules.m_aRows.size());
    // An index equal to the count is allowed here, unlike in RunEntry: with 3 rows, 0 to 2 edit a
    // row, 3 adds one, and -1 or 4 does nothing.
    if (index < 0 || index > count) return;
    if (index == count) {
        // the empty last row: a new row goes in above it, and out again on Cancel
        m_rules.InsertRow(index);
        if (!RunEntry(index, true)) m_rules.DeleteRow(index);
    } else {
        // The result can be ignored: on Cancel an existing row is unchanged and there is nothing
        // to take out.
        RunEntry(index, false);
    }
    Rebuild(index);
}

void DistributionEditor::InsertAtSelection() {
    // A negative selection is raised to 0, putting the new row at the top. The position InsertRow
    // returns is the one used for the entry, the removal and the new selection.
    const int at = m_rules.InsertRow(std::max(Selection(), 0));
    if (!RunEntry(at, true)) m_rules.DeleteRow(at);
    Rebuild(at);
}

void DistributionEditor::DeleteSelection() {
    const int index = Selection();
    // The empty last row has no counterpart in m_aRows: with 3 rows its index is 3, which this
    // test turns away.
    if (index < 0 || index >= static_cast<int>(m_rules.m_aRows.size())) return;
    m_rules.DeleteRow(index);
    // The same index now names the row that followed the deleted one. After deleting row 2 of 3 it
    // equals the new count, the place of the empty row.
    Rebuild(index);
}

void DistributionEditor::RemoveAll() {
    m_rules.RemoveAll();
    Rebuild(0);
}

void DistributionEditor::LoadFromFile() {
    FileChooserSpec spec;
    spec.title = windowTitle();
    spec.filters = {{QStringLiteral("CSV (*.csv)"), QStringLiteral("*.csv")}, {QStringLiteral("(*.*)"), QStringLiteral("*.*")}};
    spec.defaultExtension = QStringLiteral("csv");
    spec.startFolder = m_folder;
    const QString path = ChooseFile(this, spec);
    // An empty path means the chooser was cancelled; the rows stay as they are.
    if (path.isEmpty()) return;
    m_rules.LoadFromFile(path.toStdString(), m_reporter);
    // Runs whatever the outcome of the load, so the list shows the rows the rules hold afterwards.
    Rebuild(0);
}

// When OnOK refuses, returning early keeps the dialog open with the rows still there to correct.
// Only the base class's accept ends exec with Accepted, the result RunDistributionEditor turns
// into true.
void DistributionEditor::accept() {
    if (!m_rules.OnOK(m_reporter)) return;
    QDialog::accept();
}

// Returning true ends the handling of the key, so the list does not see it as well. Other keys and
// events go on to the base class.
bool DistributionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            InsertAtSelection();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteSelection();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A false result tells the caller to drop the working copy; EditDistribution then returns before
// its CopyFrom.
bool RunDistributionEditor(QWidget* parent, CPercentTable& workingCopy, const DistributionEditorTexts& texts,
                           IReporter& reporter) {
    DistributionEditor editor(workingCopy, texts, reporter, parent);
    return editor.exec() == QDialog::Accepted;
}

}  // namespace ashvale::widgets
