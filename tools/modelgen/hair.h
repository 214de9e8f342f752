// The hair styles, built as hair: swept cards of strands that grow from the scalp along a parting
// or pulled back to a tie, comb over the head at a little distance from it and then fall, resting
// on the shoulders and the back where they meet them; a braid of three interleaved strands, a bun
// wrapped in strands, ponytails from their ties. Every card maps the strand picture with u across
// it and v from the root (0) to the tip (1); a cap over the scalp and the tied shapes use the
// picture's dense middle, where no gaps show, and the cap fades out along the hairline.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

enum class HairStyle { LongStraight, Bob, Ponytail, Bun, Pixie, LongWavy, Pigtails, Braid };

// `underHat`: the tied styles tied low at the nape instead (a low ponytail, a low bun, low pigtails),
// below the band of every hat, so that a hat goes on over them; the other styles are the same.
TriMesh buildHair(HairStyle style, bool underHat = false);

// Whether the style is tied where a hat goes, and so has a second model tied low for hats.
bool tiedUnderHats(HairStyle style);

// The strands' picture: coverage in the alpha (full in the middle of a card, single strands and
// tapering tips towards its edges and its end; in the rows by the root, clear at v 0, the strands
// begin one by one, the middle ones first), each strand's own shade in the grey, darker at the
// root. Cards take those root rows over their first centimetre, so hair fades in where it grows.
std::vector<std::uint8_t> strandPng();

}  // namespace atelier::modelgen
