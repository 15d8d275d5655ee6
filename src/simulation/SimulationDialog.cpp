// Ashvale - simulation run: the rules of the "Simulation" and "Random streams" dialogs
#include "simulation/SimulationDialog.h"

#include <algorithm>
#include <cstdlib>

#include "landscape/LocaleScope.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"
#include "project/ModelSetting.h"
#include "simulation/SimulationStrings.h"

namespace ashvale {

namespace {

/// The leading number of a field, as the dialog's data exchange reads it (0 for text).
double ReadReal(const std::string& text) {
    // strtod takes the decimal sign from the current locale, so the scope object has to live until
    // the conversion is done.
    CLocaleScope cLocale;
    return std::strtod(text.c_str(), nullptr);
}

// Takes the leading whole number and ignores the rest: "12abc" gives 12, "3.9" gives 3, and text
// or an empty field gives 0, which the checks on iterations and interval refuse.
long ReadInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

// The cell side squared is in square metres, and 10,000 of them make a hectare: a 100 m cell gives
// 1 ha.
double CSimulationDialog::SmallestFireSize(double fuelCellSize) { return fuelCellSize * fuelCellSize / 10000.0; }

CSimulationDialog::CSimulationDialog(const CModelSetting& settings, double fuelCellSize)
    : m_dSmallest(SmallestFireSize(fuelCellSize)) {
    CLocaleScope cLocale;
    m_csMinFireSize = StringPrintf("%.2lf", std::max(m_dSmallest, settings.m_dMinFireSize));
    m_csIterations = StringPrintf("%d", settings.m_nIterations);
    m_bAutoSave = settings.m_nAutoSaveInterval > 0;
    if (m_bAutoSave) m_csAutoSaveInterval = StringPrintf("%d", settings.m_nAutoSaveInterval);
    m_nRandomChoice = settings.m_nRandomChoice;
    m_abSame = {settings.m_bSameFireNumber, settings.m_bSameLocation, settings.m_bSameWeather,
                settings.m_bSameSpreadDays};
    m_bIterationsEditable = settings.m_nRunMode != 2;
    m_bUntilPrecision = settings.m_dUntilPrecision > 0.0;
    if (m_bUntilPrecision) m_csUntilPrecision = StringPrintf("%g", settings.m_dUntilPrecision);
}

// NaN fails the comparisons, so a typed "nan", which strtod accepts, gets the message too.
std::string CSimulationDialog::CheckUntilPrecision(double value) {
    return value > 0.0 && value <= 100.0 ? std::string() : SimulationText(IDS_UNTIL_PRECISION_RANGE);
}

// Both fields are checked even if the first fails, so one call can show two messages. The
// auto-save interval and the precision target are left to OnOK.
bool CSimulationDialog::Validate(IReporter& reporter) {
    CLocaleScope cLocale;
    m_nFocus = kNoField;
    bool valid = true;
    if (m_csMinFireSize.empty()) {
        reporter.MessageBox(StringPrintf(SimulationText(IDS_MIN_FIRE_SIZE_BLANK).c_str(), m_dSmallest));
        m_nFocus = kMinFireSize;
        valid = false;
    } else if (const double size = ReadReal(m_csMinFireSize); size < m_dSmallest) {
        reporter.MessageBox(StringPrintf(SimulationText(IDS_MIN_FIRE_SIZE_TOO_SMALL).c_str(), m_dSmallest));
        m_nFocus = kMinFireSize;
        valid = false;
    } else {
        // size is still in scope because it was declared in the condition above. OnOK reads this
        // text back, so an entry of 1.239 is stored as 1.24.
        m_csMinFireSize = StringPrintf("%.2lf", size);
    }
    if (m_csIterations.empty()) {
        reporter.MessageBox(SimulationText(IDS_ITERATIONS_NOT_SPECIFIED));
        m_nFocus = kIterations;
        valid = false;
    } else if (const long iterations = ReadInteger(m_csIterations); iterations <= 0) {
        reporter.MessageBox(SimulationText(IDS_ITERATIONS_POSITIVE));
        m_nFocus = kIterations;
        valid = false;
    } else {
        m_csIterations = StringPrintf("%ld", iterations);
    }
    return valid;
}

bool CSimulationDialog::OnAutoSaveChecked(IReporter& reporter) {
    if (!Validate(reporter)) {
        m_bAutoSave = false;
        return false;
    }
    const long iterations = ReadInteger(m_csIterations);
    m_bAutoSave = true;
    // 250 iterations give 25 and 19 give 1. Up to 9 the division would give 0, an interval that
    // OnOK refuses, hence the fixed 1.
    m_csAutoSaveInterval = StringPrintf("%ld", iterations > 9 ? iterations / 10 : 1L);
    return true;
}

// Nothing is written to settings until the checks have all passed, so a false return leaves them
// as they were.
bool CSimulationDialog::OnOK(CModelSetting& settings, IReporter& reporter) {
    if (!Validate(reporter)) return false;
    const long iterations = ReadInteger(m_csIterations);
    const long interval = ReadInteger(m_csAutoSaveInterval);
    // The interval counts only with the box ticked, so leftover text in the field cannot hold up
    // OK.
    if (m_bAutoSave) {
        const int message = interval <= 0 ? IDS_AUTOSAVE_TOO_SMALL : interval > iterations ? IDS_AUTOSAVE_TOO_LARGE : 0;
        if (message) {
            reporter.MessageBox(SimulationText(message));
            m_nFocus = kAutoSaveInterval;
            return false;
        }
    }
    double target = 0.0;
    if (m_bUntilPrecision) {
        char* end = nullptr;
        {
            CLocaleScope cLocale;
            target = std::strtod(m_csUntilPrecision.c_str(), &end);
        }
        // Unlike the other fields, this one must be a number to its last character: "5%" is
        // refused, not read as 5. An end equal to the start means that no number was read.
        std::string message = end && end != m_csUntilPrecision.c_str() && *end == '\0' ? CheckUntilPrecision(target)
                                                                                      : SimulationText(IDS_UNTIL_PRECISION_RANGE);
        if (!message.empty()) {
            reporter.MessageBox(message);
            m_nFocus = kUntilPrecision;
            return false;
        }
    }
    settings.m_dMinFireSize = ReadReal(m_csMinFireSize);
    settings.m_nAutoSaveInterval = m_bAutoSave ? static_cast<int32_t>(interval) : -1;
    settings.m_nIterations = static_cast<int32_t>(iterations);
    settings.m_dUntilPrecision = m_bUntilPrecision ? target : 0.0;
    settings.m_nRandomChoice = m_nRandomChoice;
    settings.m_bSameFireNumber = m_abSame[kFireNumber];
    settings.m_bSameLocation = m_abSame[kLocation];
    settings.m_bSameWeather = m_abSame[kWeather];
    settings.m_bSameSpreadDays = m_abSame[kSpreadDays];
    // Comes last because it settles the four flags from the choice and the answers stored just
    // above.
    settings.ApplyRandomChoice();
    return true;
}

}  // namespace ashvale
