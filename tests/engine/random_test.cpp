// The engine's uniform draws against the standard library's distributions.
//
// GCC's library is the reference: built with it, every draw must equal what
// std::uniform_int_distribution, std::uniform_real_distribution and
// std::generate_canonical give for the same engine state, since the desktop's
// traces and goldens were made with those. The draws are also pinned by a
// digest, so that a build with another standard library (whose distributions
// differ) still checks that it draws the same numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

// Folds the bytes of `value` into an FNV-1a digest.
template <class T>
void fold(uint64_t& digest, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (unsigned char b : bytes) digest = (digest ^ b) * 0x100000001b3ull;
}

constexpr uint64_t kDigestStart = 0xcbf29ce484222325ull;
constexpr int kSeeds = 40;
constexpr int kDrawsPerSeed = 50;

template <class Int>
struct IntRange {
  Int min, max;
};

// Every range drawn from one engine type, `kDrawsPerSeed` draws per seed,
// each compared with the standard distribution when built with GCC's library;
// returns the digest of all the draws.
template <class Engine, class Int>
uint64_t checkInts(const std::vector<IntRange<Int>>& ranges) {
  uint64_t digest = kDigestStart;
  for (const IntRange<Int>& r : ranges) {
    for (int seed = 0; seed < kSeeds; ++seed) {
      Engine ours(static_cast<typename Engine::result_type>(seed * 7919 + 1));
      [[maybe_unused]] Engine theirs = ours;
      [[maybe_unused]] std::uniform_int_distribution<Int> distribution(r.min, r.max);
      for (int i = 0; i < kDrawsPerSeed; ++i) {
        const Int value = engine::uniformInt(ours, r.min, r.max);
        EXPECT_LE(r.min, value);
        EXPECT_LE(value, r.max);
#if defined(__GLIBCXX__)
        EXPECT_EQ(value, distribution(theirs)) << "range " << std::to_string(r.min) << ".."
                                               << std::to_string(r.max) << " seed " << seed << " draw " << i;
#endif
        fold(digest, value);
      }
      // The same number of engine draws too: the next draw must agree.
#if defined(__GLIBCXX__)
      EXPECT_EQ(ours(), theirs());
#endif
    }
  }
  return digest;
}

template <class Engine, class Real>
uint64_t checkReals(const std::vector<std::pair<Real, Real>>& ranges) {
  uint64_t digest = kDigestStart;
  for (const auto& [low, high] : ranges) {
    for (int seed = 0; seed < kSeeds; ++seed) {
      Engine ours(static_cast<typename Engine::result_type>(seed * 104729 + 3));
      [[maybe_unused]] Engine theirs = ours;
      [[maybe_unused]] std::uniform_real_distribution<Real> distribution(low, high);
      for (int i = 0; i < kDrawsPerSeed; ++i) {
        const Real value = engine::uniformReal(ours, low, high);
#if defined(__GLIBCXX__)
        EXPECT_EQ(value, distribution(theirs))
            << "range " << low << ".." << high << " seed " << seed << " draw " << i;
#endif
        fold(digest, value);
      }
#if defined(__GLIBCXX__)
      EXPECT_EQ(ours(), theirs());
#endif
    }
  }
  return digest;
}

// The ranges the game draws (small, negative, one value, the whole of int) and
// the edges of each algorithm: a range one short of the engine's, the engine's
// own, and wider ones that need two or more draws per value.
const std::vector<IntRange<int>> kIntRanges = {
    {0, 0},
    {5, 5},
    {-3, -3},
    {0, 1},
    {1, 3},
    {1, 4},
    {-10, 10},
    {30, 60},
    {0, 1000000},
    {-7, -2},
    {0, INT_MAX - 1},
    {0, INT_MAX},
    {INT_MIN, -1},
    {INT_MIN, 0},
    {INT_MIN + 1, INT_MAX},
    {INT_MIN, INT_MAX},
};
const std::vector<IntRange<unsigned>> kUnsignedRanges = {
    {0, 0},           {0, 2},           {0, 0x7fffffffu},           {0, 0xfffffffeu},
    {1, 0xffffffffu}, {0, 0xffffffffu}, {0x80000000u, 0x80000005u},
};
const std::vector<IntRange<int64_t>> kWideRanges = {
    {0, 0},
    {-1, 1},
    {0, int64_t(1) << 32},  // one more value than a 32-bit engine gives
    {0, (int64_t(1) << 32) - 1},
    {-(int64_t(1) << 40), int64_t(1) << 40},
    {0, (int64_t(1) << 62) + 12345},
    {INT64_MIN, INT64_MAX},
    {INT64_MIN + 1, -1},
};
const std::vector<IntRange<uint64_t>> kUnsignedWideRanges = {
    {0, UINT64_MAX},
    {0, UINT64_MAX - 1},
    {5, uint64_t(1) << 33},
};

struct Pinned {
  const char* what;
  uint64_t digest;
};

