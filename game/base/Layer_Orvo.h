// The base of every scene layer and dialog: a colour layer of the visible size.
#pragma once

#include "engine/director.h"
#include "engine/scene.h"

class Layer_Orvo : public engine::ColorLayer {
 public:
  /// Fills the visible size with `color` (opacity in its alpha); false on failure.
  bool initWithColor(engine::Color4 color) {
    setContentSize(engine::Director::instance().visibleSize());
    setFillColor(color);
    return true;
  }
};
