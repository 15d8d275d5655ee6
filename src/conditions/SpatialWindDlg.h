// Ashvale - burning conditions
#pragma once

#include <array>
#include <memory>
#include <string>

#include "conditions/SpatialWindWD.h"

namespace ashvale {

class IReporter;

/// The rules of the wind grid editor without its window: eight rows, one per sector, each a file
/// name and a speed text; the bulk import by file name; OK rebuilds the working set.
class CSpatialWindDlg {
public:
    struct Row {
        std::string m_csFileName;
        std::string m_csSpeed;
    };

    /// Fills the rows from the working set (each grid in the row of its sector).
    explicit CSpatialWindDlg(CSpatialWindWD& working);

    /// Reads the files of a folder named "*_*_*_*m_*.asc" (not in sub-folders): direction, speed,
    /// resolution ("<number>m") and kind, taken only when the kind is "ang" in a direction dialog or
    /// "vel" in a speed dialog; each goes to the row of its direction's sector. Returns how many files
    /// were taken (0: the folder has no matching file and the dialog asks again).
    int BulkImport(const std::string& folder);
    /// Parses one file name as the bulk import does; false when it does not fit.
    static bool ParseBulkName(const std::string& fileName, int& direction, std::string& speed, std::string& kind);
    void DeleteRow(int row);
    void DeleteAll();
    /// OK: the set becomes the rows with a file name, in sector order.
    void OnOK();

    /// After OK of the dialog: with grids the project's set is created if needed, takes the copy and
    /// is loaded into the engine (and deleted again when that fails); without grids the project's set
    /// is deleted. With no engine yet (no landscape loaded) the set is kept unchecked: it is loaded
    /// with the landscape. True when the project was changed (it must be marked modified).
    static bool Apply(std::unique_ptr<CSpatialWindWD>& projectSet, const CSpatialWindWD& working,
                      caldrix::IEngine* engine, const CSpatialWindWD::Context& context, IReporter& reporter);

    std::array<Row, CSpatialWindWD::kMaxGrids> m_aRows;

private:
    CSpatialWindWD& m_working;
};

}  // namespace ashvale
