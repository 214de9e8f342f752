// What the player sees and hears after coins were credited from the native side (a free-coins
// credit, an offer's coins, a rewarded video): the "Plusici" particle burst, then the coins sound.
// Shared by the coin receiver and the ads bridge.
#pragma once

namespace atelier {

class Scene;

void playCreditFeedback(Scene& scene);

}  // namespace atelier
