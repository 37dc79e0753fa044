#pragma once

namespace engine {

/// What drawing frames cost a renderer.
struct RenderStats {
    int drawCalls = 0;      // draw calls sent to the graphics API
    int textureUploads = 0; // images copied to the renderer
    int labelRasters = 0;   // labels rasterized

    RenderStats& operator+=(const RenderStats& other) {
        drawCalls += other.drawCalls;
        textureUploads += other.textureUploads;
        labelRasters += other.labelRasters;
        return *this;
    }
};

} // namespace engine
