// Asset access and its caches, the audio recorder, physics, the release pool
// and the engine's process reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/physics.h"
#include "engine/process.h"
#include "engine/scene.h"
#include "engine/texture.h"

using namespace engine;

TEST(FilesTest, PathsThatLeaveTheAssetRootAreRefusedAndMissingAssetsAreNamed) {
  const auto root = std::filesystem::temp_directory_path() / "voltaris-files-test";
  std::filesystem::create_directories(root / "Table");
  std::ofstream(root / "Table" / "leveltable") << "data";
  std::ofstream(root.parent_path() / "outside.txt") << "secret";
  Files::setAssetRoot(root);
  EXPECT_EQ(Files::read("Table/leveltable"), "data");
  for (const char* bad : {"../outside.txt", "/etc/passwd", "Table/../../outside.txt", ""}) {
    std::string error;
    EXPECT_EQ(Files::read(bad, &error), std::nullopt) << bad;
    EXPECT_NE(error.find("not a valid asset path"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(Files::read("Table/robotparts", &error), std::nullopt);
  EXPECT_NE(error.find("Table/robotparts"), std::string::npos);
  EXPECT_FALSE(Files::exists("Table"));  // a folder is not an asset
  std::filesystem::remove_all(root);
}

TEST_F(EngineTest, TheRecorderLogsEveryCallWithItsFrame) {
  auto& audio = static_cast<RecordingAudio&>(Director::instance().audio());
  audio.setLogging(true);
  steps(3);
  audio.playEffect("Sound/sfx_button_hit.ogg", false, 1, 0, 1);
  const int track = audio.playTrack("Sound/music_title.ogg", true, 1);
  steps(2);
  audio.setTrackVolume(track, 0.5f);
  audio.pauseTrack(track);
  EXPECT_EQ(audio.playEffect("", false, 1, 0, 1), -1);  // an empty path plays nothing
  ASSERT_EQ(audio.calls().size(), 4u);
  EXPECT_EQ(audio.calls()[0].op, "play");
  EXPECT_EQ(audio.calls()[0].frame, 4u);
  EXPECT_EQ(audio.calls()[3].op, "pause");
  EXPECT_EQ(audio.calls()[3].frame, 6u);
  EXPECT_TRUE(audio.liveTracks().at(track).paused);
  EXPECT_FLOAT_EQ(audio.trackVolume(track), 0.5f);
  audio.stopTrack(track);
  EXPECT_TRUE(audio.liveTracks().empty());
}

TEST_F(EngineTest, PhysicsBodiesFallAreHeldByAnEdgeBoxAndObeyTheirSpeedLimit) {
  Director::instance().reset();
  Scene* world = Scene::createWithPhysics({0, -900});
  Director::instance().runWithScene(world);
  auto* box = Node::create();
  box->setPosition(360, 640);
  box->setContentSize({720, 555});
  box->setAnchorPoint({0.5f, 0.5f});
  world->addChild(box);
  world->physicsWorld()->addEdgeBox(box, box->contentSize(), 3, {});
  auto* piece = Node::create();
  piece->setPosition(360, 640);
  world->addChild(piece);
  world->physicsWorld()->addBox(piece, {20, 20}, {}, 400);
  world->physicsWorld()->setVelocity(piece, {0, 2000});
  world->physicsWorld()->setVelocityLimit(piece, 600);
  steps(1);
  EXPECT_LE(world->physicsWorld()->velocity(piece).length(), 600.5f);
  steps(600);
  // It settles on the floor of the box (centre y 640 - 277.5 + 1.5 border + 10 half size).
  EXPECT_GT(piece->position().y, 640 - 277.5f);
  EXPECT_LT(piece->position().y, 640 - 277.5f + 20);
  piece->removeFromParent();
  steps(1);
  EXPECT_EQ(world->physicsWorld()->bodyCount(), 1u);
}

TEST(ImageTest, PngRoundTripAndBadBytes) {
  Image image{3, 2, std::vector<uint8_t>(3 * 2 * 4, 0)};
  image.setPixel(2, 1, {10, 20, 30, 40});
  auto decoded = Image::decodePng(image.encodePng());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixel(2, 1), (Color4{10, 20, 30, 40}));
  std::string error;
  EXPECT_FALSE(Image::decodePng("\x89PNG\r\n\x1a\nbroken", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Image::decodePng("", &error));
}

TEST(ImageTest, TheCachePurgesOnlyTexturesNobodyHolds) {
  auto& cache = TextureCache::shared();
  cache.clear();
  Ref<Texture> held = make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "held");
  cache.put("held", held.get());
  cache.put("loose", make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "loose").get());
  cache.purgeUnused();
  EXPECT_TRUE(cache.contains("held"));
  EXPECT_FALSE(cache.contains("loose"));
  std::string error;
  EXPECT_EQ(cache.get("Image/none.png", &error), nullptr);
  EXPECT_NE(error.find("Image/none.png"), std::string::npos);
  cache.clear();
}

// A layout and a picture read under one asset root are never handed out under
// another (or after the files changed under the same one): a broken layout a
// test wrote stays its own.
TEST(FilesTest, ANewAssetRootDropsTheLayoutsAndTexturesReadUnderTheOld) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(::testing::TempDir()) / ("voltaris_roots_" + std::to_string(::getpid()));
  auto write = [&base](const std::string& root, const std::string& node) {
    fs::create_directories(base / root);
    std::ofstream(base / root / "l.csb") << R"({"nodes": [{"name": ")" + node + R"("}]})";
    Image picture{1, 1, {0, 0, 0, 255}};
    std::ofstream(base / root / "p.png", std::ios::binary) << picture.encodePng();
  };
  auto shows = [](const std::string& node) {
    Ref<Node> root(LayoutLoader::loadNode("l.csb"));
    return root && LayoutLoader::find(root.get(), node) != nullptr;
  };
  write("a", "first");
  write("b", "second");

  Files::setAssetRoot(base / "a");
  EXPECT_TRUE(shows("first"));
  Texture* first = TextureCache::shared().get("p.png");
  ASSERT_NE(first, nullptr);
  Ref<Texture> heldFirst(first);

  Files::setAssetRoot(base / "b");
  EXPECT_EQ(LayoutLoader::cachedCount(), 0u);
  EXPECT_FALSE(TextureCache::shared().contains("p.png"));
  EXPECT_TRUE(shows("second"));
  EXPECT_NE(TextureCache::shared().get("p.png"), first);

  write("b", "third");  // the same root set again reads the files as they are now
  Files::setAssetRoot(base / "b");
  EXPECT_TRUE(shows("third"));

  Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  fs::remove_all(base);
}

TEST(ProcessTest, TheEngineResetLeavesAFreshDirectorNoCachesAndAnEmptyPool) {
  Director& director = Director::instance();
  director.setFrameSize({100, 200});
  director.runWithScene(Scene::create());
  director.step();
  director.step();
  TextureCache::shared().put("loose", make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "loose").get());
  Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  ASSERT_NE(LayoutLoader::document("layouts/Gallery/Cover.csb"), nullptr);
  Ref<Node> pooled = make<Node>();
  pooled->retain();
  pooled->autorelease();

  resetProcessState();
  EXPECT_EQ(director.runningScene(), nullptr);
  EXPECT_EQ(director.frameCount(), 0u);
  EXPECT_EQ(director.frameSize().width, 720);
  EXPECT_EQ(TextureCache::shared().size(), 0u);
  EXPECT_EQ(LayoutLoader::cachedCount(), 0u);
  EXPECT_EQ(ReleasePool::pending(), 0u);
  EXPECT_EQ(pooled->referenceCount(), 1);
}
