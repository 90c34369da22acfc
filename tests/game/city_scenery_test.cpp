// The scenery of the battle: the road's two tiles and the skyline's rows
// scrolling at their speeds and wrapping without a gap, the opening's traffic
// (three cars at most, one per lane, gone once past the road's end), the act's
// pictures, the black veil of the finisher, buildings breaking with their
// crash and their blasts, and scenery whose pictures or layout are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "object/Effect_ActionObject.h"
#include "object/Object_Building.h"
#include "object/Object_CityBackGround.h"
#include "object/Object_Road.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

namespace {

// Checks the scenery objects one at a time, without a city director: a test sets speed, city or
// game state on the shared Property_Game, updates the object and reads its sprites' positions,
// pictures and opacity. The Frames helper updates first and then steps the engine, while loops
// that need only the scroll call the update alone. Sounds are read from the recording audio's log,
// and asset problems collect in the fixture through a sink. City and assets must be set before an
// object is created, since pictures are chosen then.
class CityScenery : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    Set_AssetProblemSink([this](const std::string& message) { assetProblems.push_back(message); });
    srand48(5);
    unsigned seed = 11;
    // The lambda keeps its own copy of the seed, so successive requests get 11, 12, 13 and so on
    // in every test.
    Table_Random::Set_SeedSource([seed]() mutable { return seed++; });
    game = Property_Game::Get();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
  }
  void TearDown() override { Game_Reset(); }
  /// `n` frames of the battle's order: the object's update, then the frame
  /// (which plays the effects it added).
  static void Frames(Game_Orvo* object, int n) {
    for (int i = 0; i < n; ++i) {
      object->Update_Orvo();
      engine::Director::instance().step();
    }
  }
  // The cast is to a reference, so an audio backend that does not record throws std::bad_cast here
  // instead of giving a null to use later.
  static engine::RecordingAudio& Audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  // Either of two files may be the crash, so both names count; the number covers the plays logged
  // since the log was last dropped.
  static int HeardBuildingCrashes() {
    int n = 0;
    for (const auto& call : Audio().callsOf("play")) {
      n += call.path == "Sound/sfx_expl_building0.ogg" || call.path == "Sound/sfx_expl_building1.ogg";
    }
    return n;
  }
  static std::string PictureOf(const engine::Sprite* sprite) {
    return sprite->texture() ? sprite->texture()->name() : std::string();
  }
  /// Two sprites side by side that together cover the view [0, 720]: the left
  /// one's right edge is the right one's left edge.
  static void ExpectCoversTheView(const engine::Sprite* a, const engine::Sprite* b, const std::string& what) {
    // The tiles leapfrog, so either may be the left one at a given frame; sorting by x lets
    // callers pass them in a fixed order.
    const engine::Sprite* left = a->position().x <= b->position().x ? a : b;
    const engine::Sprite* right = left == a ? b : a;
    EXPECT_NEAR(left->boundingBox().maxX(), right->boundingBox().minX(), 0.1)
        << what;  // rounding, well under a pixel
    EXPECT_LE(left->position().x, 0) << what;
    EXPECT_GE(right->boundingBox().maxX(), 720) << what;
  }

  Property_Game* game = nullptr;
  engine::Scene* scene = nullptr;
  std::vector<std::string> assetProblems;
};

