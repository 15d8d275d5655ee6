// Ashvale - desktop front end: the "Edit dictionary" dialog
#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "project/DictionaryRules.h"

class QTableWidget;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

/// Edits the project's seasons, causes, fire zones and weather zones as four lists, each ending with
/// a blank row that grows the list when typed into. Import reads a dictionary file into the project
/// at once; Export and OK validate the lists and store them into the project (OK only when a list
/// changed). A refused list shows its message and the dialog stays open with nothing stored.
class CDictionaryDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDictionaryDialog(CASHVALEDoc& doc, QWidget* parent = nullptr);

    /// The list of seasons (0), causes (1), fire zones (2) or weather zones (3).
    QTableWidget* List(int index) const { return m_lists[static_cast<size_t>(index)]; }
    /// The rows as typed, without each list's blank last row.
    DictionaryRows Rows() const;
    /// Import and Export of the dialog's buttons, with the file already chosen.
    void ImportFrom(const std::string& path);
    bool ExportTo(const std::string& path);

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void OnEdited(int list);
    bool ValidateAndStore();

    CASHVALEDoc& m_doc;
    std::array<QTableWidget*, 4> m_lists{};
    std::array<bool, 4> m_changed{};
    std::string m_path;
    bool m_filling = false;
};

}  // namespace ashvale::gui
