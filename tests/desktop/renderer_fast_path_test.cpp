// The software renderer's fast paths: turned and mirrored quads drawn as
// rotating copies (skewed ones still as triangles), tinted copies of pictures
// whose tint holds from frame to frame, and very large turned pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "desktop_fixture.h"
#include "engine/sdl/renderer.h"
#include "engine/sprite.h"

namespace {
using engine::Color4;

engine::Image solid(int w, int h, Color4 c) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
  return image;
}

bool near(Color4 a, Color4 b, int tolerance = 3) {
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::string text(Color4 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class RendererFastPathTest : public DesktopTest {
 protected:
  engine::Image draw() {
    if (!renderer) renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
    renderer->render(*scene);
    return renderer->readPixels();
  }
  engine::Sprite* sprite(engine::Node* parent, Color4 color, int w, int h) {
    auto* s = engine::Sprite::createWithTexture(engine::Texture::create(solid(w, h, color)));
    parent->addChild(s);
    return s;
  }
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

TEST_F(RendererFastPathTest, TurnedAndMirroredQuadsAreCopiesAndOnlySkewedOnesTriangles) {
  struct Case {
    const char* name;
    float parentScaleX, parentScaleY, rotation;
    bool flipX;
    int copies, batches;
    engine::Vec2 inside, outside;  // world points on and off the 200 x 20 bar
  };
  const Case cases[] = {
      {"a quarter turn", 1, 1, 90, false, 1, 0, {360, 560}, {440, 640}},
      {"a slant", 1, 1, 30, false, 1, 0, {360 + 80 * 0.866f, 640 - 80 * 0.5f}, {360, 560}},
      {"mirrored and turned", 1, 1, -45, true, 1, 0, {360 + 70 * 0.707f, 640 + 70 * 0.707f}, {360 + 70, 640}},
      {"mirrored by the parent", -1, 1, 0, false, 1, 0, {300, 640}, {360, 700}},
      {"upside down by the parent", 1, -1, 180, false, 1, 0, {280, 640}, {360, 700}},
      {"skewed: turned under an uneven scale", 2, 1, 45, false, 0, 1, {360, 640}, {360, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(360, 640);
    parent->setScale(c.parentScaleX, c.parentScaleY);
    scene->addChild(parent);
    engine::Sprite* bar = sprite(parent, {0, 255, 0, 255}, 200, 20);
    bar->setRotation(c.rotation);
    bar->setFlippedX(c.flipX);
    const engine::Image image = draw();
    EXPECT_EQ(renderer->stats().copies, c.copies);
    EXPECT_EQ(renderer->stats().batches, c.batches);
    const Color4 on = image.pixel(int(c.inside.x), 1280 - int(c.inside.y));
    const Color4 off = image.pixel(int(c.outside.x), 1280 - int(c.outside.y));
    EXPECT_TRUE(near(on, {0, 255, 0, 255})) << "on the bar " << text(on);
    EXPECT_TRUE(near(off, {0, 0, 0, 255})) << "off the bar " << text(off);
  }
}

TEST_F(RendererFastPathTest, AHeldTintIsDrawnFromACopyThatLooksLikeTheModulatedPicture) {
  scene->addChild(engine::ColorLayer::create({60, 60, 60, 255}, {720, 1280}));
  engine::Sprite* s = sprite(scene, {200, 180, 255, 230}, 100, 100);
  s->setPosition(360, 640);
  s->setScale(1.5f);
  s->setRotation(10);  // the copy serves the turned path as well
  s->setColor({255, 128, 40});
  s->setOpacity(200);
  const Color4 modulated = draw().pixel(360, 640);
  EXPECT_EQ(renderer->stats().tinted, 0) << "a tint seen for the first time is modulated";
  const Color4 fromCopy = draw().pixel(360, 640);
  EXPECT_EQ(renderer->stats().tinted, 1);
  EXPECT_EQ(renderer->tintedCopyCount(), 1u);
  EXPECT_TRUE(near(fromCopy, modulated, 2)) << text(fromCopy) << " vs " << text(modulated);

  // A fade changes the tint every frame: no copy is made for any of its steps.
  for (int frame = 0; frame < 10; ++frame) {
    s->setOpacity(uint8_t(190 - frame * 10));
    draw();
    EXPECT_EQ(renderer->stats().tinted, 0) << "fade frame " << frame;
  }
  EXPECT_LE(renderer->tintedCopyCount(), 1u);

  // New pixels make a new copy; a destroyed picture takes its copies along.
  s->setOpacity(200);
  s->texture()->setImage(solid(100, 100, {0, 255, 0, 255}));
  draw();
  const Color4 recoloured = draw().pixel(360, 640);
  EXPECT_EQ(renderer->stats().tinted, 1);
  EXPECT_TRUE(
      near(recoloured, {60 * 55 / 255, (255 * 128 / 255 * 200 + 60 * 55) / 255, 60 * 55 / 255, 255}, 3))
      << text(recoloured);
  s->removeFromParent();
  engine::ReleasePool::drain();
  EXPECT_EQ(renderer->tintedCopyCount(), 0u);
}

TEST_F(RendererFastPathTest, ALargeTurnedPictureHeldInOnePoseIsKeptAndDrawsTheSamePixels) {
  // Soft edges and uneven alpha, so a kept picture that lost or doubled its
  // alpha, or landed a pixel off, would show.
  engine::Image picture;
  picture.width = 300;
  picture.height = 260;
  picture.rgba.resize(std::size_t(300) * 260 * 4);
  for (int y = 0; y < 260; ++y)
    for (int x = 0; x < 300; ++x)
      picture.setPixel(x, y,
                       {uint8_t(x * 5 / 6), uint8_t(y), uint8_t(255 - x / 2), uint8_t(40 + (x + y) % 200)});
  auto setUp = [&](engine::Scene& into) {
    into.addChild(engine::ColorLayer::create({20, 90, 160, 255}, {720, 1280}));
    auto* s = engine::Sprite::createWithTexture(engine::Texture::create(picture));
    s->setPosition(-40.6f, 700.3f);  // off the left edge, between pixels
    s->setScale(1.3f, 1.1f);
    s->setRotation(-7.25f);
    into.addChild(s);
    return s;
  };
  engine::Sprite* sprite = setUp(*scene);
  auto fresh = [&] {
    auto other = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
    other->render(*scene);
    return other->readPixels();
  };
  const engine::Image first = draw();
  EXPECT_EQ(renderer->stats().kept, 0) << "a pose seen once is drawn as it comes";
  const engine::Image second = draw();
  EXPECT_EQ(renderer->stats().kept, 1);
  EXPECT_EQ(second.rgba, first.rgba) << "the kept picture lands exactly where the copy did";
  draw();
  EXPECT_EQ(renderer->stats().kept, 1);

  // A new pose is kept at once (the picture held its last one) and draws as a fresh copy would.
  sprite->setRotation(-6.5f);
  EXPECT_EQ(draw().rgba, fresh().rgba);
  EXPECT_EQ(renderer->stats().kept, 1);
  // New pixels in the same pose are not drawn from the old ones.
  picture.setPixel(150, 130, {255, 255, 255, 255});
  for (int x = 0; x < 300; ++x) picture.setPixel(x, 100, {255, 0, 0, 255});
  sprite->texture()->setImage(picture);
  EXPECT_EQ(draw().rgba, fresh().rgba);
  EXPECT_EQ(draw().rgba, fresh().rgba);
  EXPECT_EQ(renderer->stats().kept, 1);
  // Small pictures are turned afresh every frame.
  sprite->setScale(0.5f);
  draw();
  draw();
  EXPECT_EQ(renderer->stats().kept, 0);
}

TEST_F(RendererFastPathTest, OpaquePicturesAreCopiedInTheLayoutOfTheSurfaceDrawnInto) {
  // A window's surface under X is RGB888; the pictures are ARGB8888.
  engine::Image gradient;
  gradient.width = 64;
  gradient.height = 48;
  gradient.rgba.resize(std::size_t(64) * 48 * 4);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      gradient.setPixel(x, y, {uint8_t(x * 4), uint8_t(y * 5), uint8_t(x + y), 255});
  scene->addChild(engine::ColorLayer::create({30, 30, 30, 255}, {720, 1280}));
  auto* still = engine::Sprite::createWithTexture(engine::Texture::create(gradient));
  still->setPosition(100, 100);
  scene->addChild(still);
  auto* stretched = engine::Sprite::createWithTexture(engine::Texture::create(gradient));
  stretched->setPosition(360, 640);
  stretched->setScale(3.3f, 2.1f);
  scene->addChild(stretched);
  auto* faded = engine::Sprite::createWithTexture(engine::Texture::create(gradient));
  faded->setPosition(500, 300);
  faded->setOpacity(128);  // blended: drawn from the picture itself
  scene->addChild(faded);
  auto* turned = engine::Sprite::createWithTexture(engine::Texture::create(gradient));
  turned->setPosition(200, 900);
  turned->setRotation(20);
  scene->addChild(turned);
  auto drawInto = [&](uint32_t format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<uint8_t> pixels;
    int native = 0;
    {
      engine::sdl::SdlRenderer drawing(sdl, format);
      drawing.render(*scene);
      drawing.render(*scene);
      native = drawing.stats().native;
      pixels = drawing.readPixels().rgba;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return std::make_pair(native, pixels);
  };
  const auto [asWindow, windowPixels] = drawInto(SDL_PIXELFORMAT_RGB888);
  const auto [unknown, plainPixels] = drawInto(0);
  EXPECT_EQ(asWindow, 2) << "the still and the stretched picture";
  EXPECT_EQ(unknown, 0);
  EXPECT_TRUE(windowPixels == plainPixels) << "the copies draw what converting every frame drew";
}

TEST_F(RendererFastPathTest, VeryLargeTurnedAndSkewedPicturesDraw) {
  // SDL's software triangle rasteriser fails on pictures this large; turned
  // ones take the copy path, skewed ones are cut into pieces it can handle.
  for (float parentScaleX : {1.0f, 1.3f}) {
    SCOPED_TRACE(parentScaleX);
    scene->removeAllChildren();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(360, 640);
    parent->setScaleX(parentScaleX);
    scene->addChild(parent);
    engine::Sprite* big = sprite(parent, {255, 0, 0, 255}, 1600, 1400);
    big->setRotation(33);
    auto* fill = engine::ColorLayer::create({0, 0, 255, 255}, {1600, 1400});
    fill->setPosition(-1400, -1400);
    fill->setRotation(-20);
    parent->addChild(fill);
    const engine::Image image = draw();
    EXPECT_TRUE(near(image.pixel(360, 640), {255, 0, 0, 255}));
    EXPECT_TRUE(near(image.pixel(20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(image.pixel(5, 1270), {0, 0, 255, 255})) << text(image.pixel(5, 1270));
  }
}

}  // namespace
