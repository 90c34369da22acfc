// Fresh-generator random numbers; see Table_Random.h.
#include "table/Table_Random.h"

#include <random>
#include <utility>

namespace {

std::function<unsigned()>& SeedSource() {
  static std::function<unsigned()> source;
  return source;
}

}  // namespace

void Table_Random::Set_SeedSource(std::function<unsigned()> source) {
  SeedSource() = std::move(source);
}

unsigned Table_Random::Get_Seed() {
  if (SeedSource()) return SeedSource()();
  // Opening the device costs far more than reading it, and the game draws
  // many times a frame: one device stays open for the process.
  static std::random_device device("default");
  return device();
}

int Table_Random::Get_RandomInt(int min, int max) {
  if (min > max) std::swap(min, max);
  std::mt19937 generator(Get_Seed());
  std::uniform_int_distribution<int> distribution(min, max);
  return distribution(generator);
}

float Table_Random::Get_RandomFloat(float min, float max) {
  if (!(min < max)) return min;
  std::mt19937 generator(Get_Seed());
  std::uniform_real_distribution<float> distribution(min, max);
  float value = distribution(generator);
  // Rounding inside the distribution can reach the upper bound for floats.
  if (!(value < max)) value = min;
  return value;
}
