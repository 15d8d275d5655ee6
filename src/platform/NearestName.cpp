// Ashvale - platform: the known name nearest to a mistyped one
#include "platform/NearestName.h"

#include <algorithm>
#include <cctype>

namespace ashvale {

namespace {

// Levenshtein distance with transpositions of neighbours counted as one edit ("iteratons", "wd_sw").
size_t Distance(const std::string& a, const std::string& b)
{
    // d[i][j] is the distance between the first i letters of a and the first j of b, so the answer
    // ends up in d[n][m].
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swapped pair continues from the state before both letters: "wd" against "dw" costs
            // d[0][0] + 1 = 1, not 2.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

}  // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& known)
{
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& candidate : known) {
        const size_t d = Distance(name, candidate);
        // The strict comparison keeps the earlier name on a tie, so the order of known matters.
        if (best.empty() || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    const size_t longer = std::max(name.size(), best.size());
    // Multiplying avoids the rounding of a division: with 8 letters 2 edits pass (6 > 8 is false)
    // and 3 do not (9 > 8).
    if (best.empty() || bestDistance * 3 > longer)
        return {};
    return best;
}

}  // namespace ashvale
