// Ashvale - desktop front end: the "Edit dictionary" dialog
#include "gui/dialogs/DictionaryDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/FileChoosers.h"
#include "gui/GuiStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/dialogs/DialogButtons.h"
#include "document/ASHVALEDoc.h"
#include "project/DictionaryFile.h"
#include "project/DictionaryStrings.h"

namespace ashvale::gui {

namespace {

// Shows the project's four dictionaries as editable tables and writes them back through the
// dictionary rules. Fill() copies the project into the tables, OnEdited() and the Delete key
// change only the tables, and ValidateAndStore() hands all rows to AcceptDictionaryRows(). Export
// stores before it writes, while import changes the project and then refills the tables. Index 0
// to 3 means seasons, causes, fire zones and weather zones in all the arrays, and m_filling keeps
// the code's own table changes from counting as edits.
QString Text(int id) {
    return FromCore(DictionaryText(id));
}

// A cell that was never filled has no item and counts as blank, the same as an empty text. Spaces
// count as content.
bool RowIsBlank(const QTableWidget* list, int row) {
    for (int c = 0; c < list->columnCount(); ++c) {
        const QTableWidgetItem* item = list->item(row, c);
        if (item && !item->text().isEmpty()) return false;
    }
    return true;
}

std::vector<DictionaryRow> RowsOf(const QTableWidget* list) {
    std::vector<DictionaryRow> rows;
    auto cell = [list](int r, int c) {
        const QTableWidgetItem* item = list->item(r, c);
        return item ? ToCore(item->text()) : std::string();
    };
    for (int r = 0; r < list->rowCount(); ++r) {
        // Only a blank row in last place is left out. With rows A, blank, B, blank the result is
        // A, blank, B, so a gap in the middle still reaches the validation.
        if (r == list->rowCount() - 1 && RowIsBlank(list, r)) break;
        DictionaryRow row{cell(r, 0), cell(r, 1), list->columnCount() > 2 ? cell(r, 2) : std::string()};
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

CDictionaryDialog::CDictionaryDialog(CASHVALEDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_path(doc.m_seasons.Path()) {
    setWindowTitle(Text(IDS_DICT_DIALOG_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The order must match the lists array in Fill() and the m_doc members passed to the rules,
    // since position alone ties a table to its dictionary.
    const int titles[4] = {IDS_DICT_SEASONS, IDS_DICT_CAUSES, IDS_DICT_FIRE_ZONES, IDS_DICT_WEATHER_ZONES};
    for (int i = 0; i < 4; ++i) {
        // Only the seasons have a third column, the median date. RowsOf() relies on the column
        // count to know whether to read it.
        auto* list = new QTableWidget(0, i == 0 ? 3 : 2, this);
        QStringList headers{Text(IDS_DICT_COL_NAME), Text(IDS_DICT_COL_CODE)};
        if (i == 0) headers << Text(IDS_DICT_COL_MEDIAN_DATE);
        list->setHorizontalHeaderLabels(headers);
        list->verticalHeader()->hide();
        // Names take the room the codes and dates leave.
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(340, 150);
        // The filter sits on the table itself, so eventFilter() sees Delete before the table
        // handles it.
        list->installEventFilter(this);
        // The index is captured by value because the loop variable is gone when the signal
        // arrives.
        connect(list, &QTableWidget::cellChanged, this, [this, i](int, int) { OnEdited(i); });
        m_lists[static_cast<size_t>(i)] = list;
        // Two tables per line, each with its title above: list 3 gets its label at grid row 2,
        // column 1 and its table at row 3, column 1.
        grid->addWidget(new QLabel(Text(titles[i]), this), (i / 2) * 2, i % 2);
        grid->addWidget(list, (i / 2) * 2 + 1, i % 2);
    }
    layout->addLayout(grid);
    auto* buttons = MakeDialogButtons(this);
    QPushButton* importButton = buttons->addButton(Text(IDS_DICT_IMPORT_BUTTON), QDialogButtonBox::ActionRole);
    QPushButton* exportButton = buttons->addButton(Text(IDS_DICT_EXPORT_BUTTON), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // The button handlers copy this lambda, as it is local to the constructor. It reads m_path
    // when called, so the chooser starts from the latest path and not the one at opening.
    auto choice = [this](bool save) {
        FileChoice c;
        c.save = save;
        c.title = Text(save ? IDS_DICT_EXPORT_TITLE : IDS_DICT_IMPORT_TITLE);
        c.filter = Text(IDS_DICT_DIALOG_FILE_FILTER);
        c.initialPath = m_path.empty() ? QStringLiteral("*.dic") : FromCore(m_path);
        c.defaultSuffix = QStringLiteral("dic");
        return c;
    };
    connect(importButton, &QPushButton::clicked, this, [this, choice] {
        const QString path = ChooseFile(this, choice(false));
        if (!path.isEmpty()) ImportFrom(ToCore(path));
    });
    connect(exportButton, &QPushButton::clicked, this, [this, choice] {
        const QString path = ChooseFile(this, choice(true));
        if (!path.isEmpty()) ExportTo(ToCore(path));
    });
    Fill();
}

void CDictionaryDialog::Fill() {
    // Setting items raises cellChanged. Without this flag OnEdited() would mark the lists as
    // changed and add rows during the fill.
    m_filling = true;
    const DictionaryRows rows = DictionaryRowsOf(m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones,
                                                 m_doc.m_weatherZones);
    const std::vector<DictionaryRow>* lists[4] = {&rows.seasons, &rows.causes, &rows.fireZones, &rows.weatherZones};
    for (size_t i = 0; i < 4; ++i) {
        QTableWidget* list = m_lists[i];
        list->setRowCount(0);
        for (const DictionaryRow& row : *lists[i]) {
            const int r = list->rowCount();
            list->insertRow(r);
            list->setItem(r, 0, new QTableWidgetItem(FromCore(row.name)));
            list->setItem(r, 1, new QTableWidgetItem(FromCore(row.code)));
            if (i == 0) list->setItem(r, 2, new QTableWidgetItem(FromCore(row.medianDate)));
        }
        // The blank row for new entries. OnEdited(), eventFilter() and RowsOf() all count on it
        // being last.
        list->insertRow(list->rowCount());
        // The table now equals the project, so OK has nothing to store for it until the next edit.
        m_changed[i] = false;
    }
    m_filling = false;
}

void CDictionaryDialog::OnEdited(int index) {
    if (m_filling) return;
    m_filling = true;
    QTableWidget* list = m_lists[static_cast<size_t>(index)];
    const int last = list->rowCount() - 1;
    // Typing into the blank last row adds a new blank row; two blank rows at the end become one.
    if (last < 0 || !RowIsBlank(list, last))
        list->insertRow(list->rowCount());
    else if (last >= 1 && RowIsBlank(list, last - 1))
        list->removeRow(last);
    m_changed[static_cast<size_t>(index)] = true;
    m_filling = false;
}

bool CDictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (size_t i = 0; i < 4; ++i) {
            QTableWidget* list = m_lists[i];
            if (watched != list) continue;  // keys of an open cell editor go to the editor
            const int row = list->currentRow();
            // Without a current row, or on the blank last row, there is nothing to delete. The key
            // is still consumed.
            if (row < 0 || row == list->rowCount() - 1) return true;
            list->removeRow(row);
            // Removing a row does not raise cellChanged, so the flag has to be set here or OK
            // would close without storing the deletion.
            m_changed[i] = true;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DictionaryRows CDictionaryDialog::Rows() const {
    return {RowsOf(m_lists[0]), RowsOf(m_lists[1]), RowsOf(m_lists[2]), RowsOf(m_lists[3])};
}

bool CDictionaryDialog::ValidateAndStore() {
    // The rules receive the project's dictionaries together with the typed rows and do the storing
    // themselves. An empty string means accepted; otherwise it is the text to show.
    const std::string refusal =
        AcceptDictionaryRows(Rows(), {m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones, m_doc.m_weatherZones});
    if (refusal.empty()) return true;
    ShowMessage(this, FromCore(refusal));
    return false;
}

void CDictionaryDialog::ImportFrom(const std::string& path) {
    try {
        ImportDictionaryFile(path, {m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones, m_doc.m_weatherZones});
    } catch (const std::exception& e) {
        ShowMessage(this, FromCore(e.what()), IReporter::Kind::Error);
    }
    m_path = path;
    // Runs after a failed import too, so the tables show what the project holds at that point.
    // Typed rows that were not stored are replaced.
    Fill();
}

bool CDictionaryDialog::ExportTo(const std::string& path) {
    // The file is written from the project's dictionaries, not from the tables, so the typed rows
    // must be stored first. A refusal ends the export before any file is written.
    if (!ValidateAndStore()) return false;
    m_path = path;
    try {
        ExportDictionaryFile(path, {m_doc.m_seasons, m_doc.m_causes, m_doc.m_fireZones, m_doc.m_weatherZones});
    } catch (const std::exception& e) {
        ShowMessage(this, FromCore(e.what()), IReporter::Kind::Error);
        return false;
    }
    return true;
}

void CDictionaryDialog::accept() {
    const bool changed = m_changed[0] || m_changed[1] || m_changed[2] || m_changed[3];
    // Unchanged lists are neither validated nor stored, so a dialog that was only looked at closes
    // even if its rows would be refused.
    if (changed) {
        if (!ValidateAndStore()) return;
        m_doc.m_seasons.SetPath(m_path);
    }
    QDialog::accept();
}

}  // namespace ashvale::gui
