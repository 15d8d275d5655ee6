// Ashvale - desktop front end: the "Landscape properties" dialog
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// The fuel grid's geometry and corner (read only), the default elevation and the time zone. OK
/// requires a time zone and stores it with the default elevation. Right after an import of the mapped
/// inputs it opens without Cancel (`cancelAllowed` false).
class LandscapePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit LandscapePropertiesDialog(CASHVALEDoc& doc, QWidget* parent = nullptr, bool cancelAllowed = true);

    QLineEdit* CellSizeField() const { return m_cellSize; }
    QLineEdit* ColumnsRowsField() const { return m_columnsRows; }
    QLineEdit* GridSizeField() const { return m_gridSize; }
    QLineEdit* LatitudeField() const { return m_latitude; }
    QLineEdit* ElevationEdit() const { return m_elevation; }
    QComboBox* TimeZoneList() const { return m_timeZone; }
    QPushButton* CancelButton() const { return m_cancel; }
    /// The line naming the zone that fits the landscape's longitude (null without a fuel grid).
    QLabel* SuggestionLabel() const { return m_suggestion; }

public slots:
    void accept() override;
    void reject() override;

private:
    CASHVALEDoc& m_doc;
    bool m_cancelAllowed;
    QLineEdit* m_cellSize;
    QLineEdit* m_columnsRows;
    QLineEdit* m_gridSize;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QLineEdit* m_elevation;
    QComboBox* m_timeZone;
    QPushButton* m_cancel;
    QLabel* m_suggestion = nullptr;
};

}  // namespace ashvale::gui
