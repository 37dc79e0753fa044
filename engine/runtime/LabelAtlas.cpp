#include "engine/runtime/LabelAtlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"

namespace engine {
namespace {

// A label hidden for a moment (a blink, a screen shown again) keeps its raster; one gone this long
// is dropped so that dead labels do not pile up.
constexpr unsigned kIdleFramesBeforeEviction = 600;
constexpr int kWidestPage = 2048;  // pixels
constexpr int kFirstHeight = 256;  // pixels; doubled as needed
constexpr int kBorder = 1;         // transparent pixels around every raster
constexpr int kSlotWidthStep = 16; // slots are this many pixels wide and a multiple of kSlotHeightStep high
constexpr int kSlotHeightStep = 4;
// Room for the labels of a busy screen from the start, so their first frame allocates nothing here.
constexpr size_t kFirstLabelCapacity = 64;
constexpr size_t kTextCapacity = 64; // bytes

int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

// A slot or shelf this much higher than a raster needs is left to taller ones.
bool tallEnough(int height, int needed) {
    return height >= needed && height <= needed + needed / 2;
}

} // namespace

LabelAtlas::LabelAtlas(int largestTexture)
    : maxSide(largestTexture), width(std::min(largestTexture, kWidestPage)),
      height(std::min(largestTexture, kFirstHeight)),
      page(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {
    for (int y = 0; y < kWhite.height; ++y) {
        std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(y) * width, kWhite.width, 255);
    }
    shelvesBottom = kWhite.height;
    placed.reserve(kFirstLabelCapacity);
    changed.reserve(kFirstLabelCapacity);
    spares.reserve(kFirstLabelCapacity);
    freeSlots.reserve(kFirstLabelCapacity);
    shelves.reserve(kFirstLabelCapacity);
}

void LabelAtlas::place(std::span<const DrawText> texts, float scale) {
    placed.resize(texts.size());
    bool emptied = false;
    for (size_t i = 0; i < texts.size();) {
        if (placeRun(texts[i], scale, placed[i])) {
            ++i;
            continue;
        }
        if (grow()) {
            continue; // the same run, in a larger page
        }
        // Full, and as large as it may be. Packed afresh, every raster fits unless this one would
        // not fit even in an empty page.
        const bool fitsEmptyPage =
            bitmap.width + 2 * kBorder <= width && bitmap.height + 2 * kBorder <= height - kWhite.height;
        if (fitsEmptyPage && !emptied) {
            emptied = true;
            clearSlots();
            i = 0;
            continue;
        }
        if (!fitsEmptyPage) {
            Entry& entry = entryFor(texts[i].label);
            entry.rasterized = true; // tried again once its raster changes
            if (reportedTooLarge.insert(texts[i].label).second) {
                warnLine("text", kLogTextAtlasFull,
                         "the label \"" + escapeForLog(entry.key.text) +
                             "\" is larger than the largest texture, it is not drawn");
            }
        }
        ++i; // not drawn in this frame
    }
}

bool LabelAtlas::placeRun(const DrawText& run, float scale, LabelAtlasRegion& region) {
    Entry& entry = entryFor(run.label);
    entry.lastUsedFrame = frame;
    if (entry.rasterized && entry.key.matches(run, scale)) {
        region = entry.region;
        return true;
    }
    region = {};
    if (bitmapOwner != &entry || !entry.key.matches(run, scale)) {
        entry.key.assign(run, scale);
        entry.rasterized = false;
        ++rasterCount;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * scale)));
        bitmapOwner = &entry;
        if (!rasterizer.rasterize(entry.key.text, entry.key.fontPath, pixelSize, run.lines,
                                  entry.key.hAlignment, bitmap)) {
            bitmap.width = 0;
        }
    }
    if (bitmap.width == 0) {
        release(entry.slot);
        entry.region = {};
        entry.rasterized = true;
        return true;
    }
    const bool fits =
        bitmap.width + 2 * kBorder <= entry.slot.width && bitmap.height + 2 * kBorder <= entry.slot.height;
    if (!fits) {
        release(entry.slot);
        if (!allocate(bitmap.width, bitmap.height, entry.slot)) {
            return false;
        }
    }
    write(entry);
    region = entry.region;
    return true;
}

