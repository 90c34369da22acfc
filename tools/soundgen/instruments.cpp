// Implementation of the instruments and the drum kit.
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Buffer for a note of `gate` seconds plus `tail` seconds of ring-out.
Mono Note(double gate, double tail) {
  // The tail has to cover the whole fade of the sound: sustained instruments pass their envelope's
  // release, and most struck ones pass a gate of 0 and their full ring time. A shorter tail would
  // cut the note off with a click.
  return Mono(Samples(gate + tail));
}

// Time is worked out afresh from the sample index, so rounding errors don't build up over a long
// note.
double T(int i) {
  return static_cast<double>(i) / kRate;
}

float F(double x) {
  return static_cast<float>(x);
}

}  // namespace

// Two saws 0.3 percent above and below the pitch beat slowly around a centred square. At 440 Hz
// they run at 441.32 and 438.68 Hz, a beat of about 2.6 Hz.
Mono Lead(const NoteOn& n) {
  const Adsr env{0.01, 0.25, 0.65, 0.12};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kSaw), b(Wave::kSaw, 0.3), c(Wave::kSquare, 0.1, 0.35);
  Svf f(Svf::Mode::kLow, 1.2);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // Vibrato stays off for the first 0.15 s and reaches its full 0.6 percent depth at 0.4 s, so
    // quick notes stay straight. The inner max stops the ramp from going negative before the delay
    // is over.
    const double vib =
        1.0 + 0.006 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) * 4.0);
    const double hz = n.hz * vib;
    const double e = env.At(t, n.gate);
    const double x = 0.4 * a.Next(hz * 1.003) + 0.4 * b.Next(hz * 0.997) + 0.3 * c.Next(hz);
    // Velocity acts twice, on brightness here and on level below. With the envelope at 1, the
    // cutoff is 4700 Hz at velocity 1 but 2950 Hz at velocity 0.5.
    const double cut = 1200.0 + 3500.0 * e * n.velocity;
    m.s[static_cast<std::size_t>(i)] = F(f.Next(x, cut) * e * n.velocity);
  }
  return m;
}

Mono Flute(const NoteOn& n) {
  const Adsr env{0.06, 0.2, 0.8, 0.25};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kTriangle), b(Wave::kSine);
  Noise breath(n.seed);
  Svf breath_band(Svf::Mode::kBand, 2.0);
  OnePole lp;
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double vib = 1.0 + 0.004 * std::sin(2.0 * kPi * 4.8 * t) * std::min(1.0, t * 2.0);
    const double e = env.At(t, n.gate);
    // A breath of air near the second harmonic, quiet enough to colour the tone without hissing.
    const double air = 0.02 * breath_band.Next(breath.White(), n.hz * 2.0);
    const double x = 0.6 * a.Next(n.hz * vib) + 0.15 * b.Next(n.hz * 2.0 * vib);
    // The breath joins after the 3000 Hz filter, so that filter doesn't dull it, but it still
    // shares the envelope and fades with the note.
    m.s[static_cast<std::size_t>(i)] = F((lp.Next(x, 3000.0) + air) * e * n.velocity);
  }
  return m;
}

Mono Brass(const NoteOn& n) {
  const Adsr env{0.04, 0.3, 0.75, 0.2};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kSaw), b(Wave::kSaw, 0.25), c(Wave::kSaw, 0.5), d(Wave::kSaw, 0.75);
  Svf f(Svf::Mode::kLow, 0.9);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = env.At(t, n.gate);
    // Brass brightens as it swells: the filter follows the envelope, with a small overshoot on the attack.
    const double bite = std::exp(-t * 10.0);
    const double x =
        a.Next(n.hz * 0.996) + b.Next(n.hz * 1.004) + c.Next(n.hz * 1.0015) + 0.5 * d.Next(n.hz * 0.5);
    // The cutoff is a multiple of the pitch, so low and high notes keep a similar colour. With the
    // envelope and velocity at 1 and the bite spent, it is 6.5 times the note, or 2860 Hz at 440
    // Hz.
    const double cut = n.hz * (1.5 + 5.0 * e * n.velocity + 4.0 * bite);
    m.s[static_cast<std::size_t>(i)] = F(f.Next(x * 0.3, cut) * e * n.velocity);
  }
  return m;
}

