// Fresh-generator random numbers; see Table_Random.h.
#include "table/Table_Random.h"

#include <random>
#include <utility>

#include "engine/random.h"

namespace {

std::function<unsigned()>& SeedSource() {
  static std::function<unsigned()> source;
  return source;
}

}  // namespace

Table_FreshTwister::Table_FreshTwister(uint32_t seed) : seed_(seed) {
  seeded_[0] = seed;
}

Table_FreshTwister::~Table_FreshTwister() = default;

Table_FreshTwister::result_type Table_FreshTwister::operator()() {
  // Draw i (below 624 - 397) stirs seeded words i, i + 1 and i + 397 only;
  // later draws read words already stirred, so they come from a whole twister.
  if (drawn_ + 1 + kShift >= kWords) {
    if (!whole_) {
      whole_ = std::make_unique<std::mt19937>(seed_);
      whole_->discard(drawn_);
    }
    ++drawn_;
    return (*whole_)();
  }
  const std::size_t i = drawn_++;
  for (; filled_ <= i + kShift; ++filled_) {
    const uint32_t before = seeded_[filled_ - 1];
    seeded_[filled_] = 1812433253u * (before ^ (before >> 30)) + uint32_t(filled_);
  }
  const uint32_t joined = (seeded_[i] & 0x80000000u) | (seeded_[i + 1] & 0x7fffffffu);
  uint32_t y = seeded_[i + kShift] ^ (joined >> 1) ^ ((joined & 1u) ? 0x9908b0dfu : 0u);
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

void Table_Random::Set_SeedSource(std::function<unsigned()> source) {
  SeedSource() = std::move(source);
}

unsigned Table_Random::Get_Seed() {
  if (SeedSource()) return SeedSource()();
  // Opening the device costs far more than reading it, and the game draws
  // many times a frame: one device stays open for the process.
  static std::random_device device;
  return device();
}

int Table_Random::Get_RandomInt(int min, int max) {
  if (min > max) std::swap(min, max);
  Table_FreshTwister generator(Get_Seed());
  return engine::uniformInt(generator, min, max);
}

float Table_Random::Get_RandomFloat(float min, float max) {
  if (!(min < max)) return min;
  Table_FreshTwister generator(Get_Seed());
  float value = engine::uniformReal(generator, min, max);
  // Rounding in the scaling can reach the upper bound for floats.
  if (!(value < max)) value = min;
  return value;
}