TEST_F(CityScenery, RoadTilesScrollAtTheRoadSpeedAndLeapfrogWithoutAGap) {
  Object_Road* road = Object_Road::create(INDEXCITY_CITY);
  scene->addChild(road);
  engine::Sprite* tile1 = road->Get_RoadTile(0);
  engine::Sprite* tile2 = road->Get_RoadTile(1);
  ASSERT_EQ(tile1->contentSize().width, 720);
  EXPECT_EQ(tile2->position().x, 720);
  EXPECT_EQ(tile1->texture()->filter(), engine::Filter::Nearest);
  engine::Node* kerb = tile1->children().front().get();
  EXPECT_EQ(PictureOf(static_cast<engine::Sprite*>(kerb)), "Image/Road/object_road_city_sub.png");
  EXPECT_EQ(kerb->position().y, 525 - 6);

  game->Set_RoadVelocity(7);
  Frames(road, 10);
  // Ten frames at 7 move both tiles 70 points left: 0 becomes -70 and 720 becomes 650.
  EXPECT_EQ(tile1->position().x, -70);
  EXPECT_EQ(tile2->position().x, 650);

  // The top speed, a non-integer one, and jumps of more than a tile a frame.
  for (const float velocity : {14.0f, 3.5f, 900.0f, 1000.0f}) {
    // Each speed starts again from the unscrolled layout, because the grid check below computes
    // the distance from frame 1 of this speed alone.
    tile1->setPositionX(0);
    tile2->setPositionX(720);
    game->Set_RoadVelocity(velocity);
    for (int frame = 1; frame <= 400; ++frame) {
      road->Update_Orvo();
      const std::string what = "velocity " + std::to_string(velocity) + ", frame " + std::to_string(frame);
      ExpectCoversTheView(tile1, tile2, what);
      // Both tiles stay on the grid the scroll has reached.
      const float scrolled = std::fmod(static_cast<float>(frame) * velocity, 720.0f);
      // A tile's x plus the distance scrolled must be a multiple of 720, whichever side it has
      // wrapped to. At speed 1000, frame 1 has scrolled 280 after the modulo, so a tile may stand
      // at -280 or 440, and 440 + 280 + 1440 is 2160, three tiles. The 1440 keeps the sum positive
      // for fmod.
      EXPECT_FLOAT_EQ(std::fmod(tile1->position().x + scrolled + 1440, 720.0f), 0) << what;
      // Stops at the first bad frame, as later frames would repeat the same failure hundreds of
      // times.
      if (HasFailure()) return;
    }
  }
}

TEST_F(CityScenery, OpeningTrafficKeepsToFreeLanesAndLeavesPastTheRoadsEnd) {
  Object_Road* road = Object_Road::create(INDEXCITY_DESERT);
  scene->addChild(road);
  // Where each car was after the previous frame (cars are told apart by frame:
  // a freed car's address may come back for a new one).
  std::map<const Object_Road::EnvironmentCar*, float> before;
  int starts = 0;
  int lastStart = -1;
  std::size_t most = 0;
  for (int frame = 0; frame < 360; ++frame) {
    game->Update_Property();  // counts the opening's frames
    road->Update_Orvo();
    const auto& cars = road->Get_EnvCars();
    most = std::max(most, cars.size());
    ASSERT_LE(cars.size(), 3u);
    // The 2 is the pair of road tiles; the rest of the road's children must be the listed cars, so
    // a car dropped from the list but left in the scene is caught.
    EXPECT_EQ(road->childCount(), 2 + cars.size()) << "a car that has left is no longer drawn";
    std::set<int> lanes;
    std::map<const Object_Road::EnvironmentCar*, float> now;
    for (const Object_Road::EnvironmentCar* car : cars) {
      const float x = car->position().x;
      now[car] = x;
      EXPECT_TRUE(lanes.insert(car->Get_Lane()).second) << "two cars in lane " << car->Get_Lane();
      EXPECT_EQ(car->position().y, 105 * car->Get_Lane() + 25);
      EXPECT_LE(x, 720) << "a car past the road's end is gone in the same frame";
      if (const auto it = before.find(car); it != before.end()) {
        EXPECT_EQ(x, it->second + 10) << "every car drives 10 points a frame";
        continue;
      }
      ++starts;
      lastStart = game->Get_ReadyDelay();
      // A car is placed at -180, -360 or -540 and already moves 10 in the update that adds it, so
      // it is first seen at -170, -350 or -530. Taking the 10 off again must leave a whole number
      // of 180 point car lengths.
      EXPECT_EQ(std::fmod(x - 10, 180.0f), 0) << "starts one to three car lengths to the left";
      EXPECT_LE(x, -170);
    }
    before = now;
  }
  EXPECT_EQ(most, 3u);
  EXPECT_GT(starts, 3);
  // A car starting at the latest moment from farthest left is first seen at -530 and passes 720
  // after 126 more frames, at 730. From 149 that is about frame 275, well inside the 360 run here.
  EXPECT_LE(lastStart, 149);
  EXPECT_TRUE(road->Get_EnvCars().empty()) << "every car has driven off before the opening ends";
}