Mono Bass(const NoteOn& n) {
  const Adsr env{0.004, 0.2, 0.6, 0.06};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kSaw), b(Wave::kSquare, 0.0, 0.5), sub(Wave::kSine);
  Svf f(Svf::Mode::kLow, 2.0);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = env.At(t, n.gate);
    const double x = 0.5 * a.Next(n.hz) + 0.3 * b.Next(n.hz * 1.002) + 0.6 * sub.Next(n.hz);
    // The filter snaps shut to give each note a plucked front: at velocity 1 it falls from 1980 Hz
    // to about 290 Hz after 0.2 s, then settles at 180 Hz whatever the pitch.
    const double cut = 180.0 + 1800.0 * std::exp(-t * 14.0) * n.velocity;
    m.s[static_cast<std::size_t>(i)] = F(f.Next(x, cut) * e * n.velocity);
  }
  return m;
}

// Both oscillators run at exactly the same pitch, so the low end doesn't beat, and no filter is
// used.
Mono SubBass(const NoteOn& n) {
  const Adsr env{0.02, 0.3, 0.8, 0.2};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kSine), b(Wave::kTriangle);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = env.At(t, n.gate);
    m.s[static_cast<std::size_t>(i)] = F((0.8 * a.Next(n.hz) + 0.25 * b.Next(n.hz)) * e * n.velocity);
  }
  return m;
}

Mono Pad(const NoteOn& n) {
  const Adsr env{0.5, 0.5, 0.8, 0.8};
  Mono m = Note(n.gate, env.release);
  Osc a(Wave::kSaw, 0.1), b(Wave::kSaw, 0.6), c(Wave::kSaw, 0.35);
  Svf f(Svf::Mode::kLow, 0.8);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = env.At(t, n.gate);
    const double x = a.Next(n.hz * 0.994) + b.Next(n.hz * 1.006) + c.Next(n.hz);
    // The cutoff drifts between 400 and 1400 Hz, one cycle every 3.3 s. It runs on note time, so
    // each note starts at 900 Hz and opens first.
    const double cut = 900.0 + 500.0 * std::sin(2.0 * kPi * 0.3 * t);
    m.s[static_cast<std::size_t>(i)] = F(f.Next(x * 0.3, cut) * e * n.velocity);
  }
  return m;
}

Mono Pluck(const NoteOn& n) {
  // The held length counts only up to 0.05 s, because the percussive envelope ends the sound by
  // itself. A long gate therefore doesn't lengthen the buffer.
  Mono m = Note(std::min(n.gate, 0.05), 0.5);
  Osc a(Wave::kSquare, 0.0, 0.3), b(Wave::kSaw);
  Svf f(Svf::Mode::kLow, 1.5);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = Perc(t, 0.002, 0.45);
    const double x = 0.6 * a.Next(n.hz) + 0.3 * b.Next(n.hz * 2.003);
    m.s[static_cast<std::size_t>(i)] = F(f.Next(x, 600.0 + 5000.0 * std::exp(-t * 25.0)) * e * n.velocity);
  }
  return m;
}

Mono Bell(const NoteOn& n) {
  Mono m = Note(0.0, 1.6);
  Osc mod(Wave::kSine);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double index = 3.0 * std::exp(-t * 4.0) + 0.3;
    // The 3.5 ratio puts the sidebands between the harmonics, which gives the metallic ring: a 440
    // Hz note gets its first pair at 1980 and 1100 Hz. As the index decays from 3.3 towards 0.3,
    // the tone gets purer.
    const double phase_mod = index * mod.Next(n.hz * 3.5);
    // Frequency modulation done as a phase offset keeps the carrier pitch exact.
    const double x = std::sin(2.0 * kPi * n.hz * t + phase_mod);
    m.s[static_cast<std::size_t>(i)] = F(x * Perc(t, 0.002, 1.5) * n.velocity * 0.7);
  }
  return m;
}

