/*
 * Serialises a model into a binary glTF container: a header, a JSON chunk and a chunk of raw data.
 * While the nodes, materials and clips are walked, a shared builder appends their data to one byte
 * buffer and hands back the view and accessor numbers that the JSON text refers to. Those numbers
 * are positions in the builder's lists, so entries may be appended but not reordered. The JSON is
 * put together last, when the buffer has reached its final size and its lists are complete.
 */
#include "tools/modelgen/gltf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <glm/geometric.hpp>

namespace atelier::modelgen {

namespace {

// Nine significant digits read back as the very same float32, so that an accessor's bounds equal
// the values stored in the buffer.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

// The triangles that span an area: one with a repeated corner, or three corners on a line, shades
// nothing and is refused by validators.
std::vector<std::uint32_t> properTriangles(const TriMesh& mesh) {
    // Works on three levels: equal indices, then different vertices at the same place (as along a
    // texture seam), then zero area. For (0,0,0), (1,0,0), (2,0,0) the cross product is zero and
    // the triangle is dropped. Vertices stay in place, so the remaining indices remain valid.
    // Indices left over after the last full triple are ignored.
    std::vector<std::uint32_t> out;
    out.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a == b || b == c || a == c) continue;
        const vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        if (pa == pb || pb == pc || pa == pc) continue;
        if (glm::length(glm::cross(pb - pa, pc - pa)) == 0.0f) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Collects the binary chunk and the JSON arrays that describe it.
class Builder {
public:
    std::string bufferViews, accessors;

    // Appends the bytes and returns the new view's number. The buffer is first padded to a
    // multiple of four, so that four-byte values start aligned: after 6 bytes, two zeros are added
    // and the view starts at offset 8. The padding is not counted in any view's length. A target
    // of 0 leaves the field out, as for images and animation data.
    int view(const void* data, std::size_t size, int target) {
        while (bin_.size() % 4)
            bin_.push_back(0);
        const std::size_t offset = bin_.size();
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        bin_.insert(bin_.end(), bytes, bytes + size);
        separate(bufferViews);
        bufferViews += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                       ",\"byteLength\":" + std::to_string(size);
        if (target) bufferViews += ",\"target\":" + std::to_string(target);
        bufferViews += "}";
        return views_++;
    }

    // Describes a view as typed elements; `count` is in elements, not bytes. `extra` is pasted in
    // as it is, so it must be empty or start with a comma.
    int accessor(int view, int componentType, std::size_t count, const char* type,
                 const std::string& extra = {}) {
        separate(accessors);
        accessors += "{\"bufferView\":" + std::to_string(view) +
                     ",\"componentType\":" + std::to_string(componentType) +
                     ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"" + extra + "}";
        return accessors_++;
    }

    // T must be plain packed floats, because the values are copied as raw bytes and read back as a
    // float array for the bounds. The width follows from the size: a vec3 of 12 bytes has 3
    // components.
    template <typename T>
    int floats(const std::vector<T>& values, const char* type, bool minMax, int target = 0) {
        const int v = view(values.data(), values.size() * sizeof(T), target);
        std::string extra;
        if (minMax)
            extra = bounds(reinterpret_cast<const float*>(values.data()), values.size(),
                           sizeof(T) / sizeof(float));
        return accessor(v, 5126, values.size(), type, extra);
    }

    int indices(const std::vector<std::uint32_t>& values, std::size_t vertexCount) {
        // With at most 65535 vertices the highest index is 65534, which fits 16 bits and stays
        // clear of 65535, a value glTF does not allow as an index. Larger meshes keep 32 bits.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> small(values.begin(), values.end());
            return accessor(view(small.data(), small.size() * 2, 34963), 5123, small.size(), "SCALAR");
        }
        return accessor(view(values.data(), values.size() * 4, 34963), 5125, values.size(), "SCALAR");
    }

    std::vector<std::uint8_t>& bin() { return bin_; }

private:
    static void separate(std::string& list) {
        if (!list.empty()) list += ",";
    }
    // Finds the lowest and highest value per component, not per element. For (0,5,1) and (2,3,1)
    // it gives min [0,3,1] and max [2,5,1]. It starts from the first element, so there must be at
    // least one.
    static std::string bounds(const float* data, std::size_t count, std::size_t width) {
        std::string lo = ",\"min\":[", hi = ",\"max\":[";
        for (std::size_t c = 0; c < width; ++c) {
            float a = data[c], b = data[c];
            for (std::size_t i = 1; i < count; ++i) {
                a = std::min(a, data[i * width + c]);
                b = std::max(b, data[i * width + c]);
            }
            lo += (c ? "," : "") + number(a);
            hi += (c ? "," : "") + number(b);
        }
        return lo + "]" + hi + "]";
    }

