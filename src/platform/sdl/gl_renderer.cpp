/*
 * Draws a frame's camera passes with OpenGL. draw() decides on multisampling and hands over to
 * drawPasses(), which lays out text and uploads textures first, then for each pass renders the
 * shadow map, clears, draws the opaque and then the transparent items, and smooths edges. Each
 * item ends in bindSurface() and setModel(), which must run in that order because uniforms go to
 * the program in use. The set and bind helpers skip calls that a cache of the GL state shows to be
 * redundant, so code that changes such state elsewhere has to call resetStateCache() or invalidate
 * the field it touched.
 */
#include "platform/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/particle_quads.h"
#include "engine/render/sprite_quad.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/scene/texture.h"

namespace atelier {
namespace {

// The pass's Lighting puts its lights in camera space (x right, y up, +z into the screen), so the
// doll is lit the same way from every camera.

constexpr float kShadowStrength = 0.8f;  // the fill and the studio still light the shadow a little

// Pixels along each side of the particle dot. The count is even, so the centre falls between four
// pixels.
constexpr int kDotSize = 32;

Image whitePixel() {
    return Image::filled(1, 1, 4, 255, 255, 255, 255);
}
Image clearPixel() {
    return Image::filled(1, 1, 4, 0, 0, 0, 0);
}

// White everywhere, with only the alpha falling off, so blending at the rim never pulls in a dark
// colour. Pixel (15, 15) lies 0.044 from the centre and gets 255 * 0.956 * 0.956 = 233; a corner
// lies beyond 1 and is clamped to 0.
Image softDot() {
    Image image = Image::filled(kDotSize, kDotSize, 4, 255, 255, 255, 0);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (float(x) + 0.5f) / kDotSize * 2 - 1;
            const float dy = (float(y) + 0.5f) / kDotSize * 2 - 1;
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.at(x, y)[3] = std::uint8_t(std::lround(255 * falloff * falloff));
        }
    }
    return image;
}

// Packs scale into xy and offset into zw, the layout of the UvTransform uniforms. A material that
// leaves the texture alone gives (1, 1, 0, 0), which wrapOf() tests for.
Vec4 uvTransformOf(const Material& material, std::string_view property) {
    const Vec2 scale = material.textureScale(property);
    const Vec2 offset = material.textureOffset(property);
    return {scale.x, scale.y, offset.x, offset.y};
}

// Decides who gets light uniforms, a normal map, a shadow and the edge smoothing mark. A new lit
// kind has to be added here, and in hasDecal() if it carries a decal.
bool isLit(ShaderKind kind) {
    return kind == ShaderKind::Lit || kind == ShaderKind::LitDecal || kind == ShaderKind::Hair ||
           kind == ShaderKind::LitDetail || kind == ShaderKind::LitDecalDetail;
}

bool hasDecal(ShaderKind kind) {
    return kind == ShaderKind::LitDecal || kind == ShaderKind::LitDecalDetail;
}

bool coversAll(PixelBox box, ScreenSize s) {
    return box.x == 0 && box.y == 0 && box.width == s.width && box.height == s.height;
}

// A direction of the Lighting as a unit vector; a zero one falls back to the studio light's.
Vec3 unitDirection(Vec3 given, Vec3 studio) {
    // Normalizing a zero vector divides by zero and would spread NaN through the lighting, hence
    // the length test first.
    return glm::normalize(glm::length(given) > 0 ? given : studio);
}

// Shared by beginPass() and drawShadowMap(), so the shading and the cast shadow agree on where the
// light is.
Vec3 keyLightInCamera(const Lighting& lighting) {
    return unitDirection(lighting.keyDirection, Lighting{}.keyDirection);
}

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The material's own normal map, else the relief that came with its main texture.
std::shared_ptr<Texture> normalMapOf(const Material& material) {
    if (auto own = material.texture("_BumpMap")) return own;
    auto main = material.mainTexture();
    return main ? main->normalMap : nullptr;
}

// How a lit material's surface catches light: glossy or rough, metal, cloth sheen, skin.
Vec4 shadingOf(const Material& material) {
    // The order is fixed by the Surface uniform, which takes all four numbers as one vector. A
    // material that sets none of them is fairly rough and has no metal, sheen or subsurface.
    return {material.number("_Roughness", 0.8f), material.number("_Metallic", 0.0f),
            material.number("_Sheen", 0.0f), material.number("_Subsurface", 0.0f)};
}

// Only what tiles repeats: a material that scales or shifts the texture, and the models' surfaces,
// whose coordinates run past the texture's edges. Interface quads and single pictures clamp, so a
// picture's top row never bleeds into its bottom edge.
std::shared_ptr<Texture> spriteTexture(const SpriteRenderer& renderer, const Material& material) {
    return renderer.sprite && renderer.sprite->texture ? renderer.sprite->texture : material.mainTexture();
}

TextureWrap wrapOf(ShaderKind kind, const Material& material, std::string_view property) {
    const Vec4 uv = uvTransformOf(material, property);
    // An exact comparison is enough, since untouched settings are exactly 1 and 0. A scale of (2,
    // 2) makes even an unlit material repeat.
    const bool tiled = uv != Vec4(1, 1, 0, 0);
    return tiled || isLit(kind) ? TextureWrap::Repeat : TextureWrap::Clamp;
}

