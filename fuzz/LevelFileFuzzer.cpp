// The dragon games' level-file reader against arbitrary text: it never crashes, and it gives either
// the built-in levels or levels that every one passes the game's check.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzEnvironment.h"
#include "gui/dragon/DragonBoard.h"

namespace {

constexpr int kMaxCount = 4; // colours or hats
constexpr int kMaxSide = 8;  // rows or columns

std::string check(const DragonBoard::FileLevel& level) {
    if (level.count < 1 || level.count > kMaxCount) {
        return "count out of range";
    }
    if (level.rows < 1 || level.rows > kMaxSide || level.cols < 1 || level.cols > kMaxSide) {
        return "board out of range";
    }
    return "";
}

DragonBoard::FileLevels builtIn() {
    DragonBoard::FileLevels levels{};
    for (auto& level : levels) {
        level = {2, 3, 3};
    }
    return levels;
}

bool same(const DragonBoard::FileLevels& a, const DragonBoard::FileLevels& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].count != b[i].count || a[i].rows != b[i].rows || a[i].cols != b[i].cols) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::setUp();
    static const DragonBoard::FileLevels fallback = builtIn();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DragonBoard::FileLevels levels = DragonBoard::parseLevels("fuzz.json", text, fallback, check);
    if (!same(levels, fallback)) {
        for (const auto& level : levels) {
            if (!check(level).empty()) {
                std::abort();
            }
        }
    }
    return 0;
}
