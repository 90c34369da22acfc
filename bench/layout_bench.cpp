// Layout and timeline costs: parsing a large document (20,000 keyframes over
// 2,000 frames), building its tree, and one frame of a playing timeline with
// 60 tracks. Documents are generated here, so the figures do not depend on
// any asset.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/timeline.h"

namespace {
// makeDocument indexes this list with `t % 6`, so its length must stay 6. The order matters too:
// track 5 gets "visible", which the seek benchmark relies on.
const char* const kProperties[] = {"position", "rotation", "opacity", "scale", "color", "visible"};

// Writes one JSON value in the shape its property needs: arrays for position and color, a bare
// word or number for the rest, with rotation as the fallback. The remainders keep positions inside
// 720 x 1280 and color and opacity within 0..255.
void keyValue(std::ostringstream& out, const std::string& property, int i) {
  if (property == "position") {
    out << "[" << i % 720 << ", " << (i * 7) % 1280 << "]";
  } else if (property == "color") {
    out << "[" << i % 256 << ", 128, " << (i * 3) % 256 << "]";
  } else if (property == "visible") {
    out << (i % 2 ? "true" : "false");
  } else if (property == "opacity") {
    out << (i * 13) % 256;
  } else if (property == "scale") {
    // Cycles through 1, 1.25, 1.5, 1.75 and 2.
    out << 1 + (i % 5) * 0.25;
  } else {
    out << i * 3 % 360;
  }
}

// `tracks` tracks over `nodes` nodes, `keysPerTrack` keys each, spread evenly over `frames` frames.
std::string makeDocument(int nodes, int tracks, int keysPerTrack, int frames) {
  std::ostringstream out;
  out << "{\n  \"size\": [720, 1280],\n  \"nodes\": [\n";
  for (int n = 0; n < nodes; ++n) {
    // Each node carries one child panel, so 100 nodes make 200 objects below the root. JSON allows
    // no trailing comma, hence the test for the last node.
    out << "    { \"name\": \"node_" << n << "\", \"position\": [" << n
        << ", 10], \"children\": [ { \"type\": \"panel\", \"name\": \"panel_" << n
        << "\", \"size\": [10, 10] } ] }" << (n + 1 < nodes ? ",\n" : "\n");
  }
  out << "  ],\n  \"timeline\": {\n    \"duration\": " << frames << ",\n    \"tracks\": [\n";
  for (int t = 0; t < tracks; ++t) {
    // Properties cycle by 6 and nodes by `nodes`. With 60 tracks on 60 nodes, each node has one
    // track and each property is used ten times.
    const std::string property = kProperties[t % 6];
    out << "      { \"node\": \"node_" << t % nodes << "\", \"property\": \"" << property
        << "\", \"keys\": [";
    for (int k = 0; k < keysPerTrack; ++k) {
      // Multiplying before the integer division keeps the spacing even: 200 keys over 2,000 frames
      // fall on 0, 10, 20 and so on up to 1990, short of the duration.
      out << (k ? ", " : "") << "{ \"frame\": " << k * frames / keysPerTrack << ", \"value\": ";
      // Adding `t` shifts the values, so tracks of the same property do not hold identical keys.
      keyValue(out, property, k + t);
      // Keys 0, 3, 6 and so on carry no ease, the two between them do, so the parser meets both
      // forms.
      out << (k % 3 ? ", \"ease\": \"inOut\"" : "") << " }";
    }
    out << (t + 1 < tracks ? "] },\n" : "] }\n");
  }
  out << "    ]\n  }\n}\n";
  return out.str();
}

void BM_ParseDocument20000Keyframes(benchmark::State& state) {
  const std::string text = makeDocument(100, 100, 200, 2000);  // 100 x 200 = 20,000 keys
  for (auto _ : state) {
    std::string error;
    auto doc = engine::LayoutLoader::parse(text, "Bench/Large.csb", &error);
    if (!doc) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(doc.get());
  }
  state.counters["bytes"] = double(text.size());
  // Iterations times text size lets the library report parsing speed in bytes per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseDocument20000Keyframes)->Unit(benchmark::kMillisecond);

void BM_LoadDocumentFromFile20000Keyframes(benchmark::State& state) {
  // Read from an asset file and parsed, as the game's first load of a layout is.
  const auto root = std::filesystem::temp_directory_path() / "voltaris_layout_bench";
  std::filesystem::create_directories(root / "Bench");
  {
    // The inner scope closes the stream, so the text is flushed to disk before the timed loop
    // reads it.
    std::ofstream out(root / "Bench" / "Large.csb", std::ios::binary);
    out << makeDocument(100, 100, 200, 2000);
  }
  engine::Files::setAssetRoot(root);
  for (auto _ : state) {
    // Without this purge, later iterations could be served from the loader's cache and would not
    // measure reading and parsing.
    engine::LayoutLoader::purgeCache();
    std::string error;
    auto doc = engine::LayoutLoader::document("Bench/Large.csb", &error);
    if (!doc) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(doc.get());
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadDocumentFromFile20000Keyframes)->Unit(benchmark::kMillisecond);

void BM_BuildTreeFromParsedDocument(benchmark::State& state) {
  // Parsed once outside the loop, so only building the tree is timed.
  auto doc = engine::LayoutLoader::parse(makeDocument(100, 100, 200, 2000), "Bench/Large.csb", nullptr);
  for (auto _ : state) {
    engine::Ref<engine::Node> root(engine::LayoutLoader::instantiate(*doc));
    // No director frame runs here to empty the pool, so it is drained by hand. The Ref taken
    // before it keeps the root owned until the iteration ends.
    engine::ReleasePool::drain();
    benchmark::DoNotOptimize(root.get());
  }
}
BENCHMARK(BM_BuildTreeFromParsedDocument)->Unit(benchmark::kMicrosecond);

void BM_TimelineFrameWith60Tracks(benchmark::State& state) {
  auto& director = engine::Director::instance();
  director.reset();
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  director.step();
  auto doc = engine::LayoutLoader::parse(makeDocument(60, 60, 200, 2000), "Bench/Play.csb", nullptr);
  engine::Node* root = engine::LayoutLoader::instantiate(*doc);
  scene->addChild(root);
  auto* timeline = engine::Timeline::create(doc->timeline);
  root->runAction(timeline);
  timeline->play(0, timeline->lastFrame(), true);
  for (auto _ : state) {
    // Stepping the timeline directly leaves the rest of the director's frame out of the figure.
    timeline->step(1.0f / 60.0f);  // one game frame: one timeline frame, 60 tracks applied
  }
  director.reset();
}
BENCHMARK(BM_TimelineFrameWith60Tracks)->Unit(benchmark::kMicrosecond);

void BM_SeekAcross2000Frames(benchmark::State& state) {
  // The robot's hit list: one visibility query per frame of a long timeline.
  auto doc = engine::LayoutLoader::parse(makeDocument(60, 60, 200, 2000), "Bench/Play.csb", nullptr);
  // No node runs this timeline, so the Ref is what owns it.
  engine::Ref<engine::Timeline> timeline(engine::Timeline::create(doc->timeline));
  for (auto _ : state) {
    int visible = 0;
    // Node 5 has track 5, the "visible" one. Both ends are included, so one iteration makes 2,001
    // queries, and a query with no answer counts as hidden.
    for (int n = 0; n <= 2000; ++n) visible += timeline->visibleAt("node_5", n).value_or(false);
    benchmark::DoNotOptimize(visible);
  }
}
BENCHMARK(BM_SeekAcross2000Frames)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
