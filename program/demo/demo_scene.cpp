// The demo scene; see demo_scene.h.
#include "demo/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"

namespace voltaris {
namespace {
using engine::Color3;
using engine::Color4;
using engine::Image;
using engine::Vec2;

constexpr const char* kFont = "Font/NanumBarunGothic.ttf";

Image blank(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(std::size_t(w) * h * 4, 0);
  return image;
}

uint8_t lerp8(uint8_t a, uint8_t b, float t) {
  return uint8_t(std::lround(a + (b - a) * t));
}

// A vertical gradient, stretched over the screen by the renderer.
Image gradient(int h, Color4 top, Color4 bottom) {
  Image image = blank(4, h);
  for (int y = 0; y < h; ++y) {
    const float t = float(y) / float(h - 1);
    for (int x = 0; x < 4; ++x) {
      image.setPixel(x, y,
                     {lerp8(top.r, bottom.r, t), lerp8(top.g, bottom.g, t), lerp8(top.b, bottom.b, t), 255});
    }
  }
  return image;
}

// Coverage of a pixel by a shape given as a signed distance (negative inside),
// for edges smoothed over one pixel.
float coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A gear: a toothed ring with a hole, white so that sprites tint it.
Image gear(int size, int teeth) {
  Image image = blank(size, size);
  const float c = size / 2.0f, outer = size / 2.0f - 1, inner = outer * 0.78f, hole = outer * 0.28f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx);
      const bool tooth = std::cos(angle * teeth) > 0.1f;
      const float edge = tooth ? outer : inner;
      const float a = coverage(r - edge) * (1 - coverage(r - hole));
      const float shade = 0.8f + 0.2f * (1 - r / outer);
      image.setPixel(x, y,
                     {uint8_t(255 * shade), uint8_t(255 * shade), uint8_t(255 * shade), uint8_t(255 * a)});
    }
  }
  return image;
}

// A soft round glow for additive blending.
Image glow(int size) {
  Image image = blank(size, size);
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
      const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      image.setPixel(x, y, {255, 255, 255, uint8_t(255 * t * t)});
    }
  }
  return image;
}

// A rounded rectangle with a darker border.
Image panel(int w, int h, int radius, Color4 fill, Color4 border, int borderWidth) {
  Image image = blank(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float qx = std::max({radius - px, px - (w - radius), 0.0f});
      const float qy = std::max({radius - py, py - (h - radius), 0.0f});
      const float d = std::sqrt(qx * qx + qy * qy) - radius;  // negative inside
      const float a = coverage(d);
      const float inBorder = coverage(d + borderWidth);
      const Color4 c{lerp8(border.r, fill.r, inBorder), lerp8(border.g, fill.g, inBorder),
                     lerp8(border.b, fill.b, inBorder), uint8_t(lerp8(border.a, fill.a, inBorder) * a)};
      image.setPixel(x, y, c);
    }
  }
  return image;
}

// A little robot face in pixel art, meant to be drawn large with nearest filtering.
Image robotFace() {
  static const char* rows[] = {
      "...##...", ".######.", "#..##..#", "#.#..#.#", "########", "#.####.#", "#......#", ".######.",
  };
  Image image = blank(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (rows[y][x] == '#') image.setPixel(x, y, {90, 200, 255, 255});
      if (rows[y][x] == '.' && (y == 2 || y == 3) && (x == 2 || x == 5))
        image.setPixel(x, y, {255, 80, 80, 255});
    }
  }
  return image;
}

engine::Texture* texture(const char* name, Image image, engine::Filter filter = engine::Filter::Linear) {
  engine::Texture* t = engine::Texture::create(std::move(image), name);
  t->setFilter(filter);
  return t;
}

engine::Text* label(engine::Node* parent, const std::string& text, float size, Vec2 at, Color4 color) {
  engine::Text* node = engine::Text::create(text, kFont, size);
  node->setTextColor(color);
  node->setPosition(at);
  parent->addChild(node);
  return node;
}

