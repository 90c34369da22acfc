// A node that draws a texture (or a part of one) at its content size.
#pragma once

#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  /// An empty sprite (draws nothing until given a texture).
  static Sprite* create();
  /// A sprite of an image asset. A missing image gives an empty sprite and a
  /// message in `TextureCache::lastError()`.
  static Sprite* create(std::string_view imagePath);
  static Sprite* createWithTexture(Texture* texture);
  Sprite();

  /// Shows a whole texture; the content size becomes the texture's size.
  void setTexture(Texture* texture);
  /// Shows the image asset at `path`; false (and nothing shown) when it is missing.
  bool setTexture(std::string_view path);
  Texture* texture() const { return texture_.get(); }
  /// The part of the texture shown, in texture pixels from its top-left corner.
  void setTextureRect(const Rect& pixels);
  const Rect& textureRect() const { return rect_; }
  void setFlippedX(bool on) { flipX_ = on; }
  bool isFlippedX() const { return flipX_; }
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode blendMode() const { return blend_; }

  void draw(Canvas& canvas, const Transform& toWorld) override;

 private:
  Ref<Texture> texture_;
  Rect rect_;
  BlendMode blend_ = BlendMode::Normal;
  bool flipX_ = false;
};

}  // namespace engine
