// Ashvale - desktop front end: the About box
#pragma once

#include <string>

#include <QDialog>

namespace ashvale::gui {

/// The About box: the program's version and release date, the engine's version texts read at
/// start-up and the no-warranty notice.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const std::string& engineVersion, const std::string& engineVersionDetail, QWidget* parent = nullptr);
};

}  // namespace ashvale::gui
