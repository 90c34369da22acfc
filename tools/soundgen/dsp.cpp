// Implementation of the synthesis toolkit: oscillators, envelopes, filters, reverb and level tools.
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int Samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double DbGain(double db) {
  return std::pow(10.0, db / 20.0);
}

// A plain buffer grows before the loop so its end always fits, while a wrapped one keeps its
// length and folds the excess back. With size 100, a 10-sample source at 95 fills 95 to 99, then
// adds its last five samples to 0 to 4.
void Mono::Mix(const Mono& src, int at, double gain) {
  const int n = src.Size();
  if (!wrap && at + n > Size()) s.resize(static_cast<std::size_t>(at + n), 0.0f);
  const int size = Size();
  if (size == 0) return;
  for (int i = 0; i < n; ++i) {
    int j = at + i;
    if (wrap) {
      j %= size;
      // The remainder of a negative index is negative in C++, so -3 in a loop of 100 stays -3
      // until this makes it 97.
      if (j < 0) j += size;
    } else if (j < 0) {
      continue;
    }
    s[static_cast<std::size_t>(j)] += static_cast<float>(src.s[static_cast<std::size_t>(i)] * gain);
  }
}

void Mono::Scale(double gain) {
  for (float& v : s) v = static_cast<float>(v * gain);
}

double Mono::Peak() const {
  double p = 0.0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void Stereo::Mix(const Mono& src, int at, double gain, double pan) {
  // Pan maps to an angle from 0 to a quarter turn. The square root of 2 below makes the centre
  // unity gain in both channels, so a hard-panned source reaches about 1.414 on its side.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  l.Mix(src, at, gain * std::cos(angle) * std::sqrt(2.0));
  r.Mix(src, at, gain * std::sin(angle) * std::sqrt(2.0));
}

void Stereo::Mix(const Stereo& src, int at, double gain) {
  l.Mix(src.l, at, gain);
  r.Mix(src.r, at, gain);
}

void Stereo::Scale(double gain) {
  l.Scale(gain);
  r.Scale(gain);
}

double Stereo::Peak() const {
  return std::max(l.Peak(), r.Peak());
}

double Noise::White() {
  return Uniform() * 2.0 - 1.0;
}

double Noise::Uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dropping the low 8 bits leaves a 24-bit value divided by 2^24, so the result cannot reach 1.
  // The shifts never turn a nonzero state into zero, which would stick there; the constructor
  // excludes a zero seed.
  return static_cast<double>(state_ >> 8) / 16777216.0;
}

