// Ashvale - simulation run: the rules of the "Simulation" and "Random streams" dialogs
#pragma once

#include <array>
#include <string>

namespace ashvale {

class CModelSetting;
class IReporter;

/// The run settings as the "Simulation" dialog shows and checks them, without its window: the texts of
/// its fields, the auto-save box, the randomisation choice and the four "same seed" answers of the
/// random streams dialog. OK stores them into the model settings.
class CSimulationDialog {
public:
    /// The field that takes the focus after a failed check.
    enum Field { kNoField = 0, kMinFireSize, kIterations, kAutoSaveInterval, kUntilPrecision };
    /// The four streams in the order of the random streams dialog.
    enum Stream { kFireNumber = 0, kLocation, kWeather, kSpreadDays };

    /// Filled from the settings; `fuelCellSize` is the fuel grid's cell size in metres (0 without one).
    CSimulationDialog(const CModelSetting& settings, double fuelCellSize);

    /// The area of one fuel cell in hectares, the smallest minimum fire size.
    static double SmallestFireSize(double fuelCellSize);

    /// Checks the minimum fire size, then the length of run; each failure shows its message. Valid
    /// fields are rewritten ("%.2lf", "%d"). On failure `m_nFocus` names the field to focus (the length
    /// of run when both fail).
    bool Validate(IReporter& reporter);
    /// The auto-save box was ticked: validates; false means the box must be cleared again. Otherwise
    /// the interval becomes a tenth of the iterations (1 up to 9 iterations).
    bool OnAutoSaveChecked(IReporter& reporter);
    /// OK: validates, checks the auto-save interval, then stores the settings (the "same" flags from
    /// the choice: all set for "redo", all cleared for "new", the random streams answers otherwise).
    bool OnOK(CModelSetting& settings, IReporter& reporter);

    std::string m_csMinFireSize;
    std::string m_csIterations;
    bool m_bAutoSave = false;
    std::string m_csAutoSaveInterval;
    /// "Stop when every burned cell's 95 % half-width is below P percentage points, or at the number
    /// of iterations": the box and its field ("%g").
    bool m_bUntilPrecision = false;
    std::string m_csUntilPrecision;
    int m_nRandomChoice = 1;  ///< 0 redo the last run, 1 new run, 2 choose per stream
    std::array<bool, 4> m_abSame{};
    /// The length of run is fixed by the location list in run mode 2.
    bool m_bIterationsEditable = true;
    int m_nFocus = kNoField;

    /// The precision target's check: "" when `value` (percentage points) is above 0 and at most 100,
    /// else the message.
    static std::string CheckUntilPrecision(double value);

private:
    double m_dSmallest = 0.0;
};

}  // namespace ashvale
