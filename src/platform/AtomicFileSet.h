// Ashvale - platform layer
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ashvale {

class CFolderClaim;

/// The files of one data set that a reader opens together, side by side in one folder (a shapefile's
/// .shp, .shx, .dbf and .prj), replaced together: whenever the writer stops, killed included, the
/// names in the folder give the files of one published state, the old one or a new one, never a mix.
///
/// A library writes the set by name into a private hidden folder, StagingFolder(), and may go on
/// writing there between publications. Publish() copies what it holds into a fresh hidden folder
/// and swaps that in for ".<target name>.layer" in one rename; meanwhile each file of the set is a
/// symbolic link through that folder ("FF.shx" -> ".FF.shp.layer/FF.shx"), so the one rename switches
/// them all. Commit() publishes the staging folder itself, once the library has closed its files,
/// and then moves the files out of the hidden folder over their links one at a time (each link and
/// the file that replaces it hold the same bytes), so that a finished set is plain files again.
/// A set of one file (a GeoPackage) is simply replaced as AtomicFile replaces a file; on a file system
/// without links (FAT) the files are replaced one by one, the target's own last.
///
/// Hidden folders and links are named as HiddenTemporaries.h says: those of a killed writer are
/// removed by the next one in the folder. Failures are recorded with CWriteFailureWatch, as
/// AtomicFile's are. One object, one thread.
class AtomicFileSet {
public:
    /// Makes the staging folder beside `target`, the path of the set's main file ("\\" separates
    /// folders as "/" does). `extensions` (with their dots) name the files that belong to the set when
    /// they are there, beside the target with its extension replaced (a shapefile's ".cpg", ".qix"):
    /// one that the new state lacks goes at the switch, with the old state. Check IsOpen(); on failure
    /// Error() names the target and the reason.
    explicit AtomicFileSet(const std::string& target, const std::vector<std::string>& extensions = {});
    /// Discard(): a set not committed keeps what was last published.
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    bool IsOpen() const { return !m_staging.empty(); }
    /// The target as this system opens it.
    const std::string& TargetPath() const { return m_target; }
    /// The private folder that the library writes; every file in it is a file of the set, but for
    /// the working files of a database (names ending in "-journal", "-wal", "-shm").
    const std::string& StagingFolder() const { return m_staging; }
    /// The target's own file in the staging folder.
    std::string StagingPath() const { return m_staging + "/" + m_name; }

    /// Publishes a copy of what the staging folder holds now (nothing while it holds no file of the
    /// set). False (Error() set) when the copy or the switch failed: what was published before stays.
    bool Publish();
    /// Publishes the staging folder, whose files the library has closed, as the final state; the
    /// staging folder is gone afterwards, as after Discard(). Only the first call does anything.
    bool Commit();
    /// Removes the staging folder; the published files stay.
    void Discard();

    /// "<target>: <reason>" of the first failure; empty while none.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(int error);
    /// Makes the complete set in `state` (a hidden folder of this object) the published one; `state`
    /// is gone afterwards, whatever the outcome.
    bool Install(const std::string& state);
    bool InstallOneFile(const std::string& state);
    bool InstallFileByFile(const std::string& state, const std::vector<std::string>& members);
    bool InstallByLinks(const std::string& state, const std::vector<std::string>& members);
    void MoveOutOfLayer();
    std::string InFolder(const std::string& name) const { return m_folder + name; }
    /// The link's content for a file of the set: through the hidden folder.
    std::string LinkTo(const std::string& name) const { return m_layerName + "/" + name; }
    bool IsLinkOfSet(const std::string& name) const;

    std::string m_target;
    std::string m_folder;     ///< the target's folder with its separator, or ""
    std::string m_name;       ///< the target's file name
    std::string m_layerName;  ///< ".<target name>.layer", the hidden folder of the published files
    std::vector<std::string> m_extensions;
    std::string m_staging;
    std::string m_error;
    std::unique_ptr<CFolderClaim> m_claim;  ///< on the target's folder while the staging folder lives
    bool m_links = true;  ///< false once the folder's file system refused a link
    bool m_done = false;
    bool m_committed = false;
};

}  // namespace ashvale
