/*
 * Connects audio sources to the engine's audio device, with the source's address as the key for
 * its sound, and provides a device that only records what was played.
 */
#include "engine/scene/audio.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace atelier {

void RecordingAudioDevice::play(const void*, const AudioClip& clip, float volume) {
    played_.push_back({clip.name(), volume});
}

void RecordingAudioDevice::stop(const void*) {}

void AudioSource::play() {
    // The engine is reachable only through a scene, so these checks come before engine().
    if (!clip || !inScene() || !scene().hasEngine()) return;
    engine().audio().play(this, *clip, volume);
}

void AudioSource::stop() {
    if (inScene() && scene().hasEngine()) engine().audio().stop(this);
}

bool AudioSource::isPlaying() const {
    return inScene() && scene().hasEngine() && engine().audio().isPlaying(this);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

}  // namespace atelier
