// Uniform random integers and floats, each from a fresh generator.
//
// Every call seeds its own Mersenne Twister from the system's random device, so
// consecutive draws are independent. For replays (the program's --seed option)
// and tests the seed source can be replaced; each call still makes a fresh
// generator, taking its seed from that source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

/// The draws of a std::mt19937 freshly seeded with `seed`, value for value,
/// without building its whole state first: a fresh twister fills 624 words
/// and stirs them all before its first draw, while that draw needs only the
/// first 398 seeded words. The game makes one per draw, many times a frame.
class Table_FreshTwister {
 public:
  using result_type = std::mt19937::result_type;
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  explicit Table_FreshTwister(uint32_t seed);
  ~Table_FreshTwister();
  result_type operator()();

 private:
  static constexpr std::size_t kWords = 624, kShift = 397;
  uint32_t seeded_[kWords];  // the seeded state, filled as far as draws need
  std::size_t filled_ = 1;
  std::size_t drawn_ = 0;
  std::unique_ptr<std::mt19937> whole_;  // past the draws the short way covers
  uint32_t seed_;
};

class Table_Random {
 public:
  /// A uniform integer in [min, max], both ends included. With min > max the
  /// bounds are swapped rather than drawing from an empty range.
  static int Get_RandomInt(int min, int max);
  /// A uniform float in [min, max); min when the range is empty.
  static float Get_RandomFloat(float min, float max);

  /// Replaces where the seeds come from; nullptr restores the random device.
  static void Set_SeedSource(std::function<unsigned()> source);

 private:
  static unsigned Get_Seed();
};
