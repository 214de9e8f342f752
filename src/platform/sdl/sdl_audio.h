// Sound through SDL_mixer: each audio source gets its own channel, so a source that plays again
// cuts only its own sound; clips are decoded from their WAV bytes once and kept. The device opens
// on creation. Without a sound device it falls back to another SDL driver ("dummy" plays into
// nothing, so sounds still take their time), and when that fails too it stays silent; either way
// it says so in one log line. ALSA's own complaints about a missing card go to the log file, not
// the terminal.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/audio.h"

struct Mix_Chunk;

namespace atelier {

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(std::string fallbackDriver = "dummy");
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void play(const void* source, const AudioClip& clip, float volume) override;
    void stop(const void* source) override;
    bool isPlaying(const void* source) const override;

    // Holds every sound where it is (and any started meanwhile) until resumed: the window is away.
    void pauseAll(bool paused);
    bool paused() const { return paused_; }

    bool silent() const { return !open_; }
    const std::string& driver() const { return driver_; }  // empty while silent

private:
    struct CachedClip {
        std::uint64_t fingerprint = 0;
        Mix_Chunk* chunk = nullptr;  // none: the bytes did not decode (logged once)
    };

    bool openDevice();
    Mix_Chunk* chunkFor(const AudioClip& clip);
    int channelFor(const void* source);
    int channelOf(const void* source) const;  // -1 when it never played

    std::string fallbackDriver_;
    std::string driver_;
    bool open_ = false;
    bool paused_ = false;
    int channelCount_ = 0;
    std::map<const void*, int> channels_;
    std::map<const AudioClip*, CachedClip> clips_;
};

}  // namespace atelier
