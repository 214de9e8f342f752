// Sound through SDL_mixer: a source plays its clip from the start on its own channel; without a
// working device the game falls back to SDL's dummy driver, or stays silent, and says so once.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/image/wav.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

AudioClip tone(const std::string& name, double seconds) {
    PcmSound sound;
    sound.sampleRate = 22050;
    sound.channels = 1;
    sound.samples.assign(size_t(seconds * sound.sampleRate), 0);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = std::int16_t(i % 50 < 25 ? 8000 : -8000);
    return AudioClip(name, encodeWav(sound), seconds);
}

int linesMentioning(const testing::LogCapture& log, const std::string& word) {
    const auto& lines = log.warnings();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&word](const std::string& l) { return l.find(word) != std::string::npos; }));
}

// Names a driver SDL does not have, as a machine without sound behaves, for the device's lifetime.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudio, AFailingDeviceFallsBackToTheDummyDriverAndStillPlays) {
    AudioDriverScope broken("no-such-driver");
    SdlAudioDevice device;
    ASSERT_FALSE(device.silent());
    EXPECT_EQ(device.driver(), "dummy");

    const AudioClip click = tone("click", 0.5);
    int source = 0;
    device.play(&source, click, 0.8f);
    EXPECT_TRUE(device.isPlaying(&source));
    device.stop(&source);
    EXPECT_FALSE(device.isPlaying(&source));
}

TEST(SdlAudio, EachSourceHasItsOwnChannel) {
    AudioDriverScope dummy("dummy");
    SdlAudioDevice device;
    ASSERT_FALSE(device.silent());
    const AudioClip music = tone("music", 1.0), click = tone("click", 1.0);
    int first = 0, second = 0;
    device.play(&first, music, 1);
    device.play(&second, click, 1);
    device.stop(&second);
    EXPECT_TRUE(device.isPlaying(&first));
    EXPECT_FALSE(device.isPlaying(&second));
    int never = 0;
    EXPECT_FALSE(device.isPlaying(&never));
}

TEST(SdlAudio, WithNoDriverAtAllTheGameStaysSilentAndSaysSoOnce) {
    AudioDriverScope broken("no-such-driver");
    testing::LogCapture log;
    SdlAudioDevice device("no-such-fallback");
    EXPECT_TRUE(device.silent());
    const AudioClip click = tone("click", 0.2);
    int source = 0;
    device.play(&source, click, 1);
    device.play(&source, click, 1);
    EXPECT_FALSE(device.isPlaying(&source));
    EXPECT_EQ(linesMentioning(log, "silent"), 1);
    EXPECT_EQ(log.warnings().size(), 1u);
}

TEST(SdlAudio, AClipThatDoesNotDecodeIsLoggedOnceAndSkipped) {
    AudioDriverScope dummy("dummy");
    testing::LogCapture log;
    SdlAudioDevice device;
    const AudioClip broken("broken", {'R', 'I', 'F', 'F', 1, 2, 3}, 1.0);
    int source = 0;
    device.play(&source, broken, 1);
    device.play(&source, broken, 1);
    EXPECT_FALSE(device.isPlaying(&source));
    EXPECT_EQ(linesMentioning(log, "'broken'"), 1);
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

// Minimized, the game's sounds wait where they are (the dummy driver plays in real time, so a
// clip that was not paused would have ended) and go on once the window is back.
TEST(SdlAudio, PausedSoundsHoldUntilResumedAndSoundsStartedMeanwhileWaitToo) {
    AudioDriverScope dummy("dummy");
    SdlAudioDevice device;
    ASSERT_FALSE(device.silent());
    const AudioClip click = tone("click", 0.15);
    int before = 0, during = 0;
    device.play(&before, click, 1);
    device.pauseAll(true);
    device.play(&during, click, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(device.isPlaying(&before));
    EXPECT_TRUE(device.isPlaying(&during));

    device.pauseAll(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(device.isPlaying(&before));
    EXPECT_FALSE(device.isPlaying(&during));
}

}  // namespace
}  // namespace atelier
