// Implementation of the effect building blocks.
#include "effect_kit.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

double T(int i) {
  return static_cast<double>(i) / kRate;
}
float F(double x) {
  return static_cast<float>(x);
}

}  // namespace

// The curve holds b once the time is up. Captures are by value because the returned function
// outlives this call; seconds must be above zero.
Curve Line(double a, double b, double seconds) {
  return [=](double t) { return a + (b - a) * std::clamp(t / seconds, 0.0, 1.0); };
}

// Equal times give equal ratios, so pitch moves evenly to the ear: 100 to 400 over one second
// passes 200 halfway. Both ends must be nonzero and share a sign.
Curve Glide(double a, double b, double seconds) {
  return [=](double t) { return a * std::pow(b / a, std::clamp(t / seconds, 0.0, 1.0)); };
}

Curve Hold(double v) {
  return [=](double) { return v; };
}

Mono Tone(double seconds, Wave wave, const Curve& hz, const Curve& level) {
  Mono m(Samples(seconds));
  Osc osc(wave);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // The oscillator accumulates phase, so hz can change on every sample without a jump in the
    // waveform.
    m.s[static_cast<std::size_t>(i)] = F(osc.Next(hz(t)) * level(t));
  }
  return m;
}

Mono NoiseBand(double seconds, std::uint32_t seed, Svf::Mode mode, double q, const Curve& cutoff,
               const Curve& level) {
  Mono m(Samples(seconds));
  Noise noise(seed);
  Svf f(mode, q);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // The level is applied after the filter, so the envelope shapes the output directly without
    // being smeared by the filter's memory.
    m.s[static_cast<std::size_t>(i)] = F(f.Next(noise.White(), cutoff(t)) * level(t));
  }
  return m;
}

Mono Metal(double seconds, double base_hz, std::uint32_t seed) {
  // Ratios of a struck bar/plate: inharmonic, so it reads as metal rather than a note.
  const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34, 3.91};
  const double amps[] = {1.0, 0.7, 0.5, 0.35, 0.2, 0.4};
  const double decays[] = {1.0, 0.7, 0.45, 0.3, 0.2, 0.6};
  Mono m(Samples(seconds));
  Noise noise(seed);
  Svf hp(Svf::Mode::kHigh, 0.7);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    double x = 0.0;
    for (int k = 0; k < 6; ++k) {
      // Each partial starts k radians into its cycle, so they do not all begin in step. Decay
      // times scale with the whole length: at one second, the 13.34 partial falls 60 dB in 0.2
      // seconds while the base takes the full second.
      x += amps[k] * std::sin(2.0 * kPi * base_hz * ratios[k] * t + k) * Perc(t, 0.0005, seconds * decays[k]);
    }
    // A bright noise burst of about 60 ms supplies the strike over the ringing partials.
    x += hp.Next(noise.White(), 3000.0) * Perc(t, 0.0005, 0.06) * 1.2;
    m.s[static_cast<std::size_t>(i)] = F(x * 0.35);
  }
  return m;
}

Mono Thump(double seconds, double from_hz, double to_hz) {
  Mono m(Samples(seconds));
  double phase = 0.0;
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // The pitch drop is fixed in time, not scaled to the length. From 160 to 50 Hz, it is near 90
    // Hz after 40 ms.
    const double hz = to_hz + (from_hz - to_hz) * std::exp(-t * 25.0);
    // Phase is summed step by step because the frequency moves; multiplying the current hz by t
    // would give the wrong pitch.
    phase += hz / kRate;
    // The second term is a short click, ramped in over 0.6 ms so that it does not start with a
    // step.
    const double x = std::sin(2.0 * kPi * phase) * Perc(t, 0.001, seconds) +
                     std::exp(-t * 300.0) * 0.4 * std::min(1.0, t / 0.0006);
    m.s[static_cast<std::size_t>(i)] = F(std::tanh(x * 1.8));
  }
  return m;
}

