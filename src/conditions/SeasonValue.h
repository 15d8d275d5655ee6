// Ashvale - burning conditions
#pragma once

#include <cstdint>

namespace ashvale {

/// A value per season (here the percent curing of grass, 0-100). In files each entry is stored as
/// the percent, then the season code (both 32-bit).
struct _tag_seasonvalue_Struct {
    int32_t m_nSeason = 0;
    int32_t m_nValue = 0;
};

}  // namespace ashvale
