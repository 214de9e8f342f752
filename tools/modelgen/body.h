// The doll's figure: a smooth solid of blended shapes (a stylized female figure, 1.75 m, feet at
// y = 0, facing +z, her left side towards +x), the 45 body parts it is cut into, and the joints
// that garments and accessories are placed by.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "dressing/body_parts.h"
#include "tools/modelgen/sdf.h"

namespace atelier::modelgen {

// The body parts, in the order the game lists them; each is a direct child of the doll.
inline constexpr const auto& kBodyParts = kBodyPartNames;

inline constexpr std::string_view kDollName = "Devojka_Telo_Smooth_Renamed";

// Position of a part name in kBodyParts, or -1.
int bodyPartIndex(std::string_view name);

// Which region a blended shape belongs to; the cut into parts starts from the nearest region.
enum BodyGroup : int { kHead = 0, kTorso, kArmLeft, kArmRight, kLegLeft, kLegRight };

// Joints and landmarks, left side (mirror x for the right).
struct Skeleton {
    vec3 shoulder{0.190f, 1.385f, -0.010f};
    vec3 elbow{0.255f, 1.122f, -0.020f};
    vec3 wrist{0.305f, 0.878f, 0.000f};
    vec3 fingertip{0.322f, 0.748f, 0.010f};
    vec3 hip{0.088f, 0.905f, -0.005f};
    vec3 knee{0.090f, 0.510f, 0.005f};
    vec3 ankle{0.084f, 0.110f, -0.025f};
    float eyeHeight = 1.628f;
    float eyeSpacing = 0.032f;  // each eye's centre from the middle
    float mouthHeight = 1.557f;
};

const Skeleton& skeleton();
vec3 mirrored(vec3 p, float side);  // side +1: left as given, -1: right

// The whole figure as one blended solid (the face's eyes, brows and lips are separate pieces).
const Solid& bodySolid();

// How far along her arm (from the shoulder) a point near the arm lies, or -1 for a point that
// is nearer another region; the hand starts at about 0.52.
float armReach(vec3 p);

// The body part of a point on (or within a centimetre or two of) the body's surface.
int bodyPartAt(vec3 p);

}  // namespace atelier::modelgen
