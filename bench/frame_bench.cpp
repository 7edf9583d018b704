// One frame step of a busy scene: 1,000 nodes, each running a looping sequence of moves and
// scales.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/actions.h"
#include "engine/headless/headless_runner.h"
#include "engine/headless/memory_store.h"
#include "engine/layer.h"

namespace {

void FrameStepOfAThousandMovingNodes(benchmark::State& state) {
  std::ostringstream out;
  engine::headless::MemoryStore store;
  engine::Random random;
  engine::headless::HeadlessRunner runner(out, {1280, 768}, store, {}, random);
  auto scene = engine::Scene::create({1280, 768});
  auto layer = engine::Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < 1000; ++i) {
    auto node = engine::Node::create();
    // Forty columns and 25 rows, 30 units apart: node 999 lands at (1170, 720), inside the 1280 x
    // 768 scene.
    node->setPosition(static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 30);
    // Each loop lasts 1.6 s and undoes its own move and scale, so nodes do not drift however many
    // frames are timed.
    node->runAction(engine::repeatForever(
        engine::sequence({engine::moveBy(0.5, {0, 40}), engine::scaleTo(0.3, 1.2f),
                          engine::moveBy(0.5, {0, -40}), engine::scaleTo(0.3, 1.0f)})));
    layer->addChild(node);
  }
  runner.director().runWithScene(scene);
  // Building the scene stays outside the timed loop; an iteration measures one step of a sixtieth
  // of a second, with no drawing call here.
  for (auto _ : state) runner.director().step(1.0 / 60);
}
BENCHMARK(FrameStepOfAThousandMovingNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
