// Asset access, the audio recorder, physics and the release pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/physics.h"
#include "engine/texture.h"

using namespace engine;

TEST(FilesTest, PathsThatLeaveTheAssetRootAreRefusedAndMissingAssetsAreNamed) {
  const auto root = std::filesystem::temp_directory_path() / "voltaris-files-test";
  std::filesystem::create_directories(root / "Table");
  std::ofstream(root / "Table" / "leveltable") << "data";
  // This file really exists just above the root, so a refused path cannot be mistaken for a
  // missing file. "Table/../../outside.txt" goes down one folder and up two, and ends at the same
  // file.
  std::ofstream(root.parent_path() / "outside.txt") << "secret";
  Files::setAssetRoot(root);
  EXPECT_EQ(Files::read("Table/leveltable"), "data");
  for (const char* bad : {"../outside.txt", "/etc/passwd", "Table/../../outside.txt", ""}) {
    std::string error;
    EXPECT_EQ(Files::read(bad, &error), std::nullopt) << bad;
    EXPECT_NE(error.find("not a valid asset path"), std::string::npos) << error;
  }
  std::string error;
  // A well-formed path with no file behind it fails differently: the message names the asset asked
  // for.
  EXPECT_EQ(Files::read("Table/robotparts", &error), std::nullopt);
  EXPECT_NE(error.find("Table/robotparts"), std::string::npos);
  EXPECT_FALSE(Files::exists("Table"));  // a folder is not an asset
  std::filesystem::remove_all(root);
}

TEST_F(EngineTest, TheRecorderLogsEveryCallWithItsFrame) {
  // The cast is unchecked, so it relies on the director using the recording audio in tests.
  auto& audio = static_cast<RecordingAudio&>(Director::instance().audio());
  audio.setLogging(true);
  steps(3);
  audio.playEffect("Sound/sfx_button_hit.ogg", false, 1, 0, 1);
  const int track = audio.playTrack("Sound/music_title.ogg", true, 1);
  steps(2);
  audio.setTrackVolume(track, 0.5f);
  audio.pauseTrack(track);
  EXPECT_EQ(audio.playEffect("", false, 1, 0, 1), -1);  // an empty path plays nothing
  // The effect, the track, the volume change and the pause. The call that returned -1 left no
  // entry.
  ASSERT_EQ(audio.calls().size(), 4u);
  EXPECT_EQ(audio.calls()[0].op, "play");
  // One step in the fixture's SetUp and three here make 4; the two steps after the track started
  // make 6 for the pause.
  EXPECT_EQ(audio.calls()[0].frame, 4u);
  EXPECT_EQ(audio.calls()[3].op, "pause");
  EXPECT_EQ(audio.calls()[3].frame, 6u);
  EXPECT_TRUE(audio.liveTracks().at(track).paused);
  EXPECT_FLOAT_EQ(audio.trackVolume(track), 0.5f);
  audio.stopTrack(track);
  EXPECT_TRUE(audio.liveTracks().empty());
}

TEST_F(EngineTest, PhysicsBodiesFallAreHeldByAnEdgeBoxAndObeyTheirSpeedLimit) {
  // The fixture's scene was made without physics, so the director starts again with one that has
  // it.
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
  // The body already moves at 2000 when the limit of 600 is set, so the next step has to cut the
  // speed down. The check allows 0.5 for rounding.
  world->physicsWorld()->setVelocityLimit(piece, 600);
  steps(1);
  EXPECT_LE(world->physicsWorld()->velocity(piece).length(), 600.5f);
  // Ten seconds at 60 steps a second, enough for the piece to come down and rest.
  steps(600);
  // It settles on the floor of the box (centre y 640 - 277.5 + 1.5 border + 10 half size).
  EXPECT_GT(piece->position().y, 640 - 277.5f);
  // The floor line is at 362.5 and the piece should rest at 374; the two checks accept 362.5 to
  // 382.5, so a piece that fell through or still hangs in the air fails.
  EXPECT_LT(piece->position().y, 640 - 277.5f + 20);
  // The body goes with its node; the one left belongs to the edge box.
  piece->removeFromParent();
  steps(1);
  EXPECT_EQ(world->physicsWorld()->bodyCount(), 1u);
}