// A pass rectangle in the cameras' screen, carried onto the drawable, in whole pixels inside it.
PixelBox scaledRect(Vec4 rect, ScreenSize drawable, ScreenSize reference) {
    // Rounds both edges and takes the size from their difference, so rectangles that touch still
    // touch after scaling. At 1920 over 1280, x 101 with width 100 gives edges 152 and 302, and a
    // neighbour starting at 201 also starts at 302. The clamps keep the box inside the drawable
    // with a size of at least 0.
    const float sx = reference.width > 0 ? float(drawable.width) / float(reference.width) : 1.0f;
    const float sy = reference.height > 0 ? float(drawable.height) / float(reference.height) : 1.0f;
    const int x0 = std::clamp(int(std::lround(rect.x * sx)), 0, drawable.width);
    const int y0 = std::clamp(int(std::lround(rect.y * sy)), 0, drawable.height);
    const int x1 = std::clamp(int(std::lround((rect.x + rect.z) * sx)), x0, drawable.width);
    const int y1 = std::clamp(int(std::lround((rect.y + rect.w) * sy)), y0, drawable.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Counts only meshes: a sprite with a lit material does not ask for multisampling.
bool drawsLit(const FrameDrawList& frame) {
    for (const CameraPass& pass : frame.passes)
        for (const auto* items : {&pass.opaque, &pass.transparent})
            for (const DrawItem& item : *items)
                if (dynamic_cast<const MeshRenderer*>(item.renderer) && isLit(shaderKindOf(*item.material)))
                    return true;
    return false;
}

}  // namespace

// A request for one sample or fewer is stored as 0, so a nonzero samples_ means multisampling was
// asked for. FXAA is set up at once only when it was not; otherwise fallBackToFxaa() may create it
// later.
GlRenderer::GlRenderer(int samples) : samples_(samples > 1 ? samples : 0) {
    ok_ = true;
    if (!samples_) {
        fxaa_ = std::make_unique<GlFxaa>();
        if (!fxaa_->ok()) fxaa_.reset();
    }
    // shadow_ stays null when the map cannot be made, and drawShadowMap() then leaves the pass
    // without shadows.
    shadow_ = std::make_unique<GlShadowMap>(quality_.shadowMapSize);
    if (!shadow_->ok()) shadow_.reset();
    quads_ = std::make_unique<GlQuadStream>();
    unitQuad_ = std::make_shared<Mesh>(Mesh::quad());
    createStandIns();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // coplanar opaque items: the later one in the list shows, as it was drawn last
    // Alpha has its own factors so that coverage adds up properly: a 0.5 alpha over an empty
    // target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlRenderer::~GlRenderer() {
    for (unsigned page : atlasPages_)
        glDeleteTextures(1, &page);
    for (unsigned t : {white_, clear_, dot_})
        if (t) glDeleteTextures(1, &t);
}

void GlRenderer::setQuality(const RenderQuality& quality) {
    if (quality == quality_) return;
    // The old map is dropped before the new one is made, so the two never take up memory together.
    // Size 0 leaves shadow_ null. The comparison needs the old quality_, which is why it is
    // replaced only further down.
    if (quality.shadowMapSize != quality_.shadowMapSize) {
        shadow_.reset();
        if (quality.shadowMapSize > 0) {
            shadow_ = std::make_unique<GlShadowMap>(quality.shadowMapSize);
            if (!shadow_->ok()) shadow_.reset();
        }
    }
    if (quality.plainLight) buildPlainPrograms();
    if (!quality.smoothEdges) {
        // With the multisampled buffers released, there is no kept frame to speak of any more.
        multisampled_.release();
        keptFrame_ = false;
    }
    quality_ = quality;
    log::info(
        str("render: quality set to ",
            quality.shadowMapSize ? str("a ", quality.shadowMapSize, " px shadow map") : "no shadow map",
            ", edge smoothing ", quality.smoothEdges ? (samples_ ? "by multisampling" : "by FXAA") : "off",
            ", skin detail ", quality.surfaceDetail ? "on" : "off",
            quality.plainLight ? ", plain lighting" : ""));
}

// Built when the quality first asks for them, so that a start at the full look compiles no more than
// it draws with. A program that does not build is logged and its full lighting draws instead.
void GlRenderer::buildPlainPrograms() {
    for (int k = 0; k < kShaderKindCount; ++k) {
        const auto kind = ShaderKind(k);
        // Unlit kinds have no plain version. A kind that failed to build is still null here, so
        // the next quality change that asks for plain light tries it again.
        if (!isLit(kind) || plainPrograms_[size_t(k)]) continue;
        auto program = std::make_unique<GlProgram>();
        if (program->build(str("plain ", shaderKindName(kind)),
                           vertexShaderSource(kind, GlslDialect::Core330, LightDetail::Plain),
                           fragmentShaderSource(kind, GlslDialect::Core330, LightDetail::Plain)))
            plainPrograms_[size_t(k)] = std::move(program);
    }
}

// Small textures bound where a material has none: white_ for the main, normal and strand pictures,
// clear_ for a decal, dot_ for particles. They let the shaders sample without a special case.
void GlRenderer::createStandIns() {
    white_ = uploadTexture(whitePixel(), TextureWrap::Repeat, TextureFilter::Point, false, "white");
    clear_ = uploadTexture(clearPixel(), TextureWrap::Repeat, TextureFilter::Point, false, "clear");
    dot_ = uploadTexture(softDot(), TextureWrap::Clamp, TextureFilter::Bilinear, false, "particle dot");
}

// Passes and draw calls are counted while drawing; the rest is read from the two caches at the
// moment of the call.
RenderStats GlRenderer::stats() const {
    RenderStats s = stats_;
    s.residentMeshes = meshes_.resident();
    s.residentTextures = textures_.resident();
    s.meshUploads = meshes_.uploads();
    s.textureUploads = textures_.uploads();
    return s;
}

void GlRenderer::draw(const FrameDrawList& frame, ScreenSize drawable, ScreenSize reference) {
    // Goes up before anything is looked up, because the caches receive this number with each get()
    // and again in collect() at the end of the frame.
    ++frame_;
    stats_.passes = 0;
    stats_.drawCalls = 0;
    // Multisampling is for the doll's edges: a frame of flat pictures draws straight into the window.
    multisampling_ = false;
    if (samples_ && quality_.smoothEdges && drawsLit(frame)) {
        // A failed bind leaves multisampling_ false, so the frame goes on without it.
        multisampling_ = multisampled_.bind(drawable, samples_);
        if (!multisampling_) fallBackToFxaa(multisampled_.failure());
    }
    drawPasses(frame, drawable, reference);
    if (multisampling_) multisampled_.resolve();
    keptFrame_ = multisampling_;
    multisampling_ = false;
    meshes_.collect(frame_);
    textures_.collect(frame_);
    reportGlError();
}

// Without its multisampled buffers the frame is drawn into the window, and FXAA smooths the edges
// there as it does on a window that asked for no samples.
void GlRenderer::fallBackToFxaa(const std::string& reason) {
    // The bind can fail again on every frame, but the fallback is set up and logged once.
    if (fallbackTried_) return;
    fallbackTried_ = true;
    if (!fxaa_) fxaa_ = std::make_unique<GlFxaa>();
    if (!fxaa_->ok()) fxaa_.reset();
    log::warn(str("render: ", reason, "; ",
                  fxaa_ ? "the doll's edges are smoothed by FXAA instead" : "the doll's edges stay jagged"));
}

// Draws one pass into whatever framebuffer is bound; it binds none itself. Passing the size twice
// makes the scale 1, so the pass's rectangle is taken in the picture's own pixels. The frame
// number does not advance and the caches are not collected.
void GlRenderer::drawOffscreen(const CameraPass& pass, ScreenSize size) {
    // The edge smoothing works on the window's own buffers: the picture goes without it. Nor
    // does it count in the frame's figures.
    std::unique_ptr<GlFxaa> fxaa = std::move(fxaa_);
    const RenderStats frameStats = stats_;
    FrameDrawList one;
    one.passes.push_back(pass);
    drawPasses(one, size, size);
    stats_ = frameStats;
    fxaa_ = std::move(fxaa);
    reportGlError();
}

void GlRenderer::drawPasses(const FrameDrawList& frame, ScreenSize drawable, ScreenSize reference) {
    // Other code may have used the context since the last frame, so nothing remembered about its
    // state can be relied on.
    resetStateCache();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable.width, drawable.height);
    // What no camera covers shows black; a first camera that clears all of it makes this needless.
    const bool firstClearsAll =
        !frame.passes.empty() && frame.passes.front().clear == ClearFlags::Color &&
        coversAll(scaledRect(frame.passes.front().pixelRect, drawable, reference), drawable);
    if (!firstClearsAll) {
        // glClear leaves depth alone while depth writes are off, and the last transparent item of
        // the previous frame turned them off.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (fxaaOn()) {
        glEnable(GL_STENCIL_TEST);
        // Only fragments that pass the depth test write the mark, so a lit mesh hidden behind
        // something leaves none.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    // Once a full program has failed to build, later calls clear the picture but draw no items.
    if (ok_) {
        // Text comes first because its atlas upload also binds textures; uploadTextures() ends by
        // forgetting the bound names, which covers both.
        prepareText(frame);
        uploadTextures(frame);
        for (const CameraPass& pass : frame.passes) {
            // Goes before beginPass(), which sets the viewport for the pass and marks the
            // programs' uniforms as out of date. The shadow matrix and strength found here are
            // then sent with the first lit surface.
            drawShadowMap(pass);
            beginPass(pass, drawable, reference);
            // Opaque items fill the depth buffer first, so the transparent ones, which test depth
            // but do not write it, are hidden where they should be.
            for (const DrawItem& item : pass.opaque)
                drawItem(item, false);
            for (const DrawItem& item : pass.transparent)
                drawItem(item, true);
            endPass(drawable);
        }
    }
    glDisable(GL_STENCIL_TEST);
    // The map is keyed by label address and holds this frame's layout. Kept longer, it would show
    // old text or match a new label at a reused address.
    frameText_.clear();
    // Unbound so that a later index buffer bind elsewhere does not change the last vertex array
    // drawn.
    glBindVertexArray(0);
}

// Sets each field to a value no real state has, so the next helper call reaches OpenGL. Needed
// after anything that changes GL state on its own. programPass_ is left alone because uniforms
// belong to the program objects and survive such changes.
void GlRenderer::resetStateCache() {
    currentProgram_ = -1;
    blending_ = -1;
    culling_ = -1;
    mirrored_ = -1;
    stencilRef_ = -1;
    boundTextures_.fill(~0u);
}

void GlRenderer::beginPass(const CameraPass& pass, ScreenSize drawable, ScreenSize reference) {
    ++stats_.passes;
    // A new stamp makes each program's stored stamp stale, so bindSurface() sends the camera and
    // light again.
    ++passStamp_;
    const PixelBox box = scaledRect(pass.pixelRect, drawable, reference);
    glViewport(box.x, box.y, box.width, box.height);
    if (fxaaOn()) {
        // The stencil marks what this pass's lit meshes cover, for the edge smoothing after it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        // glClear obeys the stencil mask, and a transparent item may have left that at 0.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (pass.clear != ClearFlags::Nothing) {
        // glClear ignores the viewport; without the scissor one pass would wipe the whole
        // drawable.
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        glDepthMask(GL_TRUE);
        // The depth mask was just changed behind setBlending()'s back. Without this, a transparent
        // item following another transparent one would be skipped there and write depth.
        blending_ = -1;
        // Depth is cleared even when colour is not, so the pass draws over the earlier picture
        // without being hidden by it.
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        if (pass.clear == ClearFlags::Color) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
        glDisable(GL_SCISSOR_TEST);
    }
    pass_.pass = &pass;
    pass_.viewProj = pass.projection * pass.view;
    // The transpose of a rotation is its inverse, so this turns camera directions into world ones.
    // It relies on a view matrix without scale.
    const glm::mat3 cameraToWorld = glm::transpose(glm::mat3(pass.view));
    pass_.lighting = pass.lighting;
    pass_.keyLight = glm::normalize(cameraToWorld * keyLightInCamera(pass.lighting));
    pass_.fillLight =
        glm::normalize(cameraToWorld * unitDirection(pass.lighting.fillDirection, Lighting{}.fillDirection));
    pass_.rimLight =
        glm::normalize(cameraToWorld * unitDirection(pass.lighting.rimDirection, Lighting{}.rimDirection));
    // The last column of the inverted view is the camera's position in the world.
    pass_.cameraPosition = Vec3(glm::inverse(pass.view)[3]);
    pass_.box = box;
    // drawMesh() sets it, and endPass() skips the smoothing when it is still false.
    pass_.drewLit = false;
}

// The lit opaque meshes of the pass, seen from its key light, into the shadow map.
void GlRenderer::drawShadowMap(const CameraPass& pass) {
    // Set to 0 first, so each early return below leaves the pass unshadowed. Note that pass_.pass
    // still points at the previous pass here, which is why the parameter is used throughout.
    pass_.shadowStrength = 0;
    if (!shadow_) return;
    // Borrows from the mesh cache and the pass's items, so it must not outlive this call.
    struct Caster {
        const GpuMesh* gpu;
        GpuMesh::Range range;
        const Mat4* world;
        unsigned strands;  // hair cards: only their strands cast
    };
    // Collected before drawing because the light's view has to fit the bounds of all casters
    // together.
    std::vector<Caster> casters;
    // Starts inside out, so the first box replaces both corners.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const DrawItem& item : pass.opaque) {
        auto* renderer = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (!renderer || !isLit(shaderKindOf(*item.material))) continue;
        const GpuMesh* gpu = meshes_.get(renderer->mesh, frame_);
        if (!gpu || item.submesh >= int(gpu->submeshes.size())) continue;
        const GpuMesh::Range range = gpu->submeshes[size_t(item.submesh)];
        if (range.count == 0) continue;
        // These are the bounds of the whole mesh, so a single submesh may make the box larger than
        // it needs, never smaller.
        const Bounds box = gpu->bounds.transformed(item.world);
        lo = glm::min(lo, box.min());
        hi = glm::max(hi, box.max());
        const unsigned strands = shaderKindOf(*item.material) == ShaderKind::Hair
                                     ? textures_.get(item.material->texture("_StrandTex"), frame_,
                                                     TextureWrap::Repeat, inWorld(pass))
                                     : 0;
        casters.push_back({gpu, range, &item.world, strands});
    }
    // Nothing has been drawn yet, so the state cache is still valid and needs no reset.
    if (casters.empty()) return;
    const glm::mat3 cameraToWorld = glm::transpose(glm::mat3(pass.view));
    const Vec3 towardsLight = glm::normalize(cameraToWorld * keyLightInCamera(pass.lighting));
    pass_.shadowMatrix = shadow_->begin(Bounds::fromMinMax(lo, hi), towardsLight);
    for (const Caster& c : casters)
        shadow_->drawCaster(c.gpu->vertexArray, *c.world, c.range.firstIndex, c.range.count, c.strands);
    shadow_->end();
    pass_.shadowStrength = kShadowStrength;
    // Drawing the casters used another program and other state than the cache remembers.
    resetStateCache();
    // The whole shadow map adds one to the count, however many casters it has.
    ++stats_.drawCalls;
}

