/*
 * Sweeps the map for entries whose use count is 1, and stops after a sweep that erases nothing.
 */
#include "engine/assets/asset_cache.h"

namespace atelier {

int AssetCache::releaseUnused() {
    int released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.use_count() == 1) {
                // Erasing invalidates this iterator, so the walk continues from the one returned.
                entry = entries_.erase(entry);
                ++released;
                again = true;
            } else {
                ++entry;
            }
        }
    }
    return released;
}

}  // namespace atelier
