// Ashvale - simulation run
#pragma once

#include <string>
#include <vector>

namespace ashvale {

/// The check that no output of a job (a run, a sub-command) destroys what the job reads or another of
/// its outputs, through any spelling or link. `outputs` are files under names the user chose;
/// `companions` are the files written beside them under names made from theirs (a grid's ".prj", a
/// run log, a shapefile's ".dbf"). Refused: an output that is an input, another output or a companion,
/// and a companion that is an input; two outputs may share a companion (two layers' ".prj", of one
/// projection); and, first, an output or companion that is no file to write (OutputNodeProblem: a
/// FIFO, a socket). Returns the message naming the files, or "" when nothing clashes.
std::string OutputClashMessage(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                               const std::vector<std::string>& companions = {});

/// Appends the files of one data set but its first (main) file to `companions`: for a list such as
/// CAsciiGrid::FilesOf gives.
void AppendCompanions(const std::vector<std::string>& files, std::vector<std::string>& companions);

}  // namespace ashvale
