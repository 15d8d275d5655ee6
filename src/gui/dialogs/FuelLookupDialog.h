// Ashvale - desktop front end: the "Edit FBP System fuel lookup table" dialog
#pragma once

#include <vector>

#include <QDialog>

#include "landscape/FuelLookupEditor.h"

class QTableWidget;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// Lists the fuel lookup table in its order: the agency's name, the grid value (editable) and the
/// colour (double-click to choose another). "Save..." asks for a file, rebuilds the table from the
/// rows (a grid value met twice is refused, the table unchanged) and exports it there.
class CFLookupDialog : public QDialog {
    Q_OBJECT
public:
    explicit CFLookupDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);
    QTableWidget* List() const { return m_list; }
    /// Sets the colour cell of a row (what the colour chooser does).
    void SetRowColour(int row, COLORREF colour);

public slots:
    void accept() override;

private:
    std::vector<FuelEditorRow> RowsAsEdited() const;

    CASHVALEDoc& m_doc;
    QTableWidget* m_list;
    std::vector<FuelEditorRow> m_rows;
    bool m_changed = false;
};

}  // namespace ashvale::gui
