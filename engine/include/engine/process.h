// The engine's process-wide state, put back in one call.
//
// The engine keeps a few things for the whole process: the director (its
// scenes, schedules, actions, listeners, frame count, view, renderer and
// audio), the caches keyed by asset path (layout documents, textures), the
// texture decode-problem hook and the release pool. `resetProcessState()`
// returns all of them to how a fresh process has them, for the next test or
// at the end of a run. What the program configures is left alone: the asset
// root, the shared key/value store, the device language and host, and a
// desktop backend's own hooks (its texture destroy hook, its fonts), which it
// sets itself (`Files::setAssetRoot` also empties the asset caches, and
// `KeyValueStore::openShared` replaces the store).
//
// The game's own state has its own reset, which calls this one first.
#pragma once

namespace engine {

/// Resets the director, empties every asset cache, drops the decode-problem
/// hook and drains the release pool.
void resetProcessState();

}  // namespace engine