// Smooths the pass's own box before the next pass draws over it. The smoothing changes GL state,
// so the cache is reset and the stencil setup from drawPasses() is put back.
void GlRenderer::endPass(ScreenSize drawable) {
    if (!fxaaOn() || !pass_.drewLit || !quality_.smoothEdges) return;
    fxaa_->apply(pass_.box, drawable.width, drawable.height);
    resetStateCache();
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

// Lit meshes write 1, other opaque items 0 (an interface element over the doll stays crisp), and
// transparent ones leave the mark as it is.
void GlRenderer::markStencil(bool lit, bool transparent) {
    if (!fxaaOn()) return;
    // The 2 is only a key for the cache: it stands for reference 0 with writes masked off. Lit is
    // tested first, so a transparent lit mesh still marks 1.
    const int ref = lit ? 1 : transparent ? 2 : 0;
    if (stencilRef_ == ref) return;
    stencilRef_ = ref;
    glStencilFunc(GL_ALWAYS, lit ? 1 : 0, 0xFF);
    glStencilMask(ref == 2 ? 0x00 : 0xFF);
}

// A perspective matrix has 0 in that element, so it gives true. The texture cache is told the
// answer with each lookup.
bool GlRenderer::inWorld(const CameraPass& pass) {
    // An orthographic projection keeps w at 1: the pass draws flat on the screen, the interface's way.
    return pass.projection[3][3] != 1.0f;
}

bool GlRenderer::passInWorld() const {
    return inWorld(*pass_.pass);
}

// Picks the draw method by the renderer's actual type; a type not listed draws nothing. Text and
// particles take no transparency flag because they always blend.
void GlRenderer::drawItem(const DrawItem& item, bool transparent) {
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(item.renderer))
        return drawMesh(*mesh, item, transparent);
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer))
        return drawSprite(*sprite, item, transparent);
    if (auto* label = dynamic_cast<const TextLabel*>(item.renderer)) return drawText(*label, item);
    if (auto* particles = dynamic_cast<const ParticleEmitter*>(item.renderer))
        return drawParticles(*particles, item);
}

