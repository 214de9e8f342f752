// The dress-up screen's frame in a 1920x1080 window under Mesa's llvmpipe, against a bare SDL2 +
// OpenGL loop doing the same work in the same window: as many triangles in as many draw calls,
// covering as many pixels (the fragments the game's frame wrote, counted by an occlusion query,
// overdraw included), depth-tested and blended, each frame presented with a swap. The two take
// turns frame by frame, so a machine that slows down slows both.
//   game_ms, bare_ms   median wall time of a whole frame (the game's: input, update, drawing, swap)
//   ratio              median of the frame-by-frame ratios
//   draw_cpu_ms        main-thread CPU of the game's drawing call, the driver's work included
//   shadow_px, msaa    the look the frame was drawn with: the shadow map's size and whether edges
//                      were smoothed
// Two runs: high:0 is the game's default (the quality governor, which lowers the look while the
// frames of the way to the dress-up screen come too slowly, then keeps what it chose), high:1 is
// `--quality high` (the full look, whatever it costs).
// Run it with LP_NUM_THREADS=2 for the machine with two cores. Without a display SDL's offscreen
// driver is used; a machine with no OpenGL 3.3 core context reports the benchmark as an error.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/mesh.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "game_window.h"

namespace atelier {
namespace {

const char* const kDressUp = "wait 60\ntap \"Interfejs splash ekran_1\"\nwait 120\n";

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a frame of the scene asks of GL, for the bare loop to match.
struct Workload {
    long triangles = 0;
    int drawCalls = 0;
    double fragments = 0;
};

Workload workloadOf(SdlPlatform& platform, Scene& scene) {
    Workload w;
    for (const CameraPass& pass : buildDrawList(scene).passes)
        for (const auto* items : {&pass.opaque, &pass.transparent})
            for (const DrawItem& item : *items) {
                if (auto* mesh = dynamic_cast<const MeshRenderer*>(item.renderer))
                    w.triangles += long(mesh->mesh->submeshes[size_t(item.submesh)].size() / 3);
                if (auto* label = dynamic_cast<const TextLabel*>(item.renderer))
                    w.triangles += 2 * long(label->layout().glyphs.size());
                if (auto* particles = dynamic_cast<const ParticleEmitter*>(item.renderer))
                    w.triangles += 2 * long(particles->particleCount());
                if (dynamic_cast<const SpriteRenderer*>(item.renderer)) w.triangles += 2;
            }
    // A multisampled frame counts every sample that passed; the bare loop sizes its quads in pixels.
    const int samplesPerPixel = platform.renderQuality().smoothEdges ? platform.window().samples() : 1;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    platform.draw(scene);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    platform.endFrame();
    w.fragments = double(samples) / double(std::max(1, samplesPerPixel));
    w.drawCalls = platform.renderStats().drawCalls;
    return w;
}

constexpr const char* kBareVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";
constexpr const char* kBareFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

GLuint compileBare(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The bare loop's frame: the workload's triangles as quads of equal size laid in rows over the
// screen, row after row and layer over layer, so that their pixels add up to the game's fragments.
class BareFrame {
public:
    explicit BareFrame(const Workload& work) {
        const long quads = std::max(1L, work.triangles / 2);
        calls_ = std::max(1, std::min(work.drawCalls, int(quads)));
        quads_ = int(quads);
        const double side = std::max(1.0, std::sqrt(work.fragments / double(quads)));
        const int perRow = std::max(1, int(bench::kBenchScreen.width / side));
        const int rows = std::max(1, int(bench::kBenchScreen.height / side));
        std::vector<float> corners;
        std::vector<GLuint> indices;
        for (int i = 0; i < quads_; ++i) {
            const float x = float(double(i % perRow) * side), y = float(double(i / perRow % rows) * side);
            const float s = float(side);
            for (float c : {x, y, x + s, y, x + s, y + s, x, y + s})
                corners.push_back(c);
            const auto v = GLuint(i * 4);
            for (GLuint k : {v, v + 1, v + 2, v, v + 2, v + 3})
                indices.push_back(k);
        }
        program_ = glCreateProgram();
        GLuint vertex = compileBare(GL_VERTEX_SHADER, kBareVertex);
        GLuint fragment = compileBare(GL_FRAGMENT_SHADER, kBareFragment);
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        colour_ = glGetUniformLocation(program_, "uColor");
        screen_ = glGetUniformLocation(program_, "uScreen");
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    ~BareFrame() {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteProgram(program_);
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // One frame as a bare program runs it: events, clear, draw, swap.
    void run(SdlWindow& window) const {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glViewport(0, 0, bench::kBenchScreen.width, bench::kBenchScreen.height);
        glDepthMask(GL_TRUE);
        glClearColor(0.2f, 0.2f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(program_);
        glUniform2f(screen_, float(bench::kBenchScreen.width), float(bench::kBenchScreen.height));
        glBindVertexArray(vertexArray_);
        int first = 0;
        for (int call = 0; call < calls_; ++call) {
            const int last = int(long(quads_) * (call + 1) / calls_);
            glUniform4f(colour_, 0.9f, 0.5f, 0.7f, 0.6f);
            glDrawElements(GL_TRIANGLES, (last - first) * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(first) * 6 * sizeof(GLuint)));
            first = last;
        }
        glBindVertexArray(0);
        window.swap();
        // The renderer sets these once when it starts.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

private:
    int quads_ = 0;
    int calls_ = 1;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint colour_ = -1, screen_ = -1;
};

void DressUpFrameVsBareLoop(benchmark::State& state) {
    bench::GameWindow game(state, bench::sourcePath("assets/Scenes/Main.scene.xml"));
    if (!game.ready()) return;
    if (state.range(0)) game.platform().setQualityMode(QualityMode::High);
    if (!game.play(kDressUp)) return state.SkipWithError("the script to the dress-up screen stopped");
    game.unpaced();
    Scene& scene = game.engine().scene();
    const Workload work = workloadOf(game.platform(), scene);
    const BareFrame bare(work);
    bare.run(game.platform().window());
    std::vector<double> gameTimes, bareTimes, ratios, drawCpu;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        game.engine().runFrame();
        const double gameSeconds = seconds(begin);
        begin = std::chrono::steady_clock::now();
        bare.run(game.platform().window());
        const double bareSeconds = seconds(begin);
        gameTimes.push_back(gameSeconds);
        bareTimes.push_back(bareSeconds);
        ratios.push_back(gameSeconds / bareSeconds);
    }
    // The drawing call alone, on the main thread's CPU clock; each frame is shown as the game's are.
    for (int i = 0; i < 20; ++i) {
        const double cpu = threadCpuSeconds();
        game.platform().draw(scene);
        drawCpu.push_back(threadCpuSeconds() - cpu);
        game.platform().endFrame();
    }
    state.counters["game_ms"] = bench::median(gameTimes) * 1000;
    state.counters["bare_ms"] = bench::median(bareTimes) * 1000;
    state.counters["ratio"] = bench::median(ratios);
    state.counters["draw_cpu_ms"] = bench::median(drawCpu) * 1000;
    state.counters["triangles"] = double(work.triangles);
    state.counters["draw_calls"] = work.drawCalls;
    state.counters["fragments"] = work.fragments;
    const RenderQuality look = game.platform().renderQuality();
    state.counters["shadow_px"] = look.shadowMapSize;
    state.counters["msaa"] = look.smoothEdges && game.platform().window().samples() > 0 ? 1 : 0;
}
BENCHMARK(DressUpFrameVsBareLoop)
    ->ArgName("high")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
}  // namespace atelier
