// Ashvale - application shell: start-up and the forms of the command line without a sub-command
#pragma once

#include <string>
#include <vector>

#include "app/ProcessControl.h"
#include "platform/StringTable.h"

namespace ashvale {
class CASHVALEDoc;
class IReporter;
}  // namespace ashvale

namespace ashvale::app {

/// What start-up learns once for the whole process.
struct StartupState {
    Language language = Language::English;
    std::string engineVersion;        ///< first version text of the engine
    std::string engineVersionDetail;  ///< second version text of the engine
    CThrottle throttle;
    uint64_t outputMemoryBudget = 0;  ///< bytes (see CAppSettings::MemoryBudgetMB)
    bool sharedStreamOrder = false;  ///< draws from the run's shared streams (settings file)
    bool runLogInLanguage = false;   ///< the whole run log in the user's language (settings file)
};

/// Start-up: the user-interface language from the locale, the engine probe for its version texts
/// (failures are shown through `reporter` and start-up goes on) and the throttle of the settings file.
StartupState Startup(IReporter& reporter, const CAppSettings& settings = CAppSettings());

/// Gives a document the process's engine texts and throttle.
void ApplyStartup(const StartupState& state, CASHVALEDoc& doc);

/// The command line named a file and no sub-command: a batch job file (".asvb", any letter case) runs
/// its project unattended and returns the run's exit code (-1 when it cannot be read); a project is
/// opened (and, without a desktop front end, only checked: 0 when it opens, 1 otherwise).
int OpenCommandLineFile(const std::string& path);

/// Prints on stderr a heading and, one per line, the inputs a project could not be read with whole.
void PrintSubstitutions(const std::vector<std::string>& substitutions, const std::string& heading);

}  // namespace ashvale::app