void GlRenderer::drawMesh(const MeshRenderer& renderer, const DrawItem& item, bool transparent) {
    const GpuMesh* gpu = meshes_.get(renderer.mesh, frame_);
    // The item may name a submesh the mesh does not have, so the index is checked before it is
    // used.
    if (!gpu || item.submesh >= int(gpu->submeshes.size())) return;
    const GpuMesh::Range range = gpu->submeshes[size_t(item.submesh)];
    if (range.count == 0) return;
    const Material& material = *item.material;
    // Not const: a detail map found further down switches to the detail variant. The texture wrap
    // and the plain surface values are settled before that.
    ShaderKind kind = kindOf(material);
    Surface surface;
    surface.texture =
        textures_.get(material.mainTexture(), frame_, wrapOf(kind, material, "_MainTex"), passInWorld());
    surface.uvTransform = uvTransformOf(material, "_MainTex");
    surface.color = material.mainColor().vec();
    surface.shading = shadingOf(material);
    if (isLit(kind)) {
        surface.normalMap = textures_.get(normalMapOf(material), frame_, TextureWrap::Repeat, passInWorld());
        // Without a map the scale is 0, so the white texture bound in its place does not bend the
        // normals.
        surface.normalScale = surface.normalMap ? material.number("_BumpScale", 1.0f) : 0.0f;
        surface.normalUvTransform = uvTransformOf(material, "_BumpMap");
        if (quality_.surfaceDetail) {
            surface.detailMap = textures_.get(material.texture("_DetailNormalMap"), frame_,
                                              TextureWrap::Repeat, passInWorld());
            surface.detailStrength =
                surface.detailMap ? material.number("_DetailNormalMapScale", 1.0f) : 0.0f;
            // Only the x scale is read, so the detail repeats equally often both ways.
            surface.detailTiling = material.textureScale("_DetailNormalMap").x;
            if (surface.detailMap) kind = withDetail(kind);
        }
    }
    bindSurface(kind, transparent, material, surface);
    markStencil(isLit(kind), transparent);
    if (isLit(kind)) pass_.drewLit = true;
    // Strand cards show from both sides; with multisampling their picture's alpha gives soft edges.
    const bool strands = kind == ShaderKind::Hair;
    // A negative determinant means the transform mirrors the mesh and turns its triangles round: a
    // scale of (-1, 1, 1) gives -1.
    setCulling(isLit(kind) && !strands, glm::determinant(glm::mat3(item.world)) < 0);
    setModel(kind, item.world);
    // The state cache does not track this switch, so it is turned off again right after the draw;
    // left on, it would dither the alpha of later items.
    if (strands && multisampling_) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glBindVertexArray(gpu->vertexArray);
    // With an index buffer bound, the last argument is an offset in bytes: firstIndex 300 becomes
    // 1200.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)));
    if (strands && multisampling_) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    ++stats_.drawCalls;
}

