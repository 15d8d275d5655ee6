// Ashvale - desktop front end: the "Replication" dialog
#pragma once

#include <QDialog>

class QLineEdit;

namespace ashvale::gui {

/// Asks how many times to replicate the run: a whole number from 2 to 99999; a number outside that
/// range is refused with the range message and the dialog stays open.
class CReplicationDialog : public QDialog {
    Q_OBJECT
public:
    /// Starts with `lastReplicates` when it is allowed, else 100; `flag` comes back unchanged.
    CReplicationDialog(int lastReplicates, bool flag, QWidget* parent = nullptr);
    int Replicates() const { return m_replicates; }
    bool Flag() const { return m_flag; }
    QLineEdit* Field() const { return m_field; }

public slots:
    void accept() override;

private:
    QLineEdit* m_field;
    int m_replicates;
    bool m_flag;
};

}  // namespace ashvale::gui
