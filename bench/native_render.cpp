// Drawing a large chain in each render mode, and the copy-and-rotate a preview does first.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/host/native/ZvNative.h"

namespace {

// A field of small boxes (six faces each) and lines, about `elements` elements in all.
ZVElementDescr* makeField(int elements) {
    ZVElementDescr* chain = nullptr;
    // A cell with its six faces and one line makes eight descriptors, so 10,000 elements give
    // 1,250 boxes. The division drops any remainder, and fewer than eight elements give a null
    // chain.
    const int boxes = elements / 8;
    // The smallest square grid that holds every box: for 1,250 boxes the root is 35.4, so 36 to a
    // row.
    const int side = int(std::ceil(std::sqrt(double(boxes))));
    for (int i = 0; i < boxes; ++i) {
        // Boxes are 1 wide and 1.5 apart, and heights cycle through seven values. With 36 to a
        // row, box 40 is in column 4 of row 1: x = 6, y = 1.5, h = 0.5 + 5 * 0.2 = 1.5.
        const double x = (i % side) * 1.5, y = (i / side) * 1.5, h = 0.5 + (i % 7) * 0.2;
        const DPoint3d c[8] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0},
                               {x, y, h}, {x + 1, y, h}, {x + 1, y + 1, h}, {x, y + 1, h}};
        // Corners 0 to 3 are the base and 4 to 7 sit above them; each face runs counter-clockwise
        // seen from outside the box.
        const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        std::vector<ZVElementDescr*> parts;
        for (const auto& f : faces)
            parts.push_back(zevElmdscr_createShape({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}));
        parts.push_back(zevElmdscr_createLine({x, y, h}, {x + 1, y + 1, h}));
        zevElmdscr_append(&chain, zevElmdscr_createCell("B", parts));
    }
    return chain;
}

struct Scene {
    ZVElementDescr* chain = nullptr;
    ZVWindow* window = zevWindow_create(640, 480);
    DPoint3d low{}, delta{};

    explicit Scene(int elements) {
        ZVElementDescr* field = makeField(elements);
        RotMatrix r;
        zevRMatrix_getIdentity(&r);
        zevRMatrix_rotate(&r, &r, 0, 0, 0.7853981633974483);
        zevRMatrix_rotate(&r, &r, -0.7853981633974483, 0, 0);
        Transform t;
        zevTMatrix_fromRMatrix(&t, &r);
        zevElmdscr_duplicate(&chain, field);
        zevElmdscr_transform(chain, &t);
        zevElmdscr_freeAll(&field);
        DPoint3d high;
        // Measured after the turn, because low and delta are passed to the display call together
        // with the turned chain.
        zevElmdscr_computeRange(&low, &high, chain, nullptr);
        zevVec_subtractPoint(&delta, &high, &low);
    }
    ~Scene() {
        zevElmdscr_freeAll(&chain);
        zevWindow_destroy(window);
    }
};

void BM_Display(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    ZVViewFlags flags;
    flags.renderMode = int(state.range(1));
    // The third argument sets both flags, so the two runs in mode 6 differ only in these.
    flags.overrideBackground = state.range(2) != 0;
    flags.renderDisplayEdges = state.range(2) != 0;
    for (auto _ : state)
        zevWindow_displayElementDescr(scene.window, scene.chain, &flags, 0, 0, 640, 480, &scene.low,
                                      &scene.delta);
    state.counters["elements"] = zevElmdscr_elementCount(scene.chain);
}
// 10,000 elements: wireframe, hidden line, smooth, illustration.
BENCHMARK(BM_Display)
    ->Args({10000, 0, 0})
    ->Args({10000, 3, 0})
    ->Args({10000, 6, 0})
    ->Args({10000, 6, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DuplicateAndRotate(benchmark::State& state) {
    ZVElementDescr* field = makeField(int(state.range(0)));
    RotMatrix r;
    zevRMatrix_getIdentity(&r);
    zevRMatrix_rotate(&r, &r, 0, 0, 0.5);
    Transform t;
    zevTMatrix_fromRMatrix(&t, &r);
    // Each iteration copies the unturned field again, so the turn does not build up, and freeing
    // the copy is part of the measured time.
    for (auto _ : state) {
        ZVElementDescr* copy = nullptr;
        zevElmdscr_duplicate(&copy, field);
        zevElmdscr_transform(copy, &t);
        zevElmdscr_freeAll(&copy);
    }
    zevElmdscr_freeAll(&field);
}
BENCHMARK(BM_DuplicateAndRotate)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