Mono Explosion(double seconds, std::uint32_t seed, double size) {
  Mono m(Samples(seconds));
  Noise noise(seed), crackle(seed ^ 0xA5A5A5A5u);
  Svf lp(Svf::Mode::kLow, 0.9), lp2(Svf::Mode::kLow, 0.7), sparks(Svf::Mode::kBand, 1.0);
  double phase = 0.0, spark = 0.0;
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // Larger sizes start duller but close more slowly. The cutoff begins at 6650 Hz for size 0 and
    // 1650 Hz for size 1, and sinks toward 150 Hz.
    const double open = std::exp(-t * (6.0 - 3.5 * size) / seconds * 1.5);
    const double cut = 150.0 + (1500.0 + 5000.0 * (1.0 - size)) * open;
    double x = lp2.Next(lp.Next(noise.White(), cut), cut * 1.2) * Perc(t, 0.004, seconds) * 2.5;
    // Sparse crackles of debris over the roar: each a few milliseconds of bright noise, not a single-sample
    // tick.
    if (crackle.Uniform() < 0.0015 * std::exp(-t * 3.0)) spark = 0.6 * (1.0 - t / seconds);
    // The burst level halves about every 10 ms. A new crackle sets the level instead of adding to
    // it, so close ones do not pile up.
    spark *= 0.9985;
    x += sparks.Next(crackle.White(), 3000.0) * spark;
    const double hz = 35.0 + 50.0 * std::exp(-t * 8.0);
    phase += hz / kRate;
    x += std::sin(2.0 * kPi * phase) * Perc(t, 0.003, seconds * 0.7) * (0.6 + 0.6 * size);
    m.s[static_cast<std::size_t>(i)] = F(std::tanh(x * 1.5));
  }
  return m;
}

Mono Whoosh(double seconds, std::uint32_t seed, double from_hz, double to_hz) {
  const Curve hz = Glide(from_hz, to_hz, seconds);
  return NoiseBand(seconds, seed, Svf::Mode::kBand, 1.8, hz, [seconds](double t) {
    const double u = t / seconds;
    // The arch is zero at both ends and peaks at 2 midway. The clamp keeps the sine from going
    // negative, which would make the fractional power NaN.
    return std::pow(std::sin(kPi * std::clamp(u, 0.0, 1.0)), 1.5) * 2.0;
  });
}

Mono Phrase(Instrument instrument, const std::vector<PhraseNote>& notes, std::uint32_t seed) {
  Mono m;
  for (const PhraseNote& n : notes) {
    // Mixing grows the buffer to the latest note's end and sums overlaps, so notes need not be in
    // time order. Each gets its own seed, the first being seed + 1, so reordering them changes
    // their seeds.
    m.Mix(instrument(NoteOn{MidiHz(n.midi), n.length, n.level, ++seed}), Samples(n.at));
  }
  return m;
}

void LowPass(Mono& m, double hz) {
  Svf f(Svf::Mode::kLow, 0.7);
  for (float& v : m.s) v = F(f.Next(v, hz));
}

void AddRoom(Mono& m, double amount, double room) {
  Stereo dry(m.Size());
  dry.l = m;
  dry.r = m;
  // The copies above are taken first, then all buffers get the same 0.6 seconds of silence,
  // because Reverb returns only as many samples as it is given. Without the padding the tail would
  // be cut at the end of the sound.
  m.s.resize(m.s.size() + static_cast<std::size_t>(Samples(0.6)), 0.0f);
  dry.l.s.resize(m.s.size(), 0.0f);
  dry.r.s.resize(m.s.size(), 0.0f);
  const Stereo wet = Reverb(dry, room, 0.5, false);
  for (int i = 0; i < m.Size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The original stays at full level; amount scales only the average of the two wet channels
    // added to it.
    m.s[k] += F((wet.l.s[k] + wet.r.s[k]) * 0.5 * amount);
  }
}

}  // namespace soundgen
