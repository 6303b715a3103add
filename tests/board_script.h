// The random draws that deal a chosen board, for the tests' scripted random
// sources (the rules' fakes and the windows' alike).
#pragma once

#include <string>
#include <vector>

namespace tavelkorn::testing {

// The draw that gives a colour in a three-colour deal: 'W' white, 'B' black,
// anything else gray; in a two-colour deal 'W' and 'B' give the same colours.
inline double DrawFor(char colour) {
    switch (colour) {
        case 'W':
            return 0.1;
        case 'B':
            return 0.5;
        default:
            return 0.9;
    }
}

// The draws of a deal of rows.size() from rows[r - 1][c - 1], taken column
// by column, top to bottom, as the deals take them.
inline std::vector<double> DealDraws(const std::vector<std::string>& rows) {
    std::vector<double> draws;
    const auto n = rows.size();
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t r = 0; r < n; ++r) draws.push_back(DrawFor(rows[r][c]));
    return draws;
}

}  // namespace tavelkorn::testing