TEST_F(CityScenery, TrafficNeverPilesUpAndStopsWhenTheOpeningEnds) {
  Object_Road* road = Object_Road::create(INDEXCITY_CITY);
  scene->addChild(road);
  // Held at the opening's start, cars keep coming for as long as it lasts.
  for (int frame = 0; frame < 5000; ++frame) {
    // Update_Property is not called in this loop, so the opening's frame count stays put and new
    // cars keep being allowed.
    road->Update_Orvo();
    ASSERT_LE(road->Get_EnvCars().size(), 3u);
    ASSERT_LE(road->childCount(), 5u);
  }
  ASSERT_FALSE(road->Get_EnvCars().empty());
  std::vector<float> where;
  for (const auto* car : road->Get_EnvCars()) where.push_back(car->position().x);
  // Leaving the opening state freezes the traffic: the cars stay in the list, but 30 further
  // updates neither move them nor add one.
  game->Set_GameState(GAMESTATE_READYTEXT);
  Frames(road, 30);
  ASSERT_EQ(road->Get_EnvCars().size(), where.size());
  for (std::size_t i = 0; i < where.size(); ++i) EXPECT_EQ(road->Get_EnvCars()[i]->position().x, where[i]);
}

TEST_F(CityScenery, EachActShowsItsOwnSkySkylineAndRoad) {
  struct Case {
    Index_City city;
    std::string sky0, sky1, middle, last, road;
  };
  const Case cases[] = {
      {INDEXCITY_CITY, "background_sky0", "background_sky1", "object_b_middle_0", "object_b_last_0", "city"},
      {INDEXCITY_DESERT, "background_sky2", "background_sky3", "object_d_middle_0", "object_d_last_0",
       "desert"},
      {INDEXCITY_SPACE, "background_sky4", "background_sky5", "object_s_middle_0", "object_s_last_0",
       "space"},
  };
  // Indexed by the city value itself, so the order must match the Index_City enumerators, counted
  // from zero.
  const char letters[] = {'b', 'd', 's'};
  for (const Case& c : cases) {
    game->Set_IndexCity(c.city);
    Object_CityBackGround* background = Object_CityBackGround::create();
    EXPECT_EQ(PictureOf(background->Get_SkySprite(0)), "Image/Sky/" + c.sky0 + ".png");
    EXPECT_EQ(PictureOf(background->Get_SkySprite(1)), "Image/Sky/" + c.sky1 + ".png");
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(PictureOf(background->Get_SkylineSprite(0, i)), "Image/Building/" + c.middle + ".png");
      EXPECT_EQ(PictureOf(background->Get_SkylineSprite(1, i)), "Image/Building/" + c.last + ".png");
    }
    // The order runs from back to front: sky 7, far row 8, near row 9, then the veil at 10 so that
    // it darkens all of them.
    EXPECT_EQ(background->Get_SkySprite(0)->localZOrder(), 7);
    EXPECT_EQ(background->Get_SkylineSprite(1, 0)->localZOrder(), 8);
    EXPECT_EQ(background->Get_SkylineSprite(0, 0)->localZOrder(), 9);
    EXPECT_EQ(background->Get_BlackVeil()->localZOrder(), 10);
    EXPECT_EQ(PictureOf(Object_Road::create(c.city)->Get_RoadTile(1)),
              "Image/Road/object_road_" + c.road + ".png");
    const std::string prefix = std::string("Image/Building/object_") + letters[c.city] + "_";
    // A building draws its picture at random, so ten are made and only the part of the name that
    // tells the act is compared.
    for (int i = 0; i < 10; ++i) {
      const std::string picture = PictureOf(Object_Building::create()->Get_Picture());
      EXPECT_EQ(picture.rfind(prefix, 0), 0u) << picture;
    }
  }
  EXPECT_TRUE(assetProblems.empty());
}