namespace {

// Correction that smooths a waveform step of height 2 at phase 0 over one sample.
double PolyBlep(double t, double dt) {
  // The result runs from 0 up to 1 just before the step and from -1 back to 0 just after it, which
  // pulls both sides toward the midpoint. When dt is 0 neither branch is taken, so nothing divides
  // by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Osc::Next(double hz) {
  // Capping the step at 0.49 cycles keeps the pitch below Nyquist and lets a single subtraction
  // wrap the phase at the end.
  const double dt = std::clamp(hz / kRate, 0.0, 0.49);
  double y = 0.0;
  switch (wave_) {
    case Wave::kSine:
      y = std::sin(2.0 * kPi * phase_);
      break;
    case Wave::kSaw:
      y = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::kSquare:
    case Wave::kTriangle: {
      double sq = phase_ < width_ ? 1.0 : -1.0;
      sq += PolyBlep(phase_, dt);
      // The falling edge sits at width_, so its phase is measured from there and wrapped into the
      // cycle. Its correction has the opposite sign to that of the rising edge at phase 0.
      double t2 = phase_ - width_;
      if (t2 < 0.0) t2 += 1.0;
      sq -= PolyBlep(t2, dt);
      if (wave_ == Wave::kSquare) {
        y = sq;
      } else {
        // A leaky integral of the band-limited square is a band-limited triangle.
        tri_ = dt * sq * 4.0 + (1.0 - dt * 0.05) * tri_;
        // At the default width, half a cycle of 4 * dt steps adds up to a swing of about 2 at any
        // pitch. The leak drains roughly 5% of the running sum per cycle, so an offset fades
        // instead of staying.
        y = tri_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return y;
}

// Zero-length stages are skipped by the comparisons before their divisions can run.
double Adsr::At(double t, double gate) const {
  auto held = [this](double u) {
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < gate) return held(t);
  // Release starts from the level actually reached, so a note let go early does not jump. With
  // attack 0.1, gate 0.05 and release 0.2, it falls from 0.5 and is at 0.25 when t is 0.15.
  const double from = held(gate);
  const double u = t - gate;
  if (u >= release) return 0.0;
  return from * (1.0 - u / release);
}

double Perc(double t, double attack, double decay60) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  // The constant is ln(1000), so the level is 0.001 once decay60 seconds have passed after the
  // attack.
  return std::exp(-6.907755 * (t - attack) / decay60);
}

double Svf::Next(double x, double hz) {
  // The clamp stops short of half the sample rate, where the tangent would blow up.
  const double g = std::tan(kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate);
  const double a1 = 1.0 / (1.0 + g * (g + k_));
  const double a2 = g * a1;
  const double a3 = g * a2;
  // The band (v1) and low (v2) outputs are solved together from the input and the two stored
  // states, then the states advance. The high output is what remains of the input after both are
  // removed. Band gain at the cutoff equals q.
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case Mode::kLow:
      return v2;
    case Mode::kBand:
      return v1;
    case Mode::kHigh:
      break;
  }
  return x - k_ * v1 - v2;
}

double OnePole::Next(double x, double hz) {
  // A cutoff of 0 gives a step of 0 and holds the last output; higher cutoffs move the step toward
  // 1 and follow the input more closely.
  const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
  y_ += a * (x - y_);
  return y_;
}

namespace {

class Comb {
 public:
  explicit Comb(int n) : buf_(static_cast<std::size_t>(n), 0.0) {}
  double Next(double x, double feedback, double damp) {
    // pos_ marks the oldest sample, so it must be read before it is overwritten; that gives a
    // delay of exactly the buffer length. The lowpass in store_ sits inside the feedback path, so
    // highs fade faster with each round trip.
    const double out = buf_[pos_];
    store_ = out * (1.0 - damp) + store_ * damp;
    buf_[pos_] = x + store_ * feedback;
    if (++pos_ == buf_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
  double store_ = 0.0;
};

class Allpass {
 public:
  explicit Allpass(int n) : buf_(static_cast<std::size_t>(n), 0.0) {}
  double Next(double x) {
    const double b = buf_[pos_];
    buf_[pos_] = x + b * 0.5;
    if (++pos_ == buf_.size()) pos_ = 0;
    return b - x;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
};

// One channel of the room: eight combs in parallel, four allpasses in series.
class Room {
 public:
  explicit Room(int spread) {
    // The unequal delays, about 25 to 37 ms, keep the echoes from lining up. The spread lengthens
    // every line of one channel so that left and right differ even though Reverb feeds them the
    // same input.
    for (int n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs_.emplace_back(n + spread);
    for (int n : {556, 441, 341, 225}) passes_.emplace_back(n + spread);
  }
  double Next(double x, double feedback, double damp) {
    double y = 0.0;
    for (Comb& c : combs_) y += c.Next(x, feedback, damp);
    for (Allpass& a : passes_) y = a.Next(y);
    return y;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<Allpass> passes_;
};

}  // namespace

Stereo Reverb(const Stereo& dry, double room, double damp, bool loop) {
  const int n = dry.Size();
  // A room of 0 to 1 gives feedback of 0.7 to 0.98, which stays below 1 so the tail dies away.
  const double feedback = 0.7 + 0.28 * room;
  Room left(0), right(23);
  Stereo wet(n, dry.l.wrap);
  const int passes = loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Both passes use the same Room objects without clearing them, which is what carries the
    // ending's tail into the kept pass. The result is wet signal only and as long as the input, so
    // a one-shot needs silence appended to hold its tail.
    const bool keep = pass == passes - 1;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double in = (dry.l.s[k] + dry.r.s[k]) * 0.015;
      const double yl = left.Next(in, feedback, damp);
      const double yr = right.Next(in, feedback, damp);
      if (keep) {
        wet.l.s[k] = static_cast<float>(yl);
        wet.r.s[k] = static_cast<float>(yr);
      }
    }
  }
  return wet;
}

double SoftClip(double x) {
  if (std::fabs(x) < 0.5) return x;
  // The curve meets the linear part at 0.5 with the same slope and approaches 1 without passing
  // it; an input of 1 gives about 0.88.
  return std::copysign(0.5 + 0.5 * std::tanh((std::fabs(x) - 0.5) * 2.0), x);
}

void NormalizePeak(Mono& m, double peak_db) {
  const double p = m.Peak();
  if (p > 0.0) m.Scale(DbGain(peak_db) / p);
}

void NormalizePeak(Stereo& m, double peak_db) {
  const double p = m.Peak();
  // One gain for both channels preserves the stereo balance, and silence is left as it is.
  if (p > 0.0) m.Scale(DbGain(peak_db) / p);
}

void NormalizeEffect(Mono& m, double rms_db, double peak_db) {
  // Loudness is measured on a weighted copy, roughly as the ear hears it: deep rumble counts less, presence
  // (above about 1.5 kHz) a little more, so an explosion and a siren at the same reading sound alike.
  Svf low_cut(Svf::Mode::kHigh, 0.5), presence(Svf::Mode::kHigh, 0.7);
  std::vector<double> heard(m.s.size());
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const double x = low_cut.Next(m.s[i], 100.0);
    heard[i] = x + 0.6 * presence.Next(x, 1500.0);
  }
  const int window = Samples(0.05);
  double best = 0.0, sum = 0.0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    sum += heard[i] * heard[i];
    // The running sum drops the sample that leaves the 2205-sample window. Sounds shorter than
    // that are still divided by the full window, as if padded with silence.
    if (i >= static_cast<std::size_t>(window))
      sum -= heard[i - static_cast<std::size_t>(window)] * heard[i - static_cast<std::size_t>(window)];
    best = std::max(best, sum);
  }
  const double rms = std::sqrt(best / window);
  const double peak = m.Peak();
  if (rms <= 0.0 || peak <= 0.0) return;
  // The smaller gain meets both limits. If loudness asks for 2.0 but the peak allows only 1.1, the
  // sound is scaled by 1.1 and stays under its loudness target.
  m.Scale(std::min(DbGain(rms_db) / rms, DbGain(peak_db) / peak));
}

void FadeEdges(Mono& m, double in, double out) {
  const int n = m.Size();
  const int a = std::min(n, Samples(in));
  const int b = std::min(n, Samples(out));
  // The outermost samples become exactly 0. A zero-length fade skips its loop and so its division,
  // and on short sounds overlapping fades multiply.
  for (int i = 0; i < a; ++i) m.s[static_cast<std::size_t>(i)] *= static_cast<float>(i) / a;
  for (int i = 0; i < b; ++i) m.s[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / b;
}

void FadeEdges(Stereo& m, double in, double out) {
  FadeEdges(m.l, in, out);
  FadeEdges(m.r, in, out);
}

}  // namespace soundgen
