/*
 * Reads and checks a game's level table, works out where board cells lie, builds the nodes around
 * the board, and keeps pictures and actions for reuse during play. Level text passes through
 * parseLevels, which gives either all ten levels of the file or the caller's built-in ones, never
 * a mixture. Paints hands a picture out with take(), and the picture's own splash calls giveBack()
 * at its end. ExtraSecondShow reuses one set of nodes, which leave the view without clean-up until
 * the next play(). Callbacks of both hold the object's address, so it must outlive its running
 * actions.
 */
#include "gui/dragon/DragonBoard.h"

#include <cassert>
#include <cstdio>
#include <optional>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "app/SoundManager.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "utils/JsonUtil.h"
#include "utils/StringUtil.h"

namespace {

constexpr int kLogSiteParseError = 501;
constexpr int kLogSiteBadLevels = 502;

constexpr const char* kHudFont = "fonts/UVNBanhMi.TTF";
constexpr float kHudMargin = 10.0f; // points from the top and side edges
constexpr float kHudFontSize = 24.0f;
constexpr float kGiftGap = 5.0f; // points between the pause and gift buttons
constexpr float kGiftScale = 0.65f;
constexpr uint8_t kPressedOpacity = 200;
constexpr int kBackgroundZ = 0;
constexpr int kBoardZ = 1;
constexpr int kHudZ = 100;
constexpr int kTimeLabelZ = 101;
constexpr int kRunFrames = 4;        // a dragon runs through four pictures
constexpr float kSplashScale = 1.5f; // a splash grows to this while it fades

constexpr float kParticleDuration = 0.3f;    // seconds of emission
constexpr float kParticleTopMargin = 100.0f; // points below the top of the screen
constexpr size_t kParticleCapacity = 500;    // particles the batch is made for
constexpr int kParticleZ = 10;
// Longer than the 0.3 s of emission, which leaves the last particles a full second on screen
// before the batch is taken away.
constexpr float kParticleLifetime = 1.3f; // seconds until the particles are taken away
constexpr float kTextTopMargin = 150.0f;  // points below the top of the screen
constexpr float kTextFontSize = 20.0f;
constexpr int kTextZ = 100;
constexpr float kTextRise = 50.0f; // points
constexpr float kTextScale = 2.0f;
constexpr float kTextTime = 1.0f; // seconds

void logBadLevels(const std::string& name, const std::string& problem) {
    engine::warnf(kLogSiteBadLevels, "%s: %s; playing the built-in levels", name.c_str(), problem.c_str());
}

} // namespace

DragonBoard::FileLevels DragonBoard::readLevels(const std::string& assetPath, const FileLevels& builtIn,
                                                const LevelCheck& check) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The size is asked for before the content, so an oversized file is refused without being
    // loaded into memory.
    const std::optional<uint64_t> size = files->getFileSize(assetPath);
    if (!size) {
        logBadLevels(assetPath, "cannot be read (no such file)");
        return builtIn;
    }
    if (*size > kMaxFileBytes) {
        logBadLevels(assetPath, "is larger than 1 MiB");
        return builtIn;
    }
    return parseLevels(assetPath, files->getStringFromFile(assetPath), builtIn, check);
}

