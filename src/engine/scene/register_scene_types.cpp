/*
 * Binds the names used in data files to the scene's component types, their fields and their
 * callable methods. Each helper adds one type to the registry and chains its fields onto the
 * builder that comes back. Plain members are bound by pointer, while values that need parsing into
 * an enum, a resource lookup or a setter go through a lambda. Those lambdas return false when the
 * value could not be read or a resource was not found.
 */
#include "engine/scene/register_scene_types.h"

#include "engine/core/text.h"
#include "engine/scene/audio.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_light.h"
#include "engine/scene/text_label.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

// Both sides are lowered before comparing, so "upperleft" and "UpperLeft" both find the first
// anchor. Without a match `out` keeps its value, which lets callers pass a live member directly. N
// is deduced from the table, so a table can grow without a change here.
template <class E, size_t N>
bool readEnum(E& out, std::string_view value, const std::pair<const char*, E> (&names)[N]) {
    std::string lower = toLower(value);
    for (auto& [name, e] : names)
        if (lower == toLower(name)) {
            out = e;
            return true;
        }
    return false;
}

constexpr std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::pair<const char*, TextAlignment> kAlignments[] = {
    {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
// The spelling in lower case is no restriction, since readEnum ignores case on both sides.
constexpr std::pair<const char*, Projection> kProjections[] = {{"perspective", Projection::Perspective},
                                                               {"orthographic", Projection::Orthographic}};
constexpr std::pair<const char*, ClearFlags> kClears[] = {
    {"color", ClearFlags::Color}, {"depth", ClearFlags::Depth}, {"nothing", ClearFlags::Nothing}};

// Renderers take one material ("material") or a list ("materials"), as library paths.
template <class R>
void addRendererFields(TypeBuilder<R>& builder) {
    // R is the concrete renderer type, so one definition serves every builder even though the
    // setters are inherited from Renderer. "material" fills slot 0 and leaves other slots alone,
    // while "materials" replaces the whole list. When both are given, the one applied later
    // decides slot 0.
    builder
        .field("material",
               [](R& r, const DataNode&, std::string_view value, LoadContext& ctx) {
                   auto m = ctx.material(value);
                   // A failed lookup leaves the slot as it was and is reported through the return
                   // value.
                   if (m) r.setSharedMaterial(m);
                   return m != nullptr;
               })
        .field("materials",
               [](R& r, const DataNode& node, std::string_view, LoadContext& ctx) {
                   std::vector<std::shared_ptr<Material>> list;
                   bool ok = true;
                   for (const DataNode& item : node.children) {
                       // Children with other names are skipped and take up no slot.
                       if (item.name != "item") continue;
                       // The "value" attribute is preferred, with the element's text as the
                       // fallback.
                       auto m = ctx.material(item.attributeOr("value", item.text));
                       ok = ok && m;
                       // A material that was not found is still pushed as null, so later items
                       // keep their slot numbers. Three items with the second missing give slot 0
                       // filled, slot 1 null and slot 2 filled, and the field as a whole returns
                       // false.
                       list.push_back(m);
                   }
                   r.setSharedMaterials(std::move(list));
                   return ok;
               })
        .field("sortingOrder", &R::sortingOrder);
}

void registerCamera(TypeRegistry& registry) {
    // The two enum fields pass the camera's own member to readEnum, so an unknown word returns
    // false and keeps the current projection or clear flags.
    registry.add<Camera>("Camera")
        .field("projection", [](Camera& c, const DataNode&, std::string_view v,
                                LoadContext&) { return readEnum(c.projection, v, kProjections); })
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", [](Camera& c, const DataNode&, std::string_view v,
                                LoadContext&) { return readEnum(c.clearFlags, v, kClears); })
        .field("background", &Camera::background)
        .field("viewport", &Camera::viewport);
}

void registerCanvasGroup(TypeRegistry& registry) {
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("interactable", &CanvasGroup::interactable);
}

// The light's fields are those of its Lighting, named as they are there.
template <class T>
auto lightingField(T Lighting::*member) {
    // The values sit one level down, in light.lighting, so a pointer to a SceneLight member cannot
    // reach them. The lambda captures the Lighting member pointer by value because it outlives
    // this call. T comes from that pointer and picks the codec, so each field is read according to
    // its declared type.
    return [member](SceneLight& light, const DataNode& node, std::string_view value, LoadContext& ctx) {
        return FieldCodec<T>::read(light.lighting.*member, node, value, ctx);
    };
}

