// Ashvale - desktop front end: the wind grid dialog of one grid set
#pragma once

#include <QDialog>

#include "conditions/SpatialWindDlg.h"

class QTreeWidget;

namespace ashvale::gui {

/// One row per wind direction sector (file name, sector, speed), filled from the working set; bulk
/// import from a folder, edit, delete and delete all. OK rebuilds the working set from the rows.
class SpatialWindDialog : public QDialog {
    Q_OBJECT
public:
    SpatialWindDialog(CSpatialWindWD& working, const QString& title, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    const CSpatialWindDlg& Rules() const { return m_rules; }

public slots:
    void BulkImport();
    void EditRow();
    void DeleteRow();
    void DeleteAll();
    void accept() override;

private:
    void Refresh();
    int SelectedRow() const;

    CSpatialWindDlg m_rules;
    QTreeWidget* m_list;
};

}  // namespace ashvale::gui