TEST_F(CityScenery, SkyAndSkylineRowsScrollAtTheirFractionsOfTheCitySpeed) {
  game->Set_IndexCity(INDEXCITY_SPACE);
  Object_CityBackGround* background = Object_CityBackGround::create();
  scene->addChild(background);
  game->Set_CityVelocity(3.5f);
  Frames(background, 24);
  // The sky moves at a twelfth of the city speed, the near row at half and the far row at a
  // quarter: over 24 frames at 3.5 that is 7, 42 and 21 points. A twelfth of 3.5 has no exact
  // float value, so the sky's sum gathers rounding and gets a wider tolerance than the rows.
  EXPECT_NEAR(background->Get_SkySprite(0)->position().x, -3.5f / 12 * 24, 1e-3);
  EXPECT_FLOAT_EQ(background->Get_SkylineSprite(0, 0)->position().x, -1.75f * 24);
  EXPECT_FLOAT_EQ(background->Get_SkylineSprite(1, 0)->position().x, -0.875f * 24);
  // Long enough for the sky to wrap twice: no gap opens in any pair.
  for (int frame = 0; frame < 5000; ++frame) {
    background->Update_Orvo();
    ExpectCoversTheView(background->Get_SkySprite(0), background->Get_SkySprite(1), "sky");
    ExpectCoversTheView(background->Get_SkylineSprite(0, 0), background->Get_SkylineSprite(0, 1), "near row");
    ExpectCoversTheView(background->Get_SkylineSprite(1, 0), background->Get_SkylineSprite(1, 1), "far row");
    if (HasFailure()) return;
  }
}

TEST_F(CityScenery, BlackVeilDarkensForTheFinisherLiftsOnItsFailureAndGoesOnClear) {
  Object_CityBackGround* background = Object_CityBackGround::create();
  scene->addChild(background);
  engine::ColorLayer* veil = background->Get_BlackVeil();
  EXPECT_EQ(veil->opacity(), 0);
  EXPECT_EQ(veil->contentSize(), (engine::Size{720, 555}));
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  Frames(background, 19);
  // The veil darkens by 10 a frame: 190 after 19 frames, 200 after the twentieth, where it is
  // held.
  EXPECT_EQ(veil->opacity(), 190);
  Frames(background, 1);
  EXPECT_EQ(veil->opacity(), 200);
  Frames(background, 30);
  EXPECT_EQ(veil->opacity(), 200) << "stops at 200";
  game->Set_GameState(GAMESTATE_FINISH_READY);
  Frames(background, 5);
  EXPECT_EQ(veil->opacity(), 200) << "other states leave it";
  game->Set_GameState(GAMESTATE_FINISH_FAIL);
  Frames(background, 9);
  // It lifts twice as fast as it falls, 20 a frame: 200 less nine steps is 20, and the tenth
  // reaches 0, where it must stay and not wrap round.
  EXPECT_EQ(veil->opacity(), 20);
  Frames(background, 1);
  EXPECT_EQ(veil->opacity(), 0);
  Frames(background, 3);
  EXPECT_EQ(veil->opacity(), 0);
  EXPECT_TRUE(veil->isVisible());
  game->Set_GameState(GAMESTATE_CLEAR);
  Frames(background, 1);
  // Clearing the stage hides the node itself, which is a separate thing from the opacity of 0 it
  // already had.
  EXPECT_FALSE(veil->isVisible());
}

TEST_F(CityScenery, BuildingScrollsAndIsDeadOnlyOnceWhollyOffTheLeftEdge) {
  Object_Building* building = Object_Building::create();
  scene->addChild(building);
  const float width = building->Get_Picture()->contentSize().width;
  EXPECT_EQ(building->contentSize(), building->Get_Picture()->contentSize());
  // Six points of the building are still in view. Two frames at 3 bring its right edge to exactly
  // 0, which still counts as alive; the third takes it to -3 and it is dead.
  building->setPosition(-width + 6, 0);
  game->Set_CityVelocity(3);
  Frames(building, 2);
  EXPECT_EQ(building->Get_BuildingRect().maxX(), 0);
  EXPECT_FALSE(building->Get_Dead()) << "its right edge is on the view's edge";
  Frames(building, 1);
  EXPECT_TRUE(building->Get_Dead());
}

