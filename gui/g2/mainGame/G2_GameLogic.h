#pragma once

#include <memory>
#include <vector>

#include "gui/g2/mainGame/st_G2_Ground.h"
#include "gui/g2/mainGame/st_G2_Line.h"
#include "gui/g2/mainGame/st_GameInfo.h"

/// The rules of game G2: a column of staggered lines of four and three pieces, the character's
/// piece in the lowest line, the score and the countdown. Every generated line has one path piece
/// touching the path piece below it, so a safe way up always exists. It draws nothing; the view asks
/// it and animates the result. One instance for the whole run, main thread only.
///
/// Neighbours: from piece k of a four-piece line the up-left piece is k - 1 and the up-right piece is
/// k of the line above; from a three-piece line (or the start line) they are k and k + 1.
class G2_GameLogic {
public:
    /// The single instance, created and initialised at the first call; never destroyed.
    static G2_GameLogic* getInstance();

    G2_GameLogic(const G2_GameLogic&) = delete;
    G2_GameLogic& operator=(const G2_GameLogic&) = delete;

    /// Allocates the score and time record with every field 0, and room for the most lines a game
    /// holds. Always true.
    bool init();
    /// A new game: time 20, score 0, the empty start line with the character at index 1, the first
    /// four-piece line and ten more lines alternating three and four pieces (12 in all).
    void restart();

    /// False exactly when the character stands on the leftmost piece of a four-piece line.
    bool checkJumpLeft() const;
    /// False exactly when the character stands on the rightmost piece of a four-piece line.
    bool checkJumpRight() const;
    /// Moves to the up-left neighbour and lands there (doJump). Call only when checkJumpLeft holds.
    bool jumpLeft();
    /// Moves to the up-right neighbour and lands there (doJump). Call only when checkJumpRight holds.
    bool jumpRight();
    /// Appends a line on top, drops the current line and applies the landing: a safe piece scores a
    /// point (and a clock on it adds 5 s) and gives true; a trap costs 3 s, puts the character on the
    /// line's path piece and gives false.
    bool doJump();

    /// The item on the character's piece; none on the start line, which has no pieces.
    st_G2_Ground::ItemType getItem() const;
    int getCurIdx() const { return curIdx; }
    /// The lowest line, or an empty start line before the first restart; valid until the next jump.
    const st_G2_Line& getCurrentLine() const;
    /// The highest line, or an empty start line before the first restart; valid until the next jump.
    const st_G2_Line& getHighestLine() const;
    const std::vector<st_G2_Line>& getLines() const { return lines; }
    /// The index of the line's first path piece, or -1 when it has none.
    int getIdxGroundAtLine(const st_G2_Line& line) const;

    void initFirstLine();
    /// Appends the line that follows the highest one: four pieces above three, three above four,
    /// nothing above the start line.
    void initNextLine();
    void initEventLine();
    void initOddLine();
    /// A clock once in ten draws, else none (one draw).
    st_G2_Ground::ItemType randomItem();
    /// A plain piece once in three draws, else a trap (one draw).
    st_G2_Ground::GroundType randomGround();

    void updateScore(int delta);
    /// time = time + delta, in seconds; the view passes minus the frame time.
    void updateTime(float delta);
    /// The live record.
    st_GameInfo* getGameInfo() const { return info.get(); }

private:
    G2_GameLogic() = default;

    /// Appends a line of count pieces of the given type whose path piece is pathIndex; the path
    /// piece draws its item and every other piece its kind, left to right, when withItems is set.
    void appendLine(st_G2_Line::LineType type, int count, int pathIndex, bool withItems);

    /// Appends an empty line of type on top, made of a spare when there is one, and returns it.
    st_G2_Line& pushLine(st_G2_Line::LineType type);
    /// Moves line out of the column into the spares, whose piece storage later lines reuse.
    void dropLine(st_G2_Line& line);

    std::vector<st_G2_Line> lines;      // lines[0] holds the character; the last is the highest
    std::vector<st_G2_Line> spareLines; // dropped lines, their pieces cleared at reuse
    int curIdx = 0;
    std::unique_ptr<st_GameInfo> info;
};
