#pragma once

#include <string_view>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

struct PanelLook;

/// The buttons of a panel menu screen, top to bottom.
struct PanelMenuButtons {
    engine::MenuItemSprite* upper = nullptr;
    engine::MenuItemSprite* lower = nullptr;
    engine::MenuItemSprite* gift = nullptr;
};

/// The pieces the screens are built from, so each look is defined once.
class OverlayKit {
public:
    /// The font of every screen text.
    static constexpr std::string_view kFont = "fonts/UVNBanhMi.TTF";

    /// The engine's visible size.
    static engine::Size visibleSize();

    /// A white text in the screens' font, centred on `position`, added to `parent`.
    static engine::Label* addText(engine::Node* parent, std::string_view text, float size,
                                  const engine::Vec2& position);
    /// A menu at (0, 0) with anchor (0, 0), so its items sit in `parent`'s coordinates.
    static engine::Menu* addMenu(engine::Node* parent);
    /// A panel sprite centred in the visible area of `screen`.
    static engine::Sprite* addPanel(engine::Node* screen, std::string_view image);
    /// A size-64 title hung from the top middle of `panel`.
    static engine::Label* addTitle(engine::Node* panel, std::string_view text);

    /// A button of `image` with `text` on its centre that looks slightly smaller while pressed; the
    /// caller places it.
    static engine::MenuItemSprite* addShrunkButton(engine::Menu* menu, std::string_view image,
                                                   std::string_view text, float textSize);
    /// A button of `image` that fades to 200 of 255 while pressed, at `position`.
    static engine::MenuItemSprite* addFadedButton(engine::Menu* menu, std::string_view image,
                                                  const engine::Vec2& position);
    /// A wide panel button with `text` (size 40) just above its centre, at `position`.
    static engine::MenuItemSprite* addPanelButton(engine::Menu* menu, std::string_view text,
                                                  const engine::Vec2& position);
    /// The gift button of `look`, with "Free coin" under its picture where the look has it.
    static engine::MenuItemSprite* addGiftButton(engine::Menu* menu, const PanelLook& look,
                                                 const engine::Vec2& position);

    /// A panel menu screen: the panel of `look` centred on `screen`, `title`, two panel buttons one
    /// above the other and the gift button at `giftY`, all in panel coordinates.
    static PanelMenuButtons addPanelMenu(engine::Node* screen, const PanelLook& look, std::string_view title,
                                         std::string_view upperText, std::string_view lowerText, float giftY);

    /// Places `upper` and `lower`, buttons of one height, on the visible area's vertical middle line,
    /// each `gap` points from its centre.
    static void placePairAroundCentre(engine::Node* upper, engine::Node* lower, float gap);

    /// The scale at which something `width` wide fits into `room`: 1 where it fits already, so a
    /// layout keeps its size on every screen wide enough for it and shrinks only on narrower ones.
    static float fitScale(float width, float room);

    /// The centre of `node`'s content, plus `raise` upwards.
    static engine::Vec2 centreOf(const engine::Node* node, float raise = 0.0f);
};