DragonBoard::FileLevels DragonBoard::parseLevels(const std::string& name, const std::string& text,
                                                 const FileLevels& builtIn, const LevelCheck& check) {
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = JsonUtil::parseWithDepthLimit(text, document, kMaxFileDepth);
    // Tested before IsError(), which is true for this code as well; in the other order a file
    // nested too deeply would be logged as an ordinary parse error.
    if (parsed.Code() == rapidjson::kParseErrorTermination) {
        logBadLevels(name, "nests deeper than " + std::to_string(kMaxFileDepth) + " levels");
        return builtIn;
    }
    if (parsed.IsError()) {
        engine::warnf(kLogSiteParseError, "GetParseError %s (code %d at offset %zu in %s)",
                      rapidjson::GetParseError_En(parsed.Code()), static_cast<int>(parsed.Code()),
                      parsed.Offset(), name.c_str());
        return builtIn;
    }
    // FindMember below may only be called on an object, so a root such as [1, 2] has to be turned
    // away here.
    if (!document.IsObject()) {
        logBadLevels(name, "the root is not an object");
        return builtIn;
    }
    // Looked up through a const view: two of rapidjson's non-const member iterators compare
    // ambiguously under C++20's reversed operators.
    const rapidjson::Value& root = document;
    // Filled locally and returned only after the loop has passed every member; a fault in member
    // "10" therefore discards the nine levels already read.
    FileLevels levels{};
    for (int n = 1; n <= kFileLevels; ++n) {
        const std::string member = StringUtil::intToString(n);
        const std::string where = "member \"" + member + "\"";
        const auto found = root.FindMember(member.c_str());
        if (found == root.MemberEnd()) {
            logBadLevels(name, where + " is missing");
            return builtIn;
        }
        const rapidjson::Value& value = found->value;
        // The order matters: Size() needs an array, and the elements may be indexed only once
        // there are three. IsInt() also refuses 3.0 and numbers that do not fit an int.
        if (!value.IsArray() || value.Size() < 3 || !value[0].IsInt() || !value[1].IsInt() ||
            !value[2].IsInt()) {
            logBadLevels(name, where + " does not start with three integers");
            return builtIn;
        }
        // The file's order is count, rows, columns: [3, 4, 2] means a count of 3 on a board of 4
        // rows and 2 columns.
        const FileLevel level{value[0].GetInt(), value[1].GetInt(), value[2].GetInt()};
        if (level.rows < 1 || level.cols < 1) {
            logBadLevels(name, where + " needs at least one row and one column");
            return builtIn;
        }
        // Bounded before any game multiplies them, so no count of cells or dragons can overflow.
        if (level.rows > kMaxSide || level.cols > kMaxSide) {
            logBadLevels(name, where + " has a board of " + std::to_string(level.rows) + " x " +
                                   std::to_string(level.cols) + " (at most " + std::to_string(kMaxSide) +
                                   " x " + std::to_string(kMaxSide) + ")");
            return builtIn;
        }
        // Zero passes here; whether a level without colours or hats can be played is for the
        // game's check to decide.
        if (level.count < 0 || level.count > kMaxCount) {
            logBadLevels(name, where + " has a count of " + std::to_string(level.count) + " (0 to " +
                                   std::to_string(kMaxCount) + ")");
            return builtIn;
        }
        // Runs last, so the game's check sees only sides of 1 to 10 and counts of 0 to 100 and can
        // multiply them freely. An empty std::function would throw here, so callers must pass a
        // real one.
        if (const std::string problem = check(level); !problem.empty()) {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, as the read fails
            logBadLevels(name, where + " " + problem);
            return builtIn;
        }
        levels[static_cast<size_t>(n - 1)] = level;
    }
    return levels;
}

size_t DragonBoard::colorSlot(int color) {
    // A code outside the range is a caller's mistake here, whereas colorLetter answers it with an
    // empty string.
    assert(color >= 1 && color <= kColorCount && "colour codes are 1 to 4");
    return static_cast<size_t>(color - 1);
}

std::string DragonBoard::colorLetter(int color) {
    static constexpr const char* kLetters[kColorCount] = {"b", "g", "o", "p"};
    if (color < 1 || color > kColorCount) {
        return "";
    }
    return kLetters[color - 1];
}

void DragonBoard::addRunAnimation(const std::string& folder, int color, float frameDelay, unsigned loops) {
    const std::string letter = colorLetter(color);
    const std::string prefix = folder + "/" + letter;
    engine::Animation* run = engine::Animation::create();
    // Numbering starts at 1 because picture 0 of a letter is the dragon's still image, which is
    // not part of the run.
    for (int frame = 1; frame <= kRunFrames; ++frame) {
        std::string file = prefix + StringUtil::intToString(frame);
        file += ".png";
        run->addSpriteFrameWithFile(file);
    }
    run->setDelayPerUnit(frameDelay);
    run->setRestoreOriginalFrame(true);
    run->setLoops(loops);
    // The key carries the letter but not the folder, so the same colour loaded from another folder
    // is stored under the same key.
    engine::AnimationCache::getInstance()->addAnimation(run, "run" + letter);
}

// For 6 rows and 4 columns on a 640 x 1136 screen, x is (640 - 588) / 2 = 26 and y is (1136 - 942)
// / 2 = 97. A grid larger than the screen gives a negative origin.
engine::Vec2 DragonBoard::boardOrigin(int rows, int cols) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    return {(screen.width - static_cast<float>(cols) * kColumnPitch) / 2,
            (screen.height - static_cast<float>(rows) * kCentringRowPitch) / 2};
}

