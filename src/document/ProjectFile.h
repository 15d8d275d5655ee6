// Ashvale - project document: project-file helpers and the transport file commands
#pragma once

#include <string>
#include <vector>

namespace ashvale {

class CArchive;
class CASHVALEDoc;
class CSelectListInfo;

/// The record of the module option selections (schema 5; older schemas are read).
void SerializeSelections(CArchive& ar, CSelectListInfo& selections);

/// Writes the project as a transport file (".asvT"): the transport form of the project record with
/// the contents of its inputs, compressed. Failures are shown through the document's reporter.
bool ExportTransportFile(CASHVALEDoc& doc, const std::string& path);
/// Opens a transport file as the project: its inputs go to temporary files, deleted when the project
/// is closed, and its output paths move into the transport file's folder. A damaged file leaves a new
/// empty project.
bool ImportTransportFile(CASHVALEDoc& doc, const std::string& path);

}  // namespace ashvale

namespace ashvale {

/// Saves a project imported from a transport file as an ordinary project: every input that lives in
/// a temporary file (grids, projection, firebreak parts, zone grids, ignition grids, weather lists,
/// the ignition location list) moves beside `path`, named after it ("OUT_fuel.asc", ...), the
/// project points at the copies and is written to `path`. A file of those names that exists already (a
/// symbolic link too) is overwritten only when `overwrite` is set (the caller asked the user first);
/// otherwise nothing is written and its name is shown. False (with the message shown) on failure.
bool SaveWithInputsBeside(CASHVALEDoc& doc, const std::string& path, bool overwrite = false);
/// The files SaveWithInputsBeside writes: `path` first, then the inputs beside it.
std::vector<std::string> FilesWrittenBeside(CASHVALEDoc& doc, const std::string& path);

}  // namespace ashvale
