// Ashvale - desktop front end: the "Random streams" dialog
#pragma once

#include <array>

#include <QDialog>

class QRadioButton;

namespace ashvale::gui {

/// For each of the four random streams, whether the next run reuses the stored seed (answers in the
/// order number of fires, locations, weather, spread-event days).
class RandomStreamDialog : public QDialog {
    Q_OBJECT
public:
    explicit RandomStreamDialog(const std::array<bool, 4>& same, QWidget* parent = nullptr);

    std::array<bool, 4> Answers() const;
    QRadioButton* SameButton(int stream) const { return m_same[stream]; }
    QRadioButton* NewButton(int stream) const { return m_new[stream]; }

private:
    std::array<QRadioButton*, 4> m_new{};
    std::array<QRadioButton*, 4> m_same{};
};

}  // namespace ashvale::gui
