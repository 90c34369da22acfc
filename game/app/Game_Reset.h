// The game's process-wide state, put back in one call.
//
// The game keeps, for the whole process: the tables, the three properties
// (battle, profile, global selection), the sound player and the music it
// remembers, the shared robot and monster nodes and the assist bots' hit
// frames, the scene and dialog instances, the handlers and sources the program
// or a test installs (battle close, battle seed, table seeds, scene factories,
// the pop-scene handler), the sinks (asset problems and the ones already
// reported, profile problems, the trace) and the battle's lrand48 sequence.
// `Game_Reset()` returns all of it, and the engine's own state before it, to how
// a fresh process has them: the program calls it before and after a run, and
// every test fixture calls it instead of forgetting its own subset.
//
// Each class resets only its own statics; this file only calls them, in an
// order that lets nothing outlive what it reaches.
#pragma once

/// Resets the engine (engine::resetProcessState), then all of the game's
/// process-wide state.
void Game_Reset();