void GlRenderer::drawSprite(const SpriteRenderer& renderer, const DrawItem& item, bool transparent) {
    const auto quad = spriteQuad(renderer);
    // Every sprite shares this one quad; the local matrix from spriteQuad() gives it its shape and
    // place.
    const GpuMesh* gpu = meshes_.get(unitQuad_, frame_);
    if (!quad || !gpu) return;
    const Material& material = *item.material;
    const ShaderKind kind = kindOf(material);
    Surface surface;
    surface.texture =
        textures_.get(spriteTexture(renderer, material), frame_, TextureWrap::Clamp, passInWorld());
    // uvRect has its offset in xy and its size in zw, the reverse of the uniform: (0.5, 0, 0.25,
    // 1) becomes (0.25, 1, 0.5, 0).
    surface.uvTransform = {quad->uvRect.z, quad->uvRect.w, quad->uvRect.x, quad->uvRect.y};
    surface.color = material.mainColor().vec() * renderer.color.vec();
    bindSurface(kind, transparent, material, surface);
    // A sprite is marked as not lit whatever its shader, so its edges are not smoothed.
    markStencil(false, transparent);
    setCulling(false, false);
    // The local matrix applies first, then the item's place in the world.
    setModel(kind, item.world * quad->local);
    glBindVertexArray(gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, gpu->submeshes.front().count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void GlRenderer::drawText(const TextLabel& label, const DrawItem& item) {
    // The quads were built by prepareText(); a label it did not meet draws nothing.
    auto it = frameText_.find(&label);
    if (it == frameText_.end()) return;
    const Material& material = *item.material;
    Surface surface;
    // Only the material's colour goes here. The label's own colour was handed to the text layout.
    surface.color = material.mainColor().vec();
    setCulling(false, false);
    for (const TextPageQuads& page : it->second) {
        // Slot 0 means the page's upload failed, so its glyphs are left out rather than drawn with
        // another texture.
        if (page.page < 0 || page.page >= int(atlasPages_.size()) || !atlasPages_[size_t(page.page)])
            continue;
        surface.texture = atlasPages_[size_t(page.page)];
        bindSurface(ShaderKind::Text, true, material, surface);
        markStencil(false, true);
        setModel(ShaderKind::Text, item.world);
        quads_->draw(page.vertices);
        ++stats_.drawCalls;
    }
}

void GlRenderer::drawParticles(const ParticleEmitter& emitter, const DrawItem& item) {
    const std::vector<BatchVertex> vertices = buildParticleQuads(emitter, pass_.pass->view, Color{});
    // An emitter without live quads costs no program change and does not count as a draw call.
    if (vertices.empty()) return;
    const Material& material = *item.material;
    const ShaderKind kind = kindOf(material);
    Surface surface;
    surface.texture =
        textures_.get(material.mainTexture(), frame_, wrapOf(kind, material, "_MainTex"), passInWorld());
    // Particles without a picture get the soft dot; bindSurface() would otherwise make them white
    // squares.
    if (!surface.texture) surface.texture = dot_;
    surface.uvTransform = uvTransformOf(material, "_MainTex");
    surface.color = material.mainColor().vec();
    bindSurface(kind, true, material, surface);
    markStencil(false, true);
    setCulling(false, false);
    setModel(kind, Mat4(1.0f));  // the particles move in world space
    quads_->draw(vertices);
    ++stats_.drawCalls;
}

// Uploads a picture ahead of its first use, with the clamped wrap that sprites and untiled unlit
// materials ask for.
bool GlRenderer::prepare(const std::shared_ptr<Texture>& texture) {
    return textures_.prepare(texture, frame_, TextureWrap::Clamp);
}

// Every texture of the frame goes up before its first draw call, so that no upload (a new picture
// of a megabyte or more) stalls the drawing part way through a pass.
void GlRenderer::uploadTextures(const FrameDrawList& frame) {
    for (const CameraPass& pass : frame.passes) {
        for (const DrawItem& item : pass.opaque)
            uploadTexturesOf(item, inWorld(pass));
        for (const DrawItem& item : pass.transparent)
            uploadTexturesOf(item, inWorld(pass));
    }
    boundTextures_.fill(~0u);  // uploading binds on the active unit
}

// Has to ask for the same textures, with the same wrap and inWorld, as drawMesh(), drawSprite(),
// drawParticles() and bindSurface(). One left out would be uploaded part way through a pass and
// bound without bindTexture() knowing.
void GlRenderer::uploadTexturesOf(const DrawItem& item, bool inWorld) {
    const Material& material = *item.material;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer)) {
        textures_.get(spriteTexture(*sprite, material), frame_, TextureWrap::Clamp, inWorld);
        return;
    }
    if (dynamic_cast<const TextLabel*>(item.renderer)) return;  // the glyph atlas has its own pages
    const ShaderKind kind = kindOf(material);
    textures_.get(material.mainTexture(), frame_, wrapOf(kind, material, "_MainTex"), inWorld);
    if (hasDecal(kind)) textures_.get(material.texture("_DecalTex"), frame_, TextureWrap::Repeat, inWorld);
    if (isLit(kind)) textures_.get(normalMapOf(material), frame_, TextureWrap::Repeat, inWorld);
    if (isLit(kind) && quality_.surfaceDetail)
        textures_.get(material.texture("_DetailNormalMap"), frame_, TextureWrap::Repeat, inWorld);
    if (kind == ShaderKind::Hair)
        textures_.get(material.texture("_StrandTex"), frame_, TextureWrap::Repeat, inWorld);
}

