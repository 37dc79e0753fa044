#pragma once

#include <random>
#include <vector>

#include "bots/GameBot.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

class H4_MainGameView;

/// An automatic player of game H4. Before every frame it looks at the scene and taps as a person
/// would, through the engine's event dispatcher: the start button, a leap away from what comes down
/// its wall, the ball button when both walls are deadly, OK on the continue panel while the coins
/// cover the price (else its close button), and the end screen's close button to play again.
class H4Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot; seed drives where the bot taps on the shaft.
    explicit H4Bot(H4_MainGameView* view, unsigned seed);

    void beforeFrame(float dt) override;
    /// The score is the view's; deaths are the figure's.
    BotResult getResult() const override;
    /// "score S coins C deaths D", with the coins the player holds now.
    std::string summary() const override;

    /// Instead of dodging, leap every interval seconds of play (0 goes back to dodging). The menus
    /// are still handled.
    void setFixedTapInterval(float seconds) { fixedTapInterval = seconds; }

    /// Deaths seen, continues bought and games begun (the first start and every restart).
    int getDeaths() const { return deaths; }
    int getContinues() const { return continues; }
    int getGames() const { return games; }
    /// Taps dispatched so far.
    int getTaps() const { return taps; }

private:
    /// What the figure does over the next second if the bot leaps now or not.
    enum class Plan { Stay, Leap };

    enum class Motion { Still, Patrol, Arrow };
    /// Something that can kill the figure: where it is, how it moves sideways, and when it kills.
    struct Threat {
        engine::Rect box;
        Motion motion;
        float x;     // points: where its sideways motion starts from (an arrow's x beside its archer)
        float speed; // points per second, sideways
        bool killsInFlight;
        bool againstBody; // tested against the figure's body instead of its pose (arrows)
    };

    void play(float dt);
    /// Seconds until the plan runs into something deadly, or a large number when it does not.
    float timeToHit(Plan plan) const;
    void leap();
    void tapAt(const engine::Vec2& point);

    H4_MainGameView* view;
    mutable std::vector<Threat> threats;
    std::mt19937 random;
    float fixedTapInterval = 0.0f;
    float sinceTap = 0.0f;
    int previousState = 0;
    int deaths = 0;
    int continues = 0;
    int games = 0;
    int taps = 0;
};