// Row 0 is the bottom row, as y grows upwards. From the origin (26, 97), row 2 and column 1 give
// (26 + 147, 97 + 312) = (173, 409).
engine::Vec2 DragonBoard::cellPosition(const engine::Vec2& origin, int row, int col) {
    return {origin.x + static_cast<float>(col) * kColumnPitch,
            origin.y + static_cast<float>(row) * kRowPitch};
}

DragonBoard::Hud DragonBoard::addHud(engine::Node* view, const std::string& folder) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    Hud hud{};

    hud.timeBox = engine::Sprite::create(folder + "/o diem.png");
    const engine::Size box = hud.timeBox->getContentSize();
    hud.timeBox->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The anchor is the middle, so half the box is added to the margin: a box of 100 x 40 has its
    // centre 60 points from the left edge and 30 from the top.
    hud.timeBox->setPosition(box.width / 2 + kHudMargin, screen.height - kHudMargin - box.height / 2);
    view->addChild(hud.timeBox, kHudZ);
    hud.timeLabel = engine::Label::createWithTTF("", kHudFont, kHudFontSize);
    hud.timeLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Relative to the time box, its parent, so the label follows if the box is moved.
    hud.timeLabel->setPosition(box.width / 2, box.height / 2);
    hud.timeBox->addChild(hud.timeLabel, kTimeLabelZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // With the menu at the origin, the positions of its buttons can be given in the view's
    // coordinates.
    menu->setPosition(0.0f, 0.0f);
    view->addChild(menu, kHudZ);
    const std::string pauseImage = folder + "/pause.png";
    // The normal and the pressed look need a sprite each, even from the same image, because a node
    // can have only one parent.
    hud.pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create(pauseImage),
                                                  engine::Sprite::create(pauseImage));
    hud.pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    hud.pauseBtn->setPosition(screen.width - kHudMargin, screen.height - kHudMargin);
    menu->addChild(hud.pauseBtn);
    engine::Sprite* giftPressed = engine::Sprite::create("common/gift.png");
    giftPressed->setOpacity(kPressedOpacity);
    hud.adsBtn = engine::MenuItemSprite::create(engine::Sprite::create("common/gift.png"), giftPressed);
    hud.adsBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // Both buttons hang from their top-right corners: with a pause button 60 points high, the
    // gift's top lies 10 + 60 + 5 = 75 points below the top of the screen.
    hud.adsBtn->setPosition(hud.pauseBtn->getPositionX(),
                            hud.pauseBtn->getPositionY() - hud.pauseBtn->getContentSize().height - kGiftGap);
    hud.adsBtn->setScale(kGiftScale);
    menu->addChild(hud.adsBtn);

    hud.boardLayer = engine::Layer::create();
    hud.boardLayer->setOpacity(0);
    hud.boardLayer->setPosition(0.0f, 0.0f);
    view->addChild(hud.boardLayer, kBoardZ);
    return hud;
}

void DragonBoard::addBackground(engine::Node* view, const std::string& folder) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(folder + "/bg.png");
    background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    background->setPosition(screen.width / 2, screen.height / 2);
    // The z-order alone puts it at the back, so it may be added after the other nodes, as
    // DragonMainGame::initGui does.
    view->addChild(background, kBackgroundZ);
}

std::string DragonBoard::countdownText(float seconds) {
    char text[32];
    // The value is rounded, not cut: 19.996 reads "20.00". A text too long for the buffer would be
    // truncated by snprintf.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    return text;
}

engine::Action* DragonBoard::splash(std::function<void()> whenDone) {
    // Fading and growing run side by side and whenDone follows them. ScaleTo aims at an absolute
    // scale, so the growth shows in full only on a paint that starts at scale 1.
    return engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(kSplashTime),
                                                          engine::ScaleTo::create(kSplashTime, kSplashScale)),
                                    engine::CallFunc::create(std::move(whenDone)));
}

DragonBoard::Paints::Paints(std::string assetFolder, const engine::Vec2& anchorPoint)
    : folder(std::move(assetFolder)), anchor(anchorPoint) {}

void DragonBoard::Paints::fill() {
    for (int color = 1; color <= kColorCount; ++color) {
        // Only idle paints are counted, so a second call adds nothing while all are back but makes
        // replacements for those handed out. From empty lists it makes 43 of each colour, 172 in
        // all.
        while (idle(color) < kMostSplashes) {
            idlePaints[colorSlot(color)].push_back(make(color));
        }
    }
}