// Draws its children only inside its own content rectangle.
class ClipNode : public engine::Node {
 public:
  static ClipNode* create(engine::Size size) {
    auto* node = new ClipNode();
    node->setContentSize(size);
    node->autorelease();
    return node;
  }
  void visit(engine::Canvas& canvas, const engine::Transform& parentToWorld) override {
    if (!isVisible()) return;
    const engine::Transform toWorld = parentToWorld * nodeToParentTransform();
    const Vec2 a = toWorld.apply({0, 0});
    const Vec2 b = toWorld.apply({contentSize().width, contentSize().height});
    canvas.pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    Node::visit(canvas, parentToWorld);
    canvas.popClip();
  }
};

engine::Action* forever(std::initializer_list<engine::Action*> steps) {
  return engine::RepeatForever::create(engine::Sequence::create(steps));
}
}  // namespace

engine::Scene* createDemoScene() {
  engine::Scene* scene = engine::Scene::create();
  const float W = 720, H = 1280;

  // Sky.
  engine::Sprite* sky = engine::Sprite::createWithTexture(
      texture("demo/sky", gradient(256, {18, 24, 64, 255}, {92, 54, 120, 255})));
  sky->setAnchorPoint({0, 0});
  sky->setScale(W / 4, H / 256);
  scene->addChild(sky, -10);

  label(scene, "VOLTARIS", 72, {W / 2, 1180}, {255, 230, 120, 255});
  label(scene, "Engine demo: sprites, text, input", 30, {W / 2, 1110}, {230, 230, 255, 255});
  label(scene, "엔진 데모 — 한글과 English 글꼴", 34, {W / 2, 1060}, {200, 255, 220, 255});

  // Gears turning, tinted three ways; the middle one fades in and out.
  engine::Texture* gearTexture = texture("demo/gear", gear(160, 12));
  const Color3 tints[] = {{255, 120, 90}, {120, 220, 255}, {160, 255, 120}};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* g = engine::Sprite::createWithTexture(gearTexture);
    g->setPosition(150 + 210 * i, 860);
    g->setColor(tints[i]);
    g->setScale(i == 1 ? 1.2f : 0.9f);
    g->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, i == 1 ? -360.0f : 360.0f)));
    if (i == 1) {
      g->runAction(forever({engine::FadeTo::create(1, 60), engine::FadeTo::create(1, 255)}));
    }
    scene->addChild(g);
  }

  // A glow added on top of the scene, pulsing.
  engine::Sprite* light = engine::Sprite::createWithTexture(texture("demo/glow", glow(128)));
  light->setPosition(360, 860);
  light->setColor({255, 200, 80});
  light->setBlendMode(engine::BlendMode::Additive);
  light->runAction(forever({engine::ScaleTo::create(0.75f, 2.2f), engine::ScaleTo::create(0.75f, 1.4f)}));
  scene->addChild(light, 1);

  // Pixel art drawn large and crisp, with a cascaded colour from its parent.
  engine::Node* family = engine::Node::create();
  family->setCascadeColorEnabled(true);
  family->setCascadeOpacityEnabled(true);
  family->setPosition(360, 640);
  family->runAction(forever(
      {engine::TintTo::create(1.5f, {255, 170, 170}), engine::TintTo::create(1.5f, {255, 255, 255})}));
  scene->addChild(family);
  engine::Texture* face = texture("demo/face", robotFace(), engine::Filter::Nearest);
  for (int i = -1; i <= 1; ++i) {
    engine::Sprite* s = engine::Sprite::createWithTexture(face);
    s->setScale(i == 0 ? 14 : 9);
    s->setPosition(i * 200.0f, 0);
    if (i != 0) s->setRotation(i * 12.0f);
    family->addChild(s);
  }

  // A strip of text scrolling through a clipped window.
  engine::Sprite* stripBack = engine::Sprite::createWithTexture(
      texture("demo/strip", panel(600, 64, 12, {20, 20, 40, 220}, {140, 140, 200, 255}, 3)));
  stripBack->setPosition(360, 470);
  scene->addChild(stripBack);
  ClipNode* clip = ClipNode::create({570, 56});
  clip->setAnchorPoint({0.5f, 0.5f});
  clip->setPosition(360, 470);
  scene->addChild(clip);
  engine::Text* ticker =
      label(clip, "Monster sighted downtown · 괴수 출현! · Assemble the robot · 로봇 합체 준비", 28,
            {285, 28}, {255, 255, 255, 255});
  ticker->setAnchorPoint({0, 0.5f});
  ticker->setPositionX(570);
  ticker->schedule(
      [ticker](float) {
        float x = ticker->position().x - 3;
        if (x < -ticker->contentSize().width) x = 570;
        ticker->setPositionX(x);
      },
      "scroll");

  // A loading bar filling over four seconds, again and again.
  engine::Sprite* barBack = engine::Sprite::createWithTexture(
      texture("demo/barback", panel(520, 40, 20, {30, 30, 50, 255}, {200, 200, 230, 255}, 3)));
  barBack->setPosition(360, 330);
  scene->addChild(barBack);
  engine::Texture* fillTexture =
      texture("demo/barfill", panel(512, 32, 16, {80, 220, 120, 255}, {40, 160, 80, 255}, 2));
  engine::Sprite* fill = engine::Sprite::createWithTexture(fillTexture);
  fill->setAnchorPoint({0, 0.5f});
  fill->setPosition(104, 330);
  scene->addChild(fill);
  engine::Text* percent = label(scene, "0%", 26, {360, 385}, {255, 255, 255, 255});
  fill->schedule(
      [fill, percent, frames = 0](float) mutable {
        frames = (frames + 1) % 300;
        const float done = std::min(1.0f, frames / 240.0f);
        fill->setTextureRect({0, 0, std::max(1.0f, 512 * done), 32});
        percent->setString("Loading " + std::to_string(int(std::lround(done * 100))) + "%");
      },
      "fill");

  // A button: darker and smaller while held, counts the presses.
  engine::Sprite* button = engine::Sprite::createWithTexture(
      texture("demo/button", panel(300, 96, 30, {250, 160, 60, 255}, {160, 80, 20, 255}, 5)));
  button->setPosition(360, 180);
  scene->addChild(button);
  engine::Text* caption = label(button, "Press me / 눌러 보세요", 28, {150, 48}, {60, 30, 10, 255});
  engine::Text* count = label(scene, "Pressed 0 times", 24, {360, 90}, {230, 230, 255, 255});
  auto* listener = engine::TouchListener::create();
  listener->swallow = true;
  listener->onBegan = [button](const engine::Touch& touch) {
    if (!button->boundingBox().contains(touch.location)) return false;
    button->setScale(0.94f);
    button->setColor({200, 200, 200});
    return true;
  };
  listener->onMoved = [button](const engine::Touch& touch) {
    const bool inside = button->boundingBox().contains(touch.location);
    button->setColor(inside ? Color3{200, 200, 200} : Color3{255, 255, 255});
  };
  listener->onEnded = [button, count, caption, presses = 0](const engine::Touch& touch) mutable {
    button->setScale(1);
    button->setColor({255, 255, 255});
    if (!button->boundingBox().contains(touch.location)) return;
    ++presses;
    count->setString("Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times"));
    caption->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.08f, 1.15f), engine::ScaleTo::create(0.12f, 1)}));
  };
  listener->onCancelled = [button](const engine::Touch&) {
    button->setScale(1);
    button->setColor({255, 255, 255});
  };
  engine::Director::instance().events().addTouchListener(listener, button);

  // The back key leaves, as on a phone.
  auto* keys = engine::KeyListener::create();
  keys->onReleased = [](int key) {
    if (key == engine::kKeyBack) engine::Director::instance().end();
  };
  engine::Director::instance().events().addKeyListener(keys, scene);
  return scene;
}

}  // namespace voltaris