    std::vector<std::uint8_t> bin_;
    int views_ = 0;
    int accessors_ = 0;
};

// Cloth sheen and the translucent layer under skin, in the ratified glTF extensions for them.
std::string extensionsJson(const ModelMaterial& m) {
    // Gives an empty string when neither value is above zero, so a plain material has no
    // "extensions" member; otherwise the text starts with the comma that joins it to the fields
    // before it.
    std::string out;
    if (m.sheen > 0) {
        const std::string s = number(m.sheen);
        out += "\"KHR_materials_sheen\":{\"sheenColorFactor\":[" + s + "," + s + "," + s +
               "],\"sheenRoughnessFactor\":0.5}";
    }
    if (m.thickness > 0) {
        if (!out.empty()) out += ",";
        out += "\"KHR_materials_volume\":{\"thicknessFactor\":" + number(m.thickness) +
               ",\"attenuationDistance\":0.01,\"attenuationColor\":[1,0.45,0.35]}";
    }
    return out.empty() ? out : ",\"extensions\":{" + out + "}";
}

// glTF wants every extension in use named at the top level as well. The two tests here must stay
// the same as those in extensionsJson, or the list and the materials would disagree.
std::string extensionsUsed(const Model& model) {
    std::string out;
    auto add = [&out](const char* name) { out += std::string(out.empty() ? "" : ",") + "\"" + name + "\""; };
    if (std::any_of(model.materials.begin(), model.materials.end(), [](auto& m) { return m.sheen > 0; }))
        add("KHR_materials_sheen");
    if (std::any_of(model.materials.begin(), model.materials.end(), [](auto& m) { return m.thickness > 0; }))
        add("KHR_materials_volume");
    return out.empty() ? out : ",\"extensionsUsed\":[" + out + "]";
}

// Keeps the order of model.materials, because submeshes refer to materials by that index. `images`
// and `textures` are filled side by side, one entry per textured material, so one counter numbers
// both: if only the second material has a picture, it gets texture 0.
std::string materialsJson(const Model& model, Builder& builder, std::string& images, std::string& textures) {
    std::string out;
    int textureCount = 0;
    for (const auto& m : model.materials) {
        if (!out.empty()) out += ",";
        out += "{\"name\":" + quoted(m.name) + ",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
               number(m.color.r) + "," + number(m.color.g) + "," + number(m.color.b) + "," +
               number(m.color.a) + "]";
        if (!m.texturePng.empty()) {
            const int view = builder.view(m.texturePng.data(), m.texturePng.size(), 0);
            if (!images.empty()) images += ",";
            images += "{\"bufferView\":" + std::to_string(view) + ",\"mimeType\":\"image/png\"}";
            if (!textures.empty()) textures += ",";
            textures += "{\"source\":" + std::to_string(textureCount) + "}";
            out += ",\"baseColorTexture\":{\"index\":" + std::to_string(textureCount++) + "}";
        }
        out +=
            ",\"metallicFactor\":" + number(m.metallic) + ",\"roughnessFactor\":" + number(m.roughness) + "}";
        out += extensionsJson(m);
        out += "}";
    }
    return out;
}

std::string primitiveJson(const Submesh& sub, Builder& builder) {
    const TriMesh& mesh = sub.mesh;
    const int position = builder.floats(mesh.positions, "VEC3", true, 34962);
    const int normal = builder.floats(mesh.normals, "VEC3", false, 34962);
    // glTF puts (0, 0) at the picture's top left (the importer turns it back); the meshes' v runs up
    // from the picture's bottom row, as the texture layouts in README.md say.
    std::vector<vec2> uvs;
    uvs.reserve(mesh.uvs.size());
    for (const vec2& t : mesh.uvs)
        uvs.push_back({t.x, 1 - t.y});
    const int uv = builder.floats(uvs, "VEC2", false, 34962);
    std::string colour;
    // Occlusion is optional: unless there is exactly one value per vertex, the colour attribute is
    // left out, since attributes of a primitive must have equal counts.
    if (!sub.occlusion.empty() && sub.occlusion.size() == mesh.positions.size()) {
        // Grey in bytes, four to a vertex (attributes are aligned to four bytes), opaque.
        std::vector<std::uint8_t> grey;
        grey.reserve(sub.occlusion.size() * 4);
        for (float o : sub.occlusion) {
            // Clamped before scaling so that the byte cannot wrap; 0.5 becomes 128. Marked as
            // normalized below, 255 reads back as 1.
            const auto level = std::uint8_t(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
            grey.insert(grey.end(), {level, level, level, 255});
        }
        const int view = builder.view(grey.data(), grey.size(), 34962);
        const int accessor =
            builder.accessor(view, 5121, sub.occlusion.size(), "VEC4", ",\"normalized\":true");
        colour = ",\"COLOR_0\":" + std::to_string(accessor);
    }
    const int index = builder.indices(properTriangles(mesh), mesh.positions.size());
    return "{\"attributes\":{\"POSITION\":" + std::to_string(position) +
           ",\"NORMAL\":" + std::to_string(normal) + ",\"TEXCOORD_0\":" + std::to_string(uv) + colour +
           "},\"indices\":" + std::to_string(index) + ",\"material\":" + std::to_string(sub.material) +
           ",\"mode\":4}";
}

std::string animationJson(const NodeClip& clip, Builder& builder) {
    // The key times are stored once and shared by every channel of the clip. Their bounds are
    // written because glTF requires them on animation input.
    const int times = builder.floats(clip.times, "SCALAR", true);
    struct Path {
        const char* name;
        int accessor;
    };
    std::vector<Path> paths;
    if (!clip.translations.empty())
        paths.push_back({"translation", builder.floats(clip.translations, "VEC3", false)});
    if (!clip.rotations.empty()) {
        std::vector<glm::vec4> xyzw;
        // glTF stores a quaternion as x, y, z, w, while glm's own memory order depends on how it
        // is configured, so the parts are copied by name.
        for (const auto& q : clip.rotations)
            xyzw.emplace_back(q.x, q.y, q.z, q.w);
        paths.push_back({"rotation", builder.floats(xyzw, "VEC4", false)});
    }
    if (!clip.scales.empty()) paths.push_back({"scale", builder.floats(clip.scales, "VEC3", false)});
    std::string samplers, channels;
    int sampler = 0;
    // Each node gets its own channel and sampler per path, but they share the clip's accessors, so
    // the nodes move alike. Two nodes with rotation and scale make four samplers over two sets of
    // values.
    for (int node : clip.nodes) {
        for (const auto& path : paths) {
            if (sampler) {
                samplers += ",";
                channels += ",";
            }
            samplers += "{\"input\":" + std::to_string(times) +
                        ",\"output\":" + std::to_string(path.accessor) + ",\"interpolation\":\"LINEAR\"}";
            channels += "{\"sampler\":" + std::to_string(sampler++) +
                        ",\"target\":{\"node\":" + std::to_string(node) + ",\"path\":\"" + path.name + "\"}}";
        }
    }
    return "{\"name\":" + quoted(clip.name) + ",\"samplers\":[" + samplers + "],\"channels\":[" + channels +
           "]}";
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first, as the container demands, whatever the byte order of the machine: 12
    // becomes 0C 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> writeGlb(const Model& model) {
    Builder builder;
    std::string meshes, nodes;
    int meshCount = 0;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        std::string children;
        // Nodes store their parent, but glTF wants lists of children, so the links are turned
        // round here by searching the whole list for each node. The numbers are the nodes'
        // positions, which the output keeps.
        for (std::size_t c = 0; c < model.nodes.size(); ++c) {
            if (model.nodes[c].parent != int(i)) continue;
            if (!children.empty()) children += ",";
            children += std::to_string(c);
        }
        if (i) nodes += ",";
        nodes += "{\"name\":" + quoted(node.name);
        if (!children.empty()) nodes += ",\"children\":[" + children + "]";
        std::string primitives;
        for (const auto& sub : node.submeshes) {
            if (sub.mesh.empty()) continue;
            if (!primitives.empty()) primitives += ",";
            primitives += primitiveJson(sub, builder);
        }
        // A node without drawable submeshes gets no mesh, so mesh numbers have their own counter:
        // if node 0 is bare and node 1 has geometry, node 1 refers to mesh 0.
        if (!primitives.empty()) {
            if (meshCount) meshes += ",";
            meshes += "{\"name\":" + quoted(node.name) + ",\"primitives\":[" + primitives + "]}";
            nodes += ",\"mesh\":" + std::to_string(meshCount++);
        }
        nodes += "}";
    }
    std::string images, textures;
    const std::string materials = materialsJson(model, builder, images, textures);
    std::string animations;
    for (const auto& clip : model.clips) {
        if (!animations.empty()) animations += ",";
        animations += animationJson(clip, builder);
    }
    // Nothing may be added through the builder after this point: the buffer length and the view
    // list are about to be written into the JSON. The padding makes the chunk length a multiple of
    // four.
    std::vector<std::uint8_t>& bin = builder.bin();
    while (bin.size() % 4)
        bin.push_back(0);

    std::string json =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":\"atelier_modelgen\"},\"scene\":0,"
        "\"scenes\":[{\"nodes\":[0]}],\"nodes\":[" +
        nodes + "]" + extensionsUsed(model);
    // The optional lists are written only when they have entries, as glTF does not allow these
    // arrays to be empty.
    if (!meshes.empty()) json += ",\"meshes\":[" + meshes + "]";
    if (!materials.empty()) json += ",\"materials\":[" + materials + "]";
    if (!images.empty())
        json += ",\"images\":[" + images + "],\"samplers\":[{}],\"textures\":[" + textures + "]";
    if (!animations.empty()) json += ",\"animations\":[" + animations + "]";
    json += ",\"accessors\":[" + builder.accessors + "],\"bufferViews\":[" + builder.bufferViews +
            "],\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}]}";
    // The JSON chunk must also end on four bytes, and is padded with spaces because they leave the
    // text valid.
    while (json.size() % 4)
        json += ' ';

    std::vector<std::uint8_t> out;
    putU32(out, 0x46546C67);  // "glTF"
    putU32(out, 2);
    // The total counts the 12-byte header and 8 bytes ahead of each chunk: with 1000 bytes of JSON
    // and 2000 of data it is 3028. Both paddings must be done by now, or the lengths would not
    // match the contents.
    putU32(out, std::uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    putU32(out, std::uint32_t(json.size()));
    putU32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    putU32(out, std::uint32_t(bin.size()));
    putU32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace atelier::modelgen
