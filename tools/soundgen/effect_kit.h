// Building blocks for the sound effects: swept tones, filtered noise, metal, thumps, explosions, whooshes and
// short note phrases. Each returns a fresh mono buffer; recipes layer them with Mono::Mix.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace soundgen {

/// A curve over time in seconds (a pitch in hertz, a level, a cutoff).
using Curve = std::function<double(double)>;

/// A straight line from `a` at 0 to `b` at `seconds`, held after.
Curve Line(double a, double b, double seconds);
/// An exponential glide from `a` to `b` over `seconds` (even in pitch), held after.
Curve Glide(double a, double b, double seconds);
/// A constant.
Curve Hold(double v);

/// An oscillator of `seconds` following pitch and level curves.
Mono Tone(double seconds, Wave wave, const Curve& hz, const Curve& level);
/// White noise through a state-variable filter whose cutoff follows a curve.
Mono NoiseBand(double seconds, std::uint32_t seed, Svf::Mode mode, double q, const Curve& cutoff,
               const Curve& level);
/// A struck metal object: inharmonic partials over `base_hz` with a bright noise strike.
Mono Metal(double seconds, double base_hz, std::uint32_t seed);
/// A heavy low thump (falling sine with a click), the body of punches and landings.
Mono Thump(double seconds, double from_hz, double to_hz);
/// An explosion: a noise burst whose lowpass closes slowly, over a rumbling sub, `size` 0 small .. 1 huge.
Mono Explosion(double seconds, std::uint32_t seed, double size);
/// Air rushing past: bandpassed noise sweeping from `from_hz` to `to_hz`, loudest in the middle.
Mono Whoosh(double seconds, std::uint32_t seed, double from_hz, double to_hz);

/// One note of a phrase: start in seconds, MIDI pitch, held length in seconds, level.
struct PhraseNote {
  double at;
  double midi;
  double length;
  double level;
};
/// Plays notes on an instrument into one buffer.
Mono Phrase(Instrument instrument, const std::vector<PhraseNote>& notes, std::uint32_t seed);

/// Runs the buffer through a lowpass with a fixed cutoff (to tame harsh layers).
void LowPass(Mono& m, double hz);
/// Adds a short mono room so a dry hit sits in space.
void AddRoom(Mono& m, double amount, double room);

}  // namespace soundgen
