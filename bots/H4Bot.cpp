/*
 * Plays game H4 by looking a second ahead and tapping where a finger would. On each frame
 * beforeFrame() counts a new death, then serves the first screen that is up (start, continue
 * panel, end screen), and hands over to play() only when none is and the view is running. play()
 * asks timeToHit() how soon staying or leaping would kill the figure, and chooses between waiting,
 * leaping and the ball button. No picture of the scene is kept between frames: timeToHit()
 * rebuilds its list of threats from the view on each call.
 */
#include "bots/H4Bot.h"

#include <algorithm>

#include "app/UserVO.h"
#include "bots/BotUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_Constants.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "gui/h4/mainGame/H4_Squirrel.h"

namespace {

constexpr float kHorizon = 1.0f;       // seconds the bot looks ahead
constexpr float kLookStep = 1.0f / 30; // seconds between two looks ahead
// Must not be below kHorizon, as play() takes a result of kHorizon or more to mean no hit.
constexpr float kNever = 1.0e9f;       // seconds: no hit within the horizon
constexpr float kBubbleReflex = 0.25f; // seconds: how close a hit must be before the ball is spent
constexpr float kTapMargin = 300.0f;   // points kept free of taps at the top and bottom of the screen
constexpr size_t kThreatsReserved = 256;

using engine::Rect;
using engine::Vec2;

Rect shifted(const Rect& rect, float dx, float dy) {
    return {rect.origin.x + dx, rect.origin.y + dy, rect.size.width, rect.size.height};
}

/// x after moving at speed for time between two lanes, turning back at either of them.
float patrolX(float x, float speed, float time, float leftLane, float rightLane) {
    x += speed * time;
    if (x > rightLane) {
        // Mirrors the overshoot at the lane: from 90 at speed 40 for one second, with the right
        // lane at 100, x reaches 130 and becomes 70. Only one turn is worked out, so the distance
        // covered must not exceed the span between the lanes.
        x = 2 * rightLane - x;
    } else if (x < leftLane) {
        x = 2 * leftLane - x;
    }
    return x;
}

} // namespace

H4Bot::H4Bot(H4_MainGameView* mainView, unsigned seed) : view(mainView), random(seed) {
    // More than the shaft ever holds, so that looking ahead allocates nothing in play.
    threats.reserve(kThreatsReserved);
}

BotResult H4Bot::getResult() const {
    return {view->getScore(), games, deaths};
}

std::string H4Bot::summary() const {
    return "score " + std::to_string(view->getScore()) + " coins " + std::to_string(UserVO::getGold()) +
           " deaths " + std::to_string(deaths);
}

void H4Bot::beforeFrame(float dt) {
    const int state = view->getCharState();
    // Counts the change into kDead, not the frames spent there, so one death adds one however long
    // the figure stays dead.
    if (state == H4_MainGameView::kDead && previousState != H4_MainGameView::kDead) {
        ++deaths;
    }
    previousState = state;

    if (state == H4_MainGameView::kNotStarted) {
        if (engine::MenuItemSprite* start = BotUtil::findButtonByText(view, "START GAME")) {
            ++games;
            tapAt(BotUtil::worldCentre(start));
        }
        return;
    }
    if (view->getPanel()->isVisible()) {
        // The comparison is strict: at a price of 100, 100 coins close the panel and 101 buy the
        // continue.
        if (UserVO::getGold() > view->getContinuePrice()) {
            ++continues;
            tapAt(BotUtil::worldCentre(view->getOkBtn()));
        } else {
            tapAt(BotUtil::worldCentre(view->getCloseBtn()));
        }
        return;
    }
    if (view->getEndGameLayer()->isVisible()) {
        if (engine::MenuItemSprite* close =
                BotUtil::findButtonByImage(view->getEndGameLayer(), "common/close.png")) {
            ++games;
            tapAt(BotUtil::worldCentre(close));
        }
        return;
    }
    if (view->getIsRunning()) {
        play(dt);
    }
}

