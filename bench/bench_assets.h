// Shared start of the benchmarks that need the built assets: find them (the
// VOLTARIS_ASSETS setting, or ../assets beside the binary), make them the asset
// root and build the tables once, then run the registered benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/files.h"
#include "engine/ref.h"
#include "table/Table_Game.h"

namespace bench {

inline std::filesystem::path FindAssets() {
  if (const char* env = std::getenv("VOLTARIS_ASSETS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("assets") : exe.parent_path().parent_path() / "assets";
}

/// The whole main of an asset-using benchmark program called `name`.
inline int RunWithAssets(const char* name, int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto assets = FindAssets();
  if (!std::filesystem::exists(assets / "Table" / "robotparts")) {
    std::fprintf(stderr, "%s: no built tables in %s; set VOLTARIS_ASSETS to <build>/assets\n", name,
                 assets.string().c_str());
    return 1;
  }
  engine::Files::setAssetRoot(assets);
  Table_Game::Get();
  engine::ReleasePool::drain();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