// Two asset folders with the same relative paths naming other files: after
// the root changes, a layout or picture is read from the new folder, not
// handed out from what the caches kept of the old one.
TEST(FilesTest, AnotherAssetRootIsReadAfreshAndTheSameRootKeepsTheCaches) {
  // The process number keeps test runs at the same time out of each other's folders.
  const auto base =
      std::filesystem::temp_directory_path() / ("voltaris-roots-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  for (int side : {1, 2}) {
    const auto root = base / std::to_string(side);
    std::filesystem::create_directories(root / "Image");
    std::filesystem::create_directories(root / "Layout");
    // The picture is 1x1 in the first root and 2x2 in the second, four bytes a pixel, so its width
    // tells which root it was read from. The layout's name does the same.
    Image image{side, side, std::vector<uint8_t>(std::size_t(side) * side * 4, 255)};
    std::ofstream(root / "Image" / "x.png", std::ios::binary) << image.encodePng();
    std::ofstream(root / "Layout" / "x.csb") << R"({"name": "root)" << side << R"(", "nodes": []})";
  }
  auto& textures = TextureCache::shared();
  // Both caches are shared by the whole process. Emptying them first makes the later count of one
  // cached layout independent of the tests that ran before.
  textures.clear();
  LayoutLoader::purgeCache();
  Ref<Texture> made = make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "made");
  textures.put("made", made.get());

  Files::setAssetRoot(base / "1");
  Texture* first = textures.get("Image/x.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 1);
  ASSERT_NE(LayoutLoader::document("Layout/x.csb"), nullptr);
  EXPECT_EQ(LayoutLoader::document("Layout/x.csb")->name, "root1");
  Files::setAssetRoot(base / "1");  // the same folder again: nothing is read twice
  // The same pointer, not merely an equal picture, shows that the cache entry was kept.
  EXPECT_EQ(textures.get("Image/x.png"), first);
  EXPECT_EQ(LayoutLoader::cachedCount(), 1u);

  // Keeps the first picture alive when the change of root makes the cache drop it; the width read
  // from it below needs this reference.
  const Ref<Texture> held(first);
  Files::setAssetRoot(base / "2");
  EXPECT_FALSE(textures.contains("Image/x.png"));
  Texture* second = textures.get("Image/x.png");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width(), 2);
  EXPECT_EQ(held->width(), 1);  // whoever holds the old picture keeps it
  ASSERT_NE(LayoutLoader::document("Layout/x.csb"), nullptr);
  EXPECT_EQ(LayoutLoader::document("Layout/x.csb")->name, "root2");
  EXPECT_TRUE(textures.contains("made"));  // made in code, not read from either folder

  // Going back must read afresh as well, since nothing of the first root may have been kept while
  // the second was in use.
  Files::setAssetRoot(base / "1");
  EXPECT_EQ(textures.get("Image/x.png")->width(), 1);
  EXPECT_EQ(LayoutLoader::document("Layout/x.csb")->name, "root1");
  textures.clear();
  // The root is process-wide too, so it is pointed back at the test data before the temporary
  // folders go.
  Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  std::filesystem::remove_all(base);
}

TEST(ImageTest, PngRoundTripAndBadBytes) {
  Image image{3, 2, std::vector<uint8_t>(3 * 2 * 4, 0)};
  // The last pixel of a 3 by 2 picture. Swapped sides or reordered rows would move it, and its low
  // alpha of 40 would spoil the colours if they were multiplied by it on the way.
  image.setPixel(2, 1, {10, 20, 30, 40});
  auto decoded = Image::decodePng(image.encodePng());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixel(2, 1), (Color4{10, 20, 30, 40}));
  std::string error;
  // The PNG signature is right but no valid chunk follows, so checking the signature alone would
  // not be enough.
  EXPECT_FALSE(Image::decodePng("\x89PNG\r\n\x1a\nbroken", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Image::decodePng("", &error));
}

TEST(ImageTest, TheCachePurgesOnlyTexturesNobodyHolds) {
  auto& cache = TextureCache::shared();
  cache.clear();
  Ref<Texture> held = make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "held");
  cache.put("held", held.get());
  // The temporary handle ends with this statement, which leaves the cache as the only owner. The
  // other texture has a second owner in the local handle, and that is the whole difference the
  // purge goes by.
  cache.put("loose", make<Texture>(Image{1, 1, {0, 0, 0, 255}}, "loose").get());
  cache.purgeUnused();
  EXPECT_TRUE(cache.contains("held"));
  EXPECT_FALSE(cache.contains("loose"));
  std::string error;
  EXPECT_EQ(cache.get("Image/none.png", &error), nullptr);
  EXPECT_NE(error.find("Image/none.png"), std::string::npos);
  cache.clear();
}