TEST_F(CityScenery, BuildingDestroyedCrashesNearTheRobotBurstsAndBurnsEveryHalfSecond) {
  Effect_Sound::Create();
  engine::ReleasePool::drain();
  Audio().setLogging(true);
  struct Case {
    float x;
    bool combining;
    int calls;
    int crashes;
  };
  // Each call on the same building plays a crash, so two calls give two. The sound needs an x
  // below 300, with 299 heard and 300 silent, and is muted at any x while the robot is being
  // combined.
  const Case cases[] = {
      {100, false, 1, 1}, {100, false, 2, 2}, {299, false, 1, 1}, {300, false, 2, 0}, {100, true, 2, 0},
  };
  for (const Case& c : cases) {
    Audio().setLogging(false);  // drops the log
    Audio().setLogging(true);
    game->Set_RobotCombine(c.combining);
    Object_Building* building = Object_Building::create();
    building->setPosition(c.x, 0);
    for (int i = 0; i < c.calls; ++i) building->Set_BuildingDestroy();
    EXPECT_TRUE(building->Get_DestrotyState());
    EXPECT_EQ(HeardBuildingCrashes(), c.crashes) << "x " << c.x << ", calls " << c.calls;
  }
  game->Set_RobotCombine(false);

  Object_Building* building = Object_Building::create();
  scene->addChild(building);
  building->setPosition(650, 0);
  game->Set_CityVelocity(1);
  Frames(building, 5);
  EXPECT_TRUE(building->Get_Explosions().empty()) << "nothing bursts before it is smashed";
  building->Set_BuildingDestroy();
  const engine::Sprite* picture = building->Get_Picture();
  const engine::Size size = picture->contentSize();
  // The blasts seen in the previous frame; one that is not among them is new, and its frame goes
  // into burstAt.
  std::vector<Effect_ActionObject*> before;
  std::vector<int> burstAt;
  for (int frame = 1; frame <= 200; ++frame) {
    Frames(building, 1);
    for (const Effect_ActionObject* blast : building->Get_Explosions()) {
      if (std::find(before.begin(), before.end(), blast) != before.end()) continue;
      burstAt.push_back(frame);
      EXPECT_EQ(blast->localZOrder(), 1);
      EXPECT_EQ(blast->position().y, 0);
      // The first blast covers the whole building: centred, and scaled by the building's height
      // over 270. Later ones are small, with random size and place, so only their ranges can be
      // checked.
      if (frame == 1) {
        EXPECT_FLOAT_EQ(blast->scaleX(), size.height / 270);
        EXPECT_FLOAT_EQ(blast->position().x, size.width / 2);
      } else {
        EXPECT_GE(blast->scaleX(), 0.3f);
        EXPECT_LE(blast->scaleX(), 0.5f);
        EXPECT_GE(blast->position().x, -5);
        EXPECT_LE(blast->position().x, size.width + 10);
      }
    }
    EXPECT_LE(building->Get_Explosions().size(), 2u) << "finished blasts are taken away";
    // The shaking and sinking are applied to the picture inside the building, so they do not
    // disturb the building's own position, which the scroll keeps moving.
    EXPECT_GE(picture->position().x, -5);
    EXPECT_LE(picture->position().x, 10);
    EXPECT_EQ(picture->position().y, -frame) << "sinks a point a frame";
    before = building->Get_Explosions();
  }
  // One blast comes at once, then one on each multiple of 30 frames, so the first gap is 29 frames
  // and not 30.
  EXPECT_EQ(burstAt, (std::vector<int>{1, 30, 60, 90, 120, 150, 180}));
  // At speed 1 the 5 frames before the smash and the 200 after it make 205 points.
  EXPECT_EQ(building->position().x, 650 - 205) << "breaking does not stop the scroll";
  EXPECT_EQ(HeardBuildingCrashes(), 0) << "far right: not heard";
}

// True when some sprite below `node` would put pixels on the screen.
bool DrawsSomething(const engine::Node& node) {
  if (!node.isVisible()) return false;
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    if (sprite->texture() && sprite->displayedOpacity() > 0 && sprite->scaleX() != 0 &&
        sprite->scaleY() != 0) {
      return true;
    }
  }
  for (const auto& child : node.children()) {
    if (DrawsSomething(*child)) return true;
  }
  return false;
}

TEST_F(CityScenery, ExplosionShowsFromItsFirstFrameAndIsClearWhenItEnds) {
  const std::string path = "UserNode/Effect/BuildingExplEffect.csb";
  const engine::LayoutResult layout = engine::LayoutLoader::load(path);
  ASSERT_TRUE(layout) << layout.error;
  for (const std::string& warning : layout.warnings) ADD_FAILURE() << warning;
  // As a building plays it: the building and its blasts go only when it leaves
  // the screen, so a blast must not hang in the air after its end.
  Effect_ActionObject* blast = Effect_ActionObject::create(path, 0, false);
  scene->addChild(blast);
  const int end = blast->Get_Timeline()->lastFrame();
  // A smashed building bursts every 30 frames, so a shorter effect would leave moments with no
  // blast on it.
  EXPECT_GE(end, 30) << "long enough to overlap the next blast";
  // The checks come before the step, so frame 0 is the blast as created, before the engine has run
  // it once. After the last step the timeline stands at its end, where it must be both dead and
  // blank.
  for (int frame = 0; frame < end; ++frame) {
    EXPECT_TRUE(DrawsSomething(*blast)) << "nothing shown at frame " << frame;
    EXPECT_FALSE(blast->Get_Dead()) << frame;
    engine::Director::instance().step();
  }
  EXPECT_TRUE(blast->Get_Dead());
  EXPECT_FALSE(DrawsSomething(*blast)) << "still shown at the end";
}