engine::Sprite* DragonBoard::Paints::take(int color) {
    // The factory serves an empty list. A paint made this way joins the list only when its splash
    // gives it back, so the pool can grow beyond its first size.
    return idlePaints[colorSlot(color)].takeOldest([this, color] { return make(color); });
}

void DragonBoard::Paints::giveBack(engine::Sprite* paint, int color) {
    // The colour must be the one the paint was made for; under another, take() would later hand
    // out the wrong picture.
    idlePaints[colorSlot(color)].giveBack(paint);
    // A finished splash leaves the paint at opacity 0 and scale 1.5; without these resets its next
    // use would be invisible.
    paint->setOpacity(255);
    paint->setScale(1.0f);
}

engine::Action* DragonBoard::Paints::splashOf(const engine::Sprite* paint) const {
    // The tag is the index given by make(), so nobody else may set a paint's tag, and a paint from
    // before clear() must not be passed in.
    return splashes[static_cast<size_t>(paint->getTag())].get();
}

void DragonBoard::Paints::clear() {
    for (RefQueue<engine::Sprite>& paints : idlePaints) {
        paints.clear();
    }
    // Paints and splashes go together, because make() numbers new paints from the size of this
    // list, which starts at 0 again.
    splashes.clear();
}

size_t DragonBoard::Paints::idle(int color) const {
    return idlePaints[colorSlot(color)].size();
}

engine::Sprite* DragonBoard::Paints::make(int color) {
    engine::Sprite* paint = engine::Sprite::create(folder + "/" + colorLetter(color) + ".png");
    paint->setAnchorPoint(anchor);
    // Must come before the splash is appended: the size at this point is the index the new splash
    // will get, 0 for the first paint.
    paint->setTag(static_cast<int>(splashes.size()));
    // The callback holds a plain pointer, so the splash does not keep its paint alive.
    splashes.emplace_back(splash([this, paint, color] { giveBack(paint, color); }));
    return paint;
}

DragonBoard::ExtraSecondShow::ExtraSecondShow(engine::Node* host, const std::string& folder)
    : view(host), sound(folder + "/perfect.mp3") {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // Without a usable particle file batch stays null, and play() gives only the sound and the
    // text.
    if (engine::ParticleSystem* system = engine::ParticleSystem::create(folder + "/LavaFlow.plist")) {
        particles = system;
        particles->setDuration(kParticleDuration);
        particles->setPosition(screen.width / 2, screen.height - kParticleTopMargin);
        engine::Texture* texture = particles->getTexture();
        // A batch draws its systems with one texture, so it is made from the path of the system's
        // own.
        batch = engine::ParticleBatchNode::create(texture ? texture->getPath() : std::string(),
                                                  kParticleCapacity);
        batch->addChild(particles);
        // Taken out without clean-up, so that the particles keep their update for the next show.
        particlesAway = engine::Sequence::create(
            engine::DelayTime::create(kParticleLifetime),
            engine::CallFunc::create([this] { batch->removeFromParentAndCleanup(false); }));
    }

    // The cast drops any fraction: an extra time of 1.5 would still read "+1Sec".
    const std::string text = "+" + StringUtil::intToString(static_cast<int>(kExtraSecond)) + "Sec";
    label = engine::Label::createWithTTF(text, folder + "/Marker Felt.ttf", kTextFontSize);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Both movements are relative, which is why play() must restore the start: the text climbs
    // from 150 to 100 points below the top while it doubles in size.
    rise = engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kTextTime, engine::Vec2(0.0f, kTextRise)),
                              engine::ScaleBy::create(kTextTime, kTextScale)),
        engine::CallFunc::create([this] { label->removeFromParentAndCleanup(false); }));
}

void DragonBoard::ExtraSecondShow::play() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    SoundManager::getInstance()->playSound(sound);

    if (batch) {
        // The batch may still be on the view from a show under way, and a node must leave its
        // parent before it is added again.
        batch->removeFromParentAndCleanup(false);
        particles->resetSystem();
        view->addChild(batch.get(), kParticleZ);
        ReusedAction::runAfresh(view, particlesAway.get());
    }

    label->removeFromParentAndCleanup(false);
    // Position and scale are reset before the action starts, since it takes its start values from
    // the label; otherwise each show would begin where the last one ended.
    label->setPosition(screen.width / 2, screen.height - kTextTopMargin);
    label->setScale(1.0f);
    view->addChild(label.get(), kTextZ);
    ReusedAction::runAfresh(label.get(), rise.get());
}
