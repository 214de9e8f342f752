// SoundManager: the game's six sound effects, each the audio source of a named scene object
// ("SoundClick", "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout", "SoundPoeni"), played
// from the start through static calls from anywhere in the game. A missing object or source is
// silent.
#pragma once
#include "engine/scene/component.h"

namespace atelier {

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
    static void PlayCategory() { PlayStars(); }

    static void reset();

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace atelier
