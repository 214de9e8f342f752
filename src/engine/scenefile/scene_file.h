// Scene files: a <scene> element with an optional <assets> section (inline clips, animator
// controllers and materials, registered with the asset library under their "path") and the top
// objects of the scene. Loading replaces the running scene's objects (those marked to survive scene
// loads stay), builds every object, resolves references, then puts them all in place before any
// component wakes: every creation step runs before any first-frame step.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace atelier {

class Engine;

// Registers the engine's own component types (scene and animation) in the global type registry.
// Safe to call more than once.
void registerEngineTypes();

// False (logged with the file and the reason) when the file cannot be read or parsed; a scene with
// unknown types or references still loads, with a log line for each.
bool loadSceneFile(Engine& engine, const std::filesystem::path& file);
bool loadSceneText(Engine& engine, std::string_view xml, const std::string& sourceName);

}  // namespace atelier
