// Ashvale - shared controls of the desktop front end: the editor of a percent table
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

#include "conditions/DistributionDialog.h"
#include "widgets/PercentTableView.h"

class QLineEdit;
class QPushButton;

namespace ashvale {
class CPercentTable;
class IReporter;
}  // namespace ashvale

namespace ashvale::widgets {

/// What the owner of the editor supplies: the window title, the titles of the value and percent
/// columns, and the folder "Load from a file" starts in (the project file's folder).
struct DistributionEditorTexts {
    QString title;
    QString valueTitle;
    QString percentTitle;
    QString folder;
};

/// The percent-table editor: the table's rows in a two-column list with one empty row after them for
/// adding, the running total, "Remove all" and "Load from a file". It edits the table it is given (a
/// working copy: the owner copies it back after OK); OK stores the listed rows only when they total
/// 100 percent. Messages go to the reporter.
class DistributionEditor : public QDialog {
    Q_OBJECT
public:
    DistributionEditor(CPercentTable& workingCopy, const DistributionEditorTexts& texts, IReporter& reporter,
                       QWidget* parent = nullptr);
    ~DistributionEditor() override;

    PercentTableView* List() const { return m_list; }
    QLineEdit* TotalField() const { return m_total; }
    QPushButton* RemoveAllButton() const { return m_removeAll; }
    QPushButton* LoadButton() const { return m_load; }
    const CDistributionDialog& Rules() const { return m_rules; }

public slots:
    /// Opens the entry dialog on a row (the empty last row adds one).
    void EditRow(int index);
    /// Inserts a row at the selection and opens the entry dialog on it; Cancel takes it out again.
    void InsertAtSelection();
    /// Removes the selected row (not the empty last row).
    void DeleteSelection();
    void RemoveAll();
    void LoadFromFile();
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Opens the entry dialog on row `index` (with empty fields for a row just put in); true when it was
    /// accepted (the row then holds the entry).
    bool RunEntry(int index, bool isNew);
    void Rebuild(int select);
    int Selection() const;

    CDistributionDialog m_rules;
    IReporter& m_reporter;
    QString m_folder;
    PercentTableView* m_list;
    QLineEdit* m_total;
    QPushButton* m_removeAll;
    QPushButton* m_load;
};

/// Shows the editor modally on `workingCopy`; true when it was closed with OK (the copy then holds the
/// edited rows).
bool RunDistributionEditor(QWidget* parent, CPercentTable& workingCopy, const DistributionEditorTexts& texts,
                           IReporter& reporter);

/// Edits `table` in the editor through a copy: `prepare` may change the copy first (for instance put in
/// a first row); on OK only the table part (rows, file name) is copied back. True when OK was pressed.
template <class Table>
bool EditDistribution(QWidget* parent, Table& table, const DistributionEditorTexts& texts, IReporter& reporter,
                      const std::function<void(Table&)>& prepare = {}) {
    Table copy = table;
    if (prepare) prepare(copy);
    if (!RunDistributionEditor(parent, copy, texts, reporter)) return false;
    table.CopyFrom(copy);
    return true;
}

}  // namespace ashvale::widgets