void registerSceneLight(TypeRegistry& registry) {
    registry.add<SceneLight>("SceneLight")
        .field("keyDirection", lightingField(&Lighting::keyDirection))
        .field("keyColor", lightingField(&Lighting::keyColor))
        .field("fillDirection", lightingField(&Lighting::fillDirection))
        .field("fillColor", lightingField(&Lighting::fillColor))
        .field("rimDirection", lightingField(&Lighting::rimDirection))
        .field("rimColor", lightingField(&Lighting::rimColor))
        .field("skyColor", lightingField(&Lighting::skyColor))
        .field("groundColor", lightingField(&Lighting::groundColor));
}

void registerBoxCollider(TypeRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

void registerMeshRenderer(TypeRegistry& registry) {
    // The builder needs a name here because addRendererFields takes it by non-const reference. The
    // same holds for the other renderer types below.
    auto mesh = registry.add<MeshRenderer>("MeshRenderer");
    mesh.field("mesh", &MeshRenderer::mesh);
    addRendererFields(mesh);
}

void registerSpriteRenderer(TypeRegistry& registry) {
    auto sprite = registry.add<SpriteRenderer>("SpriteRenderer");
    sprite.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
    addRendererFields(sprite);
}

void registerTextLabel(TypeRegistry& registry) {
    auto label = registry.add<TextLabel>("TextLabel");
    // Most label fields go through setters rather than member pointers. The numbers, the enums and
    // the flag are parsed first and the setter is called only on success, so a bad value leaves
    // the label unchanged.
    label
        .field("text",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   l.setText(std::string(v));
                   return true;
               })
        .field("font",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext& ctx) {
                   auto font = ctx.font(v);
                   // Unlike a missing material, a font that was not found is still passed on, as
                   // null, before false is returned.
                   l.setFont(font);
                   return font != nullptr;
               })
        .field("characterSize",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   auto f = parseFloat(v);
                   if (f) l.setCharacterSize(*f);
                   return f.has_value();
               })
        .field("fontSize",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   auto i = parseInt(v);
                   if (i) l.setFontSize(*i);
                   return i.has_value();
               })
        .field("lineSpacing",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   auto f = parseFloat(v);
                   if (f) l.setLineSpacing(*f);
                   return f.has_value();
               })
        .field("anchor",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   // readEnum needs a variable to write to, and the label offers a setter. The
                   // initial value never reaches the label, because a failed match returns first.
                   TextAnchor a{};
                   if (!readEnum(a, v, kAnchors)) return false;
                   l.setAnchor(a);
                   return true;
               })
        .field("alignment",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   TextAlignment a{};
                   if (!readEnum(a, v, kAlignments)) return false;
                   l.setAlignment(a);
                   return true;
               })
        .field("richText",
               [](TextLabel& l, const DataNode&, std::string_view v, LoadContext&) {
                   auto on = parseBool(v);
                   if (on) l.setRichText(*on);
                   return on.has_value();
               })
        .field("color", &TextLabel::color);
    addRendererFields(label);
}

void registerParticleEmitter(TypeRegistry& registry) {
    auto particles = registry.add<ParticleEmitter>("ParticleEmitter");
    // These are the emitter's public settings, written straight into the members. "Play" and
    // "Stop" are bound as methods instead, so data can call them by name.
    particles.field("burstCount", &ParticleEmitter::burstCount)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("gravity", &ParticleEmitter::gravity)
        .field("radius", &ParticleEmitter::radius)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("playOnAwake", &ParticleEmitter::playOnAwake)
        .method("Play", &ParticleEmitter::play)
        .method("Stop", &ParticleEmitter::stop);
    addRendererFields(particles);
}

void registerAudioSource(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::play);
}

}  // namespace

// The helpers are local to this source, so this is the one way to reach them. A new component type
// needs its own helper and a call here, or its name stays unknown to the registry. No helper uses
// the result of another.
void registerSceneTypes(TypeRegistry& registry) {
    registerCamera(registry);
    registerCanvasGroup(registry);
    registerSceneLight(registry);
    registerBoxCollider(registry);
    registerMeshRenderer(registry);
    registerSpriteRenderer(registry);
    registerTextLabel(registry);
    registerParticleEmitter(registry);
    registerAudioSource(registry);
}

}  // namespace atelier
