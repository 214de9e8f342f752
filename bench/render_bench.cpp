// Drawing in the window at 1920x1080 under Mesa's llvmpipe (goal: a frame of the drawing fixture
// well inside 16 ms with LP_NUM_THREADS=2, and the renderer's own CPU time under 1 ms, also for the
// game's dress-up frame with multisampling, the shadow map and the full lit shading on).
// Side by side: the renderer drawing the fixture scene and rows of blended interface quads, and a
// bare SDL2 + OpenGL loop drawing the same number of quads in the same number of draw calls, so
// that what the renderer adds over raw GL is the difference.
//   *Frame       wall time of a frame, with glFinish, so llvmpipe's rasterizing counts
//   *Cpu         the drawing call alone (building and issuing commands), manual time
// Without a display SDL's offscreen driver is used; a machine with no OpenGL 3.3 core context
// reports the benchmarks as errors.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/io/paths.h"
#include "engine/render/draw_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/scene/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/sdl/sdl_platform.h"

namespace atelier {
namespace {

constexpr ScreenSize kScreen{1920, 1080};
constexpr float kQuadPixels = 128;

std::filesystem::path sourceRoot() {
    const char* dir = std::getenv("ATELIER_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

WindowOptions benchWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.title = "Atelier render bench";
    options.size = kScreen;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    return options;
}

std::shared_ptr<Texture> pointTexture(const std::string& name, Image image) {
    auto texture = std::make_shared<Texture>(name, std::move(image));
    texture->filter = TextureFilter::Point;
    texture->mipmaps = false;
    return texture;
}

// The engine on a hidden 1920x1080 window, with nothing stepping: benchmarks draw the same frame.
class BenchScene {
public:
    explicit BenchScene(benchmark::State& state, int samples = 4) {
        WindowOptions window = benchWindow();
        window.samples = samples;
        platform_ = SdlPlatform::create(window, &error_);
        if (!platform_) {
            state.SkipWithError(("no OpenGL 3.3 core context: " + error_).c_str());
            return;
        }
        assets_ = std::make_unique<AssetLibrary>(sourceRoot() / "assets" / "Resources");
        data_ = std::filesystem::temp_directory_path() / "atelier-bench-render";
        std::filesystem::remove_all(data_);
        engine_ =
            std::make_unique<Engine>(*platform_, clock_, resolvePaths({sourceRoot() / "assets", data_}));
        engine_->setAssets(assets_.get());
        registerEngineTypes();
    }
    ~BenchScene() {
        engine_.reset();
        assets_.reset();
    }

    bool ready() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    SdlPlatform& platform() { return *platform_; }

    bool loadFixture() {
        assets_->add("Smoke/HalfDecal",
                     pointTexture("half decal", Image::filled(2, 1, 4, 255, 255, 255, 128)));
        assets_->add("Smoke/RedBlue", pointTexture("red blue", Image::filled(2, 1, 3, 255, 0, 0)));
        return loadSceneFile(*engine_, sourceRoot() / "tests/platform/sdl/fixtures/smoke.scene.xml");
    }

    // The game's own scene after the intro, with the saved outfit on: the dress-up frame.
    bool loadDressUp() {
        registerGameTypes(TypeRegistry::global());
        if (!loadSceneFile(*engine_, sourceRoot() / "assets/Scenes/Main.scene.xml")) return false;
        engine_->setTargetFrameRate(0);
        for (int frame = 0; frame < 600; ++frame) {
            engine_->runFrame();
            MainClass* main = findMainClass(engine_->scene());
            if (frame > 120 && main && !main->isIncialSetItem) break;
        }
        if (SceneObject* intro = engine_->scene().find("INTRO 1")) intro->setActive(false);
        for (int frame = 0; frame < 60; ++frame)
            engine_->runFrame();
        return true;
    }

    // `count` blended 128-pixel quads in rows across the screen, as the interface draws them.
    void addInterfaceQuads(int count) {
        Scene& scene = engine_->scene();
        SceneObject* cameraObject = scene.createObject("Main Camera");
        cameraObject->setLocalPosition({0, 0, -10});
        auto* camera = cameraObject->addComponent<Camera>();
        camera->projection = Projection::Orthographic;
        camera->orthographicSize = float(kScreen.height) / 2;  // one unit a pixel
        auto mesh = std::make_shared<Mesh>(Mesh::quad());
        auto material = std::make_shared<Material>("Atelier/UnlitTransparent");
        material->setMainColor({0.9f, 0.5f, 0.7f, 0.6f});
        const int perRow = int(float(kScreen.width) / kQuadPixels);
        for (int i = 0; i < count; ++i) {
            SceneObject* o = scene.createObject("quad" + std::to_string(i));
            const float x = (float(i % perRow) + 0.5f) * kQuadPixels - float(kScreen.width) / 2;
            const float y = float(kScreen.height) / 2 - (float(i / perRow % 8) + 0.5f) * kQuadPixels;
            o->setLocalPosition({x, y, float(i % 7)});
            o->setLocalScale({kQuadPixels, kQuadPixels, 1});
            auto* renderer = o->addComponent<MeshRenderer>();
            renderer->mesh = mesh;
            renderer->setSharedMaterial(material);
        }
    }

private:
    std::string error_;
    std::filesystem::path data_;
    std::unique_ptr<SdlPlatform> platform_;
    FakeClock clock_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<Engine> engine_;
};

// What a frame of the scene asks of GL: its quads (two triangles, a glyph or a particle each)
// and its draw calls, for the bare loop to match.
struct Workload {
    int quads = 0;
    int drawCalls = 0;
};

Workload workloadOf(BenchScene& bench) {
    Workload w;
    for (const CameraPass& pass : buildDrawList(bench.engine().scene()).passes) {
        for (const auto* items : {&pass.opaque, &pass.transparent}) {
            for (const DrawItem& item : *items) {
                if (auto* mesh = dynamic_cast<const MeshRenderer*>(item.renderer))
                    w.quads += int(mesh->mesh->submeshes[size_t(item.submesh)].size() / 6);
                if (auto* label = dynamic_cast<const TextLabel*>(item.renderer))
                    w.quads += int(label->layout().glyphs.size());
                if (auto* particles = dynamic_cast<const ParticleEmitter*>(item.renderer))
                    w.quads += particles->particleCount();
            }
        }
    }
    bench.platform().draw(bench.engine().scene());
    w.drawCalls = bench.platform().renderStats().drawCalls;
    return w;
}

void drawFrames(benchmark::State& state, BenchScene& bench, bool cpuOnly) {
    Scene& scene = bench.engine().scene();
    bench.platform().draw(scene);  // uploads happen here, not in the timed frames
    glFinish();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.platform().draw(scene);
        const auto issued = std::chrono::steady_clock::now();
        glFinish();
        const auto done = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>((cpuOnly ? issued : done) - start).count());
    }
    const RenderStats stats = bench.platform().renderStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["passes"] = stats.passes;
}

void FixtureFrame(benchmark::State& state) {
    BenchScene bench(state);
    if (!bench.ready()) return;
    if (!bench.loadFixture()) return state.SkipWithError("the drawing fixture did not load");
    drawFrames(state, bench, state.range(0) != 0);
    state.counters["quads"] = workloadOf(bench).quads;
}
BENCHMARK(FixtureFrame)->ArgName("cpuOnly")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The dress-up screen with everything on (quality 1: multisampling, the 1024 px shadow map, the
// full lit shading) and at the low quality (no multisample buffer, no edge smoothing, no shadow).
void DressUpFrame(benchmark::State& state) {
    const bool high = state.range(0) != 0;
    BenchScene bench(state, high ? 4 : 0);
    if (!bench.ready()) return;
    bench.platform().setQualityMode(high ? QualityMode::High : QualityMode::Low);
    if (!bench.loadDressUp()) return state.SkipWithError("the game's scene did not load");
    drawFrames(state, bench, state.range(1) != 0);
    state.counters["samples"] = bench.platform().window().samples();
}
BENCHMARK(DressUpFrame)
    ->ArgNames({"high", "cpuOnly"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void InterfaceQuadsFrame(benchmark::State& state) {
    BenchScene bench(state);
    if (!bench.ready()) return;
    bench.addInterfaceQuads(int(state.range(0)));
    drawFrames(state, bench, state.range(1) != 0);
}
BENCHMARK(InterfaceQuadsFrame)
    ->ArgNames({"quads", "cpuOnly"})
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the bare loop: one program, one vertex buffer, a colour uniform and a draw call per batch ---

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

class BareQuads {
public:
    BareQuads(int quads, int drawCalls) : quads_(quads), calls_(std::max(1, std::min(drawCalls, quads))) {
        program_ = glCreateProgram();
        GLuint vertex = compileBare(GL_VERTEX_SHADER, kBareVertex);
        GLuint fragment = compileBare(GL_FRAGMENT_SHADER, kBareFragment);
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        colour_ = glGetUniformLocation(program_, "uColor");
        std::vector<float> corners;
        std::vector<GLuint> indices;
        const int perRow = int(float(kScreen.width) / kQuadPixels);
        for (int i = 0; i < quads; ++i) {
            const float x = float(i % perRow) * kQuadPixels, y = float(i / perRow % 8) * kQuadPixels;
            for (float c : {x, y, x + kQuadPixels, y, x + kQuadPixels, y + kQuadPixels, x, y + kQuadPixels})
                corners.push_back(c);
            const auto v = GLuint(i * 4);
            for (GLuint k : {v, v + 1, v + 2, v, v + 2, v + 3})
                indices.push_back(k);
        }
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
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "uScreen"), float(kScreen.width), float(kScreen.height));
    }
    ~BareQuads() {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteProgram(program_);
    }

    void draw() const {
        glViewport(0, 0, kScreen.width, kScreen.height);
        glClearColor(0.2f, 0.2f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program_);
        glBindVertexArray(vertexArray_);
        int first = 0;
        for (int call = 0; call < calls_; ++call) {
            const int last = quads_ * (call + 1) / calls_;
            glUniform4f(colour_, 0.9f, 0.5f, 0.7f, 0.6f);
            glDrawElements(GL_TRIANGLES, (last - first) * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(first) * 6 * sizeof(GLuint)));
            first = last;
        }
    }

private:
    int quads_;
    int calls_;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint colour_ = -1;
};

void drawBare(benchmark::State& state, const Workload& workload, bool cpuOnly) {
    BareQuads bare(workload.quads, workload.drawCalls);
    bare.draw();
    glFinish();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bare.draw();
        const auto issued = std::chrono::steady_clock::now();
        glFinish();
        const auto done = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>((cpuOnly ? issued : done) - start).count());
    }
    state.counters["drawCalls"] = workload.drawCalls;
    state.counters["quads"] = workload.quads;
}

void BareLoopLikeFixture(benchmark::State& state) {
    BenchScene bench(state);
    if (!bench.ready()) return;
    if (!bench.loadFixture()) return state.SkipWithError("the drawing fixture did not load");
    drawBare(state, workloadOf(bench), state.range(0) != 0);
}
BENCHMARK(BareLoopLikeFixture)
    ->ArgName("cpuOnly")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BareLoopQuads(benchmark::State& state) {
    BenchScene bench(state);  // the same window and context as the renderer's runs
    if (!bench.ready()) return;
    const int quads = int(state.range(0));
    drawBare(state, {quads, quads}, state.range(1) != 0);
}
BENCHMARK(BareLoopQuads)
    ->ArgNames({"quads", "cpuOnly"})
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace atelier
