// The engine's process-wide state, put back in one call.
//
// The engine keeps a few things for the whole process: the director (its
// scenes, schedules, actions, listeners, frame count, view, renderer and
// audio), the caches keyed by asset path (layout documents, textures) and the
// release pool. `resetProcessState()` returns all of them to how a fresh
// process has them, for the next test or at the end of a run. What the
// program configures is left alone: the asset root and the shared key/value
// store, which it sets itself (with `Files::setAssetRoot`, which also empties
// the asset caches, and `KeyValueStore::openShared`).
//
// The game's own state has its own reset, which calls this one first.
#pragma once

namespace engine {

/// Resets the director, empties every asset cache and drains the release pool.
void resetProcessState();

}  // namespace engine
