// Ashvale - ignitions
#pragma once

#include <string>
#include <vector>

#include "ignitions/EscapedFire.h"

namespace ashvale {

class CCause;
class CSeason;
class CZoneLookup;
class IReporter;

/// The rules of the "Distribution of ignitions by season, cause, and fire zone" editor, without its
/// window. It edits a working copy: the project's distribution when it has entries, otherwise one
/// entry at 0 percent per season x cause x fire zone of the dictionary.
class CEscFireDistDlg {
public:
    /// `distribution` is the project's (not owned); the dictionary lists name the rows.
    CEscFireDistDlg(CEscapedFire& distribution, const CSeason& seasons, const CCause& causes,
                    const CZoneLookup& fireZones);

    /// Season name, cause name, zone name ("-1" for -1, "???" when unknown) and "%8.4lf".
    std::vector<std::string> RowTexts(int row) const;
    /// The "Sum" field, "%8.4lf".
    std::string SumText() const;
    /// An in-place edit of a row's percent: refused ("Invalid floating point value", "Out of range
    /// percentage value") keeps the old value.
    bool EditPercent(int row, const std::string& text, IReporter& reporter);
    /// "Load from a file": imported entries overwrite the working rows position by position. When the
    /// file has a different number of entries than the working copy (the dictionary changed since),
    /// the working copy takes the imported entries as they are.
    bool LoadFromFile(const std::string& path, IReporter& reporter);
    /// OK: the sum must be 100 within 0.0005; then the project's distribution becomes the working copy.
    bool OnOK(IReporter& reporter);
    /// Cancel: true when the module's "use" box must be cleared (the project's distribution is empty).
    bool OnCancel() const;

    CEscapedFire m_working;
    double m_dSum = 0.0;

private:
    CEscapedFire& m_distribution;
    const CSeason& m_seasons;
    const CCause& m_causes;
    const CZoneLookup& m_fireZones;
};

}  // namespace ashvale
