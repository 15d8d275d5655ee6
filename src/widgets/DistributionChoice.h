// Ashvale - shared controls of the desktop front end: a constant, a distribution, or one per key
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ashvale::widgets {

/// The choice between a constant ("Use" [number] "...", value 0), a distribution (a button that opens
/// its editor, value 1) and, when a third text is given, one setting per key (a button that opens the
/// list by fire zone or season, value 2). Only the controls of the chosen value are enabled.
class DistributionChoice : public QWidget {
    Q_OBJECT
public:
    DistributionChoice(const QString& useText, const QString& numberText, const QString& distributionText,
                       const QString& byKeyText = {}, QWidget* parent = nullptr);

    int Choice() const;
    /// Checks the radio button of `value` (no ChoiceClicked) and enables its controls.
    void SetChoice(int value);

    QRadioButton* Radio(int value) const { return m_radio[value]; }
    QLineEdit* NumberField() const { return m_number; }
    QPushButton* DistributionButton() const { return m_distribution; }
    /// Null without the third choice.
    QPushButton* ByKeyButton() const { return m_byKey; }

signals:
    /// The user clicked the radio button of `value`.
    void ChoiceClicked(int value);
    void DistributionClicked();
    void ByKeyClicked();

private:
    void UpdateEnabling();

    QRadioButton* m_radio[3] = {nullptr, nullptr, nullptr};
    QLineEdit* m_number;
    QLabel* m_numberLabel;
    QPushButton* m_distribution;
    QPushButton* m_byKey = nullptr;
};

}  // namespace ashvale::widgets
