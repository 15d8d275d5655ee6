// Ashvale - desktop front end: a dialog's reporter that shows status texts in a small window
#pragma once

#include <memory>
#include <string>

#include "gui/DialogReporter.h"

class QLabel;

namespace ashvale::gui {

/// Messages as CDialogReporter; a status text ("Checking weather file . . .", "Loading wind direction
/// grids . . .") shows in a small window without buttons over the dialog while the work runs, and the
/// closing "Ready" takes the window away.
class CStatusWindowReporter : public CDialogReporter {
public:
    explicit CStatusWindowReporter(QWidget* parent);
    ~CStatusWindowReporter() override;
    void SetStatusText(const std::string& text) override;
    /// The window's text while it is shown, else empty.
    std::string ShownText() const;

private:
    std::unique_ptr<QLabel> m_window;
};

}  // namespace ashvale::gui
