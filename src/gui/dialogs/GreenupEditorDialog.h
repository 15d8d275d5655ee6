// Ashvale - desktop front end: the editor of one green-up rule
#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace ashvale {
class CSeason;
class CZoneLookup;
}  // namespace ashvale

namespace ashvale::gui {

/// "Add green-up rule": green or leafless (leafless first), a season ("none" or one of the dictionary)
/// and a fire zone ("All" or one of the dictionary). The caller adds the rule after OK.
class GreenupEditorDialog : public QDialog {
    Q_OBJECT
public:
    GreenupEditorDialog(const CSeason& seasons, const CZoneLookup& fireZones, QWidget* parent = nullptr);

    QRadioButton* GreenRadio() const { return m_green; }
    QRadioButton* LeaflessRadio() const { return m_leafless; }
    QComboBox* SeasonList() const { return m_season; }
    QComboBox* ZoneList() const { return m_zone; }
    /// The chosen season code (-1 = none), fire zone code (-1 = all) and off flag (1 = leafless).
    int Season() const;
    int Zone() const;
    int Off() const;

private:
    QRadioButton* m_green;
    QRadioButton* m_leafless;
    QComboBox* m_season;
    QComboBox* m_zone;
};

}  // namespace ashvale::gui
