// Implementation of the score parser and the song renderer.
#include "sequencer.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// `step` and `length` count sixteenths, and `step` runs from the start of the song, not of the
// bar.
struct Event {
  int step;
  int length;
  std::vector<double> notes;  // MIDI note numbers; empty for a drum hit
  double velocity;
};

// Throws and never returns, so the parsers can call it without handling a result. `bar` counts
// from 1.
[[noreturn]] void Fail(const Song& song, const Part& part, int bar, const std::string& what) {
  std::ostringstream out;
  out << "song '" << song.name << "', part '" << part.name << "', bar " << bar << ": " << what;
  throw std::runtime_error(out.str());
}

// Accepts a letter in either case, one optional accidental and exactly one octave digit, so
// octaves run from 0 to 9.
int ParsePitch(const Song& song, const Part& part, int bar, const std::string& text) {
  static const int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty()) Fail(song, part, bar, "empty pitch");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') Fail(song, part, bar, "bad pitch '" + text + "'");
  int pc = kPitchClass[letter - 'A'];
  std::size_t i = 1;
  if (i < text.size() && text[i] == '#') {
    ++pc;
    ++i;
  } else if (i < text.size() && text[i] == 'b') {
    --pc;
    ++i;
  }
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])) || i + 1 != text.size()) {
    Fail(song, part, bar, "bad pitch '" + text + "' (expected e.g. C4, F#3, Bb5)");
  }
  const int octave = text[i] - '0';
  // C4 gives 12 * 5 + 0 = 60 and F#3 gives 12 * 4 + 6 = 54. An accidental may cross the octave:
  // Cb4 has pitch class -1 and gives 59, the same as B3.
  return 12 * (octave + 1) + pc;
}

// Called at each bar line with the steps counted so far, and moves `bar` on when they fit. If bar
// 2 closes at step 30 instead of 32, the message reports 30 - 16 = 14 steps.
void CheckBar(const Song& song, const Part& part, int step, int& bar) {
  if (step != bar * 16) {
    std::ostringstream what;
    what << "bar holds " << step - (bar - 1) * 16 << " steps, not 16";
    Fail(song, part, bar, what.str());
  }
  ++bar;
}

// Turns a score into events in time order. Rests and silent steps produce no event but still
// advance `step`, which is what keeps later notes in place.
std::vector<Event> ParseScore(const Song& song, const Part& part) {
  std::vector<Event> events;
  int step = 0;
  int bar = 1;
  if (part.drums) {
    for (char c : part.score) {
      if (c == ' ') continue;
      if (c == '|') {
        CheckBar(song, part, step, bar);
        continue;
      }
      double v = 0.0;
      switch (c) {
        case 'X':
          v = 1.0;
          break;
        case 'x':
          v = 0.75;
          break;
        case 'o':
          v = 0.4;
          break;
        case '.':
          break;
        default:
          Fail(song, part, bar, std::string("bad drum step '") + c + "'");
      }
      // The empty note list marks a drum hit; RenderSong then uses the part's `drum_hz` as its
      // pitch.
      if (v > 0.0) events.push_back({step, 1, {}, v});
      ++step;
    }
  } else {
    // Bar lines need no spaces around them, so score fragments can be concatenated freely.
    std::string spaced;
    for (char c : part.score) {
      if (c == '|')
        spaced.append(" | ");
      else
        spaced.push_back(c);
    }
    std::istringstream in(spaced);
    std::string token;
    // Applies until the first token that gives a length. A length on a rest carries over as well:
    // in "C4 r:2 E4" the notes last 4 and 2 steps.
    int length = 4;
    while (in >> token) {
      if (token == "|") {
        CheckBar(song, part, step, bar);
        continue;
      }
      const std::size_t colon = token.find(':');
      if (colon != std::string::npos) {
        try {
          length = std::stoi(token.substr(colon + 1));
        } catch (const std::exception&) {
          Fail(song, part, bar, "bad length in '" + token + "'");
        }
        // A zero or negative length would stall `step` or move it backwards.
        if (length <= 0) Fail(song, part, bar, "bad length in '" + token + "'");
      }
      const std::string pitches = token.substr(0, colon);
      if (pitches != "r") {
        Event e{step, length, {}, 1.0};
        std::size_t from = 0;
        // The `<=` lets the loop run once more after a trailing '+', so "C4+" reaches ParsePitch
        // with empty text and is rejected instead of passing as a single note. A token such as
        // ":4" fails the same way.
        while (from <= pitches.size()) {
          const std::size_t plus = pitches.find('+', from);
          const std::size_t to = plus == std::string::npos ? pitches.size() : plus;
          e.notes.push_back(ParsePitch(song, part, bar, pitches.substr(from, to - from)));
          from = to + 1;
        }
        events.push_back(e);
      }
      step += length;
    }
  }
  // Bar lines only check the bars they close. This catches a score with too few or too many whole
  // bars, and leftover steps after the last bar line.
  if (step != song.bars * 16) {
    std::ostringstream what;
    what << "part holds " << step << " steps but the song has " << song.bars * 16;
    Fail(song, part, bar, what.str());
  }
  return events;
}

}  // namespace

