// The material a renderer draws with when a slot has none: white, with the built-in shader that
// suits the kind of renderer, so a missing asset shows up as a plain shape instead of a hole.
#pragma once
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"

namespace atelier {

// Meshes: "Atelier/Lit"; sprites: "Atelier/Sprite"; text labels: "Atelier/Text"; particle
// emitters: "Atelier/Particle". The reference stays valid for the whole program.
const Material& defaultMaterial(const Renderer& renderer);

}  // namespace atelier
