// The three act palettes: city in blue/teal dusk, desert in ochre/orange, space in violet/cyan.
#include "art.h"

namespace artgen {

const ActPalette& Palette(int act) {
  static const ActPalette kActs[3] = {
      // city: dusk blue going teal at the horizon, warm window light
      {Hex(0x1b2a5c), Hex(0x2f6f9a), Hex(0x7fd0c8), Hex(0x2c4a78), Hex(0x1f3358), Hex(0x3a4d63),
       Hex(0x35c6d0), Hex(0xffd66b)},
      // desert: ochre noon going orange
      {Hex(0xe0873a), Hex(0xf2b35c), Hex(0xffe1a0), Hex(0xc77a45), Hex(0xa35a34), Hex(0xd9a05b),
       Hex(0xff8a2a), Hex(0xfff0b8)},
      // space: deep violet with cyan light
      {Hex(0x120b2e), Hex(0x3b1e6e), Hex(0x7a3fa8), Hex(0x2a2060), Hex(0x1b1545), Hex(0x2b2350),
       Hex(0x3ee8ff), Hex(0xb8f6ff)},
  };
  return kActs[(act >= 0 && act < 3) ? act : 0];
}

}  // namespace artgen
