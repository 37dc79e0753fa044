/*
 * Turns text draw commands into SDL textures and keeps one per label from frame to frame. imageFor
 * stamps the label's entry with the current frame and rasterizes only when the stored key no
 * longer matches the command; rasterize gets its font from fontFor, which keeps opened fonts by
 * path and pixel size. endFrame advances the frame counter and destroys the textures of labels
 * idle too long, while fonts stay open until the destructor.
 */
#include "engine/backend/sdl/SdlLabelCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

// A label hidden for a moment (a blink, a screen shown again) keeps its raster; one gone this long
// is dropped so that dead labels do not pile up.
constexpr unsigned kIdleFramesBeforeEviction = 600;

// A value outside the three cases also falls through to left alignment.
int wrappedAlignFor(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::CENTER:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::RIGHT:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextHAlignment::LEFT:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

SdlLabelCache::SdlLabelCache(SDL_Renderer* sdlRenderer) : renderer(sdlRenderer) {
    SDL_assert(sdlRenderer && "SdlLabelCache needs a renderer");
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        warnLine("sdl", kLogSdlTtfInit,
                 std::string("SDL_ttf failed to start, labels are not drawn: ") + TTF_GetError());
    }
}

// Fonts are closed before TTF_Quit, since SDL_ttf must still be running to close them. TTF_Quit is
// called only to balance a TTF_Init that succeeded.
SdlLabelCache::~SdlLabelCache() {
    for (auto& [label, entry] : entries) {
        if (entry.image.texture) {
            SDL_DestroyTexture(entry.image.texture);
        }
    }
    for (const OpenFont& open : fonts) {
        TTF_CloseFont(open.font);
    }
    if (ttfReady) {
        TTF_Quit();
    }
}

const LabelImage& SdlLabelCache::imageFor(const DrawText& command, float scale) {
    // A label seen for the first time gets an empty entry here. References into an unordered_map
    // survive rehashing, so the returned image stays put until endFrame drops its entry.
    Entry& entry = entries[command.label];
    entry.lastUsedFrame = frame;
    if (!entry.key.matches(command, scale)) {
        rasterize(entry, command, scale);
    }
    return entry.image;
}

void SdlLabelCache::endFrame() {
    ++frame;
    std::erase_if(entries, [this](const auto& item) {
        const Entry& entry = item.second;
        // The difference is unsigned, so it stays right when the counter wraps. A label last used
        // in frame 10 goes when the counter reaches 610.
        if (frame - entry.lastUsedFrame < kIdleFramesBeforeEviction) {
            return false;
        }
        if (entry.image.texture) {
            SDL_DestroyTexture(entry.image.texture);
        }
        return true;
    });
}

void SdlLabelCache::rasterize(Entry& entry, const DrawText& command, float scale) {
    if (entry.image.texture) {
        SDL_DestroyTexture(entry.image.texture);
    }
    // The image is emptied and the key stored before any early return, so a text that fails to
    // rasterize is not tried again until its key changes.
    entry.image = {};
    entry.key.assign(command, scale);
    ++rasterCount;

    if (entry.key.text.empty() || !ttfReady) {
        return;
    }
    // Rounded to whole pixels and at least 1: size 12.3 at scale 2 is 24.6, which opens the font
    // at 25.
    int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * scale)));
    TTF_Font* font = fontFor(entry.key.fontPath, pixelSize);
    if (!font) {
        return;
    }
    // The alignment is a setting of the font, which labels share, so it is set again before each
    // raster.
    TTF_SetFontWrappedAlign(font, wrappedAlignFor(entry.key.hAlignment));
    // A wrap length of 0 breaks at newlines only.
    auto wrapLength = static_cast<Uint32>(std::max(0.0f, std::floor(entry.key.dimensions.width * scale)));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, entry.key.text.c_str(),
                                                          SDL_Color{255, 255, 255, 255}, wrapLength);
    if (!surface) {
        warnLine("sdl", kLogSdlRaster, "cannot rasterize \"" + entry.key.text + "\": " + TTF_GetError());
        return;
    }
    entry.image.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (entry.image.texture) {
        SDL_SetTextureBlendMode(entry.image.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.image.texture, SDL_ScaleModeLinear);
        entry.image.width = surface->w;
        entry.image.height = surface->h;
    } else {
        warnLine("sdl", kLogSdlRaster,
                 "cannot upload the text \"" + entry.key.text + "\": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
}

// Open fonts are matched by path and size, but failures are remembered by path alone: once a file
// fails to open, new sizes of it are refused without another try or log line.
TTF_Font* SdlLabelCache::fontFor(const std::string& fontPath, int pixelSize) {
    auto found = std::find_if(fonts.begin(), fonts.end(), [&](const OpenFont& open) {
        return open.pixelSize == pixelSize && open.path == fontPath;
    });
    if (found != fonts.end()) {
        return found->font;
    }
    if (unreadableFonts.contains(fontPath)) {
        return nullptr;
    }
    // SDL_ttf's point size is at 72 dpi, so it is the size in pixels.
    TTF_Font* font = TTF_OpenFont(FileUtils::getInstance()->fullPathFor(fontPath).c_str(), pixelSize);
    if (!font) {
        unreadableFonts.insert(fontPath);
        warnLine("sdl", kLogSdlFont,
                 "cannot open the font " + fontPath + ", its labels are not drawn: " + TTF_GetError());
        return nullptr;
    }
    fonts.push_back({fontPath, pixelSize, font});
    return font;
}

} // namespace engine
