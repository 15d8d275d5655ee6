// Ashvale - application shell: replication
#include "app/Replication.h"

#include <exception>

#include "app/AppStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TimeFormat.h"
#include "project/ModelSetting.h"

namespace ashvale::app {

namespace {

// Runs one project several times, giving its output files a different number each time.
// RunReplication drives the sequence: PrepareReplicateNames splits the plain names once,
// ApplyReplicateNames numbers them before each run, and RestoreNames puts them back after the
// last. The three share m_aReplicateNames in the settings and walk it through ForEachNumberedFile,
// so a file keeps the same slot in all of them. The statistic flags must therefore not change
// between preparing and restoring.
constexpr size_t kSlotBPMap = 0, kSlotStatistics = 1, kSlotFirstCollection = 2, kSlotPerimeter = 50,
                 kSlotBurnIteration = 51, kSlotProject = 52;

// Calls f(slot, path) for every file that replication numbers, the project path excepted.
template <typename F>
void ForEachNumberedFile(CModelSetting& s, F&& f) {
    f(kSlotBPMap, s.m_csBPMapFile);
    f(kSlotStatistics, s.m_csStatisticsFile);
    size_t slot = kSlotFirstCollection;
    for (CAdvFileCollection* c : s.Collections()) {
        struct Entry {
            int32_t flag;
            std::string* path;
        };
        // The order of this table fixes the slot numbers, so a reordered entry would move to
        // another slot.
        const Entry entries[8] = {{c->m_bAverage, &c->m_csAverageFile},         {c->m_bMinimum, &c->m_csMinimumFile},
                                  {c->m_bMaximum, &c->m_csMaximumFile},         {c->m_bMedian, &c->m_csMedianFile},
                                  {c->m_bPercentile1, &c->m_csPercentile1File}, {c->m_bPercentile2, &c->m_csPercentile2File},
                                  {c->m_bPercentile3, &c->m_csPercentile3File}, {c->m_bRaw, &c->m_csRawFile}};
        for (const Entry& e : entries) {
            if (e.flag) f(slot, *e.path);
            // The slot advances even for a file that is off, which keeps positions independent of
            // the flags. The median of the third collection is at 2 + 2*8 + 3 = 21 whatever else
            // is on.
            ++slot;
        }
    }
    if (!s.m_csPerimeterFile.empty()) f(kSlotPerimeter, s.m_csPerimeterFile);
    if (!s.m_csBurnIterationFile.empty()) f(kSlotBurnIteration, s.m_csBurnIterationFile);
}

}  // namespace

int InitialReplicates(int lastReplicates) {
    return lastReplicates >= kMinReplicates && lastReplicates <= kMaxReplicates ? lastReplicates : kDefaultReplicates;
}

bool ParseReplicates(const std::string& text, int& replicates) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return false;
    const std::string digits = text.substr(begin, end - begin + 1);
    // Six digits at most keep std::stoi within range. Signs and inner blanks are refused, while
    // leading zeros count towards the length: "000100" gives 100. On failure the caller's
    // replicates stays unchanged.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(digits);
    if (value < kMinReplicates || value > kMaxReplicates) return false;
    replicates = value;
    return true;
}

int ReplicateDigits(int n) {
    if (n >= 10000) return 5;
    if (n >= 1000) return 4;
    if (n >= 100) return 3;
    if (n >= 10) return 2;
    return 1;
}

std::string ReplicationLogPathFor(const std::string& projectPath) {
    std::string base = projectPath;
    // Drops the four characters of the extension, so "fire.ASV" gives "fire.Replicate.log", while
    // "fire.txt" becomes "fire.txt.Replicate.log".
    if (EndsWithNoCase(base, ".asv")) base.resize(base.size() - 4);
    return base + ".Replicate.log";
}

void PrepareReplicateNames(CModelSetting& s, const std::string& projectPath) {
    // The width comes from the total, so with 100 replicates both number 1 and number 100 use
    // three digits.
    s.m_nReplicateDigits = ReplicateDigits(s.m_nReplicates);
    // Clears every slot first, so that no name from an earlier replication remains for a file that
    // is now off.
    for (CReplicateFileName& name : s.m_aReplicateNames) name = CReplicateFileName();
    ForEachNumberedFile(s, [&s](size_t slot, std::string& path) { s.m_aReplicateNames[slot].Split(path); });
    s.m_aReplicateNames[kSlotProject].Split(projectPath);
}

void ApplyReplicateNames(CModelSetting& s, int replicate) {
    const int digits = s.m_nReplicateDigits;
    ForEachNumberedFile(s, [&](size_t slot, std::string& path) {
        // Builds from the split plain name, not from the current path, so replicate 2 does not
        // pile its number on top of replicate 1's.
        path = s.m_aReplicateNames[slot].NumberedName(replicate, digits);
    });
    s.m_csReplicateProject = s.m_aReplicateNames[kSlotProject].NumberedName(replicate, digits);
}

void RestoreNames(CModelSetting& s) {
    ForEachNumberedFile(s, [&s](size_t slot, std::string& path) { path = s.m_aReplicateNames[slot].PlainName(); });
}

bool RunReplication(ReplicationInputs& in) {
    IReporter& reporter = *in.reporter;
    CModelSetting& settings = *in.settings;
    if (in.projectPath.empty()) {
        reporter.MessageBox(AppText(IDS_APP_REPLICATION_SAVE_FIRST), IReporter::Kind::Warning);
        return false;
    }
    CBatchLog log;
    log.Create(ReplicationLogPathFor(NativePath(in.projectPath)));
    log.Append("Replication start time: " + FormatLogTime(in.environment.clock()) + "\n");

    PrepareReplicateNames(settings, in.projectPath);
    reporter.SetStatusText(AppText(IDS_APP_REPLICATION_RUNNING));
    reporter.BeginWaitCursor();
    for (int i = 1; i <= settings.m_nReplicates; ++i) {
        // Has to come before writeProject: the copy is written from memory and must already
        // contain this replicate's output names.
        ApplyReplicateNames(settings, i);
        const std::string copy = settings.m_csReplicateProject;
        try {
            in.writeProject(NativePath(copy));
        } catch (const std::exception& e) {
            reporter.EndWaitCursor();
            reporter.SetStatusText("");
            reporter.MessageBox(e.what(), IReporter::Kind::Error);
            return false;
        }
        reporter.SetStatusText(FormatMessage(AppText(IDS_APP_REPLICATE_PROGRESS),
                                             {int64_t{i}, int64_t{settings.m_nReplicates}}));
        RunProjectEntry(copy, log, in.environment);
        DeleteFileQuietly(NativePath(copy));
    }
    log.Append("Replication complete at: " + FormatLogTime(in.environment.clock()) + "\n");
    RestoreNames(settings);
    reporter.SetStatusText("");
    reporter.EndWaitCursor();
    return true;
}

}  // namespace ashvale::app
