// What the window's renderer did: the last frame's work and what it keeps on the GPU, for tests
// and benchmarks that check uploads happen once and freed assets leave the GPU.
#pragma once

namespace atelier {

struct RenderStats {
    int passes = 0;            // last frame
    int drawCalls = 0;         // last frame
    int residentMeshes = 0;    // now
    int residentTextures = 0;  // now, not counting glyph atlas pages
    int meshUploads = 0;       // since start
    int textureUploads = 0;    // since start
};

}  // namespace atelier
