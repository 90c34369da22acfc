// The renderer read back: fills, bars, tint and opacity, additive blending,
// clipping, rotation, re-upload on a pixel change and release on destruction.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "engine/sdl/renderer.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace {
using engine::Color4;

// Builds small scenes, draws them into an offscreen renderer and compares single pixels of the
// image read back. Scene positions count y upwards from the bottom while image rows count down
// from the top, so a point at height y is found near row 1280 - y. The fixture keeps its renderer
// from one draw to the next, which lets the later tests watch the texture and text caches through
// its counters.
engine::Image solid(int w, int h, Color4 c) {
  engine::Image image;
  image.width = w;
  image.height = h;
  // Four bytes per pixel, allocated before setPixel writes into them.
  image.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
  return image;
}

// Channels within a small distance, as blending rounds a little differently per path.
::testing::AssertionResult near(Color4 actual, Color4 expected, int tolerance = 3) {
  auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
  // Alpha is compared as well, so an expected colour needs the final opacity of the output, 255 in
  // these tests.
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << "), want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

class RendererTest : public DesktopTest {
 protected:
  engine::Image draw(int w = 720, int h = 1280) {
    // A renderer is made on the first draw and again only when the size changes. Reusing it is
    // what keeps its caches and counters meaningful across draws.
    if (!renderer || renderer->outputSize() != engine::Size(float(w), float(h))) {
      renderer = engine::sdl::SdlRenderer::createOffscreen(w, h);
    }
    renderer->render(*scene);
    return renderer->readPixels();
  }
  engine::Sprite* square(Color4 color, float size, engine::Vec2 at) {
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture::create(solid(4, 4, color)));
    // The picture is 4 pixels wide, so a size of 100 becomes a scale of 25. The position is the
    // centre of the square.
    s->setScale(size / 4);
    s->setPosition(at);
    scene->addChild(s);
    return s;
  }
  // Null until the first draw, so a test has to draw before it reads the counters.
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

TEST_F(RendererTest, RedLayerOverTheLowerHalfGivesRedPixelsThere) {
  scene->addChild(engine::ColorLayer::create({255, 0, 0, 255}, {720, 640}));
  const engine::Image image = draw();
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 1280);
  // The layer covers heights 0 to 640, which are rows 640 to 1279. The samples at 641 and 638 stay
  // just clear of the edge.
  for (int y : {641, 900, 1279}) EXPECT_TRUE(near(image.pixel(360, y), {255, 0, 0, 255})) << y;
  for (int y : {0, 300, 638}) EXPECT_TRUE(near(image.pixel(360, y), {0, 0, 0, 255})) << y;
}

TEST_F(RendererTest, BarsStayBlackAndNothingDrawsOnThem) {
  // The 720 wide design area sits in the middle of 1000 columns, leaving bars of (1000 - 720) / 2
  // = 140 on each side.
  engine::Director::instance().setFrameSize({1000, 1280});
  auto* layer = engine::ColorLayer::create({0, 0, 255, 255}, {1000, 1280});
  layer->setPosition(-200, 0);  // reaches beyond the design area on both sides
  scene->addChild(layer);
  const engine::Image image = draw(1000, 1280);
  // The layer spans design x -200 to 800, output columns -60 to 940, so it would cover columns 100
  // and 900 if the bars were not kept clear.
  EXPECT_TRUE(near(image.pixel(100, 640), {0, 0, 0, 255}));
  EXPECT_TRUE(near(image.pixel(900, 640), {0, 0, 0, 255}));
  EXPECT_TRUE(near(image.pixel(141, 640), {0, 0, 255, 255}));
  EXPECT_TRUE(near(image.pixel(858, 640), {0, 0, 255, 255}));
}

TEST_F(RendererTest, TintOpacityAndCascadedColourMultiply) {
  engine::Node* parent = engine::Node::create();
  // Without these two switches the parent's colour and opacity would not reach the sprite.
  parent->setCascadeColorEnabled(true);
  parent->setCascadeOpacityEnabled(true);
  parent->setColor({255, 0, 255});
  parent->setOpacity(128);
  scene->addChild(parent);
  engine::Sprite* s =
      engine::Sprite::createWithTexture(engine::Texture::create(solid(4, 4, {255, 255, 255, 255})));
  s->setScale(25);
  s->setPosition(360, 640);
  s->setColor({255, 128, 0});
  parent->addChild(s);
  const engine::Image image = draw();
  // (255,128,0) * (255,0,255) = red only, at half opacity over black.
  EXPECT_TRUE(near(image.pixel(360, 640), {128, 0, 0, 255}));
}

TEST_F(RendererTest, AdditiveBlendingAddsAndNormalBlendingCovers) {
  square({120, 0, 0, 255}, 100, {200, 640});
  engine::Sprite* added = square({0, 0, 200, 255}, 100, {200, 640});
  // Children draw in the order they were added, so blue lands on red in both pairs: added it gives
  // 120 red and 200 blue, blended normally the opaque blue hides the red.
  added->setBlendMode(engine::BlendMode::Additive);
  square({120, 0, 0, 255}, 100, {500, 640});
  square({0, 0, 200, 255}, 100, {500, 640});
  const engine::Image image = draw();
  EXPECT_TRUE(near(image.pixel(200, 640), {120, 0, 200, 255}));
  EXPECT_TRUE(near(image.pixel(500, 640), {0, 0, 200, 255}));
}

