// The tiles of garments and accessories against what the doll gets: every catalogue item's name
// says what its model is, and its tile shows that model's outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/model_pictures.h"
#include "tools/artgen/thumbnails.h"
#include "tools/artgen/words.h"
#include "tools/modelgen/garments.h"

namespace atelier::artgen {
namespace {

const Catalogue& shippedCatalogue() {
    static const Catalogue catalogue = [] {
        auto read =
            readCatalogue(atelier::testing::sourceDir() / "assets/StreamingAssets/XML/FinishSingleApp1.xml");
        return read ? *read : Catalogue{};
    }();
    return catalogue;
}

// What a word in an item's name promises, as the models that keep the promise (the last two
// digits of the model's name, within the word's slot).
struct Promise {
    int slot;
    std::string_view word;
    std::string_view models;  // a family and its numbers: "Ogrlica 02"
};

const Promise kPromises[] = {
    {0, "very long", "Kosa 01 06"},
    {0, "long", "Kosa 01 06"},
    {0, "bob", "Kosa 02"},
    {0, "ponytail", "Kosa 03"},
    {0, "bun", "Kosa 04"},
    {0, "pixie", "Kosa 05"},
    {0, "pigtail", "Kosa 07"},
    {0, "braid", "Kosa 08"},
    {1, "tee", "Majica 01"},
    {1, "tank", "Majica 03"},
    {1, "crop", "Majica 04"},
    {1, "turtleneck", "Majica 05"},
    {1, "tube", "Majica 06"},
    {1, "blouse", "Majica 07"},
    {1, "sweater", "Majica 08"},
    {2, "jeans", "Pantalone 01"},
    {2, "shorts", "Pantalone 02"},
    {2, "bermuda", "Pantalone 03"},
    {2, "trousers", "Pantalone 04"},
    {2, "leggings", "Pantalone 05"},
    {2, "mini skirt", "Suknja 01"},
    {2, "pencil", "Suknja 02"},
    {2, "pleated", "Suknja 03"},
    {2, "maxi", "Suknja 04"},
    {3, "sundress", "Haljina 01"},
    {3, "summer", "Haljina 01"},
    {3, "sheath", "Haljina 02"},
    {3, "black dress", "Haljina 02"},
    {3, "ball gown", "Haljina 03"},
    {3, "mini", "Haljina 04"},
    {3, "t-shirt", "Haljina 05"},
    {3, "jumpsuit", "Haljina 06"},
    {3, "halter", "Haljina 07"},
    {3, "mermaid", "Haljina 08"},
    {4, "shoulder", "Torbica 09 10 11"},
    {4, "tote", "Torbica 01 06"},
    {4, "square", "Torbica 03 11"},
    {4, "baguette", "Torbica 04"},
    {4, "clutch", "Torbica 05"},
    {4, "doctor", "Torbica 07"},
    {4, "satchel", "Torbica 08"},
    {4, "mini", "Torbica 05 12"},
    {5, "stiletto", "Cipele 01 04"},
    {5, "sneaker", "Cipele 02"},
    {5, "flats", "Cipele 02"},
    {5, "ankle boot", "Cipele 03"},
    {5, "heeled boot", "Cipele 04"},
    {5, "knee", "Cipele 04 07"},
    {5, "wedge", "Cipele 05"},
    {5, "platforms", "Cipele 06"},
    {5, "heels", "Cipele 01 05 06 08"},
    {6, "ring", "Kais 02 04"},
    {6, "waist", "Kais 03 06"},
    {6, "corset", "Kais 06"},
    {6, "wide", "Kais 04 06"},
    {7, "pendant", "Ogrlica 01 04 06"},
    {7, "pearl", "Ogrlica 02"},
    {7, "choker", "Ogrlica 03"},
    {7, "heart", "Ogrlica 04"},
    {7, "chain", "Ogrlica 01 05"},
    {7, "drop", "Ogrlica 06"},
    {8, "sunglasses", "Naocare 03 04"},
    {8, "glasses", "Naocare 01 02 03 04"},
    {8, "round glasses", "Naocare 01"},
    {8, "oval", "Naocare 02"},
    {8, "cat-eye", "Naocare 04"},
    {8, "sun hat", "Sesir 01"},
    {8, "beret", "Sesir 02"},
    {8, "velvet hat", "Sesir 02"},
    {8, "knit hat", "Sesir 03"},
    {8, "beanie", "Sesir 03"},
    {8, "cap", "Sesir 04"},
    {8, "stud", "Mindjuse 01"},
    {8, "hoop", "Mindjuse 02"},
    {8, "drop", "Mindjuse 03"},
    {8, "chain", "Mindjuse 04"},
};

bool keeps(const Promise& promise, const std::string& model) {
    const std::string_view models = promise.models;
    const std::size_t space = models.find(' ');
    const std::string family = "1_GEO_Odeca_" + std::string(models.substr(0, space));
    if (model.size() != family.size() + 2 || model.compare(0, family.size(), family) != 0) return false;
    return models.substr(space).find(" " + model.substr(family.size())) != std::string_view::npos;
}

TEST(ItemModels, EveryNameSaysWhatItsModelIs) {
    const Catalogue& catalogue = shippedCatalogue();
    ASSERT_FALSE(catalogue.items.empty());
    int checked = 0;
    for (const auto& item : catalogue.items) {
        if (item.layerIndex > 8) continue;
        EXPECT_TRUE(hasModelPicture(item)) << item.name << ": no model " << item.model;
        for (const auto& promise : kPromises) {
            if (promise.slot != item.layerIndex || !hasWord(item.name, {promise.word})) continue;
            ++checked;
            EXPECT_TRUE(keeps(promise, item.model))
                << "\"" << item.name << "\" promises " << promise.word << " but gets " << item.model;
        }
    }
    EXPECT_GT(checked, 40);  // the table reads the shipped names, not some other catalogue's
}

// A square mask of what covers the picture, with the covered region's bounds fitted into it
// (one scale for both axes, centred), so outlines of different sizes can be laid on each other.
using Mask = std::vector<bool>;
constexpr int kMask = 96;

Mask fitted(const std::vector<glm::vec2>& points, float pointSize) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : points)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f}) + pointSize;
    const glm::vec2 centre = (lo + hi) * 0.5f;
    Mask mask(std::size_t(kMask * kMask), false);
    for (const auto& p : points) {
        const glm::vec2 q = (p - centre) / extent * float(kMask - 2) + glm::vec2(float(kMask) * 0.5f);
        const int x = std::clamp(int(q.x), 0, kMask - 1), y = std::clamp(int(q.y), 0, kMask - 1);
        mask[std::size_t(y * kMask + x)] = true;
    }
    return mask;
}