void H4Bot::play(float dt) {
    const int state = view->getCharState();
    if (fixedTapInterval > 0) {
        sinceTap += dt;
        if (sinceTap >= fixedTapInterval) {
            // Keeps the remainder instead of clearing it, so the average rate holds: at an
            // interval of 0.5 and frames of 0.2 the third frame reaches 0.6, leaps and leaves 0.1.
            sinceTap -= fixedTapInterval;
            leap();
        }
        return;
    }
    if (state == H4_MainGameView::kInFlight) {
        // In flight timeToHit() ignores the plan, so Stay stands for the flight under way. Only a
        // ball already held is used here; buying one is left to the walls.
        if (view->getBallCount() > 0 && timeToHit(Plan::Stay) < kBubbleReflex) {
            tapAt(BotUtil::worldCentre(view->getBallBtn()));
        }
        return;
    }
    if (state != H4_MainGameView::kOnLeftWall && state != H4_MainGameView::kOnRightWall) {
        return;
    }
    const float stay = timeToHit(Plan::Stay);
    if (stay >= kHorizon) {
        return;
    }
    const float jump = timeToHit(Plan::Leap);
    if (jump >= kHorizon) {
        leap();
        return;
    }
    // Both walls are deadly: spend a ball (or buy one) at the last moment, else pick the later hit.
    if (std::min(stay, jump) < kBubbleReflex &&
        (view->getBallCount() > 0 || UserVO::getGold() > h4::kBallPrice)) {
        // The nearer of the two hits decides, so a stay of 0.2 spends the ball even when a leap
        // would last 0.7.
        tapAt(BotUtil::worldCentre(view->getBallBtn()));
        return;
    }
    // Both hits lie inside the horizon here. With stay at 0.4 and jump at 0.6 the bot leaps to
    // gain time; on a tie it stays.
    if (jump > stay) {
        leap();
    }
}

