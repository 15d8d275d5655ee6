// Ashvale - desktop front end: the "Process control" dialog
#pragma once

#include <QDialog>

class QRadioButton;

namespace ashvale::gui {

/// The three throttle levels (fewer, normal, lots of processes), starting on the current one.
class CDialogProcessControl : public QDialog {
    Q_OBJECT
public:
    explicit CDialogProcessControl(int throttle, QWidget* parent = nullptr);
    /// The chosen level, 0 to 2.
    int Level() const;
    QRadioButton* Button(int level) const { return m_buttons[level]; }

private:
    QRadioButton* m_buttons[3];
};

}  // namespace ashvale::gui