// The tile's outline: where its picture is more than half covered.
Mask tileOutline(const Image& picture) {
    std::vector<glm::vec2> points;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y)[3] > 127) points.push_back({float(x) + 0.5f, float(y) + 0.5f});
    return fitted(points, 1.0f);
}

// The model's outline seen from the tile's angle: the centres of a fine grid that fall inside one
// of its triangles (of either facing), found independently of the tile's painter.
Mask modelOutline(const modelgen::Model& model, const modelgen::PictureView& view) {
    const glm::mat3 rotation = modelgen::pictureRotation(view);
    std::vector<std::array<glm::vec2, 3>> tris;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& node : model.nodes) {
        for (const auto& sub : node.submeshes) {
            for (std::size_t t = 0; t + 2 < sub.mesh.indices.size(); t += 3) {
                std::array<glm::vec2, 3> tri;
                for (int k = 0; k < 3; ++k) {
                    tri[std::size_t(k)] =
                        glm::vec2(rotation * sub.mesh.positions[sub.mesh.indices[t + std::size_t(k)]]);
                    lo = glm::min(lo, tri[std::size_t(k)]), hi = glm::max(hi, tri[std::size_t(k)]);
                }
                tris.push_back(tri);
            }
        }
    }
    constexpr int grid = 2 * kMask;
    const float step = std::max(hi.x - lo.x, hi.y - lo.y) / float(grid);
    std::vector<bool> inside(std::size_t((grid + 1) * (grid + 1)), false);
    for (const auto& tri : tris) {
        const glm::vec2 a = tri[0], b = tri[1], c = tri[2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-12f) continue;
        const glm::vec2 tlo = glm::min(a, glm::min(b, c)), thi = glm::max(a, glm::max(b, c));
        for (int y = int((tlo.y - lo.y) / step); y <= std::min(grid, int((thi.y - lo.y) / step) + 1); ++y) {
            for (int x = int((tlo.x - lo.x) / step); x <= std::min(grid, int((thi.x - lo.x) / step) + 1);
                 ++x) {
                const glm::vec2 p = lo + glm::vec2(float(x) + 0.5f, float(y) + 0.5f) * step;
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
                if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) inside[std::size_t(y * (grid + 1) + x)] = true;
            }
        }
    }
    std::vector<glm::vec2> points;
    for (int y = 0; y <= grid; ++y)
        for (int x = 0; x <= grid; ++x)
            if (inside[std::size_t(y * (grid + 1) + x)])
                points.push_back(lo + glm::vec2(float(x) + 0.5f, float(y) + 0.5f) * step);
    return fitted(points, step);
}