void GlRenderer::prepareText(const FrameDrawList& frame) {
    for (const CameraPass& pass : frame.passes) {
        for (const DrawItem& item : pass.transparent) {
            auto* label = dynamic_cast<const TextLabel*>(item.renderer);
            // A label that appears in several passes is laid out once and shared.
            if (!label || frameText_.count(label)) continue;
            frameText_[label] = buildTextQuads(*label, atlas_, label->color);
        }
    }
    // Laying out text can add glyphs to the atlas, so the pages are uploaded after the last label.
    syncAtlasPages();
}

void GlRenderer::syncAtlasPages() {
    // An unchanged version means no glyph was added, and a frame of known text uploads nothing.
    if (atlas_.version() == atlasVersion_) return;
    atlasVersion_ = atlas_.version();
    // New slots start at 0, and the existing names are kept so that their textures can be passed
    // on for reuse.
    atlasPages_.resize(size_t(atlas_.pageCount()), 0);
    for (int i = 0; i < atlas_.pageCount(); ++i) {
        unsigned& page = atlasPages_[size_t(i)];
        const unsigned name = uploadTexture(atlas_.page(i), TextureWrap::Clamp, TextureFilter::Bilinear,
                                            false, "glyph atlas", page);
        // After a failed upload the old texture no longer matches the atlas, so it is deleted and
        // the slot becomes 0, which drawText() skips.
        if (!name && page) glDeleteTextures(1, &page);
        page = name;
    }
}

