// Uniform integers and reals drawn from a random bit generator, the same on
// every standard library.
//
// The engines (std::mt19937 and the like) are defined bit for bit by the
// language, but the distributions are not: each standard library turns the
// same engine output into different numbers. Recorded battles, traces and
// goldens depend on the exact values, so the game draws through these
// functions instead. They follow the algorithms of GCC's library, which the
// desktop builds have always used, so the numbers there stay what they were:
// - integers: Lemire's nearly divisionless method when the generator's range
//   is exactly 32 or 64 bits, division with rejection for other generators
//   wider than the wanted range, and for wider ranges one draw for the high
//   part (recursively) plus one for the low part, rejecting overflow;
// - reals: a canonical value in [0, 1) from as many draws as the real type's
//   digits need, scaled to [a, b).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

namespace random_detail {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;
#endif

// A value in [0, range) from one or more draws of `g`, whose results are
// exactly as wide as U; Wide is twice as wide as U.
template <class Wide, class U, class Gen>
U nearlyDivisionless(Gen& g, U range) {
  Wide product = Wide(g()) * Wide(range);
  U low = U(product);
  if (low < range) {
    const U threshold = U(-range) % range;
    while (low < threshold) {
      product = Wide(g()) * Wide(range);
      low = U(product);
    }
  }
  return U(product >> std::numeric_limits<U>::digits);
}

}  // namespace random_detail

/// A uniform integer in [a, b], both ends included; needs a <= b.
template <class Int, class Gen>
Int uniformInt(Gen& g, Int a, Int b) {
  static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
  using Unsigned = std::common_type_t<typename Gen::result_type, std::make_unsigned_t<Int>>;
  constexpr Unsigned genMin = Gen::min();
  constexpr Unsigned genMax = Gen::max();
  static_assert(genMin < genMax, "a generator needs min() < max()");
  constexpr Unsigned genRange = genMax - genMin;
  const Unsigned range = Unsigned(b) - Unsigned(a);

  Unsigned value;
  if (genRange > range) {
    const Unsigned wanted = range + 1;  // range can be zero
#if defined(__SIZEOF_INT128__)
    if constexpr (genRange == UINT64_MAX) {
      value = random_detail::nearlyDivisionless<random_detail::Uint128>(g, uint64_t(wanted));
    } else
#endif
        if constexpr (genRange == UINT32_MAX) {
      value = random_detail::nearlyDivisionless<uint64_t>(g, uint32_t(wanted));
    } else {
      const Unsigned scaling = genRange / wanted;
      const Unsigned past = wanted * scaling;
      do value = Unsigned(g()) - genMin;
      while (value >= past);
      value /= scaling;
    }
  } else if (genRange < range) {
    // Every value in [0, range] is (genRange + 1) * high + low for one high
    // in [0, range / (genRange + 1)] and one low in [0, genRange].
    // (Only reachable when the generator's range is narrower than Unsigned.)
    if constexpr (genRange < std::numeric_limits<Unsigned>::max()) {
      constexpr Unsigned genValues = genRange + 1;
      Unsigned high;  // catches the sum wrapping around
      do {
        high = genValues * uniformInt<Unsigned>(g, 0, range / genValues);
        value = high + (Unsigned(g()) - genMin);
      } while (value > range || value < high);
    } else {
      value = 0;
    }
  } else {
    value = Unsigned(g()) - genMin;
  }
  return Int(value + Unsigned(a));
}

/// A uniform real in [0, 1) from as many draws of `g` as Real's digits need.
/// The generator's range must be a power of two wide (every engine of the
/// Mersenne Twister family is), so the sums are exact.
template <class Real, class Gen>
Real canonical(Gen& g) {
  static_assert(std::is_floating_point_v<Real>);
  using Result = typename Gen::result_type;
  constexpr Result genRange = Gen::max() - Gen::min();
  static_assert((genRange & (genRange + 1)) == 0, "a generator whose range is a power of two wide");
  constexpr std::size_t bits = std::size_t(std::bit_width(genRange));
  constexpr std::size_t digits = std::size_t(std::numeric_limits<Real>::digits);
  constexpr std::size_t draws = (digits + bits - 1) / bits > 1 ? (digits + bits - 1) / bits : 1;
  // 2^bits, built by doubling so that it is exact for any width.
  Real values = 1;
  for (std::size_t i = 0; i < bits; ++i) values *= 2;

  Real sum = 0;
  Real scale = 1;
  for (std::size_t k = draws; k != 0; --k) {
    sum += Real(g() - Gen::min()) * scale;
    scale *= values;
  }
  Real value = sum / scale;
  // Rounding the sum can reach 1; the largest value below it stands in.
  if (value >= Real(1)) value = Real(1) - std::numeric_limits<Real>::epsilon() / Real(2);
  return value;
}

/// A uniform real in [a, b) (rounding can reach b when the range is wide).
template <class Real, class Gen>
Real uniformReal(Gen& g, Real a, Real b) {
  return canonical<Real>(g) * (b - a) + a;
}

}  // namespace engine