// Walks the figure along its path in steps of kLookStep and returns the first step time at which a
// threat's box meets it. Threats move only sideways while the figure climbs. The present moment is
// not tested, as the walk starts one step ahead.
float H4Bot::timeToHit(Plan plan) const {
    const H4_Char* figure = view->getCharacter();
    const int state = view->getCharState();
    const Vec2 velocity = view->getVelocity();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const float wallWidth = view->getWallWidth();
    const float halfFigure = figure->getContentSize().width / 2;
    const Vec2 start = figure->getPosition();

    // Zero means the figure keeps to its wall; the loop then counts it as landed from the first
    // step.
    float direction = 0.0f;
    float climbSpeed = velocity.y;
    if (state == H4_MainGameView::kInFlight) {
        direction = velocity.x > 0 ? 1.0f : -1.0f;
    } else if (plan == Plan::Leap) {
        direction = state == H4_MainGameView::kOnLeftWall ? 1.0f : -1.0f;
        climbSpeed += h4::kLeapBoost;
    }
    const float landingX = direction > 0 ? width - wallWidth - halfFigure + h4::kWallInset
                                         : wallWidth + halfFigure - h4::kWallInset;
    const bool startsOnLeft =
        state == H4_MainGameView::kOnLeftWall || (state == H4_MainGameView::kInFlight && direction < 0);

    const float leftLane = wallWidth + h4::kLaneInset;
    const float rightLane = width - wallWidth - h4::kLaneInset;
    const float span = rightLane - leftLane;
    const float arrowSpeed = (width - h4::kArrowShortfall) / h4::kArrowFlightTime;
    const float arrowEnd = h4::kArrowStartX - (width - h4::kArrowShortfall);

    // clear() keeps the reserved storage, so the list can be rebuilt twice a frame. The last two
    // values of an entry are killsInFlight and againstBody: cots and archers also kill in flight,
    // while arrows, birds and squirrels count only once the figure is on a wall.
    threats.clear();
    for (const auto& cot : view->getCots()) {
        threats.push_back({Rect(cot->getPositionX() - h4::kCotStripInset, cot->getPositionY(),
                                cot->getContentSize().width, h4::kCotStripHeight),
                           Motion::Still, 0.0f, 0.0f, true, false});
    }
    for (const auto& archer : view->getArchers()) {
        threats.push_back({archer->getEmnemyRect(), Motion::Still, 0.0f, 0.0f, true, false});
        if (archer->getArrow()->isVisible()) {
            threats.push_back({archer->getArrowRect(), Motion::Arrow, archer->getArrow()->getPositionX(),
                               -arrowSpeed, false, true});
        }
    }
    for (const auto& bird : view->getBirds()) {
        // A bird is mirrored while it flies right.
        threats.push_back({bird->getBirdRect(), Motion::Patrol, bird->getPositionX(),
                           (bird->getScaleX() < 0 ? span : -span) / h4::kBirdCrossTime, false, false});
    }
    for (const auto& squirrel : view->getSquirrels()) {
        // A squirrel is mirrored while it runs left.
        threats.push_back({squirrel->getSquirrelRect(), Motion::Patrol, squirrel->getPositionX(),
                           (squirrel->getScaleX() > 0 ? span : -span) / h4::kSquirrelCrossTime, false,
                           false});
    }

    // Taking out the start position leaves each box relative to the figure, ready to be put at a
    // predicted point: a left edge at 110 with the figure at 100 becomes 10, and then 310 for a
    // figure at 300.
    const Rect leftPose = shifted(figure->getLeftRect(), -start.x, -start.y);
    const Rect rightPose = shifted(figure->getRightRect(), -start.x, -start.y);
    const Rect flightPose = shifted(
        direction > 0 ? figure->getCharRectOnJumpR() : figure->getCharRectOnJumpL(), -start.x, -start.y);
    const Rect bodyPose = shifted(figure->getCharRect(), -start.x, -start.y);
    const float shielded = view->getBallState() == H4_MainGameView::kInBubble ? view->getBallTimer() : 0.0f;

    for (float t = kLookStep; t < kHorizon; t += kLookStep) {
        float x = start.x + direction * h4::kLeapSpeed * t;
        const bool landed = direction == 0 || (direction > 0 ? x > landingX : x < landingX);
        if (direction != 0 && landed) {
            x = landingX;
        }
        const bool onLeft = landed ? (direction == 0 ? startsOnLeft : direction < 0) : false;
        const float y = start.y + climbSpeed * t;
        const Rect pose = shifted(landed ? (onLeft ? leftPose : rightPose) : flightPose, x, y);
        const Rect body = shifted(bodyPose, x, y);
        if (t < shielded) {
            continue;
        }
        for (const Threat& threat : threats) {
            if (!landed && !threat.killsInFlight) {
                continue;
            }
            float dx = 0.0f;
            if (threat.motion == Motion::Patrol) {
                dx = patrolX(threat.x, threat.speed, t, leftLane, rightLane) - threat.x;
            } else if (threat.motion == Motion::Arrow) {
                float arrowX = threat.x + threat.speed * t;
                if (arrowX < arrowEnd) {
                    // An arrow past its end starts over from kArrowStartX and keeps the excess:
                    // with a flight of 600 points from 50 the end is -550, and -570 becomes 30.
                    arrowX += width - h4::kArrowShortfall;
                }
                dx = arrowX - threat.x;
            }
            const Rect where = shifted(threat.box, dx, 0.0f);
            if (where.intersectsRect(threat.againstBody ? body : pose)) {
                return t;
            }
        }
    }
    return kNever;
}

void H4Bot::leap() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const float wallWidth = view->getWallWidth();
    std::uniform_real_distribution<float> across(wallWidth, screen.width - wallWidth);
    std::uniform_real_distribution<float> up(kTapMargin, screen.height - kTapMargin);
    // Drawn in a statement of its own: as two arguments of one call the draws could come in either
    // order, and one seed could give different points. The screen must be at least twice
    // kTapMargin high; at 1280 the tap's y lies between 300 and 980.
    const float x = across(random);
    tapAt(Vec2(x, up(random)));
}

void H4Bot::tapAt(const Vec2& point) {
    ++taps;
    BotUtil::tapAt(point);
}
