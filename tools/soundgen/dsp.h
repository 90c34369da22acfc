// The small synthesis toolkit the sound recipes are written with: sample buffers, a seeded noise source,
// band-limited oscillators, envelopes, filters, a reverb and the level tools. Everything is deterministic:
// the same calls give the same samples on every run, so the encoded files are byte-identical build to build.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

/// Output sample rate of every generated sound, in hertz.
inline constexpr int kRate = 44100;
/// Pi, for phase arithmetic.
inline constexpr double kPi = 3.14159265358979323846;

/// Converts seconds to a whole number of samples (rounded to nearest).
int Samples(double seconds);
/// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend smoothly.
double MidiHz(double note);
/// Linear gain of a level in decibels.
double DbGain(double db);

/// A mono signal. Mixing past the end either grows the buffer or, for a loop, wraps into the head.
struct Mono {
  std::vector<float> s;
  /// When set, samples mixed past the end are added at (index mod size) so a loop's tail rings into its head.
  bool wrap = false;

  Mono() = default;
  /// A silent buffer of `n` samples.
  explicit Mono(int n, bool wrapped = false) : s(static_cast<std::size_t>(n), 0.0f), wrap(wrapped) {}
  int Size() const { return static_cast<int>(s.size()); }
  /// Adds `src` times `gain` starting at sample `at` (negative starts are clipped).
  void Mix(const Mono& src, int at, double gain = 1.0);
  /// Multiplies every sample by `gain`.
  void Scale(double gain);
  /// Largest absolute sample.
  double Peak() const;
};

/// A stereo signal with the same wrap rule as Mono.
struct Stereo {
  Mono l, r;
  Stereo() = default;
  /// A silent buffer of `n` frames.
  explicit Stereo(int n, bool wrapped = false) : l(n, wrapped), r(n, wrapped) {}
  int Size() const { return l.Size(); }
  /// Adds a mono source panned with constant power (`pan` -1 left .. +1 right).
  void Mix(const Mono& src, int at, double gain, double pan);
  /// Adds a stereo source.
  void Mix(const Stereo& src, int at, double gain);
  void Scale(double gain);
  double Peak() const;
};

/// xorshift32 noise: a fixed seed gives a fixed sequence on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  /// Next uniform value in [-1, 1).
  double White();
  /// Next uniform value in [0, 1).
  double Uniform();

 private:
  std::uint32_t state_;
};

/// Oscillator waveforms. Saw and square are band-limited with PolyBLEP so high notes do not alias.
enum class Wave { kSine, kTriangle, kSaw, kSquare };

/// A phase-accumulating oscillator whose frequency may change every sample.
class Osc {
 public:
  explicit Osc(Wave wave, double phase = 0.0, double pulse_width = 0.5)
      : wave_(wave), phase_(phase), width_(pulse_width) {}
  /// Next sample at `hz`, in [-1, 1].
  double Next(double hz);

 private:
  Wave wave_;
  double phase_;
  double width_;
  double tri_ = 0.0;
};

/// Attack-decay-sustain-release envelope in seconds; `gate` is how long the note is held.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  /// Level at time `t` seconds after note on, for a note held `gate` seconds.
  double At(double t, double gate) const;
  /// Total sounding length of a note held `gate` seconds.
  double Length(double gate) const { return gate + release; }
};

/// Exponential decay with a short linear attack: 1 at `attack`, falling by 60 dB over `decay60` seconds.
double Perc(double t, double attack, double decay60);

/// Topology-preserving state-variable filter (stable under per-sample cutoff changes).
class Svf {
 public:
  enum class Mode { kLow, kHigh, kBand };
  Svf(Mode mode, double q) : mode_(mode), k_(1.0 / q) {}
  /// Filters one sample with cutoff `hz` (clamped below Nyquist).
  double Next(double x, double hz);

 private:
  Mode mode_;
  double k_;
  double ic1_ = 0.0, ic2_ = 0.0;
};

/// One-pole lowpass for smoothing and gentle darkening.
class OnePole {
 public:
  double Next(double x, double hz);

 private:
  double y_ = 0.0;
};

/// A small stereo room reverb (parallel combs into series allpasses). For a loop, the signal is run through
/// twice and the second pass is kept, so the tail of the loop's end is already ringing at its start.
Stereo Reverb(const Stereo& dry, double room, double damp, bool loop);

/// Gentle saturation that keeps small signals linear and rounds off peaks.
double SoftClip(double x);

/// Scales so the peak is at `peak_db` dBFS.
void NormalizePeak(Mono& m, double peak_db);
void NormalizePeak(Stereo& m, double peak_db);

/// Balances an effect by loudness: scales so its loudest 50 ms window has a loudness-weighted RMS of `rms_db`
/// dBFS, but never lets the peak rise above `peak_db`. Clicks end up peak-limited, dense noises RMS-limited,
/// and both sound alike in level.
void NormalizeEffect(Mono& m, double rms_db, double peak_db);

/// Short linear fades at both ends (in seconds), so a one-shot starts and stops without a click.
void FadeEdges(Mono& m, double in, double out);
void FadeEdges(Stereo& m, double in, double out);

}  // namespace soundgen
