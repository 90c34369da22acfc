// Deep copies of node subtrees (LayoutLoader::clone): the geometry, colour,
// names, tags and z-orders every node has, plus what each kind draws. Widgets
// copy their own state (and list and page views their own items).
#include "engine/layout.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// The node alone, with what its kind draws, but none of the common state.
Node* cloneAlone(const Node* n) {
  if (auto* w = dynamic_cast<const Widget*>(n)) return w->cloneWidget();
  if (auto* s = dynamic_cast<const Sprite*>(n)) {
    auto* c = Sprite::create();
    if (s->texture()) c->setTexture(s->texture());
    c->setTextureRect(s->textureRect());
    c->setFlippedX(s->isFlippedX());
    c->setBlendMode(s->blendMode());
    return c;
  }
  if (auto* t = dynamic_cast<const Text*>(n)) {
    auto* c = Text::create(t->string(), t->fontFile(), t->fontSize());
    c->setTextColor(t->textColor());
    c->setAlignment(t->alignment());
    return c;
  }
  if (dynamic_cast<const ColorLayer*>(n)) return autoreleased<ColorLayer>();
  return Node::create();
}

}  // namespace

// Recursive; trees from layouts are no deeper than the reader's bound.
Node* LayoutLoader::clone(const Node* node) {
  if (!node) return nullptr;
  Node* copy = cloneAlone(node);
  copy->setName(node->name());
  copy->setTag(node->tag());
  copy->setLocalZOrder(node->localZOrder());
  copy->setAnchorPoint(node->anchorPoint());
  copy->setContentSize(node->contentSize());
  copy->setPosition(node->position());
  copy->setScale(node->scaleX(), node->scaleY());
  copy->setRotation(node->rotation());
  copy->setVisible(node->isVisible());
  copy->setOpacity(node->opacity());
  copy->setColor(node->color());
  copy->setCascadeOpacityEnabled(node->isCascadeOpacityEnabled());
  copy->setCascadeColorEnabled(node->isCascadeColorEnabled());
  // List and page views copy their own items; every other child is copied here.
  const auto* widget = dynamic_cast<const Widget*>(node);
  for (const auto& child : node->children()) {
    if (widget && widget->isInternalChild(child.get())) continue;
    copy->addChild(clone(child.get()), child->localZOrder());
  }
  return copy;
}

}  // namespace engine