// Every garment and accessory the generator makes is one the player can wear: the catalogue has
// an item for it, from the hats to the bags. The hair tied low for a hat is not sold: dressing
// swaps it in on its own while a hat is worn.
TEST(ItemModels, EveryModelTheGeneratorMakesHasAnItem) {
    const Catalogue& catalogue = shippedCatalogue();
    ASSERT_FALSE(catalogue.items.empty());
    std::set<int> slots;
    for (const modelgen::GarmentDef& def : modelgen::garmentDefinitions()) {
        if (def.name.ends_with(modelgen::kUnderHatSuffix)) continue;
        slots.insert(def.slot);
        const auto sold = std::find_if(catalogue.items.begin(), catalogue.items.end(),
                                       [&](const CatalogueItem& item) { return item.model == def.name; });
        if (sold == catalogue.items.end()) {
            ADD_FAILURE() << def.name << " (" << def.kind << ") has no item";
            continue;
        }
        EXPECT_EQ(sold->layerIndex, def.slot) << sold->name << " is sold for another slot than its model's";
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}))
        << "the generator's definitions were not read";
}

// Grown by a pixel each way, so a wire (glasses' frames, a chain) that lands a pixel aside in one
// of the two outlines still meets itself.
Mask grown(const Mask& mask) {
    Mask out(mask.size(), false);
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < kMask && sy < kMask && mask[std::size_t(sy * kMask + sx)])
                        out[std::size_t(y * kMask + x)] = true;
                }
    return out;
}

float intersectionOverUnion(const Mask& first, const Mask& second) {
    const Mask a = grown(first), b = grown(second);
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        both += a[i] && b[i], either += a[i] || b[i];
    return either ? float(both) / float(either) : 0.0f;
}

TEST(ItemModels, EveryTileShowsTheOutlineOfItsModel) {
    const Catalogue& catalogue = shippedCatalogue();
    ASSERT_FALSE(catalogue.items.empty());
    for (const auto& item : catalogue.items) {
        if (item.layerIndex > 8) continue;
        const auto picture = modelPicture(item, nullptr, 128);
        const auto model = pictureModel(item);
        ASSERT_TRUE(picture && model) << item.name;
        const float iou = intersectionOverUnion(tileOutline(*picture),
                                                modelOutline(*model, pictureViewFor(item.layerIndex)));
        EXPECT_GT(iou, 0.85f) << item.name << " (" << item.model << ")";
    }
}

TEST(ItemModels, AnOutlineFromAnotherModelDoesNotPass) {
    // The check above tells models apart: a pendant's tile against the pearls, the bob against
    // very long hair.
    const std::pair<const char*, const char*> pairs[] = {{"1_GEO_Odeca_Ogrlica01", "1_GEO_Odeca_Ogrlica03"},
                                                         {"1_GEO_Odeca_Kosa02", "1_GEO_Odeca_Kosa06"},
                                                         {"1_GEO_Odeca_Haljina07", "1_GEO_Odeca_Haljina04"}};
    for (const auto& [shown, other] : pairs) {
        CatalogueItem a, b;
        a.model = shown, b.model = other;
        a.layerIndex = b.layerIndex = std::string_view(shown).find("Kosa") != std::string_view::npos      ? 0
                                      : std::string_view(shown).find("Ogrlica") != std::string_view::npos ? 7
                                                                                                          : 3;
        const auto picture = modelPicture(a, nullptr, 128);
        const auto model = pictureModel(b);
        ASSERT_TRUE(picture && model);
        EXPECT_LT(
            intersectionOverUnion(tileOutline(*picture), modelOutline(*model, pictureViewFor(a.layerIndex))),
            0.8f)
            << shown << " against " << other;
    }
}

TEST(ItemModels, TilesOfModelItemsComeOutTheSameEveryTime) {
    CatalogueItem item;
    item.layerIndex = 1;
    item.model = "1_GEO_Odeca_Majica01";
    item.thumbnail = "top01_white.png";
    EXPECT_EQ(makeThumbnail(item, nullptr, 96).pixels, makeThumbnail(item, nullptr, 96).pixels);
}

}  // namespace
}  // namespace atelier::artgen