namespace {

// MIDI note numbers of a chord symbol with its root in `octave`.
std::vector<int> ChordTones(const std::string& symbol, int octave) {
  static const int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G')
    throw std::runtime_error("bad chord '" + symbol + "'");
  // Same numbering as ParsePitch, so octave 4 puts C at 60. "Am" there has root 69 and gives 69,
  // 72, 76.
  int root = kPitchClass[symbol[0] - 'A'] + 12 * (octave + 1);
  std::size_t i = 1;
  // Only the character right after the letter can be an accidental, so "Bb" is B flat while "Bdim"
  // keeps its root and leaves "dim" as the quality.
  if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
  const std::string quality = symbol.substr(i);
  std::vector<int> steps;
  if (quality.empty())
    steps = {0, 4, 7};
  else if (quality == "m")
    steps = {0, 3, 7};
  else if (quality == "7")
    steps = {0, 4, 7, 10};
  else if (quality == "m7")
    steps = {0, 3, 7, 10};
  else if (quality == "maj7")
    steps = {0, 4, 7, 11};
  else if (quality == "sus4")
    steps = {0, 5, 7};
  else if (quality == "sus2")
    steps = {0, 2, 7};
  else if (quality == "dim")
    steps = {0, 3, 6};
  else if (quality == "aug")
    steps = {0, 4, 8};
  else if (quality == "5")
    steps = {0, 7};
  else if (quality == "add9")
    steps = {0, 4, 7, 14};
  else
    throw std::runtime_error("bad chord '" + symbol + "'");
  for (int& s : steps) s += root;
  return steps;
}

// Inverse of ParsePitch: 60 becomes "C4" and 70 becomes "Bb4". Each spelling in the table is one
// that ParsePitch can read back.
std::string NoteName(int midi) {
  static const char* kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  std::string name(kNames[midi % 12]);
  name.append(std::to_string(midi / 12 - 1));
  return name;
}

}  // namespace

// Builds score text rather than events, so the result still goes through ParseScore and its bar
// checks. The pattern is parsed once, then written out for each bar of the chart.
std::string FromChords(const std::vector<std::string>& chart, const std::string& pattern, int octave) {
  struct Token {
    std::string what;
    int steps;
  };
  std::vector<Token> tokens;
  std::istringstream in(pattern);
  std::string text;
  int total = 0;
  while (in >> text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) throw std::runtime_error("pattern token '" + text + "' has no ':steps'");
    tokens.push_back({text.substr(0, colon), std::stoi(text.substr(colon + 1))});
    total += tokens.back().steps;
  }
  if (total != 16) throw std::runtime_error("pattern '" + pattern + "' is not 16 steps");
  std::string out;
  for (const std::string& bar : chart) {
    const std::size_t dash = bar.find('-');
    const std::vector<int> first = ChordTones(bar.substr(0, dash), octave);
    // A bar without a dash uses its one chord for both halves.
    const std::vector<int> second =
        dash == std::string::npos ? first : ChordTones(bar.substr(dash + 1), octave);
    int step = 0;
    for (const Token& t : tokens) {
      // The chord is chosen by where a token starts. One that starts on step 6 and lasts 4 steps
      // keeps the first chord although it runs into the second half.
      const std::vector<int>& tones = step < 8 ? first : second;
      std::string len(1, ':');
      len.append(std::to_string(t.steps));
      step += t.steps;
      if (t.what == "r") {
        out.append("r").append(len).push_back(' ');
      } else if (t.what == "c") {
        for (std::size_t k = 0; k < tones.size(); ++k) {
          if (k > 0) out.push_back('+');
          out.append(NoteName(tones[k]));
        }
        out.append(len).push_back(' ');
      } else {
        const int n = std::stoi(t.what);
        const int size = static_cast<int>(tones.size());
        // Division rounded down, so that `index` stays within the chord for negative n. With three
        // tones, n = 4 gives octave 1, index 1; n = -1 gives octave -1, index 2, the top tone one
        // octave down.
        const int octaves = n >= 0 ? n / size : -((-n + size - 1) / size);
        const int index = n - octaves * size;
        out.append(NoteName(tones[static_cast<std::size_t>(index)] + 12 * octaves))
            .append(len)
            .push_back(' ');
      }
    }
    out += "| ";
  }
  return out;
}

