#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

/// One triangle of an image copied without blending or mods onto an RGBA32 surface, onto the pixels
/// SDL's software rasterizer fills for it and sampled as it samples (the nearest pixel, through its
/// fixed-point arithmetic), so the pixels are SDL's own; SDL divides twice for every pixel, here the
/// image's column and row are worked out once per column and row. That needs a triangle whose image
/// column changes only along the screen's rows and whose image row only down its columns: a half of
/// an upright quad, mirrored or not.
class SdlTriangleCopy {
public:
    /// Works out where triangle (three vertices, positions in target pixels and texture coordinates
    /// of an RGBA32 image imageWidth x imageHeight) lands on target; false when it is not a half of
    /// an upright quad or samples outside the image.
    [[nodiscard]] bool prepare(const SDL_Vertex* triangle, int imageWidth, int imageHeight,
                               const SDL_Surface& target);
    /// Copies the prepared triangle from image (rows pitch bytes apart) into target.
    void draw(const uint8_t* image, int pitch, SDL_Surface& target) const;

private:
    /// An edge function of SDL's: a pixel is in the triangle when all three, plus their biases (the
    /// top-left rule), are at least 0.
    struct Edge {
        int64_t atTopLeft; // at the centre of the first pixel visited
        int64_t perColumn;
        int64_t perRow;
        int64_t bias;
        int64_t at(int column, int row) const { return atTopLeft + column * perColumn + row * perRow; }
    };

    Edge edges[3];
    int left = 0, top = 0, right = 0, bottom = 0; // the pixels SDL visits, clipped to the target
    std::vector<int> imageColumns;                // of every column left..right
    std::vector<int> imageRows;                   // of every row top..bottom
};

} // namespace engine
