// The runtime's own cost per frame (goal: well under 1 ms): 1,000 objects with a stepping
// component each and 200 routines waiting frames and seconds; and a ray cast among 500 colliders.
#include <benchmark/benchmark.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

class Ticker final : public ComponentBase<Ticker> {
public:
    int ticks = 0;
    // Each pass takes `every` frames plus a 0.05 s wait, about three steps of 1/60 s, and the loop
    // never returns, so a started routine stays live for the whole run.
    Routine Loop(int every) {
        while (true) {
            for (int i = 0; i < every; ++i)
                co_await nextFrame();
            ++ticks;
            co_await seconds(0.05);
        }
    }

protected:
    void update() override { ++ticks; }
    void lateUpdate() override { ticks += 2; }
};

void FrameOverhead(benchmark::State& state) {
    Scene scene;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        // When i % 10 is 0 the ticker's object is a root; otherwise it hangs under the group
        // created in the same pass.
        SceneObject* parent = scene.createObject("group" + std::to_string(i / 10));
        SceneObject* o = scene.createObject("object" + std::to_string(i), i % 10 ? parent : nullptr);
        tickers.push_back(o->addComponent<Ticker>());
    }
    // Stepping once before the timed loop keeps the cost of the scene's first step out of the
    // result.
    scene.step(1 / 60.f);
    // Indices 0, 5, ... 995 stay inside the 1,000 tickers, and waits of 1, 2 or 3 frames keep the
    // routines from all resuming together.
    for (int i = 0; i < 200; ++i)
        tickers[size_t(i) * 5]->startRoutine(tickers[size_t(i) * 5]->Loop(1 + i % 3));
    for (auto _ : state)
        scene.step(1 / 60.f);
    state.counters["routines"] = scene.routines().runningCount();
}
BENCHMARK(FrameOverhead)->Unit(benchmark::kMicrosecond);

void RaycastAmong500Colliders(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = scene.createObject("button" + std::to_string(i));
        o->setLocalPosition({float(i % 25) * 1.5f - 18, float(i / 25) * 1.2f - 12, float(i % 7)});
        o->setLayer(i % 12);
        o->addComponent<BoxCollider>()->size = {1, 1, 0.1f};
    }
    // The ray runs along +z past x 0.3, y 0.2, within half a unit of the object at column 12, row
    // 10: i = 262, at z 3 on layer 10.
    Ray ray{{0.3f, 0.2f, -50}, {0, 0, 1}};
    for (auto _ : state)
        benchmark::DoNotOptimize(raycast(scene, ray, 500, -273));
}
BENCHMARK(RaycastAmong500Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace atelier