TEST_F(CityScenery, MissingPicturesAndLayoutAreReportedOnceAndTheSceneryStillScrolls) {
  // Loading the tables first matters: once the root points at the empty folder their files could
  // not be found, and the test would be about missing tables.
  Table_Game::Get();  // the tables come from the real assets
  const std::string empty = ::testing::TempDir() + "city_no_assets";
  std::filesystem::create_directories(empty);
  engine::Files::setAssetRoot(empty);

  Object_Road* road = Object_Road::create(INDEXCITY_CITY);
  scene->addChild(road);
  Object_CityBackGround* background = Object_CityBackGround::create();
  scene->addChild(background);
  std::vector<Object_Building*> buildings;
  for (int i = 0; i < 6; ++i) {
    buildings.push_back(Object_Building::create());
    scene->addChild(buildings.back());
    buildings.back()->setPosition(100.0f + 100.0f * static_cast<float>(i), 0);
    // Smashing all six at once makes each ask for the same unreadable blast layout, over and over
    // during the run, which is what puts the single report to the test.
    buildings.back()->Set_BuildingDestroy();
  }
  game->Set_RoadVelocity(14);
  game->Set_CityVelocity(3.5f);
  for (int frame = 0; frame < 400; ++frame) {
    game->Update_Property();
    road->Update_Orvo();
    background->Update_Orvo();
    for (Object_Building* building : buildings) building->Update_Orvo();
    engine::Director::instance().step();
  }

  std::map<std::string, int> reports;
  for (const std::string& message : assetProblems) {
    for (const std::string& path :
         {std::string("Image/Road/object_road_city.png"), std::string("Image/Road/object_road_city_sub.png"),
          std::string("Image/Sky/background_sky0.png"), std::string("Image/Building/object_b_middle_0.png"),
          std::string("UserNode/Effect/BuildingExplEffect.csb")}) {
      // Indexing the map creates an entry at 0 for each path as soon as there is one message, so a
      // path that was not reported fails with 0 just as a repeated one fails with 2. The road's
      // two names do not match each other, because the .png follows at different places.
      reports[path] += message.find(path) != std::string::npos;
    }
  }
  for (const auto& [path, count] : reports) EXPECT_EQ(count, 1) << path;
  // A set drops equal strings, so matching sizes mean that no message came twice, including those
  // about files not listed above.
  EXPECT_EQ(std::set<std::string>(assetProblems.begin(), assetProblems.end()).size(), assetProblems.size());

  // Without a picture the tile still takes its full size, which the wrapping relies on to keep the
  // road closed.
  EXPECT_EQ(road->Get_RoadTile(0)->contentSize(), (engine::Size{720, 525}));
  ExpectCoversTheView(road->Get_RoadTile(0), road->Get_RoadTile(1), "road");
  // 400 frames at 14 scroll 5600 points. A tile at -560 gives 5040, seven tiles, and one at 160
  // gives 5760, eight tiles.
  EXPECT_FLOAT_EQ(std::fmod(road->Get_RoadTile(0)->position().x + 400 * 14, 720.0f), 0) << "400 frames at 14";
  ExpectCoversTheView(background->Get_SkySprite(0), background->Get_SkySprite(1), "sky");
  EXPECT_LT(background->Get_SkylineSprite(0, 0)->position().x, 0) << "the rows still move";
  for (Object_Building* building : buildings) {
    EXPECT_EQ(building->contentSize(), (engine::Size{200, 270}));
    EXPECT_TRUE(building->Get_Explosions().empty()) << "an unreadable blast ends at once";
    // The rightmost building starts at 600 and is 200 wide; 400 frames at 3.5 scroll 1400 points,
    // which puts its right edge at -600, so all six are off the view.
    EXPECT_TRUE(building->Get_Dead());
  }

  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
}

}  // namespace
