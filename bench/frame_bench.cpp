// Frames per second of the headless frame loop: 250 nodes, each running two
// endless actions (a move back and forth, a fade out and in), beside a
// hand-written loop doing the same arithmetic on plain structs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace {
constexpr int kNodes = 250;
constexpr float kFrame = 1.0f / 60.0f;

void BM_EngineFrame(benchmark::State& state) {
  auto& director = engine::Director::instance();
  director.reset();
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    auto* node = engine::Node::create();
    node->setPosition(float(i), 0);
    scene->addChild(node);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {float(i), 100}), engine::MoveTo::create(0.5f, {float(i), 0})})));
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.25f, 0), engine::FadeTo::create(0.25f, 255)})));
  }
  director.step();
  for (auto _ : state) director.step();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  director.reset();
}
BENCHMARK(BM_EngineFrame);

// The same work without the engine: per node two ping-pong tweens.
struct Tween {
  float from, to, duration, elapsed;
};
struct PlainNode {
  float x, y;
  uint8_t opacity;
  Tween move[2];
  Tween fade[2];
  int moveIndex, fadeIndex;
};

float advance(Tween* tweens, int& index, float seconds) {
  Tween& t = tweens[index];
  t.elapsed += seconds;
  float progress = std::min(1.0f, t.elapsed / t.duration);
  const float value = t.from + (t.to - t.from) * progress;
  if (t.elapsed >= t.duration - 1e-5f) {
    const float over = t.elapsed - t.duration;
    t.elapsed = 0;
    index = 1 - index;
    tweens[index].elapsed = over > 1e-5f ? over : 0;
  }
  return value;
}

void BM_PlainLoop(benchmark::State& state) {
  std::vector<PlainNode> nodes(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    nodes[i] = {
        float(i), 0, 255, {{0, 100, 0.5f, 0}, {100, 0, 0.5f, 0}}, {{255, 0, 0.25f, 0}, {0, 255, 0.25f, 0}},
        0,        0};
  }
  for (auto _ : state) {
    for (auto& n : nodes) {
      n.y = advance(n.move, n.moveIndex, kFrame);
      n.opacity = uint8_t(std::lround(advance(n.fade, n.fadeIndex, kFrame)));
    }
    benchmark::DoNotOptimize(nodes.data());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoop);

}  // namespace

BENCHMARK_MAIN();
