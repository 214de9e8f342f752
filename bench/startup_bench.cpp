// From start to interactive: loading the game's scene against putting the saved outfit back, which
// takes one item per frame, headless; and in a 1920x1080 window the first frame presented, against
// a bare SDL2 + OpenGL program's first frame on the same screen, and the time from there until the
// outfit is back. The restore's frames, not the loading, should be most of the time.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "game_window.h"

#include "app/game_types/game_run.h"
#include "app/game_types/game_types.h"
#include "catalogue/main_class.h"
#include "engine/assets/asset_library.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_registry.h"
#include "engine/scenefile/scene_file.h"
#include "platform/headless/headless_game.h"

namespace atelier {
namespace {

const std::filesystem::path kScene =
    std::filesystem::path(ATELIER_BENCH_SOURCE_DIR) / "assets/Scenes/Main.scene.xml";

void registerTypes() {
    registerEngineTypes();
    registerGameTypes(TypeRegistry::global());
}

bool restoring(Scene& scene) {
    MainClass* main = findMainClass(scene);
    return main && main->isIncialSetItem;
}

void StartupHeadless(benchmark::State& state) {
    log::setLevel(log::Level::Warn);
    int frames = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        HeadlessOptions options;
        options.scene = kScene;
        options.registerTypes = registerTypes;
        options.startRun = startGameRun;
        options.endRun = endGameRun;
        HeadlessGame game(options);
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames = 0;
        while (restoring(game.scene()) && frames < 600) {
            game.runFrames(1);
            ++frames;
        }
    }
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1000 / double(state.iterations()));
    state.counters["restore_frames"] = frames;
}
BENCHMARK(StartupHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

// The main thread's own CPU time: unlike the wall time it hardly moves with the load that other
// programs put on the machine.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// In the window: from nothing (no window yet) to the first frame presented, then on to the end
// of the restore, frames paced as the game paces them. The first frame is split into opening the
// window, loading the scene and the first frame's own run (its main-thread CPU apart).
void StartupWindow(benchmark::State& state) {
    std::vector<double> firstFrame, interactive, open, load, draw, firstCpu, drawCpu, restoreCpu;
    int frames = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = threadCpuSeconds();
        bench::GameWindow game(state, kScene);
        if (!game.ready()) return;
        const auto loaded = std::chrono::steady_clock::now();
        const double cpuLoaded = threadCpuSeconds();
        game.engine().runFrame();
        const auto presented = std::chrono::steady_clock::now();
        const double cpuPresented = threadCpuSeconds();
        firstFrame.push_back(std::chrono::duration<double>(presented - begin).count());
        open.push_back(game.openSeconds());
        load.push_back(game.loadSeconds());
        draw.push_back(std::chrono::duration<double>(presented - loaded).count());
        firstCpu.push_back(cpuPresented - cpuBegin);
        drawCpu.push_back(cpuPresented - cpuLoaded);
        frames = 1;
        while (restoring(game.engine().scene()) && frames < 600 && game.engine().runFrame())
            ++frames;
        interactive.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - presented).count());
        restoreCpu.push_back(threadCpuSeconds() - cpuPresented);
    }
    state.counters["first_frame_ms"] = bench::median(firstFrame) * 1000;
    state.counters["open_ms"] = bench::median(open) * 1000;
    state.counters["scene_ms"] = bench::median(load) * 1000;
    state.counters["frame1_ms"] = bench::median(draw) * 1000;
    state.counters["first_cpu_ms"] = bench::median(firstCpu) * 1000;
    state.counters["frame1_cpu_ms"] = bench::median(drawCpu) * 1000;
    state.counters["interactive_after_ms"] = bench::median(interactive) * 1000;
    state.counters["restore_cpu_ms"] = bench::median(restoreCpu) * 1000;
    state.counters["restore_frames"] = frames;
}
BENCHMARK(StartupWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare library's first frame on the same screen: SDL's video, a window with an OpenGL 3.3
// core context, one shader, one full-screen quad, a swap.
constexpr const char* kBareVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kBareFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.9, 0.5, 0.7, 1.0); }
)";

struct FirstFrame {
    double wall = 0;
    double cpu = 0;
};

FirstFrame bareFirstFrame() {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadCpuSeconds();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const WindowOptions options = bench::benchWindowOptions();
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.size.width, options.size.height,
        SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_GL_SetSwapInterval(0);
    GLuint program = glCreateProgram();
    for (auto [stage, source] :
         {std::pair{GL_VERTEX_SHADER, kBareVertex}, std::pair{GL_FRAGMENT_SHADER, kBareFragment}}) {
        GLuint shader = glCreateShader(GLenum(stage));
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glViewport(0, 0, options.size.width, options.size.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    SDL_GL_SwapWindow(window);
    const FirstFrame presented{
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
        threadCpuSeconds() - cpuBegin};
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return presented;
}

void StartupBareWindow(benchmark::State& state) {
    std::vector<double> firstFrame, firstCpu;
    for (auto _ : state) {
        const FirstFrame presented = bareFirstFrame();
        firstFrame.push_back(presented.wall);
        firstCpu.push_back(presented.cpu);
    }
    state.counters["first_frame_ms"] = bench::median(firstFrame) * 1000;
    state.counters["first_cpu_ms"] = bench::median(firstCpu) * 1000;
}
BENCHMARK(StartupBareWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace atelier
