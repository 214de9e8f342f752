// SoundManager: the game's six sound effects, each the audio source of a named scene object
// ("SoundClick", "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout", "SoundPoeni"), played
// from the start through static calls from anywhere in the game. A missing object or source is
// silent. The player's mute setting (the M key) silences them all; it is kept in the preference
// store under "soundMuted" (1 muted, 0 or none sounding) and read back on the next start.
#pragma once
#include "engine/scene/component.h"

namespace atelier {

class PrefStore;
class SceneObject;

class SoundManager final : public ComponentBase<SoundManager> {
public:
    static inline SceneObject* click = nullptr;
    static inline SceneObject* shutter = nullptr;
    static inline SceneObject* stars = nullptr;
    static inline SceneObject* buy = nullptr;
    static inline SceneObject* popout = nullptr;
    static inline SceneObject* poeni = nullptr;

    static void PlayClick();
    static void PlayShutter();
    static void PlayStars();
    static void PlayBuy();
    static void PlayPopout();
    static void PlayPoeni();
    static void PlayThumbnail() { PlayClick(); }

    static constexpr const char* kMutedKey = "soundMuted";
    static bool Muted() { return muted; }
    // Mutes or unmutes and stores the choice at once.
    static void SetMuted(bool mute);
    static void ToggleMute() { SetMuted(!muted); }
    static void PlayCategory() { PlayStars(); }

    static void reset();

private:
    static inline bool muted = false;
    static inline PrefStore* prefs = nullptr;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace atelier
