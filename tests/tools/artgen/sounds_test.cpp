/*
 * Takes each generated effect through the WAV encoder and back, so the limits on length and
 * loudness apply to the decoded sound. Name matching is checked on encoded bytes, which also
 * requires repeated calls to give identical samples.
 */
#include "tools/artgen/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace atelier::artgen {
namespace {

TEST(Sounds, TheSixEffectsAreValidWavOfSensibleLength) {
    ASSERT_EQ(soundNames().size(), 6u);
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto sound = decodeWav(encodeWav(makeSound(name)), &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_GE(sound->seconds(), 0.05);
        EXPECT_LE(sound->seconds(), 1.5);
        int peak = 0;
        // As an int, -32768 has the magnitude 32768, which the upper bound below rejects.
        for (std::int16_t s : sound->samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 16000);  // loud enough to hear, never clipped
        EXPECT_LT(peak, 32767);
        // The last sample is silent, so stopping never clicks.
        EXPECT_LT(std::abs(int(sound->samples.back())), 200);
    }
}

TEST(Sounds, NamesFromTheSceneFindTheirEffect) {
    EXPECT_EQ(encodeWav(makeSound("SoundShutter")), encodeWav(makeSound("Shutter")));
    EXPECT_EQ(encodeWav(makeSound("coins_credited")), encodeWav(makeSound("Poeni")));
    EXPECT_EQ(encodeWav(makeSound("Whatever")), encodeWav(makeSound("Click")));
    // An unknown name falls back to the click, so a difference here shows that Buy is recognised.
    EXPECT_NE(encodeWav(makeSound("Buy")), encodeWav(makeSound("Click")));
}

}  // namespace
}  // namespace atelier::artgen
