/*
 * Synthesises short mono sound effects from sine and noise voices. Each recipe opens a mix of
 * fixed length, adds its voices at their start times, and calls pcm() last to level the sum and
 * turn it into 16-bit samples. A requested name is matched against a table of words to choose the
 * recipe.
 */
#include "tools/artgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/geometry.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/words.h"

namespace atelier::artgen {
namespace {

constexpr int rate = 44100;

// A buffer of float samples that the voices add into, turned into 16-bit PCM at the end.
struct Mix {
    std::vector<float> samples;
    // The length is fixed here: voices stop at the end of the buffer and never grow it, so a
    // recipe must leave room for its last tail.
    explicit Mix(float seconds) : samples(size_t(seconds * rate), 0.f) {}

    // A sine voice with a pitch that glides and an exponential decay.
    void tone(float start, float length, float freq, float freqEnd, float gain, float decay,
              float attack = 0.004f) {
        const size_t first = size_t(start * rate);
        const size_t count = size_t(length * rate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = float(i) / rate;
            // The pitch moves in a straight line over the voice's length: from 1800 to 1100 over
            // 0.08 s it passes 1450 at 0.04 s.
            const float f = freq + (freqEnd - freq) * (t / length);
            // The phase is summed sample by sample because the frequency changes; computing it as
            // frequency times time would bend the glide wrongly.
            phase += 2 * double(pi) * f / rate;
            // The ramp starts the voice at zero so that it doesn't snap on. The attack must be
            // above zero, or the first sample divides zero by zero.
            const float env = std::min(1.f, t / attack) * std::exp(-t * decay);
            samples[first + i] += gain * env * float(std::sin(phase));
        }
    }
    // A bell: a few inharmonic partials, the higher ones dying sooner.
    void bell(float start, float freq, float gain, float length = 0.6f) {
        // Higher partials must stay below half the sample rate or they fold back as false tones;
        // the highest note used here, 3136, puts its top partial near 16934.
        tone(start, length, freq, freq, gain, 7);
        tone(start, length, freq * 2.76f, freq * 2.76f, gain * 0.35f, 12);
        tone(start, length, freq * 5.4f, freq * 5.4f, gain * 0.15f, 20);
    }
    // Noise through a one-pole low-pass, with a decay.
    void noise(float start, float length, float gain, float decay, float smoothing, std::uint32_t seed) {
        Random rnd(seed);
        const size_t first = size_t(start * rate);
        float y = 0;
        for (size_t i = 0; i < size_t(length * rate) && first + i < samples.size(); ++i) {
            const float t = float(i) / rate;
            // Smoothing sets the brightness: at 1 the raw noise passes unchanged, while a small
            // value such as 0.08 follows it slowly and leaves a dull rumble.
            y += (rnd.range(-1, 1) - y) * smoothing;
            samples[first + i] += gain * std::exp(-t * decay) * y * std::min(1.f, t / 0.001f);
        }
    }

    PcmSound pcm() const {
        PcmSound s;
        s.sampleRate = rate;
        s.channels = 1;
        // The tiny floor keeps a silent mix from dividing by zero below.
        float peak = 1e-6f;
        for (float v : samples)
            peak = std::max(peak, std::fabs(v));
        // Gains therefore matter only relative to each other within one mix, and voices may add up
        // past 1 before this step.
        const float scale = 0.8f / peak;  // every effect peaks at the same level
        const size_t fade = size_t(0.01f * rate);
        s.samples.reserve(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            float v = samples[i] * scale;
            // The last 10 ms, about 441 samples, fade in a straight line towards zero, so a tail
            // that is still sounding doesn't end in a click.
            if (i + fade > samples.size()) v *= float(samples.size() - i) / float(fade);
            s.samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767)));
        }
        return s;
    }
};

PcmSound click() {
    Mix m(0.09f);
    m.tone(0, 0.08f, 1800, 1100, 0.7f, 70, 0.001f);
    m.noise(0, 0.03f, 0.35f, 180, 0.5f, 1);
    return m.pcm();
}

PcmSound shutter() {
    Mix m(0.32f);
    m.noise(0, 0.08f, 0.9f, 60, 0.6f, 2);
    m.tone(0, 0.05f, 2600, 1500, 0.25f, 90, 0.001f);
    m.noise(0.11f, 0.12f, 0.75f, 45, 0.45f, 3);
    m.tone(0.11f, 0.08f, 900, 500, 0.3f, 50, 0.001f);
    return m.pcm();
}

PcmSound stars() {
    Mix m(0.95f);
    const float notes[] = {1046.5f, 1318.5f, 1568.f, 2093.f, 2637.f};
    for (int i = 0; i < 5; ++i)
        m.bell(0.06f * float(i), notes[i], 0.5f, 0.7f);
    Random rnd(4);
    for (int i = 0; i < 14; ++i) {
        const float f = rnd.range(3000, 6000);
        m.tone(rnd.range(0.05f, 0.55f), 0.25f, f, f * 1.05f, 0.06f, 18);
    }
    return m.pcm();
}

PcmSound buy() {
    Mix m(0.75f);
    m.noise(0, 0.05f, 0.3f, 80, 0.7f, 5);
    m.bell(0.02f, 1318.5f, 0.55f);
    m.bell(0.12f, 1975.5f, 0.6f, 0.6f);
    // Twice the second bell's 1975.5, so it rings an octave above it.
    m.tone(0.12f, 0.5f, 3951, 3951, 0.08f, 10);
    return m.pcm();
}

PcmSound popout() {
    Mix m(0.3f);
    m.tone(0, 0.16f, 320, 980, 0.7f, 16, 0.002f);
    m.tone(0.02f, 0.2f, 640, 1960, 0.2f, 20, 0.002f);
    m.noise(0, 0.12f, 0.12f, 30, 0.08f, 6);
    return m.pcm();
}

PcmSound poeni() {
    Mix m(1.0f);
    const float notes[] = {1567.98f, 2093.f, 1567.98f, 2093.f, 2637.f, 3136.f};
    for (int i = 0; i < 6; ++i)
        m.bell(0.085f * float(i), notes[i], 0.45f, 0.4f);
    return m.pcm();
}

struct Effect {
    const char* name;
    std::function<PcmSound()> make;
    std::vector<std::string_view> words;
};

// Order matters, because the lookup takes the first entry that matches: a name that fits both
// Click and Stars gets the click.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"Click", click, {"click", "thumb", "tap"}}, {"Shutter", shutter, {"shutter", "photo", "camera"}},
        {"Stars", stars, {"star", "category"}},      {"Buy", buy, {"buy", "purchase"}},
        {"Popout", popout, {"pop", "panel"}},        {"Poeni", poeni, {"poen", "coin", "point", "reward"}},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Effect& e : effects())
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

PcmSound makeSound(std::string_view name) {
    for (const Effect& e : effects()) {
        if (hasWord(name, e.words)) return e.make();
    }
    // A name that matches no entry still gets a sound, so callers need no failure case.
    return click();
}

}  // namespace atelier::artgen
