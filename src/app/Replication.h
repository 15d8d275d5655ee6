// Ashvale - application shell: replication
#pragma once

#include <functional>
#include <string>

#include "app/BatchRun.h"

namespace ashvale {
class CModelSetting;
class IReporter;
}  // namespace ashvale

namespace ashvale::app {

/// Digits of the replicate number in file names: 5 from 10000 replicates, 4 from 1000, 3 from 100,
/// 2 from 10, otherwise 1.
int ReplicateDigits(int replicates);

/// The number of replicates the dialog accepts, and the one it starts with when the project's last
/// number is outside that range.
inline constexpr int kMinReplicates = 2;
inline constexpr int kMaxReplicates = 99999;
inline constexpr int kDefaultReplicates = 100;
/// The dialog's first number: the project's last number of replicates when it is allowed, else 100.
int InitialReplicates(int lastReplicates);
/// The dialog's number field: a whole number from 2 to 99999, blanks around it allowed.
bool ParseReplicates(const std::string& text, int& replicates);

/// The replication log of a project: a final ".asv" (any letter case) removed, ".Replicate.log" added.
std::string ReplicationLogPathFor(const std::string& projectPath);

/// Sets the digits from m_nReplicates and splits into their slots the BP map, the statistics table,
/// the project path, every specialised statistic file that is on, the perimeter file and the burn
/// iteration table when set. Slots: 1 BP map, 2 statistics, 3-50 the eight statistic files (average,
/// minimum, maximum, median, percentiles 1-3, raw) of FI, ROS, CFC, SFC, CFB, TFC, 51 perimeters,
/// 52 burn iteration table, 53 project (index = slot - 1).
void PrepareReplicateNames(CModelSetting& settings, const std::string& projectPath);
/// Gives those files their numbered names for replicate i; the project's goes to m_csReplicateProject.
void ApplyReplicateNames(CModelSetting& settings, int replicate);
/// Gives them back their plain names (m_csReplicateProject keeps the last numbered name).
void RestoreNames(CModelSetting& settings);

/// What a replication needs from the project.
struct ReplicationInputs {
    std::string projectPath;  ///< empty: the project was never saved
    CModelSetting* settings = nullptr;
    /// Writes the whole project (plain project record, from memory) to a path; throws on failure.
    std::function<void(const std::string& path)> writeProject;
    IReporter* reporter = nullptr;
    BatchEnvironment environment;
};

/// The replication command after its dialog: m_nReplicates replicates, each saved to its numbered
/// project file, run in a second instance and deleted, with the replication log. Returns false when
/// it was refused (unsaved project) or a replicate's project could not be written (the names then
/// stay numbered, as the command leaves them).
bool RunReplication(ReplicationInputs& in);

}  // namespace ashvale::app