Mono Keys(const NoteOn& n) {
  const double tail = 0.35;
  Mono m = Note(n.gate, tail);
  const double partials[] = {1.0, 2.0, 3.0, 4.0, 6.0};
  const double amps[] = {1.0, 0.45, 0.2, 0.12, 0.05};
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    double x = 0.0;
    for (int k = 0; k < 5; ++k) {
      // Higher partials die faster, at rates from 1.2 to 8.4 per second, so the tone mellows as it
      // rings.
      x += amps[k] * std::exp(-t * (1.2 + 1.8 * k)) * std::sin(2.0 * kPi * n.hz * partials[k] * t);
    }
    // The linear release reaches zero exactly where the buffer ends, at gate plus tail.
    const double release = t < n.gate ? 1.0 : std::max(0.0, 1.0 - (t - n.gate) / tail);
    const double attack = std::min(1.0, t / 0.003);
    m.s[static_cast<std::size_t>(i)] = F(x * 0.5 * attack * release * n.velocity);
  }
  return m;
}

Mono Guitar(const NoteOn& n) {
  const Adsr env{0.003, 0.3, 0.7, 0.06};
  Mono m = Note(n.gate, env.release);
  Osc root(Wave::kSaw), fifth(Wave::kSaw, 0.4), octave(Wave::kSaw, 0.7);
  Svf pre(Svf::Mode::kLow, 0.7), post(Svf::Mode::kLow, 0.9);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double e = env.At(t, n.gate);
    const double x = root.Next(n.hz) + 0.8 * fifth.Next(n.hz * 1.4983) + 0.5 * octave.Next(n.hz * 2.002);
    // The drive works on the summed strings, so root, fifth and octave distort together. The
    // envelope and velocity come after it, so a soft note is quieter but just as gritty.
    const double driven = std::tanh(pre.Next(x, 2500.0) * 3.0);
    m.s[static_cast<std::size_t>(i)] = F(post.Next(driven, 3200.0) * 0.5 * e * n.velocity);
  }
  return m;
}

Mono Kick(const NoteOn& n) {
  Mono m = Note(0.0, 0.4);
  double phase = 0.0;
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double hz = 48.0 + 110.0 * std::exp(-t * 30.0);
    // Phase is summed step by step because the pitch moves. Taking the sine of hz times t would
    // bend the sweep: at 0.03 s it would sound near 52 Hz instead of 93 Hz.
    phase += hz / kRate;
    const double body = std::sin(2.0 * kPi * phase) * Perc(t, 0.001, 0.35);
    // The beater click ramps in over a fraction of a millisecond: a step to full level would itself click.
    const double click = std::exp(-t * 400.0) * 0.5 * std::min(1.0, t / 0.0006);
    m.s[static_cast<std::size_t>(i)] = F(std::tanh((body + click) * 1.6) * n.velocity);
  }
  return m;
}

Mono Snare(const NoteOn& n) {
  Mono m = Note(0.0, 0.3);
  Noise noise(n.seed);
  Svf bp(Svf::Mode::kHigh, 0.7);
  Osc tone(Wave::kTriangle);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double rattle = bp.Next(noise.White(), 1500.0) * Perc(t, 0.001, 0.22);
    // The body slides from 190 to 160 Hz in the first 50 ms.
    const double body = tone.Next(190.0 - 30.0 * std::min(1.0, t * 20.0)) * Perc(t, 0.001, 0.09);
    m.s[static_cast<std::size_t>(i)] = F((0.7 * rattle + 0.6 * body) * n.velocity);
  }
  return m;
}

Mono Clap(const NoteOn& n) {
  Mono m = Note(0.0, 0.25);
  Noise noise(n.seed);
  Svf bp(Svf::Mode::kBand, 1.5);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // Three quick bursts then a short tail: many hands, not quite together.
    double e = Perc(t, 0.001, 0.15);
    // Bursts last 10 ms and start 11 ms apart, so they never overlap. At 0.016 s the second is
    // half spent and adds 0.4.
    for (double at : {0.0, 0.011, 0.022})
      e += (t >= at && t < at + 0.01) ? 0.8 * (1.0 - (t - at) / 0.01) : 0.0;
    m.s[static_cast<std::size_t>(i)] = F(bp.Next(noise.White(), 1200.0) * e * 1.5 * n.velocity);
  }
  return m;
}

