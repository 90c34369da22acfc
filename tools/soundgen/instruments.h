// The instruments the music is played on, and the drum kit. Each renders one note into a fresh mono buffer
// that starts at note on and lasts until the note has died away; the sequencer places and pans it.
#pragma once

#include <cstdint>

#include "dsp.h"

namespace soundgen {

/// One note as an instrument sees it.
struct NoteOn {
  double hz;           ///< pitch in hertz (drums ignore it)
  double gate;         ///< seconds the note is held
  double velocity;     ///< 0 .. 1
  std::uint32_t seed;  ///< noise seed, different for every note so repeated hits are not identical copies
};

/// Signature of every instrument.
using Instrument = Mono (*)(const NoteOn&);

// Melodic instruments.
/// Bright detuned saw-and-square lead with delayed vibrato.
Mono Lead(const NoteOn& n);
/// Soft square lead with a round lowpass, for calm tunes.
Mono Flute(const NoteOn& n);
/// Brass section: stacked detuned saws whose filter opens on the attack.
Mono Brass(const NoteOn& n);
/// Punchy synth bass with a plucked filter envelope.
Mono Bass(const NoteOn& n);
/// Round sine-and-triangle bass for quiet passages.
Mono SubBass(const NoteOn& n);
/// Slow-attack string pad of detuned saws.
Mono Pad(const NoteOn& n);
/// Short plucked square for arpeggios.
Mono Pluck(const NoteOn& n);
/// FM bell.
Mono Bell(const NoteOn& n);
/// Electric-piano-like tine with decaying partials.
Mono Keys(const NoteOn& n);
/// Distorted power-chord guitar for driving battle tracks.
Mono Guitar(const NoteOn& n);

// Drum kit (pitch ignored).
Mono Kick(const NoteOn& n);
Mono Snare(const NoteOn& n);
Mono Clap(const NoteOn& n);
Mono HatClosed(const NoteOn& n);
Mono HatOpen(const NoteOn& n);
Mono Crash(const NoteOn& n);
/// Tom whose pitch follows the note, so fills can run down the kit.
Mono Tom(const NoteOn& n);
/// Deep orchestral boom (timpani and bass drum together).
Mono Boom(const NoteOn& n);
/// Rising noise sweep that leads into a new section.
Mono Riser(const NoteOn& n);

}  // namespace soundgen
