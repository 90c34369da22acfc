// What a renderer offers to the nodes it draws.
//
// Node-space rectangles go from (0, 0) to their size; `toWorld` maps them into
// the design area (world points, y up). A renderer maps the world onto its
// pixels with the director's fit policy.
#pragma once

#include "engine/math.h"

namespace engine {

class Texture;
class Node;

enum class BlendMode { Normal, Additive };

class Canvas {
 public:
  virtual ~Canvas() = default;
  /// Fills the node-space rectangle (0, 0, size).
  virtual void fillRect(const Transform& toWorld, Size size, Color4 color) = 0;
  /// Draws `source` (texture pixels, top-left origin) stretched over the
  /// node-space rectangle (0, 0, size), tinted and faded by `tint`.
  virtual void drawTexture(const Texture& texture, const Rect& source, const Transform& toWorld, Size size,
                           Color4 tint, BlendMode blend) = 0;
  /// Limits drawing to a world rectangle until the matching `popClip`; nested
  /// clips intersect.
  virtual void pushClip(const Rect& worldRect) = 0;
  virtual void popClip() = 0;
};

/// Draws a tree: every visible node in drawing order, with its transform.
void drawTree(Node& root, Canvas& canvas);

}  // namespace engine