TEST_F(RendererTest, RotatedAndMirroredSpritesLandWhereTheirTransformSays) {
  // A 200 x 20 bar turned a quarter clockwise stands upright.
  engine::Sprite* bar = square({0, 255, 0, 255}, 20, {360, 640});
  // Replaces the uniform scale of 5: 4 * 50 = 200 wide and 4 * 5 = 20 high.
  bar->setScale(50, 5);
  bar->setRotation(90);
  engine::Sprite* mirrored = square({255, 255, 0, 255}, 40, {100, 100});
  mirrored->setFlippedX(true);
  const engine::Image image = draw();
  // The upright bar reaches 100 rows either way from row 640, so samples 80 away lie on it.
  EXPECT_TRUE(near(image.pixel(360, 560), {0, 255, 0, 255}));  // 80 above the centre
  EXPECT_TRUE(near(image.pixel(360, 720), {0, 255, 0, 255}));
  EXPECT_TRUE(near(image.pixel(440, 640), {0, 0, 0, 255}));  // beside it: nothing
  // Height 100 is row 1180; flipping must leave the square centred where it was.
  EXPECT_TRUE(near(image.pixel(100, 1180), {255, 255, 0, 255}));
}

TEST_F(RendererTest, ClipsIntersectAndEndAtPop) {
  // Draws straight onto the canvas from visit, so the clips are tested without a node that sets
  // them up.
  struct Clipper : engine::Node {
    void visit(engine::Canvas& canvas, const engine::Transform& parentToWorld) override {
      canvas.pushClip({0, 0, 400, 1280});
      canvas.pushClip({200, 0, 520, 640});  // intersected: x 200..400, y 0..640
      canvas.fillRect(parentToWorld, {720, 1280}, {255, 255, 255, 255});
      canvas.popClip();
      canvas.popClip();
      canvas.fillRect(parentToWorld, {100, 100}, {255, 0, 0, 255});  // unclipped again
    }
  };
  auto clipper = engine::make<Clipper>();
  scene->addChild(clipper.get());
  const engine::Image image = draw();
  // Row 1000 is height 280, inside both clips at x 300, left of the second at 100 and right of the
  // first at 500. Row 300 is height 980, above the second.
  EXPECT_TRUE(near(image.pixel(300, 1000), {255, 255, 255, 255}));
  EXPECT_TRUE(near(image.pixel(100, 1000), {0, 0, 0, 255}));
  EXPECT_TRUE(near(image.pixel(500, 1000), {0, 0, 0, 255}));
  EXPECT_TRUE(near(image.pixel(300, 300), {0, 0, 0, 255}));
  // Both pops are needed for this pixel: x 50 lies outside the second clip, so a clip left behind
  // would keep it black.
  EXPECT_TRUE(near(image.pixel(50, 1230), {255, 0, 0, 255}));
}

TEST_F(RendererTest, ChangedPixelsAreUploadedAgainAndDestroyedTexturesDropped) {
  engine::Sprite* s = square({255, 0, 0, 255}, 100, {360, 640});
  EXPECT_TRUE(near(draw().pixel(360, 640), {255, 0, 0, 255}));
  // The counter covers the latest render alone, which is why the next draw brings it back to 0.
  EXPECT_EQ(renderer->stats().uploads, 1);
  draw();
  EXPECT_EQ(renderer->stats().uploads, 0);  // cached
  s->texture()->setImage(solid(4, 4, {0, 255, 0, 255}));
  EXPECT_TRUE(near(draw().pixel(360, 640), {0, 255, 0, 255}));
  EXPECT_EQ(renderer->stats().uploads, 1);
  // The new pixels replaced the cached texture instead of adding a second one.
  EXPECT_EQ(renderer->textureCount(), 1u);
  s->removeFromParent();
  // Removing the sprite is not enough while the pool may still hold references; draining it lets
  // the sprite and its texture be destroyed.
  engine::ReleasePool::drain();
  EXPECT_EQ(renderer->textureCount(), 0u);
}

TEST_F(RendererTest, NearestFilteringKeepsPixelArtHard) {
  engine::Image checker = solid(2, 1, {255, 255, 255, 255});
  checker.setPixel(1, 0, {0, 0, 0, 255});
  engine::Texture* texture = engine::Texture::create(checker);
  texture->setFilter(engine::Filter::Nearest);
  engine::Sprite* s = engine::Sprite::createWithTexture(texture);
  // The 2 x 1 picture becomes 200 x 100, white for x 260 to 360 and black for 360 to 460.
  s->setScale(100);
  s->setPosition(360, 640);
  scene->addChild(s);
  const engine::Image image = draw();
  // Only 5 pixels from the border, where smooth filtering would give greys.
  EXPECT_TRUE(near(image.pixel(355, 640), {255, 255, 255, 255}));
  EXPECT_TRUE(near(image.pixel(365, 640), {0, 0, 0, 255}));
}

TEST_F(RendererTest, TextIsMeasuredWithTheFontAndDrawnInItsColour) {
  if (!engine::Files::exists(engine::sdl::kDefaultFont)) GTEST_SKIP() << "fonts not built";
  engine::Text* text = engine::Text::create("한글 MMMM", engine::sdl::kDefaultFont, 60);
  text->setTextColor({0, 255, 0, 255});
  text->setPosition(360, 640);
  scene->addChild(text);
  const engine::Size size = text->contentSize();
  // The size is known before anything is drawn. The limits are loose, as exact glyph widths depend
  // on the font.
  EXPECT_GT(size.width, 150);
  EXPECT_LT(size.width, 500);
  EXPECT_GT(size.height, 55);
  const engine::Image image = draw();
  int green = 0;
  for (int y = 600; y < 680; ++y)
    for (int x = 100; x < 620; ++x) green += image.pixel(x, y).g > 200 && image.pixel(x, y).r < 60;
  EXPECT_GT(green, 500);
  EXPECT_EQ(renderer->textCacheSize(), 1u);
  draw();
  EXPECT_EQ(renderer->textCacheSize(), 1u);  // the same string is not rendered again
}
}  // namespace