LabelAtlas::Entry& LabelAtlas::entryFor(const Label* label) {
    auto found = entries.find(label);
    if (found != entries.end()) {
        return found->second;
    }
    if (spares.empty()) {
        Entry& entry = entries[label];
        // Room for the texts a label shows later (a score, a message on an end screen).
        entry.key.text.reserve(kTextCapacity);
        return entry;
    }
    Entries::node_type node = std::move(spares.back());
    spares.pop_back();
    node.key() = label;
    Entry& entry = node.mapped();
    entry.rasterized = false; // its key's strings keep their storage
    entry.slot = {};
    entry.region = {};
    return entries.insert(std::move(node)).position->second;
}

bool LabelAtlas::allocate(int rasterWidth, int rasterHeight, Slot& slot) {
    const int neededWidth = rasterWidth + 2 * kBorder;
    const int neededHeight = rasterHeight + 2 * kBorder;
    if (neededWidth > width) {
        return false;
    }
    // A free slot first: the smallest that takes the raster.
    auto best = freeSlots.end();
    for (auto it = freeSlots.begin(); it != freeSlots.end(); ++it) {
        if (it->width >= neededWidth && tallEnough(it->height, neededHeight) &&
            (best == freeSlots.end() || it->width * it->height < best->width * best->height)) {
            best = it;
        }
    }
    if (best != freeSlots.end()) {
        slot = *best;
        *best = freeSlots.back();
        freeSlots.pop_back();
        return true;
    }
    const int slotWidth = std::min(width, roundUp(neededWidth, kSlotWidthStep));
    const int slotHeight = roundUp(neededHeight, kSlotHeightStep);
    for (Shelf& shelf : shelves) {
        if (tallEnough(shelf.height, slotHeight) && width - shelf.used >= slotWidth) {
            slot = {shelf.used, shelf.y, slotWidth, shelf.height};
            shelf.used += slotWidth;
            return true;
        }
    }
    if (shelvesBottom + slotHeight > height) {
        return false;
    }
    shelves.push_back({shelvesBottom, slotHeight, slotWidth});
    slot = {0, shelvesBottom, slotWidth, slotHeight};
    shelvesBottom += slotHeight;
    return true;
}

void LabelAtlas::release(Slot& slot) {
    if (slot.width > 0) {
        freeSlots.push_back(slot);
    }
    slot = {};
}

void LabelAtlas::write(Entry& entry) {
    const Slot& slot = entry.slot;
    for (int row = 0; row < slot.height; ++row) {
        auto line = page.begin() + static_cast<std::ptrdiff_t>(slot.y + row) * width + slot.x;
        std::fill_n(line, slot.width, 0);
        const int rasterRow = row - kBorder;
        if (rasterRow >= 0 && rasterRow < bitmap.height) {
            auto source = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(rasterRow) * bitmap.width;
            std::copy(source, source + bitmap.width, line + kBorder);
        }
    }
    entry.region = {slot.x + kBorder, slot.y + kBorder, bitmap.width, bitmap.height};
    entry.rasterized = true;
    changed.push_back({slot.x, slot.y, slot.width, slot.height});
}

bool LabelAtlas::grow() {
    if (height * 2 > maxSide) {
        return false;
    }
    height *= 2;
    page.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    resized = true;
    return true;
}

void LabelAtlas::clearSlots() {
    shelves.clear();
    freeSlots.clear();
    shelvesBottom = kWhite.height;
    for (auto& [label, entry] : entries) {
        entry.slot = {};
        entry.rasterized = false;
    }
    bitmapOwner = nullptr;
}

void LabelAtlas::clearChanges() {
    changed.clear();
    resized = false;
}

void LabelAtlas::endFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame < kIdleFramesBeforeEviction) {
            ++it;
            continue;
        }
        release(it->second.slot);
        if (bitmapOwner == &it->second) {
            bitmapOwner = nullptr;
        }
        auto next = std::next(it);
        spares.push_back(entries.extract(it));
        it = next;
    }
}

} // namespace engine
