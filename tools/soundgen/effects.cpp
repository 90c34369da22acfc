// Recipes of the 53 sound effects, in the order of the game's effect index. Each recipe layers a few
// building blocks; the generator balances their loudness afterwards, so recipes only set relative levels.
#include <cmath>

#include "catalog.h"
#include "effect_kit.h"

namespace soundgen {

namespace {

using Mode = Svf::Mode;

Curve Decay(double attack, double decay60) {
  return [=](double t) { return Perc(t, attack, decay60); };
}

// Rises over `in`, holds, then falls over `out`, ending at `seconds`.
Curve Swell(double in, double out, double seconds) {
  return [=](double t) {
    if (t < in) return t / in;
    if (t > seconds - out) return std::max(0.0, (seconds - t) / out);
    return 1.0;
  };
}

// Chord of MIDI notes starting together.
std::vector<PhraseNote> Chord(double at, std::initializer_list<double> notes, double length, double level) {
  std::vector<PhraseNote> out;
  for (double n : notes) out.push_back({at, n, length, level});
  return out;
}

void Append(std::vector<PhraseNote>& to, const std::vector<PhraseNote>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// --- robot assembly -------------------------------------------------------------------------------------

Mono Combine0() {
  // A servo whirs a part into place, then it locks with a clank.
  Mono m = Tone(0.5, Wave::kSaw, Glide(180, 520, 0.5), [](double t) {
    return (0.6 + 0.4 * std::sin(2 * kPi * 18 * t)) * Swell(0.05, 0.05, 0.5)(t) * 0.5;
  });
  LowPass(m, 2500);
  m.Mix(Metal(0.6, 210, 11), Samples(0.48), 0.9);
  m.Mix(Thump(0.3, 140, 60), Samples(0.48), 0.7);
  return m;
}

Mono CombineComplete() {
  // The finished robot: a heavy lock, then a bright major brass chord with a sparkle on top.
  Mono m = Thump(0.6, 150, 45);
  m.Mix(Metal(0.8, 160, 21), 0, 0.8);
  std::vector<PhraseNote> brass = Chord(0.12, {48, 55, 60, 64, 67}, 1.4, 0.9);
  m.Mix(Phrase(Brass, brass, 22), 0, 1.0);
  m.Mix(Phrase(Bell, {{0.15, 84, 0.1, 0.4}, {0.22, 88, 0.1, 0.4}, {0.29, 91, 0.1, 0.4}, {0.36, 96, 0.1, 0.5}},
               23),
        0, 0.8);
  AddRoom(m, 0.4, 0.7);
  return m;
}

Mono CombineJointScene() {
  // Hydraulics hiss while two joints latch.
  Mono m = NoiseBand(1.0, 31, Mode::kHigh, 0.7, Hold(3500), Decay(0.02, 0.9));
  m.Scale(0.5);
  m.Mix(Metal(0.7, 180, 32), 0, 1.0);
  m.Mix(Thump(0.3, 120, 50), 0, 0.6);
  m.Mix(Metal(0.8, 240, 33), Samples(0.32), 1.0);
  m.Mix(Thump(0.3, 130, 55), Samples(0.32), 0.6);
  return m;
}

// --- buildings ------------------------------------------------------------------------------------------

Mono ExplBuilding0() {
  Mono m = Explosion(2.2, 41, 0.75);
  AddRoom(m, 0.3, 0.8);
  return m;
}

Mono ExplBuilding1() {
  // A smaller blast followed by rubble raining down.
  Mono m = Explosion(1.6, 42, 0.5);
  Noise grains(43);
  for (int k = 0; k < 40; ++k) {
    const double at = 0.25 + grains.Uniform() * 1.3;
    const double hz = 800 + grains.Uniform() * 2500;
    m.Mix(NoiseBand(0.05, 44 + static_cast<std::uint32_t>(k), Mode::kBand, 3.0, Hold(hz), Decay(0.001, 0.05)),
          Samples(at), 0.5 * (1.6 - at) / 1.6);
  }
  AddRoom(m, 0.3, 0.8);
  return m;
}

// --- the board --------------------------------------------------------------------------------------------

// Car pick blips climb a pentatonic scale as the chain grows.
Mono CarSelect(int index) {
  const double notes[] = {84, 86, 88, 91, 93};
  const double hz = MidiHz(notes[index]);
  Mono m = Tone(0.14, Wave::kSquare, Glide(hz * 0.94, hz, 0.015), Decay(0.002, 0.13));
  m.Mix(Tone(0.14, Wave::kSine, Hold(hz * 2), Decay(0.002, 0.08)), 0, 0.3);
  LowPass(m, 6000);
  return m;
}
Mono CarSelect0() {
  return CarSelect(0);
}
Mono CarSelect1() {
  return CarSelect(1);
}
Mono CarSelect2() {
  return CarSelect(2);
}
Mono CarSelect3() {
  return CarSelect(3);
}
Mono CarSelect4() {
  return CarSelect(4);
}

Mono CarSelectMiss() {
  // A low, rough double buzz: "wrong".
  Curve gate = [](double t) { return (t < 0.14 || (t > 0.18 && t < 0.38)) ? 1.0 : 0.0; };
  Curve level = [gate](double t) { return gate(t) * Swell(0.005, 0.02, 0.4)(t); };
  Mono m = Tone(0.4, Wave::kSquare, Hold(98), level);
  m.Mix(Tone(0.4, Wave::kSaw, Hold(104), level), 0, 0.8);
  LowPass(m, 1800);
  // Soften the gate edges so the buzz starts and stops cleanly.
  Svf f(Mode::kLow, 0.7);
  for (float& v : m.s) v = static_cast<float>(f.Next(v, 1500));
  return m;
}

Mono CarFly() {
  Mono m = Whoosh(0.5, 51, 500, 3500);
  m.Mix(Tone(0.5, Wave::kSine, Glide(700, 2000, 0.45), Swell(0.05, 0.2, 0.5)), 0, 0.25);
  return m;
}

// Cars burst apart in the finisher: a pop whose pitch climbs with each one.
Mono CarSplit(int index) {
  const double up = std::pow(1.122, index);
  Mono m = NoiseBand(0.12, 61 + static_cast<std::uint32_t>(index), Mode::kBand, 1.2,
                     Glide(2500 * up, 900 * up, 0.1), Decay(0.001, 0.1));
  m.Mix(Tone(0.2, Wave::kSine, Glide(700 * up, 250 * up, 0.08), Decay(0.001, 0.15)), 0, 0.9);
  const double notes[] = {79, 81, 84, 86, 88};
  m.Mix(Phrase(Bell, {{0.03, notes[index], 0.05, 0.25}}, 66), 0, 0.8);
  return m;
}
Mono CarSplit0() {
  return CarSplit(0);
}
Mono CarSplit1() {
  return CarSplit(1);
}
Mono CarSplit2() {
  return CarSplit(2);
}
Mono CarSplit3() {
  return CarSplit(3);
}
Mono CarSplit4() {
  return CarSplit(4);
}

Mono ButtonHit() {
  Mono m = Tone(0.06, Wave::kSine, Glide(2000, 1400, 0.03), Decay(0.0005, 0.05));
  m.Mix(NoiseBand(0.02, 71, Mode::kHigh, 0.7, Hold(4000), Decay(0.0003, 0.015)), 0, 0.4);
  m.Mix(Tone(0.05, Wave::kTriangle, Hold(700), Decay(0.0005, 0.04)), 0, 0.5);
  return m;
}

// --- signs: short fanfare stingers ---------------------------------------------------------------------

Mono SignReadyStart() {
  // "Ready... go!": two pickup notes into a held major chord with a cymbal.
  std::vector<PhraseNote> n = {{0.0, 67, 0.1, 0.8}, {0.16, 67, 0.1, 0.8}};
  Append(n, Chord(0.32, {60, 64, 67, 72}, 0.8, 1.0));
  Mono m = Phrase(Brass, n, 81);
  m.Mix(Crash(NoteOn{0, 0, 0.6, 82}), Samples(0.32), 0.6);
  m.Mix(Kick(NoteOn{0, 0, 1.0, 83}), Samples(0.32), 0.8);
  AddRoom(m, 0.35, 0.6);
  return m;
}

Mono SignCombine() {
  // A quick climbing arpeggio lands on a bright chord: the robot is about to form.
  std::vector<PhraseNote> arp;
  const double notes[] = {60, 64, 67, 72, 76, 79};
  for (int i = 0; i < 6; ++i) arp.push_back({i * 0.06, notes[i], 0.05, 0.7});
  Mono m = Phrase(Lead, arp, 91);
  m.Mix(Phrase(Brass, Chord(0.36, {60, 67, 72, 76}, 0.9, 1.0), 92), 0, 1.0);
  m.Mix(Phrase(Bell, {{0.36, 96, 0.1, 0.4}}, 93), 0, 0.6);
  m.Mix(Crash(NoteOn{0, 0, 0.5, 94}), Samples(0.36), 0.5);
  AddRoom(m, 0.35, 0.6);
  return m;
}

Mono SignAttackStart() {
  // "Ba-ba-BAM!": two stabs and a held chord over a boom.
  std::vector<PhraseNote> n = Chord(0.0, {62, 66, 69}, 0.08, 0.8);
  Append(n, Chord(0.14, {62, 66, 69}, 0.08, 0.8));
  Append(n, Chord(0.30, {55, 62, 67, 71}, 0.9, 1.0));
  Mono m = Phrase(Brass, n, 101);
  m.Mix(Boom(NoteOn{0, 0, 0.9, 102}), Samples(0.30), 0.6);
  m.Mix(Snare(NoteOn{0, 0, 0.8, 103}), 0, 0.4);
  m.Mix(Snare(NoteOn{0, 0, 0.8, 104}), Samples(0.14), 0.4);
  AddRoom(m, 0.35, 0.6);
  return m;
}

Mono SignFinish() {
  // The biggest stinger: a timpani roll under Bb then a long C major.
  std::vector<PhraseNote> n = Chord(0.0, {58, 62, 65, 70}, 0.35, 0.9);
  Append(n, Chord(0.42, {60, 64, 67, 72, 76}, 1.3, 1.0));
  Mono m = Phrase(Brass, n, 111);
  for (int i = 0; i < 8; ++i)
    m.Mix(Tom(NoteOn{70, 0, 0.3 + 0.08 * i, 112 + static_cast<std::uint32_t>(i)}), Samples(i * 0.05), 0.5);
  m.Mix(Boom(NoteOn{0, 0, 1.0, 121}), Samples(0.42), 0.7);
  m.Mix(Crash(NoteOn{0, 0, 0.8, 122}), Samples(0.42), 0.6);
  AddRoom(m, 0.4, 0.7);
  return m;
}

Mono SignTutorial() {
  // A friendly three-note chime.
  Mono m = Phrase(Bell, {{0.0, 88, 0.1, 0.6}, {0.12, 91, 0.1, 0.6}, {0.24, 96, 0.1, 0.7}}, 131);
  m.Mix(Phrase(Keys, {{0.24, 72, 0.5, 0.4}, {0.24, 76, 0.5, 0.4}}, 132), 0, 0.7);
  AddRoom(m, 0.3, 0.5);
  return m;
}

// --- alarms and outcomes --------------------------------------------------------------------------------

// The rising and falling wail of an air-raid siren, `cycles` times.
Mono Siren(double seconds, int cycles) {
  const double period = seconds / cycles;
  Curve hz = [period](double t) {
    const double u = 0.5 - 0.5 * std::cos(2 * kPi * t / period);
    return 520 + 560 * u + 6 * std::sin(2 * kPi * 7 * t);
  };
  Curve level = Swell(0.25, 0.35, seconds);
  Mono m = Tone(seconds, Wave::kSaw, hz, level);
  m.Mix(Tone(
            seconds, Wave::kSquare, [hz](double t) { return hz(t) * 1.004; }, level),
        0, 0.6);
  LowPass(m, 2200);
  AddRoom(m, 0.25, 0.6);
  return m;
}
Mono SirenLong() {
  return Siren(3.2, 2);
}
Mono SirenShort() {
  return Siren(1.4, 1);
}

Mono GameFail() {
  // The sad trombone: three falling notes and a long drooping last one.
  Mono m = Phrase(Brass, {{0.0, 55, 0.3, 0.9}, {0.38, 54, 0.3, 0.9}, {0.76, 53, 0.3, 0.9}}, 141);
  Mono last = Tone(
      1.4, Wave::kSaw,
      [](double t) {
        return MidiHz(52 - 0.6 * std::max(0.0, t - 0.3)) * (1 + 0.012 * std::sin(2 * kPi * 6 * t));
      },
      Swell(0.05, 0.5, 1.4));
  last.Mix(Tone(
               1.4, Wave::kSaw, [](double t) { return MidiHz(40 - 0.6 * std::max(0.0, t - 0.3)); },
               Swell(0.05, 0.5, 1.4)),
           0, 0.6);
  LowPass(last, 1400);
  m.Mix(last, Samples(1.14), 0.5);
  AddRoom(m, 0.3, 0.6);
  return m;
}

Mono Damage() {
  // The robot is struck: a heavy hit and a crackle of shorting circuits.
  Mono m = Thump(0.45, 200, 50);
  m.Mix(NoiseBand(0.3, 151, Mode::kLow, 0.8, Glide(4000, 400, 0.25), Decay(0.001, 0.25)), 0, 0.9);
  Noise jump(152);
  Mono zap(Samples(0.4));
  Osc osc(Wave::kSquare);
  double hz = 300;
  for (int i = 0; i < zap.Size(); ++i) {
    if (i % 400 == 0) hz = 150 + jump.Uniform() * 900;
    zap.s[static_cast<std::size_t>(i)] =
        static_cast<float>(osc.Next(hz) * Perc(static_cast<double>(i) / kRate, 0.01, 0.35) * 0.3);
  }
  LowPass(zap, 3000);
  m.Mix(zap, Samples(0.04), 1.0);
  return m;
}

Mono FinishCharge() {
  // A seamless two-second cycle: a pulsing power hum under a climbing ladder of blips. Every frequency makes
  // a whole number of cycles in the loop, and the second of two rendered cycles is kept, so filters are
  // settled.
  const double loop = 2.0;
  const int n = Samples(loop);
  Mono twice(2 * n);
  Svf f(Mode::kLow, 2.0);
  for (int i = 0; i < 2 * n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hum = std::sin(2 * kPi * 110 * t) + 0.6 * std::sin(2 * kPi * 220 * t + 0.5) +
                       0.35 * std::sin(2 * kPi * 330 * t + 1.0) + 0.2 * std::sin(2 * kPi * 550 * t);
    const double pulse = 0.65 + 0.35 * std::sin(2 * kPi * 4.0 * t);
    const double step_t = std::fmod(t, 0.25);
    const int step = static_cast<int>(std::fmod(t, loop) / 0.25);
    const double blip_hz = MidiHz(72 + 2 * step);
    const double blip = std::sin(2 * kPi * blip_hz * step_t) * Perc(step_t, 0.003, 0.2);
    twice.s[static_cast<std::size_t>(i)] =
        static_cast<float>(f.Next(hum * pulse * 0.5, 900 + 700 * pulse) + blip * 0.35);
  }
  Mono m(n);
  for (int i = 0; i < n; ++i) m.s[static_cast<std::size_t>(i)] = twice.s[static_cast<std::size_t>(n + i)];
  return m;
}

// --- items ---------------------------------------------------------------------------------------------

Mono ItemAssistBeam() {
  // A laser "pew" into a buzzing beam.
  Mono m = Tone(0.25, Wave::kSaw, Glide(3200, 600, 0.2), Decay(0.002, 0.25));
  Mono beam = Tone(
      1.0, Wave::kSaw, [](double t) { return 660 + 30 * std::sin(2 * kPi * 9 * t); },
      [](double t) { return Swell(0.05, 0.3, 1.0)(t) * (0.7 + 0.3 * std::sin(2 * kPi * 35 * t)); });
  beam.Mix(Tone(1.0, Wave::kSquare, Hold(990), Swell(0.05, 0.3, 1.0)), 0, 0.3);
  LowPass(beam, 3500);
  m.Mix(beam, Samples(0.1), 0.7);
  m.Mix(NoiseBand(1.1, 161, Mode::kBand, 2.0, Hold(2000), Swell(0.1, 0.3, 1.1)), 0, 0.4);
  LowPass(m, 7000);
  return m;
}

Mono ItemAssistCall() {
  // A radio call (two beeps) answered by a bot flying in.
  Mono m = Tone(0.08, Wave::kSquare, Hold(1047), Swell(0.003, 0.01, 0.08));
  m.Mix(Tone(0.08, Wave::kSquare, Hold(1319), Swell(0.003, 0.01, 0.08)), Samples(0.13), 1.0);
  LowPass(m, 4000);
  m.Mix(Whoosh(0.6, 171, 300, 2500), Samples(0.3), 0.9);
  m.Mix(Phrase(Bell, {{0.85, 84, 0.1, 0.5}, {0.95, 91, 0.1, 0.5}}, 172), 0, 0.8);
  return m;
}

Mono ItemChange() {
  // Magic: a fast sparkle climbing two octaves over a shimmer.
  std::vector<PhraseNote> n;
  const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
  for (int i = 0; i < 11; ++i) n.push_back({i * 0.045, scale[i], 0.05, 0.5});
  Mono m = Phrase(Bell, n, 181);
  m.Mix(NoiseBand(1.0, 182, Mode::kHigh, 0.7, Hold(7000), Swell(0.2, 0.6, 1.0)), 0, 0.2);
  m.Mix(Tone(0.6, Wave::kSine, Glide(500, 2000, 0.5), Swell(0.05, 0.3, 0.6)), 0, 0.2);
  AddRoom(m, 0.4, 0.6);
  return m;
}

Mono ItemRecovery() {
  // Healing: a warm rising arpeggio over a soft chord.
  std::vector<PhraseNote> n = {{0.0, 72, 0.5, 0.6},
                               {0.1, 76, 0.4, 0.6},
                               {0.2, 79, 0.3, 0.6},
                               {0.3, 84, 0.5, 0.7},
                               {0.4, 88, 0.6, 0.7}};
  Mono m = Phrase(Keys, n, 191);
  m.Mix(Phrase(Bell, {{0.4, 100, 0.1, 0.3}}, 192), 0, 0.6);
  m.Mix(Phrase(Pad, Chord(0.0, {60, 64, 67}, 0.7, 0.5), 193), 0, 0.5);
  AddRoom(m, 0.4, 0.6);
  return m;
}

Mono ItemSlow() {
  // A tape stop: everything winds down.
  Curve hz = Glide(880, 90, 1.0);
  Curve level = Swell(0.01, 0.3, 1.1);
  Mono m = Tone(1.1, Wave::kSaw, hz, level);
  m.Mix(Tone(
            1.1, Wave::kSaw, [hz](double t) { return hz(t) * 1.26; }, level),
        0, 0.7);
  m.Mix(Tone(
            1.1, Wave::kSquare, [hz](double t) { return hz(t) * 0.5; }, level),
        0, 0.5);
  LowPass(m, 2000);
  return m;
}

// --- the robot ---------------------------------------------------------------------------------------------

Mono RobotLanding() {
  Mono m = Thump(0.9, 130, 32);
  Mono dust = Explosion(1.1, 201, 0.9);
  LowPass(dust, 500);
  m.Mix(dust, 0, 0.7);
  m.Mix(Metal(0.4, 90, 202), 0, 0.5);
  AddRoom(m, 0.25, 0.7);
  return m;
}

Mono RobotPunch0() {
  Mono m = Thump(0.35, 170, 55);
  m.Mix(NoiseBand(0.12, 211, Mode::kLow, 0.7, Hold(3000), Decay(0.001, 0.1)), 0, 0.9);
  return m;
}

Mono RobotPunch1() {
  // The heavier second punch: lower body and a crunchier burst.
  Mono m = Thump(0.45, 140, 45);
  m.Mix(NoiseBand(0.18, 221, Mode::kBand, 0.8, Glide(2500, 600, 0.15), Decay(0.001, 0.16)), 0, 1.2);
  m.Mix(Thump(0.2, 300, 120), Samples(0.01), 0.3);
  return m;
}

Mono RobotRocketPunch() {
  // The fist fires off on a rocket, flies, and lands with a blast.
  Mono m = NoiseBand(0.5, 231, Mode::kBand, 1.0, Glide(600, 3000, 0.5), Swell(0.02, 0.05, 0.5));
  m.Mix(Tone(0.5, Wave::kSaw, Glide(90, 200, 0.5), Swell(0.02, 0.05, 0.5)), 0, 0.3);
  LowPass(m, 5000);
  m.Mix(Thump(0.5, 160, 45), Samples(0.5), 1.0);
  m.Mix(Explosion(0.9, 232, 0.35), Samples(0.5), 0.7);
  return m;
}

Mono RobotFinishBeam() {
  // The finisher: energy gathers, then a roaring beam fires and fades.
  Mono m = Tone(0.9, Wave::kSine, Glide(180, 1600, 0.85), Line(0.1, 0.7, 0.85));
  m.Mix(NoiseBand(0.9, 241, Mode::kBand, 3.0, Glide(500, 5000, 0.85), Line(0.0, 0.6, 0.85)), 0, 0.5);
  const double beam_s = 2.4;
  Curve level = Swell(0.02, 0.9, beam_s);
  Curve wobble = [level](double t) { return level(t) * (0.75 + 0.25 * std::sin(2 * kPi * 40 * t)); };
  Mono beam = Tone(beam_s, Wave::kSaw, Hold(110), wobble);
  beam.Mix(Tone(beam_s, Wave::kSaw, Hold(165.5), wobble), 0, 0.8);
  beam.Mix(Tone(beam_s, Wave::kSaw, Hold(221), wobble), 0, 0.6);
  beam.Mix(NoiseBand(beam_s, 242, Mode::kLow, 0.8, Hold(3000), level), 0, 0.9);
  LowPass(beam, 4000);
  beam.Mix(Thump(0.6, 120, 40), 0, 0.8);
  m.Mix(beam, Samples(0.85), 0.9);
  AddRoom(m, 0.3, 0.8);
  return m;
}

Mono RobotExplosion(double seconds, std::uint32_t seed, double size) {
  Mono m = Explosion(seconds, seed, size);
  AddRoom(m, 0.3, 0.8);
  return m;
}
Mono RobotExplosion0() {
  return RobotExplosion(1.0, 251, 0.3);
}
Mono RobotExplosion1() {
  return RobotExplosion(1.4, 252, 0.5);
}
Mono RobotExplosion2() {
  return RobotExplosion(1.8, 253, 0.7);
}
Mono RobotExplosion3() {
  // The largest: a blast and a second, deeper one right behind it.
  Mono m = Explosion(2.0, 254, 0.8);
  m.Mix(Explosion(2.4, 255, 1.0), Samples(0.25), 0.9);
  AddRoom(m, 0.35, 0.9);
  return m;
}

Mono RobotSwordHit0() {
  Mono m = Metal(0.9, 620, 261);
  m.Mix(Thump(0.2, 200, 80), 0, 0.5);
  AddRoom(m, 0.3, 0.6);
  return m;
}

Mono RobotSwordHit1() {
  Mono m = Metal(1.1, 470, 271);
  m.Mix(Metal(0.6, 830, 272), Samples(0.01), 0.5);
  m.Mix(NoiseBand(0.15, 273, Mode::kHigh, 0.7, Hold(2000), Decay(0.001, 0.12)), 0, 0.6);
  AddRoom(m, 0.3, 0.6);
  return m;
}

Mono RobotSwordSwing() {
  Mono m = Whoosh(0.35, 281, 350, 2800);
  m.Mix(Whoosh(0.3, 282, 1200, 5000), Samples(0.04), 0.5);
  return m;
}

Mono RobotDash() {
  Mono m = Whoosh(0.55, 291, 200, 1500);
  m.Mix(Tone(0.55, Wave::kSaw, Glide(70, 160, 0.5), Swell(0.05, 0.2, 0.55)), 0, 0.35);
  LowPass(m, 4000);
  return m;
}

Mono RobotCombineSub0() {
  // A servo whirs up and clicks.
  Mono m = Tone(0.45, Wave::kSaw, Glide(300, 640, 0.4), [](double t) {
    return (0.6 + 0.4 * std::sin(2 * kPi * 14 * t)) * Swell(0.03, 0.05, 0.45)(t);
  });
  LowPass(m, 2000);
  m.Mix(Metal(0.25, 900, 301), Samples(0.42), 0.6);
  return m;
}

Mono RobotCombineSub1() {
  // The servo winds back down and the part seats with a clank.
  Mono m = Tone(0.4, Wave::kSaw, Glide(560, 240, 0.4), [](double t) {
    return (0.6 + 0.4 * std::sin(2 * kPi * 12 * t)) * Swell(0.03, 0.05, 0.4)(t);
  });
  LowPass(m, 1800);
  m.Mix(Metal(0.5, 300, 311), Samples(0.38), 0.8);
  m.Mix(Thump(0.25, 130, 60), Samples(0.38), 0.5);
  return m;
}

// A rocket: an ignition crack and a roar that climbs as it leaves.
Mono RocketLaunch(double seconds, std::uint32_t seed, double pitch) {
  Mono m = NoiseBand(0.08, seed, Mode::kHigh, 0.7, Hold(1500), Decay(0.001, 0.08));
  m.Mix(NoiseBand(seconds, seed + 1, Mode::kLow, 0.9, Glide(300 * pitch, 3000 * pitch, seconds),
                  Swell(0.05, seconds * 0.5, seconds)),
        0, 1.2);
  m.Mix(Thump(0.4, 100, 40), 0, 0.6);
  return m;
}
Mono RobotRocketLaunch0() {
  return RocketLaunch(1.2, 321, 1.0);
}
Mono RobotRocketLaunch1() {
  return RocketLaunch(0.9, 331, 1.3);
}

Mono RobotSuperRocket() {
  Mono m = RocketLaunch(2.2, 341, 0.9);
  m.Mix(Tone(2.0, Wave::kSine, Glide(700, 2600, 1.8), Swell(0.3, 0.6, 2.0)), Samples(0.1), 0.35);
  m.Mix(Explosion(0.8, 343, 0.4), 0, 0.5);
  AddRoom(m, 0.3, 0.8);
  return m;
}

// --- monsters ----------------------------------------------------------------------------------------------

Mono BossAppear() {
  // Ominous low brass: C minor sinking to a dark Db major, each chord struck with an orchestral boom.
  std::vector<PhraseNote> n = Chord(0.0, {36, 43, 48, 51}, 1.4, 1.0);
  Append(n, Chord(1.55, {37, 44, 49, 53}, 1.6, 1.0));
  Mono m = Phrase(Brass, n, 351);
  LowPass(m, 1500);
  m.Mix(Boom(NoteOn{0, 0, 1.0, 352}), 0, 0.9);
  m.Mix(Boom(NoteOn{0, 0, 1.0, 353}), Samples(1.55), 0.9);
  m.Mix(NoiseBand(3.5, 354, Mode::kLow, 0.7, Hold(120), Swell(0.5, 1.0, 3.5)), 0, 1.5);
  AddRoom(m, 0.4, 0.9);
  return m;
}

Mono JacoAppear() {
  // A monster's roar: a growling low voice through a mouth that opens and closes.
  const double seconds = 1.8;
  Mono m(Samples(seconds));
  Noise breath(361);
  Osc voice(Wave::kSaw), grit(Wave::kSquare, 0.0, 0.3);
  Svf mouth(Mode::kBand, 3.0), mouth2(Mode::kBand, 4.0);
  const Curve level = Swell(0.12, 0.6, seconds);
  for (int i = 0; i < m.Size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 75 + 25 * std::sin(kPi * t / seconds) + 8 * std::sin(2 * kPi * 23 * t);
    const double x = voice.Next(hz) + 0.5 * grit.Next(hz * 1.01) + 0.6 * breath.White();
    const double open = std::sin(kPi * std::min(1.0, t / seconds));
    const double y = mouth.Next(x, 350 + 700 * open) + 0.6 * mouth2.Next(x, 1200 + 1200 * open);
    m.s[static_cast<std::size_t>(i)] = static_cast<float>(std::tanh(y * 2.0) * level(t));
  }
  m.Mix(Boom(NoteOn{0, 0, 0.8, 362}), 0, 0.5);
  AddRoom(m, 0.3, 0.8);
  return m;
}

}  // namespace

const std::vector<EffectRecipe>& Effects() {
  static const std::vector<EffectRecipe> list = {
      {"combine0", Combine0, 0, false},
      {"combine_complete", CombineComplete, 0, false},
      {"combine_jointscene", CombineJointScene, 0, false},
      {"expl_building0", ExplBuilding0, 0, false},
      {"expl_building1", ExplBuilding1, 0, false},
      {"carselect0", CarSelect0, -3, false},
      {"carselect1", CarSelect1, -3, false},
      {"carselect2", CarSelect2, -3, false},
      {"carselect3", CarSelect3, -3, false},
      {"carselect4", CarSelect4, -3, false},
      {"carselect_miss", CarSelectMiss, -3, false},
      {"car_fly", CarFly, -2, false},
      {"car_split0", CarSplit0, -2, false},
      {"car_split1", CarSplit1, -2, false},
      {"car_split2", CarSplit2, -2, false},
      {"car_split3", CarSplit3, -2, false},
      {"car_split4", CarSplit4, -2, false},
      {"button_hit", ButtonHit, -4, false},
      {"sign_readystart", SignReadyStart, 0, false},
      {"sign_combine", SignCombine, 0, false},
      {"sign_attackstart", SignAttackStart, 0, false},
      {"sign_finish", SignFinish, 0, false},
      {"sign_tutorial", SignTutorial, -2, false},
      {"siren", SirenLong, -2, false},
      {"siren_short", SirenShort, -2, false},
      {"gamefail", GameFail, 0, false},
      {"damage", Damage, 0, false},
      {"finishcharge", FinishCharge, -3, true},
      {"item_assistbeam", ItemAssistBeam, -1, false},
      {"item_assistcall", ItemAssistCall, -1, false},
      {"item_change", ItemChange, -1, false},
      {"item_recovery", ItemRecovery, -1, false},
      {"item_slow", ItemSlow, -1, false},
      {"robot_landing", RobotLanding, 0, false},
      {"robot_punch0", RobotPunch0, 0, false},
      {"robot_punch1", RobotPunch1, 0, false},
      {"robot_rocketpunch", RobotRocketPunch, 0, false},
      {"robot_finishbeam", RobotFinishBeam, 0, false},
      {"robot_explosion0", RobotExplosion0, 0, false},
      {"robot_explosion1", RobotExplosion1, 0, false},
      {"robot_explosion2", RobotExplosion2, 0, false},
      {"robot_explosion3", RobotExplosion3, 0, false},
      {"robot_swordhit0", RobotSwordHit0, 0, false},
      {"robot_swordhit1", RobotSwordHit1, 0, false},
      {"robot_swordswing", RobotSwordSwing, -1, false},
      {"robot_dash", RobotDash, -1, false},
      {"robot_combinesub0", RobotCombineSub0, -1, false},
      {"robot_combinesub1", RobotCombineSub1, -1, false},
      {"robot_rocketlaunch0", RobotRocketLaunch0, 0, false},
      {"robot_rocketlaunch1", RobotRocketLaunch1, 0, false},
      {"robot_superrocket", RobotSuperRocket, 0, false},
      {"bossappear", BossAppear, 0, false},
      {"jacoappear", JacoAppear, 0, false},
  };
  return list;
}

}  // namespace soundgen
