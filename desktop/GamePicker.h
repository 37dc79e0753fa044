#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/shell/GameCatalog.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class LayerColor;
class Scene;
class Touch;
} // namespace engine

/// The desktop's home screen: one entry per game of the catalogue (a picture drawn from the game's
/// own assets, its name, goal and controls), the stored coin balance, and a question before
/// quitting. Entries are chosen by a tap, or by the arrow keys and Enter. The entries share the room
/// between the coins and the footer: at most kEntryHeight points each, smaller (the whole entry
/// scaled) when there are more games than fit at that height.
class GamePicker : public engine::Layer {
public:
    struct Actions {
        std::function<void(int game)> launch; // the number of a game of the catalogue
        std::function<void()> quit;           // the player confirmed quitting
    };

    /// A scene holding one picker laid out for the visible size. When picker is given it receives
    /// that picker, so the host need not look for it in the scene.
    static engine::Scene* createScene(Actions actions, GamePicker** picker = nullptr);
    /// A picker of games, GameCatalog's by default; games must outlive it.
    static GamePicker* create(Actions actions,
                              std::span<const GameCatalogEntry> games = GameCatalog::entries());
    bool init() override;
    const char* getTypeName() const override { return "GamePicker"; }

    /// Moves the keyboard selection by delta entries, clamped to the list; while the quit question
    /// is up, moves its highlight between Quit (before) and Stay (after).
    void moveSelection(int delta);
    /// Enter: launches the selected game, or presses the highlighted button of the quit question.
    void activate();
    /// Esc: closes the quit question when it is up, else asks it with Stay highlighted.
    void back();
    bool isQuitQuestionShown() const;
    /// While the quit question is up: whether its Quit button is the highlighted one.
    bool isQuitHighlighted() const { return quitHighlighted; }

    int getSelection() const { return selection; }
    /// The tappable entries, in game order.
    const std::vector<engine::Node*>& getEntries() const { return entries; }

    static constexpr float kEntryHeight = 134.0f; // points, an entry's height where the room allows

private:
    GamePicker(Actions handlers, std::span<const GameCatalogEntry> shown)
        : actions(std::move(handlers)), games(shown) {}

    engine::Node* makeEntry(int index, float width);
    void buildQuitQuestion(float width, float height);
    void showSelection();
    void showQuestionHighlight();
    bool swallowWhileAsking(engine::Touch* touch, engine::Event* event);

    Actions actions;
    std::span<const GameCatalogEntry> games;
    std::vector<engine::Node*> entries;     // children, kept alive by the tree
    std::vector<engine::LayerColor*> faces; // each entry's background, lit when selected
    engine::Node* quitQuestion = nullptr;
    engine::LayerColor* quitFace = nullptr; // the question's buttons' backgrounds, lit when highlighted
    engine::LayerColor* stayFace = nullptr;
    bool quitHighlighted = false;
    int selection = 0;
};