ShaderKind GlRenderer::kindOf(const Material& material) {
    // insert() reports true only the first time, so each unknown shader name is logged once and
    // not on every lookup.
    if (!findShader(material.shader()) && unknownShaders_.insert(material.shader()).second)
        log::warn(str("render: material '", material.name(), "' asks for shader '", material.shader(),
                      "', which is not built in; drawing it as Atelier/Lit"));
    return shaderKindOf(material);
}

// Sends state at three rates: the program when the kind changes, camera and light once per program
// and pass, and the surface for each call. Textures have fixed units: 0 main, 1 decal or strands,
// 2 shadow, 3 normal, 4 detail.
void GlRenderer::bindSurface(ShaderKind kind, bool transparent, const Material& material,
                             const Surface& surface) {
    const GlProgram& program = programOf(kind);
    if (currentProgram_ != int(kind)) {
        glUseProgram(program.id());
        currentProgram_ = int(kind);
    }
    // Uniform values stay in a program while others are in use, so forty meshes of one kind in a
    // pass send the light once.
    if (programPass_[size_t(kind)] != passStamp_) {
        programPass_[size_t(kind)] = passStamp_;
        // A uniform the shader does not use has location -1, which OpenGL ignores, so no check is
        // needed before setting one.
        glUniformMatrix4fv(program.location(Uniform::ViewProj), 1, GL_FALSE, glm::value_ptr(pass_.viewProj));
        if (isLit(kind)) {
            glUniform3fv(program.location(Uniform::KeyLight), 1, glm::value_ptr(pass_.keyLight));
            glUniform3fv(program.location(Uniform::FillLight), 1, glm::value_ptr(pass_.fillLight));
            glUniform3fv(program.location(Uniform::RimLight), 1, glm::value_ptr(pass_.rimLight));
            glUniform3fv(program.location(Uniform::CameraPosition), 1, glm::value_ptr(pass_.cameraPosition));
            glUniformMatrix4fv(program.location(Uniform::ShadowMatrix), 1, GL_FALSE,
                               glm::value_ptr(pass_.shadowMatrix));
            glUniform1f(program.location(Uniform::ShadowStrength), pass_.shadowStrength);
            setLightUniforms(program);
            // Nothing else here binds to unit 2, so it holds for the rest of the pass. Without a
            // shadow map the strength sent above is 0.
            if (shadow_) bindTexture(2, shadow_->texture());
        }
    }
    setBlending(transparent);
    bindTexture(0, surface.texture ? surface.texture : white_);
    glUniform4fv(program.location(Uniform::UvTransform), 1, glm::value_ptr(surface.uvTransform));
    glUniform4fv(program.location(Uniform::Color), 1, glm::value_ptr(surface.color));
    if (isLit(kind)) {
        glUniform4fv(program.location(Uniform::Surface), 1, glm::value_ptr(surface.shading));
        // A transparent item needs its alpha for blending; only an opaque one has it free to carry
        // roughness.
        glUniform1f(program.location(Uniform::AlphaIsRoughness), transparent ? 0.0f : 1.0f);
        bindTexture(3, surface.normalMap ? surface.normalMap : white_);
        glUniform1f(program.location(Uniform::BumpScale), surface.normalScale);
        glUniform4fv(program.location(Uniform::BumpUvTransform), 1,
                     glm::value_ptr(surface.normalUvTransform));
        if (surface.detailMap) {
            bindTexture(4, surface.detailMap);
            glUniform1f(program.location(Uniform::DetailStrength), surface.detailStrength);
            glUniform1f(program.location(Uniform::DetailTiling), surface.detailTiling);
        }
    }
    if (kind == ShaderKind::Hair) {
        // The strands' picture goes on the decal's unit; the highlight colour in its colour.
        const unsigned strands =
            textures_.get(material.texture("_StrandTex"), frame_, TextureWrap::Repeat, passInWorld());
        // With white in its place the cards show in full.
        bindTexture(1, strands ? strands : white_);
        glUniform4fv(program.location(Uniform::DecalColor), 1,
                     glm::value_ptr(material.color("_DecalColor").vec()));
    }
    if (hasDecal(kind)) {
        const unsigned decal =
            textures_.get(material.texture("_DecalTex"), frame_, TextureWrap::Repeat, passInWorld());
        // The clear pixel, not the white one, because a white decal would cover the surface.
        bindTexture(1, decal ? decal : clear_);
        const Vec4 decalUv = uvTransformOf(material, "_DecalTex");
        const Vec4 decalColor = material.color("_DecalColor").vec();
        glUniform4fv(program.location(Uniform::DecalUvTransform), 1, glm::value_ptr(decalUv));
        glUniform4fv(program.location(Uniform::DecalColor), 1, glm::value_ptr(decalColor));
    }
}