TEST(UniformDraws, IntegersMatchTheReferenceLibraryOverEnginesAndRanges) {
  // The Mersenne Twisters take the nearly divisionless path (32- and 64-bit),
  // minstd_rand (range 1..2^31 - 2) the division path, and every range wider
  // than the engine's the path that puts two draws together.
  const Pinned draws[] = {
      {"mt19937 int", checkInts<std::mt19937>(kIntRanges)},
      {"mt19937 unsigned", checkInts<std::mt19937>(kUnsignedRanges)},
      {"mt19937 int64", checkInts<std::mt19937>(kWideRanges)},
      {"mt19937 uint64", checkInts<std::mt19937>(kUnsignedWideRanges)},
      {"mt19937_64 int", checkInts<std::mt19937_64>(kIntRanges)},
      {"mt19937_64 int64", checkInts<std::mt19937_64>(kWideRanges)},
      {"mt19937_64 uint64", checkInts<std::mt19937_64>(kUnsignedWideRanges)},
      {"minstd_rand int", checkInts<std::minstd_rand>(kIntRanges)},
      {"minstd_rand int64", checkInts<std::minstd_rand>(kWideRanges)},
  };
  const uint64_t pinned[] = {
      0x4c74c42b8901dacfull, 0x9801ceeffde17301ull, 0x257cfefb375eebd5ull,
      0xd335163ddf1f3f9eull, 0x4ed5807c3adee00eull, 0x9090f1d019f0af7bull,
      0xc4c028cadbb8d89bull, 0x6001770daa72ed29ull, 0x2f5f8e9d3c38acf6ull,
  };
  for (std::size_t i = 0; i < std::size(draws); ++i)
    EXPECT_EQ(draws[i].digest, pinned[i]) << draws[i].what << std::hex << " 0x" << draws[i].digest;
}

TEST(UniformDraws, RealsMatchTheReferenceLibraryOverEnginesAndRanges) {
  const std::vector<std::pair<float, float>> floats = {{0.f, 1.f},    {-2.5f, 1e6f},   {-1.f, 1.f},
                                                       {10.f, 10.5f}, {-1e30f, 1e30f}, {0.f, 1e-30f}};
  const std::vector<std::pair<double, double>> doubles = {
      {0., 1.}, {-2.5, 1e6}, {-1e300, 1e300}, {1., 1. + 1e-12}, {-5., -4.}};
  const Pinned draws[] = {
      {"mt19937 float", checkReals<std::mt19937>(floats)},
      {"mt19937 double", checkReals<std::mt19937>(doubles)},
      {"mt19937_64 float", checkReals<std::mt19937_64>(floats)},
      {"mt19937_64 double", checkReals<std::mt19937_64>(doubles)},
  };
  const uint64_t pinned[] = {0x41c9f2d68be61689ull, 0x8c2a5350b273e4caull, 0xa3df6d0432b68843ull,
                             0x5dbe7f0468815c43ull};
  for (std::size_t i = 0; i < std::size(draws); ++i)
    EXPECT_EQ(draws[i].digest, pinned[i]) << draws[i].what << std::hex << " 0x" << draws[i].digest;
}

// A canonical value built from engine output that rounds up to 1 stands in as
// the largest value below 1, as the reference does.
TEST(UniformDraws, ACanonicalValueThatRoundsToOneStaysBelowIt) {
  struct AllOnes {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }
    result_type operator()() { return UINT32_MAX; }
  };
  AllOnes ours;
  [[maybe_unused]] AllOnes theirs;
  const float f = engine::canonical<float>(ours);
  const double d = engine::canonical<double>(ours);
  EXPECT_LT(f, 1.f);
  EXPECT_LT(d, 1.);
  EXPECT_EQ(f, std::nextafter(1.f, 0.f));
#if defined(__GLIBCXX__)
  EXPECT_EQ(f, (std::generate_canonical<float, 24>(theirs)));
  EXPECT_EQ(d, (std::generate_canonical<double, 53>(theirs)));
#endif
}

// The game's battles draw from the C library's lrand48, seeded with srand48:
// both are defined exactly (a 48-bit linear congruential sequence whose high
// 31 bits are drawn; the seed's low 32 bits become the state's high bits,
// 0x330E its low 16), so every C library gives the same sequence. Checked
// here against that definition for the seeds the game and its tests use.
TEST(UniformDraws, TheCLibrarysLrand48FollowsTheFortyEightBitSequence) {
  for (long seed : {0L, 1L, 3L, 7L, 99L, 0x1234ABCDL, 0x7fffffffL, -1L, long(int32_t(0x80000000u))}) {
    SCOPED_TRACE(seed);
    srand48(seed);
    uint64_t state = (uint64_t(uint32_t(seed)) << 16) | 0x330Eu;
    for (int i = 0; i < 1000; ++i) {
      state = (state * 0x5DEECE66Dull + 0xB) & ((uint64_t(1) << 48) - 1);
      ASSERT_EQ(lrand48(), long(state >> 17)) << "draw " << i;
    }
  }
}

}  // namespace
