// The headless frame loop against a hand-written loop doing the same work:
// 250 nodes, each running two endless actions (a move up and down, a fade out
// and in). The hand loop keeps the same state the engine must (time into the
// segment, the value the segment started from) and does the same arithmetic,
// so both sides end every frame with the same numbers; `--frames` checks that
// before it measures.
//
//   frame_bench                Google Benchmark, frames per second of each side
//   frame_bench --frames N     N frames of each side in one run, for valgrind
//                              --tool=callgrind --collect-atstart=no
//                              --toggle-collect='*::engineFrames*' --toggle-collect='*::plainFrames*'
//                              (the inclusive instructions of each, / N)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace {
constexpr int kNodes = 250;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kEndTolerance = 1e-5;  // the engine's: a segment ends within this of its end

// The engine side: nodes in a running scene, two endless actions each.
struct EngineSide {
  std::vector<engine::Node*> nodes;
  explicit EngineSide(bool flatTweens) {
    auto& director = engine::Director::instance();
    director.reset();
    director.actions().setFlatTweens(flatTweens);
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
      nodes.push_back(node);
    }
    director.actions().setFlatTweens(true);
  }
  ~EngineSide() { engine::Director::instance().reset(); }
};

// The hand side: per node the two ping-pong tweens as plain structs.
struct PingPong {
  float ends[2];  // the two values it runs between
  float from;     // the value the running segment started from
  int segment;    // which end it runs to
  double elapsed;
  float duration;
  double inverseDuration;
};
struct PlainNode {
  float x, y;
  uint8_t opacity;
  PingPong move, fade;
};

float blendFloat(float from, float to, float t) {
  return from + (to - from) * t;
}
uint8_t blendByte(float from, float to, float t) {
  return uint8_t(from + (to - from) * t + 0.5f);
}

// Advances by `seconds`; time past a segment's end runs on in the next one,
// and a segment that ends exactly on the frame leaves the next to begin in the
// next frame, as in the engine.
template <class Value, class Blend>
inline Value advance(PingPong& p, float seconds, Blend blend) {
  p.elapsed += seconds;
  if (p.elapsed < p.duration - kEndTolerance)
    return blend(p.from, p.ends[p.segment], float(p.elapsed * p.inverseDuration));
  const Value end = blend(p.from, p.ends[p.segment], 1.0f);
  const double over = p.elapsed - p.duration;
  p.segment ^= 1;
  p.from = float(end);
  p.elapsed = 0;
  if (over <= kEndTolerance) return end;
  p.elapsed = float(over);
  return blend(p.from, p.ends[p.segment], float(p.elapsed * p.inverseDuration));
}

struct PlainSide {
  std::vector<PlainNode> nodes{kNodes};
  PlainSide() {
    for (int i = 0; i < kNodes; ++i) {
      nodes[std::size_t(i)] = {float(i),
                               0,
                               255,
                               {{100, 0}, 0, 0, 0, 0.5f, 1.0 / double(0.5f)},
                               {{0, 255}, 255, 0, 0, 0.25f, 1.0 / double(0.25f)}};
    }
  }
};

void plainFrame(PlainSide& side, float seconds) {
  for (PlainNode& n : side.nodes) {
    n.y = advance<float>(n.move, seconds, blendFloat);
    n.opacity = advance<uint8_t>(n.fade, seconds, blendByte);
  }
}

__attribute__((noinline)) void engineFrames(int frames) {
  auto& director = engine::Director::instance();
  for (int i = 0; i < frames; ++i) director.step();
}

__attribute__((noinline)) void plainFrames(PlainSide& side, int frames) {
  for (int i = 0; i < frames; ++i) {
    plainFrame(side, kFrame);
    benchmark::DoNotOptimize(side.nodes.data());
  }
}

// Frames at which the two sides disagree, over `frames` frames.
int mismatchedFrames(int frames) {
  EngineSide engineSide(true);
  PlainSide plain;
  int mismatched = 0;
  for (int f = 0; f < frames; ++f) {
    engineFrames(1);
    plainFrames(plain, 1);
    bool same = true;
    for (int i = 0; i < kNodes; ++i) {
      const engine::Node& e = *engineSide.nodes[std::size_t(i)];
      const PlainNode& p = plain.nodes[std::size_t(i)];
      same = same && e.position().x == p.x && e.position().y == p.y && e.opacity() == p.opacity;
    }
    mismatched += same ? 0 : 1;
  }
  return mismatched;
}

void BM_EngineFrame(benchmark::State& state) {
  EngineSide side(state.range(0) != 0);
  engineFrames(1);
  for (auto _ : state) engineFrames(1);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->ArgName("flat")->Arg(1)->Arg(0);

void BM_PlainLoop(benchmark::State& state) {
  PlainSide side;
  for (auto _ : state) plainFrames(side, 1);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoop);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
    const int frames = std::atoi(argv[2]);
    std::printf("frames with different values on the two sides: %d of 600\n", mismatchedFrames(600));
    {
      EngineSide side(true);
      engineFrames(frames);
    }
    PlainSide plain;
    plainFrames(plain, frames);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
