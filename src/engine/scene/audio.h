// Sound: clips of PCM samples, audio sources on scene objects that play their clip from the start,
// and the device seam that backends implement (SDL_mixer, or a recorder without sound).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace atelier {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> wavBytes, double seconds)
        : name_(std::move(name)), wav_(std::move(wavBytes)), seconds_(seconds) {}
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& wavBytes() const { return wav_; }  // a whole RIFF WAVE file
    double seconds() const { return seconds_; }

private:
    std::string name_;
    std::vector<std::uint8_t> wav_;
    double seconds_;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays the clip from its start on the channel of `source`, replacing what that source played.
    virtual void play(const void* source, const AudioClip& clip, float volume) = 0;
    virtual void stop(const void* source) = 0;
    virtual bool isPlaying(const void* source) const = 0;
};

// Remembers what would have played: the device of headless runs and tests.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
    };
    void play(const void* source, const AudioClip& clip, float volume) override;
    void stop(const void* source) override;
    bool isPlaying(const void*) const override { return false; }
    const std::vector<Played>& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    std::vector<Played> played_;
};

class AudioSource final : public ComponentBase<AudioSource> {
public:
    std::shared_ptr<AudioClip> clip;  // none plays nothing
    float volume = 1;                 // 0 (silent) to 1 (the clip as recorded)
    bool playOnAwake = false;         // plays the clip once on creation

    void play();  // from the start; silent (and harmless) without a clip
    void stop();
    bool isPlaying() const;

protected:
    void awake() override;
    bool runsSteps() const override { return true; }
};

}  // namespace atelier
