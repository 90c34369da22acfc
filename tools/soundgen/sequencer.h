// A small step sequencer that turns written scores into a stereo mix. Music is written one part per
// instrument, in sixteenth-note steps:
//
//   melodic score:  "C5:4 E5:2 G5:2 | C5+E5+G5:8 r:8 |"
//     a token is a pitch (C D E F G A B, optional # or b, octave), a chord of pitches joined by '+', or the
//     rest 'r', followed by an optional ':steps' length; a length carries over to the next tokens.
//   drum pattern:   "X...x...X..ox... |"
//     one character per step: 'X' accent, 'x' hit, 'o' ghost note, '.' silence.
//
// '|' marks a bar line; the sequencer checks that every bar holds exactly 16 steps and every part fills the
// song, so a miscounted bar fails the build with a message naming the song, part and bar.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace soundgen {

/// One instrument's line in a song.
struct Part {
  std::string name;        ///< for error messages
  Instrument instrument;   ///< what plays it
  std::string score;       ///< melodic score or drum pattern (see above)
  bool drums = false;      ///< score is a drum pattern
  double gain = 1.0;       ///< linear mix level
  double pan = 0.0;        ///< -1 left .. +1 right
  double reverb = 0.15;    ///< send level into the room
  double legato = 0.9;     ///< fraction of its written length a note is held
  double drum_hz = 100.0;  ///< pitch handed to pitched drums (toms)
};

/// A whole piece.
struct Song {
  std::string name;
  double bpm = 120.0;
  int bars = 16;
  bool loop = true;   ///< render with the tail wrapped into the head, for seamless looping
  double tail = 0.0;  ///< seconds of ring-out after the last bar, for songs that do not loop
  double room = 0.6;  ///< reverb size 0 .. 1
  std::vector<Part> parts;
};

/// Renders a song, peak-normalised to -1 dBFS. A loop is exactly `bars` bars long; otherwise `tail` is added.
/// Throws std::runtime_error naming the song, part and bar when a score is malformed.
Stereo RenderSong(const Song& song);

/// Repeats a score fragment `times` times, for writing patterns once.
std::string Repeat(const std::string& fragment, int times);

/// Writes a melodic score from a chord chart, one chord symbol per bar ("C", "Am", "G7", "Bbmaj7", "Dsus4",
/// "E5", "Bdim"; "F-G" splits a bar into two halves). `pattern` is one 16-step bar of tokens applied to every
/// bar: "<n>:<steps>" plays chord tone n (0 root, 1, 2, ...; tones continue up by octaves, negative ones go
/// down), "c:<steps>" the whole chord, "r:<steps>" a rest. Roots sit in `octave` (4 = the octave of middle
/// C). Throws std::runtime_error on an unknown chord or a pattern that is not 16 steps.
std::string FromChords(const std::vector<std::string>& chart, const std::string& pattern, int octave);

}  // namespace soundgen
