#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/runtime/LabelRasterKey.h"
#include "engine/runtime/LabelRasterizer.h"

namespace engine {

class Label;
struct DrawText;

/// A rectangle of the label atlas's page, in pixels from its top left.
struct LabelAtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0; // 0: nothing to draw
    int height = 0;
};

/// Every label's raster, packed into one page of coverage (one byte a pixel) that a renderer keeps
/// as one texture, so labels cost no texture of their own and draw with each other in one call. A
/// label is rasterized again (LabelRasterizer) only when its text, font, size, wrapping, alignment or
/// the pixel scale changed; colour and opacity are not part of the raster. The new raster goes into
/// the label's slot when it fits there, else into a free one; a renderer uploads only the regions
/// written since it last looked. Once the labels of a screen have been seen, a label whose text
/// changes allocates nothing.
///
/// Slots are shelves of rows, each raster with a transparent pixel around it, so filtering at its
/// edges reads nothing of its neighbours. A page that fills grows (its width fixed, its height
/// doubled) up to the renderer's largest texture; one that cannot grow is emptied and packed again.
/// The page's top-left corner holds a white block, for solid quads drawn from the label texture.
class LabelAtlas {
public:
    /// A page no wider or higher than maxSide pixels (the largest texture the renderer can make).
    explicit LabelAtlas(int maxSide);
    LabelAtlas(const LabelAtlas&) = delete;
    LabelAtlas& operator=(const LabelAtlas&) = delete;

    /// Places every text run at scale pixels per point, rasterizing those whose raster changed; then
    /// regionOf(i) gives where run i's raster lies. Call before drawing the runs.
    void place(std::span<const DrawText> texts, float scale);
    /// The region of texts[index] of the last place(); empty when it has nothing to draw.
    const LabelAtlasRegion& regionOf(size_t index) const { return placed[index]; }
    /// Ends a frame: labels not drawn for a while are dropped.
    void endFrame();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    /// The page: height rows of width bytes.
    const std::vector<uint8_t>& getCoverage() const { return page; }
    /// A white block of the page, whose centre a solid quad samples.
    static constexpr LabelAtlasRegion kWhite{0, 0, 4, 4};

    /// The regions written since clearChanges(), and whether the page changed size since then (then
    /// all of it is new); a renderer uploads them, then clears them.
    std::span<const LabelAtlasRegion> getChangedRegions() const { return changed; }
    bool wasResized() const { return resized; }
    void clearChanges();
    /// The renderer lost its texture: the whole page counts as new.
    void markAllChanged() { resized = true; }

    /// Rasterizations since the atlas was made.
    int getRasterCount() const { return rasterCount; }
    /// Labels held.
    size_t size() const { return entries.size(); }

private:
    struct Slot {
        int x = 0;
        int y = 0;
        int width = 0; // 0: none
        int height = 0;
    };
    struct Entry {
        LabelRasterKey key;
        bool rasterized = false; // key describes what the slot holds
        Slot slot;
        LabelAtlasRegion region;
        unsigned lastUsedFrame = 0;
    };
    struct Shelf {
        int y;
        int height;
        int used; // pixels from the left
    };
    using Entries = std::unordered_map<const Label*, Entry>;

    /// False when the raster needs a slot and none is free.
    bool placeRun(const DrawText& run, float scale, LabelAtlasRegion& region);
    Entry& entryFor(const Label* label);
    bool allocate(int rasterWidth, int rasterHeight, Slot& slot);
    void release(Slot& slot);
    void write(Entry& entry);
    /// Doubles the page's height; false when it is as high as it may be.
    bool grow();
    /// Empties every slot; the labels are rasterized again as they are placed.
    void clearSlots();

    int maxSide;
    int width;
    int height;
    std::vector<uint8_t> page;
    std::vector<Shelf> shelves;
    std::vector<Slot> freeSlots;
    int shelvesBottom = 0; // the first row below every shelf

    LabelRasterizer rasterizer;
    LabelBitmap bitmap;
    const Entry* bitmapOwner = nullptr; // whose raster bitmap holds
    Entries entries;
    // Entries of labels dropped before, reused for labels seen for the first time, so a screen that
    // comes back (an end screen) allocates no map node.
    std::vector<Entries::node_type> spares;
    std::vector<LabelAtlasRegion> placed; // of the last place()
    std::vector<LabelAtlasRegion> changed;
    bool resized = true;
    std::unordered_set<const Label*> reportedTooLarge;
    unsigned frame = 0;
    int rasterCount = 0;
};

} // namespace engine
