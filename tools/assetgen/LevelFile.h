#pragma once

#include <string>

namespace assetgen {

/// Checks a level file of the dragon games: an object with members "1" to "10", each an array
/// whose first three elements are integers (count, rows, cols), within what the games accept and
/// what fits the 720 x 1280 screen at the board pitch. `game` is "colours" or "hats".
class LevelFile {
public:
    static constexpr int kLevels = 10;
    static constexpr int kCellWidth = 147;  // points between columns
    static constexpr int kCellHeight = 157; // points between rows, as the board is centred
    static constexpr int kScreenWidth = 720;
    static constexpr int kBoardHeightLimit = 1000; // points left for the board under the head-up bar

    /// Empty when the text is a valid level file, else the reason.
    [[nodiscard]] static std::string check(const std::string& json, const std::string& game);
};

} // namespace assetgen