Mono HatClosed(const NoteOn& n) {
  Mono m = Note(0.0, 0.06);
  Noise noise(n.seed);
  Svf hp(Svf::Mode::kHigh, 0.8);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    m.s[static_cast<std::size_t>(i)] = F(hp.Next(noise.White(), 7500.0) * Perc(t, 0.0005, 0.05) * n.velocity);
  }
  return m;
}

Mono HatOpen(const NoteOn& n) {
  Mono m = Note(0.0, 0.35);
  Noise noise(n.seed);
  Svf hp(Svf::Mode::kHigh, 0.8);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    m.s[static_cast<std::size_t>(i)] = F(hp.Next(noise.White(), 6500.0) * Perc(t, 0.001, 0.32) * n.velocity);
  }
  return m;
}

Mono Crash(const NoteOn& n) {
  Mono m = Note(0.0, 1.8);
  Noise noise(n.seed);
  Svf hp(Svf::Mode::kHigh, 0.6);
  Svf ring(Svf::Mode::kBand, 6.0);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // One noise sample feeds both filters, so the ring colours the same hiss instead of adding a
    // second one.
    const double x = noise.White();
    const double y = hp.Next(x, 4500.0) + 0.3 * ring.Next(x, 5200.0);
    m.s[static_cast<std::size_t>(i)] = F(y * Perc(t, 0.001, 1.7) * 0.7 * n.velocity);
  }
  return m;
}

Mono Tom(const NoteOn& n) {
  Mono m = Note(0.0, 0.5);
  double phase = 0.0;
  Noise noise(n.seed);
  OnePole lp;
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    // The pitch starts 60 percent high and drops to the note: a 70 Hz tom begins at 112 Hz.
    const double hz = n.hz * (1.0 + 0.6 * std::exp(-t * 25.0));
    phase += hz / kRate;
    const double x = std::sin(2.0 * kPi * phase) * Perc(t, 0.001, 0.45) +
                     lp.Next(noise.White(), 2000.0) * Perc(t, 0.001, 0.04);
    m.s[static_cast<std::size_t>(i)] = F(x * n.velocity);
  }
  return m;
}

Mono Boom(const NoteOn& n) {
  Mono m = Note(0.0, 2.2);
  double phase = 0.0;
  Noise noise(n.seed);
  Svf lp(Svf::Mode::kLow, 0.7);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double hz = 42.0 + 40.0 * std::exp(-t * 12.0);
    phase += hz / kRate;
    const double body = std::sin(2.0 * kPi * phase) * Perc(t, 0.003, 2.0);
    const double skin = lp.Next(noise.White(), 300.0) * Perc(t, 0.002, 0.8) * 2.0;
    // Saturation comes before velocity, so the output stays within the velocity and the tone
    // doesn't change with it.
    m.s[static_cast<std::size_t>(i)] = F(std::tanh((body + skin) * 1.3) * n.velocity);
  }
  return m;
}

Mono Riser(const NoteOn& n) {
  Mono m = Note(n.gate, 0.05);
  Noise noise(n.seed);
  Svf bp(Svf::Mode::kBand, 2.0);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = T(i);
    const double u = std::min(1.0, t / n.gate);
    // The band climbs evenly in pitch from 400 to 8000 Hz. Halfway it is near 1790 Hz, at a
    // quarter of the final level.
    const double x = bp.Next(noise.White(), 400.0 * std::pow(20.0, u)) * u * u;
    // Noise is loudest at the gate, so it is faded out over the last 10 ms before it, and the
    // remaining 0.05 s of the buffer is silent.
    const double close = std::clamp((n.gate - t) / 0.01, 0.0, 1.0);
    m.s[static_cast<std::size_t>(i)] = F(x * 1.5 * n.velocity * close);
  }
  return m;
}

}  // namespace soundgen