std::string Repeat(const std::string& fragment, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += fragment + " ";
  return out;
}

// Each note is mixed into a dry bus and, scaled by the part's `reverb`, into a send bus. The room
// effect runs once over the whole send, and the levels are set at the end.
Stereo RenderSong(const Song& song) {
  // A beat holds four steps, so at 120 bpm a step lasts 0.125 s and 16 bars last 32 s.
  const double step_seconds = 60.0 / song.bpm / 4.0;
  const int length = Samples(song.bars * 16 * step_seconds) + (song.loop ? 0 : Samples(song.tail));
  Stereo dry(length, song.loop);
  Stereo send(length, song.loop);
  // Seeds follow from a part's position in the list, so a song renders the same each time, but
  // inserting or reordering parts changes the seeds of those that move.
  std::uint32_t part_seed = 1;
  for (const Part& part : song.parts) {
    const std::vector<Event> events = ParseScore(song, part);
    Noise humanise(part_seed * 7919u);
    std::uint32_t note_seed = part_seed * 104729u;
    for (const Event& e : events) {
      // Computed from the step number each time, so rounding to whole samples does not add up over
      // the song.
      const int at = Samples(e.step * step_seconds);
      // A touch of velocity spread so repeated notes do not sound machine-stamped.
      const double velocity = e.velocity * (0.92 + 0.08 * humanise.Uniform());
      const double gate = e.length * step_seconds * part.legato;
      std::vector<double> pitches = e.notes;
      // A negative pitch stands for a drum hit and is replaced by `drum_hz` below, so drums and
      // notes share one loop.
      if (pitches.empty()) pitches.push_back(-1.0);
      // Keeps a chord about as loud as a single note: three notes each play at about 0.58.
      const double chord_gain = 1.0 / std::sqrt(static_cast<double>(pitches.size()));
      for (double p : pitches) {
        const double hz = p < 0.0 ? part.drum_hz : MidiHz(p);
        // The seed advances for every pitch, so the notes of a chord get different seeds even
        // though they share one velocity.
        const Mono note = part.instrument(NoteOn{hz, gate, velocity, ++note_seed});
        dry.Mix(note, at, part.gain * chord_gain, part.pan);
        if (part.reverb > 0.0) send.Mix(note, at, part.gain * chord_gain * part.reverb, part.pan);
      }
    }
    ++part_seed;
  }
  dry.Mix(Reverb(send, song.room, 0.4, song.loop), 0, 1.0);
  // Full scale first, then round off the few highest peaks so the loud parts keep their weight.
  NormalizePeak(dry, 0.0);
  for (Mono* channel : {&dry.l, &dry.r}) {
    for (float& v : channel->s) v = static_cast<float>(SoftClip(v));
  }
  // Loops are not faded, since that would leave a dip at the seam. The fade comes before the final
  // normalisation, so the peak is measured on the finished signal.
  if (!song.loop) FadeEdges(dry, 0.0, 0.5);
  NormalizePeak(dry, -1.0);
  return dry;
}

}  // namespace soundgen
