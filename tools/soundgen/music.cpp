// The seven music tracks, written as scores for the step sequencer. Every looping track is arranged so its
// last bar leads back into its first; the sequencer wraps the ringing tail into the head.
#include <string>
#include <vector>

#include "catalog.h"

namespace soundgen {

namespace {

using Chart = std::vector<std::string>;

// Appends the charts in the order given. Repeats are kept, because each entry stands for one bar:
// in Title, intro (4), a (8), b (8) and turn (4) give 24 entries, matching s.bars. A two-chord
// entry such as "F-G" still counts as one bar.
Chart Join(std::initializer_list<Chart> parts) {
  Chart out;
  for (const Chart& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Silence for melodic scores, written as one 16-step rest per bar. Each bar carries its own
// closing "|", so the result can be joined directly to the next bar. Drum parts need Quiet
// instead, as their patterns are grids of step characters, not note:length tokens.
std::string Rest(int bars) {
  return Repeat("r:16 |", bars);
}
// Silence for drum patterns: sixteen dots per bar, one for each step. It is the counterpart of
// Rest and belongs only in strings handed to Drum.
std::string Quiet(int bars) {
  return Repeat("................ |", bars);
}

// Builds a part whose score is made of pitch:length tokens. The drums flag and drum_hz are left at
// Part's own defaults, since the pitch comes from the score. Sustained parts such as pads pass a
// legato of 1.0, and clipped ones such as the guitar chug go down to 0.7 or lower.
Part Melodic(const char* name, Instrument inst, std::string score, double gain, double pan, double reverb,
             double legato = 0.9) {
  Part p;
  p.name = name;
  p.instrument = inst;
  p.score = std::move(score);
  p.gain = gain;
  p.pan = pan;
  p.reverb = reverb;
  p.legato = legato;
  return p;
}

// Builds a part whose score is a step grid. Setting drums is what tells this notation apart from
// Melodic's. A grid holds no pitches, so hz supplies one for the whole part; it matters for Tom,
// which follows the note, while most of the kit ignores it. Legato stays at Part's default.
Part Drum(const char* name, Instrument inst, std::string pattern, double gain, double pan = 0.0,
          double reverb = 0.1, double hz = 100.0) {
  Part p;
  p.name = name;
  p.instrument = inst;
  p.score = std::move(pattern);
  p.drums = true;
  p.gain = gain;
  p.pan = pan;
  p.reverb = reverb;
  p.drum_hz = hz;
  return p;
}

// --- title: heroic, C major with a mixolydian lift ------------------------------------------------------

Song Title() {
  // The 24 bars are intro 1-4, a 5-12, b 13-20 and turn 21-24. Every part must add up to the same
  // 24, so changing the length of a section means changing the Rest, Quiet and Repeat counts in
  // each part as well as s.bars.
  Song s;
  s.name = "title";
  s.bpm = 144;
  s.bars = 24;
  const Chart intro = {"C", "Bb", "F", "G"};
  const Chart a = {"C", "G", "Am", "F", "C", "G", "F", "G"};
  const Chart b = {"Am", "F", "C", "G", "Am", "F", "Dm", "G"};
  // Bb is the chord from outside C major that gives the mixolydian colour. The closing G is the
  // dominant of C, so it pulls back to the intro's first chord when the track loops.
  const Chart turn = {"F", "G", "Bb", "G"};
  const Chart all = Join({intro, a, b, turn});

  // Three silent bars and a half-bar rest come before the pickup: 8 + 2 + 2 + 4 = 16 steps. The
  // tune proper therefore lands on C5 at bar 5, together with section a. Each bar's lengths must
  // sum to 16 in this way.
  const std::string melody =
      Rest(3) +
      "r:8 G4:2 A4:2 B4:4 |"
      "C5:6 G4:2 C5:4 E5:4 | D5:6 B4:2 G4:8 | A4:4 C5:4 E5:4 A5:4 | G5:6 F5:2 E5:4 C5:4 |"
      "C5:6 G4:2 C5:4 E5:4 | D5:6 E5:2 F5:4 D5:4 | C5:4 A4:4 F5:4 E5:2 D5:2 | D5:8 G4:4 B4:4 |"
      "E5:4 A5:4 G5:4 E5:4 | F5:6 E5:2 C5:8 | E5:4 G5:4 C6:4 G5:4 | B5:8 A5:4 G5:4 |"
      "A5:6 G5:2 E5:4 C5:4 | F5:4 A5:4 C6:4 A5:4 | F5:4 E5:4 D5:4 F5:4 | G5:12 r:4 |"
      "A5:6 G5:2 F5:4 A5:4 | G5:6 F5:2 D5:4 B4:4 | F5:6 D5:2 Bb4:4 D5:4 | G5:8 r:8 |";
  // One rhythm string serves every chord of the chart it is given, so a change of rhythm needs a
  // separate FromChords call. The three calls cover 4 + 16 + 4 bars.
  const std::string brass = FromChords(intro, "c:6 c:2 c:8", 3) + FromChords(Join({a, b}), "c:12 c:4", 3) +
                            FromChords(turn, "c:6 c:2 c:4 c:4", 3);
  const std::string bass = FromChords(all, "0:2 0:2 0:2 0:2 0:2 0:2 2:2 3:2", 2);
  const std::string arp = Rest(4) + FromChords(Join({a, b, turn}), "0:2 1:2 2:2 3:2 4:2 3:2 2:2 1:2", 4);
  // The busier last bar stands apart from the repeat so that it drives into the loop point: 23 + 1
  // = 24.
  const std::string kick = Repeat("X...x...X...x... |", 23) + "X...x...X.X.X.X. |";
  // The varied bars fall at 4, 12, 20 and 24, the last bar of each section, so every fill leads
  // into a new section or back to the start.
  const std::string snare = Repeat("....X.......X... |", 3) + "....X.......XoXX |" +
                            Repeat("....X.......X... |", 7) + "....X.......X.oo |" +
                            Repeat("....X.......X... |", 7) + "....X.......XoXo |" +
                            Repeat("....X.......X... |", 3) + "....X...X.X.XXXX |";
  const std::string hats = Repeat("x.o.x.o.x.o.x.o. |", 24);
  // Hits fall on bars 1, 5, 13 and 21, the first bar of each section. They have to move if a
  // section changes length.
  const std::string crash = "X............... |" + Quiet(3) + "X............... |" + Quiet(7) +
                            "X............... |" + Quiet(7) + "X............... |" + Quiet(3);
  s.parts = {
      Melodic("melody", Lead, melody, 0.55, 0.0, 0.25),
      Melodic("brass", Brass, brass, 0.5, -0.2, 0.3),
      Melodic("bass", Bass, bass, 0.6, 0.0, 0.05, 0.8),
      Melodic("arp", Pluck, arp, 0.22, 0.4, 0.3),
      Drum("kick", Kick, kick, 0.8),
      Drum("snare", Snare, snare, 0.5, 0.05, 0.2),
      Drum("hats", HatClosed, hats, 0.22, 0.3),
      Drum("crash", Crash, crash, 0.3, -0.3, 0.2),
  };
  return s;
}

// --- monster appear: tense D minor ostinato with a flat second
// ----------------------------------------------

Song MonsterAppear() {
  Song s;
  s.name = "monster_appear";
  s.bpm = 112;
  s.bars = 16;
  // Eb is the flat second of D minor, and A is its dominant. The chart ends Eb, A, so the loop
  // falls back onto the opening Dm.
  const Chart chart = {"Dm", "Dm", "Bb", "A", "Dm", "Dm", "Eb", "A",
                       "Gm", "Gm", "Eb", "A", "Dm", "Bb", "Eb", "A"};
  // Sixteen one-step notes fill the bar. Index 0 keeps returning between the moving notes 3, 2 and
  // 1, which makes the line a pulse that follows the chart without being rewritten for each chord.
  const std::string ostinato =
      FromChords(chart, "0:1 0:1 3:1 0:1 0:1 2:1 0:1 0:1 0:1 0:1 3:1 0:1 1:1 0:1 2:1 0:1", 2);
  const std::string low_brass =
      "D3:16 | F3:8 E3:8 | D3:12 F3:4 | E3:16 |"
      "D3:16 | A3:8 G3:8 | G3:12 Bb3:4 | A3:16 |"
      "G3:16 | Bb3:8 A3:8 | G3:8 Eb3:8 | E3:16 |"
      "D3:8 F3:8 | D3:8 Bb2:8 | Eb3:8 G3:8 | A3:8 C#4:8 |";
  // One chord is held through all 16 steps, and this part's legato of 1.0 goes with it to keep the
  // pad sustained from bar to bar.
  const std::string strings = FromChords(chart, "c:16", 4);
  // The list repeats the last eight entries of chart by hand, so an edit to chart's bars 9-16 must
  // be made here too or the stabs will clash with the other parts.
  const std::string stabs =
      Rest(8) + FromChords({"Gm", "Gm", "Eb", "A", "Dm", "Bb", "Eb", "A"}, "c:2 r:6 c:2 r:2 c:2 r:2", 4);
  // The phrase is two bars long, so a count of 8 fills the 16 bars. Bb5 against A5 is a semitone,
  // which keeps the tension going over whatever chord is below.
  const std::string bell = Repeat("A5:4 r:4 A5:4 r:4 | Bb5:4 r:4 A5:4 r:4 |", 8);
  const std::string boom = Repeat("X.......X....... |", 3) + "X.......X...X.X. |" +
                           Repeat("X.......X....... |", 3) + "X.......X...X.X. |" +
                           Repeat("X.......X....... |", 3) + "X.......X...X.X. |" +
                           Repeat("X.......X....... |", 3) + "X...X...X.X.XXXX |";
  // The toms enter at bar 9 along with the stabs, and the denser sixteenth bar runs into the loop
  // point.
  const std::string toms = Quiet(8) + Repeat("....x.......x.x. |", 7) + "......x.x.x.xxxx |";
  const std::string hats = Repeat("x.oox.oox.oox.oo |", 16);
  s.parts = {
      Melodic("ostinato", Bass, ostinato, 0.5, 0.0, 0.05, 0.7),
      Melodic("low brass", Brass, low_brass, 0.6, -0.2, 0.35),
      Melodic("strings", Pad, strings, 0.35, 0.3, 0.4, 1.0),
      Melodic("stabs", Brass, stabs, 0.4, 0.2, 0.3, 0.5),
      Melodic("bell", Bell, bell, 0.15, 0.5, 0.4),
      Drum("boom", Boom, boom, 0.6, 0.0, 0.2),
      Drum("toms", Tom, toms, 0.35, -0.3, 0.2, 95),
      Drum("hats", HatClosed, hats, 0.15, 0.35),
  };
  return s;
}

// --- combine: E minor, layers join every four bars and it peaks in the last section
// --------------------------

Song Combine() {
  Song s;
  s.name = "combine";
  s.bpm = 128;
  s.bars = 20;
  const Chart four = {"Em", "C", "G", "D"};
  // Five groups of four bars make the 20. The last group swaps G, D for D, B7; B7 is the dominant
  // of E minor and so turns the harmony back to bar 1.
  const Chart chart = Join({four, four, four, four, {"Em", "C", "D", "B7"}});
  const std::string arp =
      FromChords(chart, "0:1 1:1 2:1 3:1 4:1 3:1 2:1 1:1 0:1 1:1 2:1 3:1 4:1 3:1 2:1 1:1", 4);
  // Enters at bar 5. The chart passed here is the full one without its first four bars, which
  // Rest(4) replaces, so the harmony stays lined up with the arp.
  const std::string bass = Rest(4) + FromChords(Join({four, four, four, {"Em", "C", "D", "B7"}}),
                                                "0:2 0:2 0:2 0:2 0:2 0:2 0:2 -1:2", 2);
  // Enters at bar 9, once the bass has had four bars. The closing D#6 and F#6 belong to the B7
  // chord of bar 20.
  const std::string lead = Rest(8) +
                           "E5:6 G5:2 B5:8 | C6:6 B5:2 G5:8 | D5:4 G5:4 B5:4 D6:4 | A5:8 F#5:8 |"
                           "E5:6 G5:2 B5:8 | C6:6 E6:2 D6:4 C6:4 | B5:4 D6:4 G6:4 F#6:4 | F#6:12 r:4 |"
                           "G6:4 F#6:4 E6:4 B5:4 | C6:4 E6:4 G6:8 | F#6:4 D6:4 A5:4 F#5:4 | D#6:8 F#6:8 |";
  const std::string brass = Rest(12) + FromChords(Join({four, {"Em", "C", "D", "B7"}}), "c:6 c:2 c:8", 3);
  // Bar 16 (8 + 7 + 1) thickens into a roll alongside the snare roll and the riser, so that all
  // three build up to the peak at bar 17.
  const std::string kick = Repeat("X...X...X...X... |", 8) + Repeat("X...X...X...X... |", 7) +
                           "X.X.X.X.XXXXXXXX |" + Repeat("X...X...X...X.X. |", 4);
  const std::string snare = Quiet(8) + Repeat("....X.......X... |", 7) + "XXXXXXXXXXXXXXXX |" +
                            Repeat("....X.......X... |", 3) + "....X...XoXoXXXX |";
  // Silent for four bars, then every second step for bars 5-12, then every step from bar 13, where
  // the brass joins.
  const std::string hats = Quiet(4) + Repeat("x.x.x.x.x.x.x.x. |", 8) + Repeat("xxxxxxxxxxxxxxxx |", 8);
  const std::string crash = Quiet(4) + "X............... |" + Quiet(3) + "X............... |" + Quiet(3) +
                            "X............... |" + Quiet(3) + "X............... |" + Quiet(3);
  // The riser goes through Melodic although it belongs to the drum kit, because it needs one note
  // held for a whole bar, and a grid has no note lengths. Its rests count 1 + 14 bars before the
  // note and 4 after, placing the sweep in bar 16, just ahead of the last section.
  s.parts = {
      Melodic("arp", Pluck, arp, 0.3, 0.3, 0.3),
      Melodic("bass", Bass, bass, 0.55, 0.0, 0.05, 0.8),
      Melodic("lead", Lead, lead, 0.5, -0.1, 0.3),
      Melodic("brass", Brass, brass, 0.45, -0.3, 0.3),
      Drum("kick", Kick, kick, 0.8),
      Drum("snare", Snare, snare, 0.5, 0.05, 0.2),
      Drum("hats", HatClosed, hats, 0.2, 0.35),
      Melodic("riser", Riser, "r:16 | " + Rest(14) + "C4:16 | " + Rest(4), 0.25, 0.0, 0.3, 1.0),
      Drum("crash", Crash, crash, 0.3, -0.3, 0.2),
  };
  return s;
}

// --- robot battle: driving A minor rock ------------------------------------------------------------------

Song RobotBattle() {
  Song s;
  s.name = "robotbattle";
  s.bpm = 152;
  s.bars = 32;
  // In a chart, "A5" names a chord, the power chord of root and fifth on A. In a melody string,
  // A5:4 is the note A in octave 5, held for four steps. The two notations look alike but are not
  // interchangeable.
  const Chart intro = {"A5", "A5", "F5", "G5"};
  const Chart a = {"Am", "F", "G", "Em", "Am", "F", "G", "E"};
  const Chart b = {"F", "G", "Am", "Am", "F", "G", "E", "E"};
  // "F-G" packs two chords into bar 27. The melody there follows the split: A5 and C6 belong to F,
  // then B5 and D6 to G.
  const Chart c = {"Dm", "Em", "F", "G", "Dm", "Em", "F-G", "E"};
  const Chart turn = {"A5", "F5", "G5", "E5"};
  const Chart all = Join({intro, a, b, c, turn});
  // The intro and turn play full chords, while the 24 bars between use index 0 alone, which leaves
  // more room under the melody. The turn's 3 + 3 + 2 + 2 + 2 + 2 + 2 still makes 16 steps.
  const std::string guitar = FromChords(Join({intro}), "c:2 c:2 c:2 c:2 c:2 c:2 c:2 c:2", 2) +
                             FromChords(Join({a, b, c}), "0:2 0:2 0:2 0:2 0:2 0:2 0:2 0:2", 2) +
                             FromChords(turn, "c:3 c:3 c:2 c:2 c:2 c:2 c:2", 2);
  const std::string bass = FromChords(all, "0:2 0:2 3:2 0:2 0:2 3:2 0:2 2:2", 1);
  // The tune covers sections a, b and c, bars 5-28, with four silent bars at each end, so the
  // intro and turn are left to the riff and drums.
  const std::string melody =
      Rest(4) +
      "E5:4 A5:4 B5:2 C6:2 B5:2 A5:2 | C6:6 A5:2 F5:8 | G5:4 B5:4 D6:2 C6:2 B5:2 G5:2 | B5:8 E5:8 |"
      "E5:4 A5:4 B5:2 C6:2 B5:2 A5:2 | C6:6 D6:2 E6:4 C6:4 | D6:4 B5:4 G5:4 B5:4 | G#5:12 r:4 |"
      "A5:4 C6:4 F6:4 E6:4 | D6:4 B5:4 G5:4 B5:4 | C6:6 B5:2 A5:4 E5:4 | A5:12 r:4 |"
      "A5:4 C6:4 F6:4 E6:4 | D6:4 G6:4 F6:4 D6:4 | E6:8 D6:4 B5:4 | G#5:8 B5:8 |"
      "F5:2 A5:2 D6:4 C6:2 A5:2 F5:4 | G5:2 B5:2 E6:4 D6:2 B5:2 G5:4 | A5:2 C6:2 F6:4 E6:2 C6:2 A5:4 |"
      "B5:2 D6:2 G6:4 F6:2 D6:2 B5:4 |"
      "F5:2 A5:2 D6:4 C6:2 A5:2 F5:4 | G5:2 B5:2 E6:4 D6:2 B5:2 G5:4 | A5:4 C6:4 B5:4 D6:4 | E6:12 r:4 |" +
      Rest(4);
  const std::string organ = Rest(4) + FromChords(Join({a, b, c}), "c:16", 4) + Rest(4);
  const std::string kick = Repeat("X.....x.X.x..... |", 31) + "X.X.X.X.X.X.XXXX |";
  // The nested Repeat builds an eight-bar phrase, seven plain bars and a fill, once for each of a,
  // b and c. With four bars either side that is 4 + 3 x 8 + 4 = 32.
  const std::string snare = Repeat("....X.......X... |", 3) + "....X.......XXXX |" +
                            Repeat(Repeat("....X.......X... |", 7) + "....X.......XoXX |", 3) +
                            Repeat("....X.......X... |", 3) + "....X...X.X.XXXX |";
  const std::string hats = Repeat("x.xxx.xxx.xxx.xx |", 32);
  const std::string crash = "X............... |" + Quiet(3) + Repeat("X............... |" + Quiet(7), 3) +
                            "X............... |" + Quiet(3);
  s.parts = {
      Melodic("guitar", Guitar, guitar, 0.42, -0.35, 0.1, 0.85),
      Melodic("bass", Bass, bass, 0.55, 0.0, 0.03, 0.8),
      Melodic("melody", Lead, melody, 0.5, 0.1, 0.25),
      Melodic("organ", Pad, organ, 0.25, 0.4, 0.3, 1.0),
      Drum("kick", Kick, kick, 0.85),
      Drum("snare", Snare, snare, 0.55, 0.05, 0.2),
      Drum("hats", HatClosed, hats, 0.2, 0.35),
      Drum("crash", Crash, crash, 0.32, -0.3, 0.2),
  };
  return s;
}

// --- boss battle: faster and darker, C minor with harmonic-minor leading tone
// ------------------------------------

Song BossBattle() {
  Song s;
  s.name = "bossbattle";
  s.bpm = 168;
  s.bars = 32;
  // These are power chords, as in RobotBattle's intro. Db lies a semitone above C and B a semitone
  // below it, so the riff leans on the key note from both sides.
  const Chart intro = {"C5", "Db5", "C5", "B5"};
  const Chart a = {"Cm", "Ab", "Db", "G", "Cm", "Ab", "Fm", "G"};
  const Chart b = {"Fm", "Cm", "Ab", "G", "Fm", "Cm", "Db", "G"};
  const Chart c = {"Cm", "Bbm", "Ab", "G", "Cm", "Bbm", "Db", "G7"};
  const Chart turn = {"C5", "Db5", "C5", "G5"};
  const Chart all = Join({intro, a, b, c, turn});
  // Three one-step chords and a one-step rest, played three times, take 12 steps; the two longer
  // chords fill the other 4. The rests and the low legato of 0.7 keep the chords apart at this
  // tempo.
  const std::string chug = FromChords(all, "c:1 c:1 c:1 r:1 c:1 c:1 c:1 r:1 c:1 c:1 c:1 r:1 c:2 c:2", 2);
  const std::string bass = FromChords(all, "0:1 0:1 0:1 0:1 0:1 0:1 0:1 0:1 0:1 0:1 0:1 0:1 3:2 0:2", 1);
  // Some bars run across two string literals, which the compiler joins before any + is applied.
  // The space that ends the first piece must stay, or Eb5:2 and C5:4 would fuse into one token.
  // The B naturals are the leading tone over the G chords.
  const std::string melody =
      Rest(4) +
      "C5:4 Eb5:4 G5:6 F5:2 | Eb5:4 C5:4 Ab4:8 | Db5:4 F5:4 Ab5:6 G5:2 | B4:8 D5:8 |"
      "C5:4 Eb5:4 G5:6 Ab5:2 | G5:4 Eb5:4 C6:8 | Ab5:4 G5:4 F5:4 Ab5:4 | G5:12 B4:4 |"
      "C5:2 F5:2 Ab5:4 G5:2 F5:2 Eb5:4 | G5:2 C6:2 Eb6:4 D6:2 C6:2 G5:4 | Ab5:4 C6:4 Eb6:4 C6:4 | B5:8 D6:8 |"
      "C6:4 Ab5:4 F5:4 Ab5:4 | G5:4 Eb5:4 C5:4 Eb5:4 | Db5:4 F5:4 Ab5:4 Db6:4 | B5:12 r:4 |"
      "C6:2 Bb5:2 G5:2 Eb5:2 C5:4 Eb5:4 | Db5:2 F5:2 Bb5:4 Ab5:2 F5:2 Db5:4 | C5:2 Eb5:2 Ab5:4 G5:2 Eb5:2 "
      "C5:4 |"
      "B4:4 D5:4 F5:4 G5:4 |"
      "C6:2 Bb5:2 G5:2 Eb5:2 C5:4 Eb5:4 | Db5:2 F5:2 Bb5:4 Ab5:2 F5:2 Db5:4 | Ab5:4 F5:4 Db6:4 C6:4 | B5:16 "
      "|" +
      Rest(4);
  const std::string brass = FromChords(intro, "c:4 r:12", 3) +
                            FromChords(Join({a, b, c}), "c:3 c:3 r:10", 3) +
                            FromChords(turn, "c:4 r:4 c:4 r:4", 3);
  // The last four bars double the hits from 8 to 16 a bar, matching the turn section (28 + 4 =
  // 32).
  const std::string kick = Repeat("X.x.X.x.X.x.X.x. |", 28) + Repeat("XxXxXxXxXxXxXxXx |", 4);
  const std::string snare = Repeat("....X.......X... |", 3) + "....X...XoXoXXXX |" +
                            Repeat(Repeat("....X.......X... |", 7) + "....X.......XXXX |", 3) +
                            Repeat("....X.......X... |", 3) + "X.X.X.X.XXXXXXXX |";
  const std::string hats = Repeat("xoxoxoxoxoxoxoxo |", 32);
  // Hits grow from one a bar in the intro to two in the main sections and four in the turn, so the
  // weight rises towards the loop point.
  const std::string boom =
      Repeat("X............... |", 4) + Repeat("X.......X....... |", 24) + Repeat("X...X...X...X... |", 4);
  s.parts = {
      Melodic("chug", Guitar, chug, 0.38, -0.35, 0.05, 0.7),
      Melodic("bass", Bass, bass, 0.5, 0.0, 0.03, 0.7),
      Melodic("melody", Lead, melody, 0.5, 0.1, 0.25),
      Melodic("brass", Brass, brass, 0.5, 0.3, 0.3, 0.8),
      Drum("kick", Kick, kick, 0.8),
      Drum("snare", Snare, snare, 0.55, 0.05, 0.2),
      Drum("hats", HatClosed, hats, 0.18, 0.35),
      Drum("boom", Boom, boom, 0.45, 0.0, 0.25),
  };
  return s;
}

// --- clear: a victory fanfare that settles into a short bright theme and a final chord
// ---------------------------

Song Clear() {
  Song s;
  s.name = "clear";
  s.bpm = 132;
  s.bars = 16;
  // Played once, so the last bar need not lead back to the first. The score can close on two bars
  // of C, and tail is set here for the ending.
  s.loop = false;
  s.tail = 3.0;
  const Chart fanfare = {"C", "C", "F-G", "C"};
  const Chart theme = {"F", "C", "Dm", "G", "Am", "F", "Dm-G", "C", "F", "G", "C", "C"};
  const std::string trumpet =
      "G4:2 G4:2 G4:2 C5:10 | E5:2 E5:2 E5:2 G5:10 | A5:4 F5:4 B5:4 G5:4 | C6:12 r:4 |"
      "A5:6 G5:2 F5:4 C5:4 | E5:6 D5:2 C5:8 | D5:4 F5:4 A5:4 F5:4 | G5:12 r:4 |"
      "E5:4 A5:4 C6:4 A5:4 | C6:6 A5:2 F5:8 | F5:4 A5:4 G5:4 B5:4 | C6:12 r:4 |"
      "A5:4 C6:4 F6:8 | D6:4 B5:4 G5:8 | C6:16 | C6:16 |";
  // Four fanfare bars with a broken rhythm, then twelve bars of held chords, so the brass drops
  // back to support once the theme starts.
  const std::string brass = FromChords(fanfare, "c:6 c:2 c:8", 3) + FromChords(theme, "c:16", 3);
  const std::string keys = Rest(4) + FromChords(theme, "0:2 1:2 2:2 3:2 4:2 3:2 2:2 1:2", 4);
  const std::string bass = FromChords(Join({fanfare, theme}), "0:4 2:4 3:4 2:4", 2);
  // The kick plays a steady 14 bars, strikes once at bar 15 where the final C chord begins, and
  // leaves bar 16 empty so the chord can ring. The snare stops in the same way.
  const std::string kick = Repeat("X.......X....... |", 14) + "X............... |" + Quiet(1);
  const std::string snare = "X.X.X.X.XXXXXXXX |" + Repeat("....X.......X... |", 2) + "X.X.X.X.XXXXXXXX |" +
                            Repeat("....X.......X... |", 10) + "X............... |" + Quiet(1);
  const std::string crash = "X............... |" + Quiet(2) + "X............... |" + "X............... |" +
                            Quiet(3) + "X............... |" + Quiet(3) + "X............... |" +
                            "X............... |" + Quiet(2);
  s.parts = {
      Melodic("trumpet", Lead, trumpet, 0.5, 0.0, 0.3),
      Melodic("brass", Brass, brass, 0.45, -0.25, 0.3),
      Melodic("keys", Keys, keys, 0.35, 0.35, 0.3),
      Melodic("bass", Bass, bass, 0.5, 0.0, 0.05, 0.9),
      Drum("kick", Kick, kick, 0.7),
      Drum("snare", Snare, snare, 0.45, 0.05, 0.25),
      Drum("crash", Crash, crash, 0.3, -0.3, 0.3),
  };
  return s;
}

// --- ending: a calm F major piece for the closing movie ---------------------------------------------------

Song Ending() {
  Song s;
  s.name = "ending";
  s.bpm = 80;
  s.bars = 24;
  s.loop = false;
  s.tail = 4.0;
  // Only this track overrides room; the others keep Song's default.
  s.room = 0.8;
  const Chart a = {"F", "Am", "Bb", "C", "F", "Am", "Bb-C", "F"};
  const Chart b = {"Dm", "Am", "Bb", "F", "Dm", "Am", "Bb", "C"};
  // Opens like a, but its second half goes Dm, Bb, C, F, so the piece closes with the dominant C
  // resolving to F.
  const Chart a2 = {"F", "Am", "Bb", "C", "Dm", "Bb", "C", "F"};
  const Chart all = Join({a, b, a2});
  // Rests through bars 1-8 while melody_keys has the tune, then carries it to the end. The two
  // parts split the 24 bars as 8 + 16, so the tune is passed over without overlapping.
  const std::string flute = Rest(8) +
                            "A5:6 G5:2 F5:4 C5:4 | D5:6 E5:2 F5:8 | D5:4 F5:4 Bb5:4 A5:4 | G5:12 r:4 |"
                            "A5:6 Bb5:2 C6:4 A5:4 | G5:4 E5:4 C5:8 | D5:4 F5:4 E5:4 G5:4 | F5:12 r:4 |"
                            "F5:4 A5:4 C6:6 A5:2 | C6:6 A5:2 F5:8 | D5:4 F5:4 Bb5:4 D6:4 | C6:12 r:4 |"
                            "A5:6 G5:2 F5:4 D5:4 | Bb5:6 A5:2 F5:4 D5:4 | G5:4 A5:4 E5:8 | F5:16 |";
  const std::string keys = FromChords(all, "0:2 1:2 2:2 3:2 4:2 3:2 2:2 1:2", 3);
  const std::string melody_keys =
      "C5:6 A4:2 F4:8 | E4:6 G4:2 A4:8 | F4:4 Bb4:4 D5:8 | C5:12 r:4 |"
      "C5:6 A4:2 F4:8 | E4:6 G4:2 C5:8 | D5:4 Bb4:4 E5:4 C5:4 | F4:12 r:4 |" +
      Rest(16);
  const std::string pad = FromChords(all, "c:16", 4);
  const std::string bass = FromChords(all, "0:8 2:8", 2);
  // A closed hi-hat at low gain stands in for brushes. It enters with the flute at bar 9 and drops
  // out for bar 24, leaving the last chord bare.
  const std::string brush = Quiet(8) + Repeat("o...x...o...x.o. |", 15) + Quiet(1);
  // A single note in bar 24, the F an octave above the flute's final F5.
  const std::string bell = Rest(23) + "F6:16 |";
  s.parts = {
      Melodic("flute", Flute, flute, 0.45, 0.1, 0.4),
      Melodic("keys", Keys, keys, 0.3, -0.3, 0.4),
      Melodic("melody keys", Keys, melody_keys, 0.4, 0.0, 0.4),
      Melodic("pad", Pad, pad, 0.2, 0.3, 0.5, 1.0),
      Melodic("bass", SubBass, bass, 0.45, 0.0, 0.1, 0.95),
      Drum("brush", HatClosed, brush, 0.12, 0.3, 0.3),
      Melodic("bell", Bell, bell, 0.2, 0.0, 0.5),
  };
  return s;
}

}  // namespace

// The table is built on the first call and stays in place for the whole run. That matters because
// main's jobs hold references to its entries and use them from worker threads. Each stem becomes a
// file and command-line name, so "title" gives music_title.ogg. Only function pointers are stored;
// a score is built when its job runs.
const std::vector<MusicRecipe>& MusicTracks() {
  static const std::vector<MusicRecipe> list = {
      {"title", Title},           {"monster_appear", MonsterAppear},
      {"combine", Combine},       {"robotbattle", RobotBattle},
      {"bossbattle", BossBattle}, {"clear", Clear},
      {"ending", Ending},
  };
  return list;
}

}  // namespace soundgen
