// Ashvale - desktop front end: the "Vectorized firebreaks" dialog
#pragma once

#include <array>

#include <QDialog>

#include "landscape/LandscapeGrids.h"

class QCheckBox;
class QLineEdit;

namespace ashvale {
class CASHVALEDoc;
}
namespace ashvale::widgets {
class FileNameField;
}

namespace ashvale::gui {

/// Five firebreak shapefiles with their widths, and whether fires can breach them. OK checks the
/// widths, stores the slots with their files' contents and the breach switch of the fire growth
/// settings.
class FirebreakDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirebreakDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    widgets::FileNameField* PathField(int slot) const { return m_paths[slot]; }
    QLineEdit* WidthEdit(int slot) const { return m_widths[slot]; }
    QCheckBox* BreachBox() const { return m_breach; }

public slots:
    void accept() override;

private:
    CASHVALEDoc& m_doc;
    std::array<widgets::FileNameField*, CLandscapeGrids::kFirebreakSlots> m_paths{};
    std::array<QLineEdit*, CLandscapeGrids::kFirebreakSlots> m_widths{};
    QCheckBox* m_breach;
};

}  // namespace ashvale::gui
