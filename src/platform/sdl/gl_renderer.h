// GlRenderer: draws the frame's drawing list with OpenGL 3.3 core (through libepoxy). Each camera
// pass gets its viewport and clearing, then its opaque items (depth written, no blending) and its
// transparent items (blended, depth tested but not written). Lit meshes cull back faces; quads,
// sprites, text and particles draw both sides. Meshes, textures and glyph atlas pages are uploaded
// once and again only when their version changes.
// Needs a current OpenGL context for its whole life, created before it and destroyed after it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_quads.h"
#include "engine/scene/platform.h"
#include "engine/text/glyph_atlas.h"
#include "platform/sdl/gl_fxaa.h"
#include "platform/sdl/gl_meshes.h"
#include "platform/sdl/gl_multisample_target.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_quad_stream.h"
#include "platform/sdl/gl_shaders.h"
#include "platform/sdl/gl_shadow_map.h"
#include "platform/sdl/gl_textures.h"
#include "platform/sdl/render_quality.h"
#include "platform/sdl/render_stats.h"

namespace atelier {

class MeshRenderer;
class SpriteRenderer;
class TextLabel;
class ParticleEmitter;

class GlRenderer {
public:
    // `samples`: per pixel of the 3D frame's own multisampled buffers; 0: FXAA smooths the edges.
    explicit GlRenderer(int samples);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False once a program did not build (logged); draw() then only clears.
    bool ok() const { return ok_; }

    // Draws every pass into the default framebuffer of `drawable` pixels. Pass rectangles are in
    // pixels of `reference`, the screen size the cameras measured, and are scaled onto the drawable.
    void draw(const FrameDrawList& frame, ScreenSize drawable, ScreenSize reference);
    // Draws one pass into the framebuffer bound now, a picture of `size` pixels of its own (the
    // pass's rectangle in its pixels), between frames or during one; the window's frame is not touched.
    void drawOffscreen(const CameraPass& pass, ScreenSize size);
    // Samples per pixel the 3D frame is drawn with (0: none, the edges are smoothed by FXAA).
    int samples() const { return samples_; }
    // The framebuffer that still holds the last frame as drawn, until the next draw() or
    // setQuality(): the multisampled one when the frame was drawn into it, else 0 (the window's
    // back buffer held it, and it is gone once shown).
    unsigned keptFrame() const { return keptFrame_ ? multisampled_.framebuffer() : 0; }
    // Builds one of the programs not built yet (each is built when first drawn with otherwise);
    // false when all are.
    bool prepareProgram();
    // Uploads the texture ahead of the frame that first draws it (which may re-wrap it), a large
    // picture in bands over several calls; true once it is all up.
    bool prepare(const std::shared_ptr<Texture>& texture);
    // The shadow map's size and whether multisampling is on; logged when it changes.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }

    RenderStats stats() const;

private:
    struct PassContext {
        const CameraPass* pass = nullptr;
        Mat4 viewProj{1};
        Vec3 keyLight{0};
        Vec3 fillLight{0};
        Vec3 rimLight{0};
        Vec3 cameraPosition{0};
        Lighting lighting;
        PixelBox box;
        bool drewLit = false;
        Mat4 shadowMatrix{1};
        float shadowStrength = 0;  // 0: no shadow map drawn for this pass
    };
    struct Surface {
        unsigned texture = 0;  // 0: the stand-in of the shader kind
        Vec4 uvTransform{1, 1, 0, 0};
        Vec4 color{1};
        Vec4 shading{0.8f, 0, 0, 0};  // roughness, metallic, sheen, subsurface
        unsigned normalMap = 0;       // 0: none
        float normalScale = 0;
        Vec4 normalUvTransform{1, 1, 0, 0};
        unsigned detailMap = 0;  // 0: none (or the quality leaves it out)
        float detailStrength = 0;
        float detailTiling = 1;
    };

    void drawPasses(const FrameDrawList& frame, ScreenSize drawable, ScreenSize reference);
    void beginPass(const CameraPass& pass, ScreenSize drawable, ScreenSize reference);
    void endPass(ScreenSize drawable);
    void drawShadowMap(const CameraPass& pass);
    void fallBackToFxaa(const std::string& reason);
    // FXAA smooths this frame's edges: the window has no samples, or the multisampled buffers failed.
    bool fxaaOn() const { return fxaa_ && !multisampling_; }
    void markStencil(bool lit, bool transparent);
    // False for an orthographic pass: what it draws lies flat on the screen.
    static bool inWorld(const CameraPass& pass);
    bool passInWorld() const;
    void drawItem(const DrawItem& item, bool transparent);
    void drawMesh(const MeshRenderer& renderer, const DrawItem& item, bool transparent);
    void drawSprite(const SpriteRenderer& renderer, const DrawItem& item, bool transparent);
    void drawText(const TextLabel& label, const DrawItem& item);
    void drawParticles(const ParticleEmitter& emitter, const DrawItem& item);

    void prepareText(const FrameDrawList& frame);
    void uploadTextures(const FrameDrawList& frame);
    void uploadTexturesOf(const DrawItem& item, bool inWorld);
    void syncAtlasPages();
    ShaderKind kindOf(const Material& material);
    void bindSurface(ShaderKind kind, bool transparent, const Material& material, const Surface& surface);
    // The kind's program for the quality set now: the plain lighting's at the lowest step.
    const GlProgram& programOf(ShaderKind kind);
    GlProgram& fullProgram(ShaderKind kind);
    void setLightUniforms(const GlProgram& program);
    void setModel(ShaderKind kind, const Mat4& world);
    void setCulling(bool cullBack, bool mirrored);
    void setBlending(bool transparent);
    void bindTexture(int unit, unsigned texture);
    void resetStateCache();
    void createStandIns();
    void buildPlainPrograms();
    void reportGlError();

    bool ok_ = false;
    int samples_ = 0;
    RenderQuality quality_;
    std::unique_ptr<GlFxaa> fxaa_;  // without multisampling, or when its buffers cannot be made
    bool fallbackTried_ = false;    // FXAA was made (and logged) for the multisampled buffers' failure
    GlMultisampleTarget multisampled_;
    bool multisampling_ = false;  // this frame draws into multisampled_
    bool keptFrame_ = false;      // the last frame was drawn into multisampled_ and is still there
    std::unique_ptr<GlShadowMap> shadow_;
    std::uint64_t frame_ = 0;
    std::uint64_t passStamp_ = 0;
    std::array<std::unique_ptr<GlProgram>, kShaderKindCount> programs_;
    std::array<std::unique_ptr<GlProgram>, kShaderKindCount> plainPrograms_;  // lit kinds only
    std::array<std::uint64_t, kShaderKindCount> programPass_{};  // the pass whose uniforms a program holds
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::unique_ptr<GlQuadStream> quads_;
    std::shared_ptr<Mesh> unitQuad_;

    GlyphAtlas atlas_;
    std::vector<unsigned> atlasPages_;
    std::uint64_t atlasVersion_ = 0;
    std::unordered_map<const TextLabel*, std::vector<TextPageQuads>> frameText_;

    unsigned white_ = 0;  // for a missing main texture
    unsigned clear_ = 0;  // for a missing decal
    unsigned dot_ = 0;    // a soft round spot, for particles without a texture

    PassContext pass_;
    int currentProgram_ = -1;
    int blending_ = -1;
    int culling_ = -1;
    int mirrored_ = -1;
    int stencilRef_ = -1;
    std::array<unsigned, 5> boundTextures_{};

    RenderStats stats_;
    std::set<std::string> unknownShaders_;
    bool glErrorReported_ = false;
};

}  // namespace atelier
