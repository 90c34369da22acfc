// Sprites; see sprite.h.
#include "engine/sprite.h"

namespace engine {

// Draws a rectangle of a texture, stretched to the node's content size and tinted with its
// displayed colour and opacity. Setting a texture selects the whole image and resets the content
// size, so a sub-rectangle or a size of one's own must be set after the texture.
Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
  return autoreleased<Sprite>();
}

Sprite* Sprite::create(std::string_view imagePath) {
  auto* sprite = create();
  sprite->setTexture(imagePath);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  auto* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = Ref<Texture>(texture);
  rect_ = texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
  setContentSize(rect_.size);
}

bool Sprite::setTexture(std::string_view path) {
  Texture* texture = TextureCache::shared().get(path);
  // A failed load passes null on, which clears the previous texture and shrinks the content size
  // to zero.
  setTexture(texture);
  return texture != nullptr;
}

void Sprite::setTextureRect(const Rect& pixels) {
  rect_ = pixels;
  setContentSize(pixels.size);
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld) {
  if (!texture_) return;
  const uint8_t alpha = displayedOpacity();
  if (alpha == 0) return;
  const Color3 c = displayedColor();
  Transform t = toWorld;
  // Mirrors x inside the content box: at width 100, local x 10 lands at 90, so the sprite keeps
  // its place.
  if (flipX_) t = toWorld * Transform{-1, 0, 0, 1, contentSize().width, 0};
  canvas.drawTexture(*texture_, rect_, t, contentSize(), {c.r, c.g, c.b, alpha}, blend_);
}

}  // namespace engine
