#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleBatchNode.h"
#include "gui/base/RefQueue.h"

namespace engine {
class Layer;
class MenuItemSprite;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

/// What the two dragon games share: their level file, the geometry of their board and the show of a
/// cleared level.
///
/// A level file is a JSON object whose members "1" to "10" are arrays; the first three elements of
/// each are integers (a count of colours or hats, the rows and the columns). Other members and
/// further elements are ignored.
class DragonBoard {
public:
    DragonBoard() = delete;

    static constexpr int kFileLevels = 10;               // members "1" to "10"
    static constexpr size_t kMaxFileBytes = 1024 * 1024; // larger level files are refused
    static constexpr unsigned kMaxFileDepth = 16;        // deeper nesting of arrays and objects is refused
    // Far beyond the largest shipped board (6 x 4), and independent of the screen, so that no
    // shipped level is ever refused; a larger board would not fit on any screen anyway.
    static constexpr int kMaxSide = 10;                   // rows or columns
    static constexpr int kMaxCount = kMaxSide * kMaxSide; // colours or hats of a level
    static constexpr float kColumnPitch = 147.0f;         // points between two columns
    static constexpr float kRowPitch = 156.0f;            // points between two rows as laid out
    static constexpr float kCentringRowPitch = 157.0f;    // points per row when the grid is centred
    static constexpr int kColorCount = 4;                 // colour codes 1 to 4
    static constexpr float kGameTime = 20.0f;             // seconds on the countdown at the start
    static constexpr float kFrameDelay = 0.1f;            // seconds per frame of a dragon's animations
    static constexpr float kExtraSecond = 1.0f;           // seconds added for a cleared level
    static constexpr float kSplashTime = 0.7f;            // seconds a paint splash lasts
    // The most splashes alive at once, for a finger that taps every frame at 60 frames a second: the
    // pools start with that many paints of every colour.
    static constexpr size_t kMostSplashes = static_cast<size_t>(kSplashTime * 60) + 1;

    /// One member of the file: the count, the rows and the columns.
    struct FileLevel {
        int count;
        int rows;
        int cols;
    };
    using FileLevels = std::array<FileLevel, kFileLevels>;
    /// The reason a level cannot be played, or "" when it can.
    using LevelCheck = std::function<std::string(const FileLevel&)>;

    /// The levels of the asset file at assetPath. A file that cannot be read, is larger than
    /// kMaxFileBytes, nests deeper than kMaxFileDepth, does not parse, lacks a member or its three
    /// integers, has a board beyond kMaxSide x kMaxSide or a count outside 0 to kMaxCount, or has a
    /// level that check refuses logs one line naming the file, the member and the problem, and gives
    /// builtIn.
    [[nodiscard]] static FileLevels readLevels(const std::string& assetPath, const FileLevels& builtIn,
                                               const LevelCheck& check);
    /// The same for text already read; name stands for the file in the log line.
    [[nodiscard]] static FileLevels parseLevels(const std::string& name, const std::string& text,
                                                const FileLevels& builtIn, const LevelCheck& check);

    /// The index of a colour code (1 to 4) in the arrays kept per colour: 0 to 3.
    static size_t colorSlot(int color);
    /// The letter of a colour code in image names: 1 "b", 2 "g", 3 "o", 4 "p"; "" for any other code.
    static std::string colorLetter(int color);

    /// Stores in the animation cache, as "run" + the colour's letter, the frames "<folder>/<letter>1.png"
    /// to "<letter>4.png", frameDelay seconds each, loops times over, ending on the frame it started from.
    static void addRunAnimation(const std::string& folder, int color, float frameDelay, unsigned loops = 1);

    /// The bottom left of a grid of rows x cols cells centred on the screen.
    static engine::Vec2 boardOrigin(int rows, int cols);
    /// Where the dragon of a cell stands, by its bottom left.
    static engine::Vec2 cellPosition(const engine::Vec2& origin, int row, int col);

    /// The head-up nodes and the board layer of a dragon game's view.
    struct Hud {
        engine::Sprite* timeBox;          // "<folder>/o diem.png" in the top-left corner
        engine::Label* timeLabel;         // empty, centred on the time box
        engine::MenuItemSprite* pauseBtn; // in the top-right corner
        engine::MenuItemSprite* adsBtn;   // the gift button, below the pause button
        engine::Layer* boardLayer;        // transparent, at the origin, z-order 1
    };
    /// Adds to view, in this order, the time box with its label, the menu of the pause and gift
    /// buttons and the board layer. The nodes are children of view (or of those children).
    static Hud addHud(engine::Node* view, const std::string& folder);
    /// Adds "<folder>/bg.png" to view, centred, below everything else.
    static void addBackground(engine::Node* view, const std::string& folder);
    /// seconds with two decimals, as the countdown shows them.
    static std::string countdownText(float seconds);
    /// A paint splash: fades out while growing to 1.5 over 0.7 s, then whenDone runs.
    static engine::Action* splash(std::function<void()> whenDone);

    /// The idle paints of a dragon game, "<folder>/<letter>.png", one first-in-first-out list per
    /// colour code (1 to 4). A paint is made with its splash, which gives the paint back when over.
    /// A paint is either handed out (held by whoever took it, usually through a parent) or idle here
    /// without a parent, never both. Main thread only.
    class Paints {
    public:
        Paints(std::string folder, const engine::Vec2& anchor);
        Paints(const Paints&) = delete;
        Paints& operator=(const Paints&) = delete;

        /// Makes idle paints until there are kMostSplashes of every colour.
        void fill();
        /// The oldest idle paint of colour, or a new one.
        engine::Sprite* take(int color);
        /// Takes paint back, removes it from its parent and resets it to full opacity and scale 1.
        void giveBack(engine::Sprite* paint, int color);
        /// The splash of a paint from take().
        engine::Action* splashOf(const engine::Sprite* paint) const;
        /// How many of a colour are idle now.
        size_t idle(int color) const;
        /// Drops every idle paint and every splash, so that paints are made anew.
        void clear();

    private:
        engine::Sprite* make(int color);

        std::string folder;
        engine::Vec2 anchor;
        std::array<RefQueue<engine::Sprite>, kColorCount> idlePaints;
        std::vector<engine::RefPtr<engine::Action>> splashes; // by the tag of their paint
    };

    /// The show of a cleared level on a view: the sound folder + "/perfect.mp3", a burst of particles
    /// and the text "+1Sec" rising and growing near the top of the screen. Each leaves the view when
    /// it is over. Made once with the view and played at every cleared level, so that a cleared level
    /// reads no file and allocates nothing; a show played again while the last is under way starts
    /// it over.
    class ExtraSecondShow {
    public:
        ExtraSecondShow(engine::Node* view, const std::string& folder);
        ExtraSecondShow(const ExtraSecondShow&) = delete;
        ExtraSecondShow& operator=(const ExtraSecondShow&) = delete;
        void play();

    private:
        engine::Node* view; // the owner of the show
        std::string sound;
        engine::RefPtr<engine::ParticleBatchNode> batch; // null when the particle file is unusable
        engine::ParticleSystem* particles = nullptr;     // the batch's child
        engine::RefPtr<engine::Action> particlesAway;    // run on the view
        engine::RefPtr<engine::Label> label;
        engine::RefPtr<engine::Action> rise; // run on the label
    };
};
