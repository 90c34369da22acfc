// The image files of particles and touch cursors and the layout files of the
// animated effects. Built in.
#pragma once

#include <string>

#include "table/Table_Types.h"

class Table_Effect {
 public:
  /// Image of an effect; empty for a value outside the list.
  std::string Get_EffectImagePath(Index_Effect effect) const;
  /// Layout file of an animated effect; empty for a value outside the list.
  std::string Get_EffectActionPath(Index_EffectAction action) const;
};
