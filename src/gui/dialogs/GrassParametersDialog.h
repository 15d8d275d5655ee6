// Ashvale - desktop front end: percent curing per season and the grass fuel load
#pragma once

#include <vector>

#include <QDialog>

#include "gui/DialogReporter.h"
#include "conditions/CuringDialog.h"

class QLineEdit;
class QTableWidget;

namespace ashvale::gui {

/// "Grass parameters": the fuel load of the O-1 fuel types and an editable list of the percent curing
/// of every season (double click a value to edit it). OK checks the values and stores them; Cancel is
/// refused while the curing entries do not match the seasons.
class GrassParametersDialog : public QDialog {
    Q_OBJECT
public:
    GrassParametersDialog(std::vector<_tag_seasonvalue_Struct>& curing, double& fuelLoad, const CSeason& seasons,
                          QWidget* parent = nullptr);

    QLineEdit* FuelLoadField() const { return m_fuelLoad; }
    QTableWidget* List() const { return m_list; }

public slots:
    void accept() override;
    void reject() override;

private:
    CCuringDialog m_rules;
    CDialogReporter m_reporter;
    QLineEdit* m_fuelLoad;
    QTableWidget* m_list;
};

}  // namespace ashvale::gui