// Sends only red, green and blue. The program must already be in use, as it is where bindSurface()
// calls this.
void GlRenderer::setLightUniforms(const GlProgram& program) {
    const Lighting& light = pass_.lighting;
    glUniform3fv(program.location(Uniform::KeyColor), 1, glm::value_ptr(rgb(light.keyColor)));
    glUniform3fv(program.location(Uniform::FillColor), 1, glm::value_ptr(rgb(light.fillColor)));
    glUniform3fv(program.location(Uniform::RimColor), 1, glm::value_ptr(rgb(light.rimColor)));
    glUniform3fv(program.location(Uniform::SkyColor), 1, glm::value_ptr(rgb(light.skyColor)));
    glUniform3fv(program.location(Uniform::GroundColor), 1, glm::value_ptr(rgb(light.groundColor)));
}

// currentProgram_ and programPass_ know a kind, not which of its two programs is in use. That
// holds because the quality is not changed inside drawPasses(), which starts with a fresh cache.
const GlProgram& GlRenderer::programOf(ShaderKind kind) {
    const auto& plain = plainPrograms_[size_t(kind)];
    return quality_.plainLight && plain ? *plain : fullProgram(kind);
}

// Built when first drawn with, or ahead of that by prepareProgram(): the intro's first frame draws
// with a few of them, and a driver that compiles each on the CPU takes milliseconds a program.
GlProgram& GlRenderer::fullProgram(ShaderKind kind) {
    std::unique_ptr<GlProgram>& program = programs_[size_t(kind)];
    if (program) return *program;
    // The program is stored before it is built and stays there if the build fails, so a broken
    // shader is compiled and logged once and not for every item.
    program = std::make_unique<GlProgram>();
    if (!program->build(shaderKindName(kind), vertexShaderSource(kind), fragmentShaderSource(kind)))
        ok_ = false;
    return *program;
}

// Builds at most one program per call, so the wait can be spread over several frames. True means
// one was tried, so call again; false means every kind has been.
bool GlRenderer::prepareProgram() {
    for (int k = 0; k < kShaderKindCount; ++k) {
        if (programs_[size_t(k)]) continue;
        fullProgram(ShaderKind(k));
        return true;
    }
    return false;
}

// Writes to the program in use, so bindSurface() must have run with the same kind.
void GlRenderer::setModel(ShaderKind kind, const Mat4& world) {
    const GlProgram& program = programOf(kind);
    glUniformMatrix4fv(program.location(Uniform::Model), 1, GL_FALSE, glm::value_ptr(world));
    if (!isLit(kind)) return;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // stretching x by 2 scales a normal's x by 0.5. A world matrix with a zero scale has no
    // inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    glUniformMatrix3fv(program.location(Uniform::NormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Spares the 4x4 inverse for programs that do not use it.
    if (program.location(Uniform::WorldToModel) < 0) return;
    const Mat4 worldToModel = glm::inverse(world);
    glUniformMatrix4fv(program.location(Uniform::WorldToModel), 1, GL_FALSE, glm::value_ptr(worldToModel));
}

void GlRenderer::setCulling(bool cullBack, bool mirrored) {
    if (culling_ != int(cullBack)) {
        culling_ = int(cullBack);
        if (cullBack) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    // Which side is the front matters only while culling, so mirrored_ is neither compared nor
    // updated without it.
    if (!cullBack || mirrored_ == int(mirrored)) return;
    mirrored_ = int(mirrored);
    // The scene is left-handed: a triangle that faces the camera is clockwise on screen, unless a
    // negative scale mirrored it.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// Depth writes go together with blending: a transparent item that wrote depth would hide others
// behind it that are drawn later.
void GlRenderer::setBlending(bool transparent) {
    if (blending_ == int(transparent)) return;
    blending_ = int(transparent);
    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::bindTexture(int unit, unsigned texture) {
    // The name is compared for this unit alone. After a real bind the unit stays active, and that
    // is where a later upload binds its texture.
    if (boundTextures_[size_t(unit)] == texture) return;
    boundTextures_[size_t(unit)] = texture;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::reportGlError() {
    // Read even after the first report, since reading also clears the flag.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || glErrorReported_) return;
    glErrorReported_ = true;
    char code[16];
    // Error 1282 prints as 0x0502; even a full 32-bit value takes 11 bytes with its terminator.
    std::snprintf(code, sizeof code, "0x%04X", unsigned(error));
    log::error(str("render: OpenGL reported error ", code, " while drawing frame ", std::to_string(frame_),
                   "; later errors are not reported"));
}

}  // namespace atelier
