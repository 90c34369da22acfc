// Churn benchmark: what a frame costs when a fight makes and drops much at once.
//
//   remove    10,000 nodes, each running a move (a flat chain), a blink (a
//             general action) and a repeated call, taken off their parent and destroyed
//             outside a frame's step: every node stops its actions.
//   physics   one step of a physics world like the city's fragment layer: a
//             hollow box and N pieces of concrete thrown up from one point,
//             the most the city keeps (80) and the 1,000 an endless fight
//             would otherwise pile up.
//
//   churn_bench                              Google Benchmark, ns per run
//   churn_bench --remove N | --physics N
//       one removal of N nodes, or one step of N pieces after 6 steps of flight, for
//       valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured*'
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/physics.h"
#include "engine/ref.h"

namespace {

// --- remove ---------------------------------------------------------------------

engine::Ref<engine::Node> nodesWithActions(int count) {
  engine::Ref<engine::Node> parent(engine::Node::create());
  for (int i = 0; i < count; ++i) {
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    child->runAction(engine::MoveBy::create(10, {1, 1}));
    child->runAction(engine::Blink::create(10, 5));
    child->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Delay::create(1), engine::CallBack::create([] {})})));
  }
  engine::ReleasePool::drain();
  return parent;
}

[[gnu::noinline]] void measuredRemoval(engine::Ref<engine::Node>& parent) {
  parent->removeAllChildren();
}

void BM_RemoveNodesWithActions(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::Ref<engine::Node> parent = nodesWithActions(int(state.range(0)));
    state.ResumeTiming();
    measuredRemoval(parent);
    state.PauseTiming();
    parent = nullptr;
    engine::Director::instance().reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveNodesWithActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- physics --------------------------------------------------------------------

struct Fragments {
  engine::PhysicsWorld world{{0, -980}};
  engine::Ref<engine::Node> layer{engine::Node::create()};

  explicit Fragments(int count) {
    layer->setContentSize({720, 1280});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(360, 640);
    world.addEdgeBox(layer.get(), layer->contentSize(), 3, {});
    std::mt19937 random(5);
    for (int i = 0; i < count; ++i) {
      engine::Node* piece = engine::Node::create();
      piece->setContentSize({24, 18});
      piece->setAnchorPoint({0.5f, 0.5f});
      piece->setPosition(360, 400 + float(random() % 30));
      layer->addChild(piece);
      world.addBox(piece, piece->contentSize(), {}, 24 * 18);
      world.setVelocity(piece, {float(random() % 200), float(random() % 400 + 400)});
      world.setVelocityLimit(piece, 800);
    }
    engine::ReleasePool::drain();
    for (int i = 0; i < 6; ++i) world.step(1.0f / 60);
  }
};

[[gnu::noinline]] void measuredPhysicsStep(Fragments& fragments) {
  fragments.world.step(1.0f / 60);
}

void BM_FragmentPhysicsStep(benchmark::State& state) {
  Fragments fragments(int(state.range(0)));
  for (auto _ : state) measuredPhysicsStep(fragments);
}
BENCHMARK(BM_FragmentPhysicsStep)->Arg(80)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (std::strcmp(argv[1], "--remove") == 0 || std::strcmp(argv[1], "--physics") == 0)) {
    const int count = std::atoi(argv[2]);
    if (count <= 0) {
      std::cerr << "churn_bench: the count must be a positive number, not '" << argv[2] << "'\n";
      return 2;
    }
    if (argv[1][2] == 'r') {
      engine::Ref<engine::Node> parent = nodesWithActions(count);
      measuredRemoval(parent);
    } else {
      Fragments fragments(count);
      measuredPhysicsStep(fragments);
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
