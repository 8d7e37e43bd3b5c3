// What a render device drew in its last frame: tests read it, benchmarks report it.
#pragma once

namespace Engine {

struct RenderFrameStatistics {
    int meshDraws = 0;
    int culledMeshes = 0;  // outside the camera's view
    int hiddenMeshes = 0;  // wholly behind an opaque part of the interface
    int triangles = 0;
    int interfaceQuads = 0;
    int interfaceDrawCalls = 0;
    int glDraws = 0;                // every draw call of the frame: meshes, sky faces, shadows, interface
    float overdraw = 0.0f;          // pixels shaded per frame pixel, while counting (SetOverdrawCounting)
    int stillMeshes = 0;            // still meshes of the frame
    bool stillLayerReused = false;  // they were copied from the still layer, not drawn
    int stillLayerPixels = 0;       // of the frame the still layer was laid into
    int skyFaces = 0;               // of the sky's six that could show, and were drawn
};

}  // namespace Engine
