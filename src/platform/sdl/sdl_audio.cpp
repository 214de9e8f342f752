/*
 * Plays clips through SDL_mixer, giving each source a channel of its own and each clip a decoded
 * chunk kept for reuse. Opening tries the default driver and then the fallback; if both fail,
 * open_ stays false and the calls do nothing audible. play looks up the chunk, then the channel,
 * and sets the volume before it starts. The pause state is shared by all channels and also holds
 * for clips started while it is on.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "platform/sdl/quiet_alsa.h"

namespace atelier {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannelCount = 16;

// Tells a clip apart from another one later allocated at the same address: its name, its size
// and its first bytes, where the WAV header and the start of the samples sit.
std::uint64_t fingerprintOf(const AudioClip& clip) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (char c : clip.name())
        mix(std::uint8_t(c));
    const auto& bytes = clip.wavBytes();
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 512); ++i)
        mix(bytes[i]);
    // The size tells apart clips whose names and first 512 bytes agree.
    return hash ^ bytes.size();
}

// SDL_mixer 2.6 marks a channel paused with SDL's tick count, so a pause in SDL's first
// millisecond would not hold: wait for the clock to leave zero first.
void pauseChannel(int channel) {
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel);
}

// A failed open leaves the audio subsystem shut down again, so a second try can start it with
// another driver. A successful one is matched by the destructor's calls.
bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::string fallbackDriver) : fallbackDriver_(std::move(fallbackDriver)) {
    open_ = openDevice();
    if (!open_) return;
    channelCount_ = Mix_AllocateChannels(kFirstChannelCount);
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
}

// The order matters: channels stop before their chunks are freed, and the chunks go while the
// mixer is still open.
SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : clips_)
        if (cached.chunk) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::openDevice() {
    routeAlsaMessagesToTheLog();
    if (tryOpen()) return true;
    // Copied now, as the second try may overwrite SDL's error text.
    const std::string firstError = SDL_GetError();
    // The hint must override SDL_AUDIODRIVER from the environment, which named the driver that failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, fallbackDriver_.c_str(), SDL_HINT_OVERRIDE);
    const bool opened = tryOpen();
    const std::string secondError = opened ? "" : SDL_GetError();
    // Keeps the override from steering audio that is opened later.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        log::info(str("sound: no audio device (", firstError, "); playing into SDL's '", fallbackDriver_,
                      "' driver"));
    } else {
        log::warn(str("sound: no audio device (", firstError, ") and the '", fallbackDriver_,
                      "' driver failed too (", secondError, "); the game stays silent"));
    }
    return opened;
}

void SdlAudioDevice::play(const void* source, const AudioClip& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int channel = channelFor(source);
    // Volume is clamped to 0 to 1 and scaled to SDL_mixer's 128, so 0.5 gives 64.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Plays once (0 loops) with no time limit (-1). A source has one channel, so its new clip
    // replaces the one it was playing.
    if (Mix_PlayChannelTimed(channel, chunk, 0, -1) < 0) {
        log::warn(str("sound: clip '", clip.name(), "' did not play: ", Mix_GetError()));
        return;
    }
    // The clip is held at its start until pauseAll(false) resumes it.
    if (paused_) pauseChannel(channel);
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (paused == paused_) return;
    // Stored even without a device, so that repeated calls return early; -1 below means all
    // channels.
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        pauseChannel(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlAudioDevice::stop(const void* source) {
    const int channel = channelOf(source);
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::isPlaying(const void* source) const {
    const int channel = channelOf(source);
    // Mix_Playing also counts a paused channel, so a paused clip still reports as playing.
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

// The cache is keyed by the clip's address, and the fingerprint shows whether the same clip still
// lives there. On a mismatch the old chunk is freed and the new bytes are decoded.
Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    const std::uint64_t fingerprint = fingerprintOf(clip);
    auto it = clips_.find(&clip);
    if (it != clips_.end() && it->second.fingerprint == fingerprint) return it->second.chunk;
    if (it != clips_.end() && it->second.chunk) Mix_FreeChunk(it->second.chunk);

    const auto& bytes = clip.wavBytes();
    Mix_Chunk* chunk = nullptr;
    if (!bytes.empty()) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!chunk)
        log::warn(str("sound: clip '", clip.name(), "' cannot be played: ",
                      bytes.empty() ? std::string("it has no bytes") : std::string(Mix_GetError())));
    // A failure is stored as a null chunk, so the same clip is not decoded or warned about again.
    clips_[&clip] = {fingerprint, chunk};
    return chunk;
}

int SdlAudioDevice::channelOf(const void* source) const {
    auto it = channels_.find(source);
    return it == channels_.end() ? -1 : it->second;
}

// New sources take the channels in turn, so the map's size is the next free number. With 16
// channels in use, a 17th source takes over a quiet one, which leaves the size unchanged, or the
// count doubles to 32 and it gets channel 16.
int SdlAudioDevice::channelFor(const void* source) {
    if (int channel = channelOf(source); channel >= 0) return channel;
    int channel = int(channels_.size());
    if (channel >= channelCount_) {
        // Sources come and go with their objects: hand over the channel of one that is quiet.
        for (auto it = channels_.begin(); it != channels_.end(); ++it) {
            // Paused channels count as playing here, so a paused source keeps its channel.
            if (Mix_Playing(it->second)) continue;
            channel = it->second;
            // The source that loses its entry gets a channel again when it next plays. Erasing
            // ends the iterator's validity, so the number was copied first.
            channels_.erase(it);
            channels_[source] = channel;
            return channel;
        }
        channelCount_ = Mix_AllocateChannels(channelCount_ * 2);
    }
    channels_[source] = channel;
    return channel;
}

}  // namespace atelier
