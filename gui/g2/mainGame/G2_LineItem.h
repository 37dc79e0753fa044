#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/st_G2_Line.h"

class G2_GroundItem;
class G2_TrapItem;

/// One line of game G2 on the screen: a safe piece or a trap for each piece of the line, left to
/// right, their centres kPieceY above the line's origin. The line spans the visible width. It keeps
/// a safe piece and a trap for every place of the longest line, so that one item shows line after
/// line without making nodes.
class G2_LineItem : public engine::Node {
public:
    static G2_LineItem* create();
    bool init() override;

    /// Shows line's pieces in place of the ones shown before.
    void setLine(const st_G2_Line& line);

    /// The x of piece index's centre in a line of the given type: four-piece lines have their own
    /// layout, every other type (the start line too) the three-piece one.
    static float getPosXGroundAtLine(int index, st_G2_Line::LineType type);

    /// Takes the clock off piece index when it is a safe piece.
    void collectItem(int index);
    /// Takes the clock off every safe piece of the line.
    void removeItem();

    /// The piece nodes, left to right (a G2_GroundItem or a G2_TrapItem each).
    const std::vector<engine::RefPtr<engine::Node>>& getItems() const { return items; }

    const char* getTypeName() const override { return "G2_LineItem"; }

private:
    G2_LineItem() = default;

    std::vector<engine::RefPtr<engine::Node>> items;                       // also children
    std::array<engine::RefPtr<G2_GroundItem>, g2::kFourPieces> safePieces; // by place; children when shown
    std::array<engine::RefPtr<G2_TrapItem>, g2::kFourPieces> traps;        // by place; children when shown
};
