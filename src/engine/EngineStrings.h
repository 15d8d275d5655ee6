// Ashvale - engine interface
#pragma once

#include <string>

namespace ashvale {

/// Texts of the engine interface (numbered string table, range 20000-29999).
enum : int {
    IDS_CREATE_INSTANCE_FAILED = 20001,
};

std::string EngineText(int id);

}  // namespace ashvale
