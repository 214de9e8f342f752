/*
 * Keeps one engine pointer without owning it; both getters return null while none is bound, so
 * callers must check.
 */
#include "game_services/game_engine.h"

#include "engine/scene/engine.h"

namespace atelier {
namespace {

Engine* boundEngine = nullptr;

}  // namespace

void bindGameEngine(Engine* engine) {
    boundEngine = engine;
}

Engine* gameEngine() {
    return boundEngine;
}

PrefStore* gamePrefs() {
    return boundEngine ? &boundEngine->prefs() : nullptr;
}

}  // namespace atelier
