// Uniform random integers and floats, each from a fresh generator.
//
// Every call seeds its own Mersenne Twister from the system's random device, so
// consecutive draws are independent. For replays (the program's --seed option)
// and tests the seed source can be replaced; each call still makes a fresh
// generator, taking its seed from that source.
#pragma once

#include <functional>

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
