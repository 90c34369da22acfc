// The monster, driven by the battle state frame by frame as the city director
// drives it: the segment each state plays, the flinch with its red flash and
// damage numbers, death and the dead flag, the last change into the final
// form, the explosions heard once per frame passed at any time speed, and a
// monster whose layout or picture is missing still dying on time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
#include "engine/text.h"
#include "object/Effect_ActionObject.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Monster.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

namespace {

// Index of the monster most tests make; its picture file is monster_05.png.
constexpr int kMonster = 5;

// Every test starts from a fresh game with an empty city node in a running scene. Make hangs a
// monster in that city, Frames moves it on, and Until runs Frames up to a condition. The monster's
// node and timeline are static in Object_Monster, so they outlive a single monster and Timeline()
// shows whatever state was set last.
class MonsterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Director& director = engine::Director::instance();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    // Installed before the table and the sound player are fetched, so that whatever they report is
    // collected too.
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
    Table_Game::Get();
    Effect_Sound::Create();
    Audio().setLogging(true);
    game = Property_Game::Get();
    game->Set_ActNum(1);
    // Two more monsters follow kMonster, so it is not the last one and may die without waiting for
    // the finisher. Tests of the last monster set a list of one instead.
    game->Set_Monster({kMonster, 1, 2});
    scene = engine::Scene::create();
    city = engine::Node::create();
    scene->addChild(city);
    director.runWithScene(scene);
    director.step();
  }
  void TearDown() override {
    Game_Reset();
    // One test points the asset root at a temporary folder, and a failed ASSERT there returns
    // before its own restore. Putting the root back here keeps that from reaching the next test.
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  }

  // Only replaces the `monster` pointer: an earlier monster stays in the city until the test
  // removes it. After removeFromParent the pointer must not be used until the next Make.
  Object_Monster* Make(int index = kMonster) {
    monster = Object_Monster::create(index);
    city->addChild(monster, 11);
    return monster;
  }
  /// One frame as the battle runs it: the timeline steps, then the director updates the monster.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The step comes first, so Update_Orvo sees the frame the timeline has just reached. The
      // exact frame numbers expected below, such as 487 for the dead flag, rest on this order.
      engine::Director::instance().step();
      monster->Update_Orvo();
    }
  }
  /// Frames until `done` holds (true) or `limit` frames pass.
  template <class Done>
  bool Until(Done done, int limit = 1500) {
    // `done` is asked before each frame and once more for the result, so a condition that already
    // holds costs no frame and one met on the very last frame still counts. A `done` that becomes
    // true after N frames is called N + 2 times, which matters if it counts its own calls.
    for (int i = 0; i < limit && !done(); ++i) Frames();
    return done();
  }
  static engine::Timeline* Timeline() { return Object_Monster::Get_MonsterTimeline(); }
  static int Frame() { return Timeline()->currentFrame(); }
  static engine::RecordingAudio& Audio() {
    // The cast is to a reference, so a director with another audio backend throws std::bad_cast
    // instead of giving null.
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  /// The explosions heard so far, by sound file stem.
  static std::map<std::string, int> Explosions() {
    std::map<std::string, int> heard;
    for (const auto& call : Audio().callsOf("play")) {
      if (call.path.find("explosion") != std::string::npos) ++heard[call.path];
    }
    return heard;
  }
  // Builds the whole path as the play log holds it, so it matches the keys of Explosions: Stem(0)
  // is "Sound/sfx_robot_explosion0.ogg".
  static std::string Stem(int n) { return "Sound/sfx_robot_explosion" + std::to_string(n) + ".ogg"; }
  /// Hit points gone: the battle state's zero flag is up.
  void KillHitPoints() { game->Set_MonsterDamage(game->Get_MonsterHP() + 1000); }

  Property_Game* game = nullptr;
  engine::Scene* scene = nullptr;
  engine::Node* city = nullptr;
  Object_Monster* monster = nullptr;
  // Filled by the sink for the whole test; a test that counts messages has to clear it first.
  std::vector<std::string> problems;
};

// Set_MonsterState must set up the timeline at once: the segment, loop and speed are read straight
// after it, with no frame run in between.
TEST_F(MonsterTest, EachStatePlaysItsSegmentAtItsSpeed) {
  struct Case {
    const char* what;
    MonsterState state;
    int start, end;
    bool loop;
    float speed;
  };
  // Flinch and stagger share frames 338 to 379 and differ only in looping: the flinch ends by
  // itself, while the stagger goes round until something lets the monster die.
  const Case cases[] = {
      {"idle", MONSTERSTATE_MOVE, 0, 84, true, 1.0f},
      {"first arrival", MONSTERSTATE_APPEARS, 85, 252, false, 0.5f},
      {"flinch", MONSTERSTATE_HIT, 338, 379, false, 1.0f},
      {"stagger", MONSTERSTATE_DEADREADY, 338, 379, true, 1.0f},
      {"death", MONSTERSTATE_DEAD, 400, 488, false, 1.0f},
      {"last change", MONSTERSTATE_LASTCHANGE, 501, 700, false, 1.0f},
  };
  Make();
  for (const Case& c : cases) {
    monster->Set_MonsterState(c.state);
    EXPECT_EQ(monster->Get_MonsterState(), c.state) << c.what;
    EXPECT_EQ(Timeline()->startFrame(), c.start) << c.what;
    EXPECT_EQ(Timeline()->endFrame(), c.end) << c.what;
    EXPECT_EQ(Timeline()->isLooping(), c.loop) << c.what;
    EXPECT_FLOAT_EQ(Timeline()->timeSpeed(), c.speed) << c.what;
  }
  // The change raises the dead flag only past frame 699, so a shorter timeline would leave the
  // battle waiting for it.
  EXPECT_GE(Timeline()->lastFrame(), 700) << "the layout's timeline reaches the last change's end";
}

TEST_F(MonsterTest, ArrivalsEndOnceTheirLastFrameIsPassedAtHalfSpeed) {
  struct Case {
    const char* what;
    int index;
    bool later, survival;
    int start, over;
  };
  // `over` is the last frame that still belongs to the arrival. For the first case the state
  // changes at 252, which is 252 - 85 = 167 timeline frames or about 334 game frames; the other
  // two take 338 - 254 = 84, about 168.
  const Case cases[] = {
      {"a stage's first monster", kMonster, false, false, 85, 251},
      {"a later monster", kMonster, true, false, 254, 337},
      {"survival's first monster", kMonster, false, true, 254, 337},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, because the "later" case changes the list.
    game->Set_Monster({kMonster, 1, 2});
    // After this call a monster with the same index arrives on the segment from 254 instead of the
    // one from 85.
    if (c.later) game->Set_RemoveAppearMonster();
    Property_User::Get()->Set_SurvaivalMode(c.survival);
    Make(c.index);
    EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_APPEARS);
    // Creation alone puts the timeline on the arrival's first frame; no step has run yet.
    EXPECT_EQ(Frame(), c.start);
    int frames = 0;
    // The lambda counts its own calls, two more than the frames run, and the tolerance of 2 below
    // has to cover that.
    ASSERT_TRUE(Until([&] {
      ++frames;
      return monster->Get_MonsterState() != MONSTERSTATE_APPEARS;
    }));
    EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_MOVE);
    // Half speed: two game frames per timeline frame up to the first one past the end.
    EXPECT_NEAR(frames, 2 * (c.over + 1 - c.start), 2);
    EXPECT_EQ(Timeline()->startFrame(), 0);
    monster->removeFromParent();
  }
  // The final form stands idle at once, with its own picture on the same node.
  Make(Object_Monster::kFinalMonsterIndex);
  // Survival mode is still on from the last case, yet this index skips the arrival altogether.
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_MOVE);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(MonsterTest, HitsFlinchFlashRedAndShowTheirNumbers) {
  Make();
  monster->Set_MonsterState(MONSTERSTATE_MOVE);
  Frames(3);
  ASSERT_FALSE(monster->Get_IsRed());
  game->Set_MonsterDamage(37);
  game->Set_MonsterHit(true);
  Frames();
  EXPECT_FALSE(game->Get_MonsterHit()) << "the monster takes the hit";
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_HIT);
  ASSERT_EQ(monster->Get_DamageEffects().size(), 1u);
  // A plain pointer into the monster's list, good only until the number has played out and is
  // dropped.
  const Effect_ActionObject* number = monster->Get_DamageEffects()[0].get();
  EXPECT_EQ(number->parent(), city) << "numbers rise in the city view, above the monster";
  EXPECT_EQ(number->position(), (engine::Vec2{170, 100}));
  for (const char* name : {"damge_appear_node", "damge_appear_node_Copy"}) {
    auto* text = engine::LayoutLoader::findAs<engine::Text>(number->Get_RootNode(), name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->string(), "37") << name;
  }
  // Red for five updates, then the picture again; the flinch hands back to the idle loop.
  int red = monster->Get_IsRed() ? 1 : 0;
  // The sample before the loop is the update that took the hit, so eleven updates are watched in
  // all. Five red ones among them mean the flash has ended and has not come back.
  for (int i = 0; i < 10; ++i) {
    Frames();
    red += monster->Get_IsRed();
  }
  EXPECT_EQ(red, 5);
  // A second blow in quick succession: a second number.
  game->Set_MonsterHit(true);
  // Only the hit flag was raised again, with no new damage set, and that is enough for another
  // number.
  Frames();
  EXPECT_EQ(monster->Get_DamageEffects().size(), 2u);
  // The flinch is 41 timeline frames long at full speed, so 100 game frames leave room even if the
  // second blow starts it again.
  ASSERT_TRUE(Until([&] { return monster->Get_MonsterState() == MONSTERSTATE_MOVE; }, 100));
  // Each number leaves the list and the city view once played.
  ASSERT_TRUE(Until([&] { return monster->Get_DamageEffects().empty(); }, 200));
  for (const auto& child : city->children()) {
    EXPECT_EQ(dynamic_cast<Effect_ActionObject*>(child.get()), nullptr) << "a finished number stays";
  }
  // Under the finishing attack the monster flinches without a number.
  game->Set_GameState(GAMESTATE_FINISH_OK);
  game->Set_MonsterHit(true);
  Frames();
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_HIT);
  EXPECT_TRUE(monster->Get_DamageEffects().empty());
}

TEST_F(MonsterTest, TheRedCopyKeepsTheShapeOfThePicture) {
  Make();
  const Table_MonsterInfo* info = Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(kMonster);
  ASSERT_NE(info, nullptr);
  // Held in a Ref so the copy's pixels stay alive while `copy` refers to them.
  engine::Ref<engine::Texture> red =
      Object_Monster::Set_ChangeColorTexture(info->Get_ImagePath(), {255, 0, 0});
  ASSERT_TRUE(red);
  const engine::Image& picture = engine::TextureCache::shared().get(info->Get_ImagePath())->image();
  const engine::Image& copy = red->image();
  // The sizes stop the test when they differ, since the loop below reads both images with the same
  // coordinates.
  ASSERT_EQ(copy.width, picture.width);
  ASSERT_EQ(copy.height, picture.height);
  int clear = 0, coloured = 0;
  // Every third pixel in both directions is looked at, about a ninth of the picture, to keep the
  // test quick.
  for (int y = 0; y < copy.height; y += 3) {
    for (int x = 0; x < copy.width; x += 3) {
      const engine::Color4 p = picture.pixel(x, y), c = copy.pixel(x, y);
      ASSERT_EQ(c.a, p.a);
      if (p.a == 0) {
        ++clear;
        EXPECT_EQ(c, p) << "a clear pixel stays as it was";
      } else {
        ++coloured;
        ASSERT_EQ(c.r, 255);
        ASSERT_EQ(c.g, 0);
        ASSERT_EQ(c.b, 0);
      }
    }
  }
  // Without both kinds of pixel in the sample, one branch above would have checked nothing.
  EXPECT_GT(clear, 0);
  EXPECT_GT(coloured, 0);
  EXPECT_EQ(Object_Monster::Set_ChangeColorTexture("Image/Monster/none.png", {255, 0, 0}), nullptr);
}

TEST_F(MonsterTest, TheSmashingRectangleIsThePictureInTheSharedLayoutsOwnSpace) {
  Make();
  monster->Set_MonsterState(MONSTERSTATE_MOVE);
  Frames();
  // Pausing on a fixed frame keeps the pose the same for the corners measured here and the
  // rectangle the monster reports.
  Timeline()->gotoFrameAndPause(0);
  engine::Node* root = Object_Monster::Get_MonsterNode();
  // With the root at zero, its own space and the city's would share an origin along x, and the
  // test could not tell a rectangle given in the wrong one.
  ASSERT_GT(root->position().x, 0) << "the root stands at the table's x + 180 in the city view";
  const engine::Node* picture = engine::LayoutLoader::find(root, "Monster/00");
  ASSERT_NE(picture, nullptr);
  const engine::Size size = picture->contentSize();
  ASSERT_GT(size.width, 0);
  // Not moved by the root's place, so buildings break under the monster whichever x its record gives.
  const engine::Vec2 low = root->convertToNodeSpace(picture->convertToWorldSpace({0, 0}));
  const engine::Vec2 high = root->convertToNodeSpace(picture->convertToWorldSpace({size.width, size.height}));
  const engine::Rect rect = monster->Get_MonsterSpriteRect();
  EXPECT_NEAR(rect.minX(), low.x, 0.5f);
  EXPECT_NEAR(rect.minY(), low.y, 0.5f);
  EXPECT_NEAR(rect.maxX(), high.x, 0.5f);
  EXPECT_NEAR(rect.maxY(), high.y, 0.5f);
}

TEST_F(MonsterTest, DiesWhenTheRobotIsIdleAndSetsTheDeadFlagPastFrame486) {
  Make();
  monster->Set_MonsterState(MONSTERSTATE_MOVE);
  KillHitPoints();
  game->Set_IsRobotIdleState(false);
  Frames(2);
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_DEADREADY);
  // Long enough for the 41-frame stagger to go round more than twice, so reaching the end of the
  // segment is shown not to start the death.
  Frames(120);
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_DEADREADY) << "waits while the robot still strikes";
  game->Set_IsRobotIdleState(true);
  Frames();
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_DEAD);
  // The death starts at 400 and the flag comes past 486, so 87 frames at full speed are enough.
  ASSERT_TRUE(Until([&] { return game->Get_MonsterDead(); }, 200));
  EXPECT_EQ(Frame(), 487);
  EXPECT_EQ(game->Get_MonsterKillCount(), 1);
  // Runs well past the segment's end at 488 with the dead flag still up, where a kill counted on
  // every update would show.
  Frames(30);
  EXPECT_EQ(game->Get_MonsterKillCount(), 1) << "one kill per monster";
}

TEST_F(MonsterTest, TheLastMonsterWaitsForTheFinisher) {
  struct Case {
    const char* what;
    GameState state;
    bool lastStage;
    MonsterState next;
  };
  const Case cases[] = {
      {"finisher done", GAMESTATE_FINISH_END, false, MONSTERSTATE_DEAD},
      {"finisher done on the act's last stage", GAMESTATE_FINISH_END, true, MONSTERSTATE_LASTCHANGE},
      {"finisher failed", GAMESTATE_FINISH_FAIL, false, MONSTERSTATE_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clear drops the battle state, so `game` has to be fetched again before it is used. The new
    // state also starts without the previous case's game state.
    Property_Game::Clear();
    game = Property_Game::Get();
    // A list of one makes this the last monster.
    game->Set_Monster({kMonster});
    game->Set_LastStage(c.lastStage);
    // The robot is idle from the start, so only the missing finisher can hold the monster in the
    // stagger.
    game->Set_IsRobotIdleState(true);
    Make();
    monster->Set_MonsterState(MONSTERSTATE_MOVE);
    KillHitPoints();
    Frames(60);
    EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_DEADREADY)
        << "the last monster waits for the finisher";
    game->Set_GameState(c.state);
    Frames();
    EXPECT_EQ(monster->Get_MonsterState(), c.next);
    monster->removeFromParent();
  }
}

TEST_F(MonsterTest, TheLastChangeFlagsDeathPast699AndTheFinalFormTakesOver) {
  game->Set_Monster({38});
  game->Set_LastStage(true);
  Make(38);
  monster->Set_MonsterState(MONSTERSTATE_MOVE);
  KillHitPoints();
  // One frame takes the monster from idle into the stagger; the finisher's end is then picked up
  // from there on the next one.
  Frames();
  game->Set_GameState(GAMESTATE_FINISH_END);
  Frames();
  ASSERT_EQ(monster->Get_MonsterState(), MONSTERSTATE_LASTCHANGE);
  // The change runs from 501 to 700, 199 frames at full speed.
  ASSERT_TRUE(Until([&] { return game->Get_MonsterDead(); }, 300));
  EXPECT_EQ(Frame(), 700);
  EXPECT_EQ(game->Get_MonsterKillCount(), 0) << "the change is no kill";

  // The change ends in the pose where the final form's idle loop begins.
  engine::Node* shape = engine::LayoutLoader::find(Object_Monster::Get_MonsterNode(), "Monster");
  ASSERT_NE(shape, nullptr);
  // applyFrame poses the nodes without playing, so both ends can be compared directly. The first
  // position is copied before the second pose overwrites it.
  Timeline()->applyFrame(700);
  const engine::Vec2 end = shape->position();
  Timeline()->applyFrame(0);
  EXPECT_EQ(end, shape->position());

  // The battle forgets the old monster and brings the final form on the same node.
  Object_Monster* old = monster;
  // The old monster's end must be wiped before the final form is made: with the hit points still
  // gone it would go into the stagger, and with the flag still up the last check would fail.
  game->Set_MonsterDead(false);
  game->Set_LastStage(false);
  game->Set_GameState(GAMESTATE_GAME_READY);
  game->Set_MonsterHP(5000);
  Make(Object_Monster::kFinalMonsterIndex);
  // The old monster is still in the city, so this shows that the shared node has moved over to the
  // new one.
  EXPECT_EQ(Object_Monster::Get_MonsterNode()->parent(), monster);
  EXPECT_NE(old, monster);
  EXPECT_EQ(monster->Get_MonsterState(), MONSTERSTATE_MOVE);
  const auto* picture =
      engine::LayoutLoader::findAs<engine::Sprite>(Object_Monster::Get_MonsterNode(), "Monster/00");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->texture(), nullptr);
  EXPECT_EQ(picture->texture()->name(), Table_Game::Get()
                                            ->Get_MonsterTable()
                                            ->Get_MonsterInfo(Object_Monster::kFinalMonsterIndex)
                                            ->Get_ImagePath());
  // More than two rounds of the 84-frame idle loop, in which the new form must not take up the old
  // one's death.
  Frames(200);
  EXPECT_FALSE(game->Get_MonsterDead());
}

TEST_F(MonsterTest, EveryExplosionSoundsOncePerFramePassedAtAnySpeed) {
  // Nine explosions in one death. At speed 3 the timeline jumps over frames, and those passed must
  // still sound; at 0.5 it stands on a frame for two updates, which must not sound twice.
  const std::map<std::string, int> death = {{Stem(0), 4}, {Stem(1), 2}, {Stem(2), 2}, {Stem(3), 1}};
  for (float speed : {0.5f, 1.0f, 3.0f}) {
    SCOPED_TRACE(speed);
    // Explosions counts everything in the log, so each speed needs it restarted or the earlier
    // deaths would be added in.
    Audio().setLogging(false);
    Audio().setLogging(true);
    Make();
    monster->Set_MonsterState(MONSTERSTATE_DEAD);
    // Set after the state, because entering the death sets the speed to 1 itself.
    Timeline()->setTimeSpeed(speed);
    // At half speed the 88 frames from 400 to 488 take 176 game frames, so 400 is ample for every
    // speed here.
    ASSERT_TRUE(Until([&] { return Frame() >= 488; }, 400));
    Frames(5);  // the timeline stands on its last frame: nothing more
    EXPECT_EQ(Explosions(), death);
    monster->removeFromParent();
  }
}

TEST_F(MonsterTest, TheChangeFromTheStaggerPlaysOnlyItsOwnExplosions) {
  // From the stagger (338 to 379) the change jumps to 501: the death's frames in
  // between are never shown and must not be heard.
  game->Set_Monster({38});
  game->Set_LastStage(true);
  Make(38);
  monster->Set_MonsterState(MONSTERSTATE_MOVE);
  KillHitPoints();
  Frames(10);
  game->Set_GameState(GAMESTATE_FINISH_END);
  Frames();
  ASSERT_EQ(monster->Get_MonsterState(), MONSTERSTATE_LASTCHANGE);
  // The timeline is only a few frames past 501 here, so anything heard would come from the frames
  // jumped over.
  Frames(3);
  EXPECT_TRUE(Explosions().empty()) << "frame " << Frame();
  ASSERT_TRUE(Until([&] { return game->Get_MonsterDead(); }, 300));
  const std::map<std::string, int> change = {{Stem(0), 4}, {Stem(1), 2}, {Stem(2), 2}, {Stem(3), 1}};
  EXPECT_EQ(Explosions(), change);
}

TEST_F(MonsterTest, ArrivalThrowsUpConcreteOnTheBattlesCue) {
  // This scene replaces the fixture's, so the test uses neither `city` nor Make and takes its
  // monster from the director.
  engine::Scene* world = engine::Scene::createWithPhysics({0, -900});
  Object_CityDirection* director = Object_CityDirection::create({720, 555});
  world->addChild(director);
  engine::Director::instance().runWithScene(world);
  engine::Director::instance().step();
  // Brought in by the director, which tells it where its concrete goes.
  director->Set_MonsterAppear();
  monster = director->Get_Monster();
  ASSERT_NE(monster, nullptr);
  const std::size_t before = director->Get_FragmentCount();
  // The delay is set by hand and Update_Orvo called without a step, so each call sees exactly this
  // value: nothing at 64, five pieces at 65, and fifteen more at 385, which makes 20 over
  // `before`.
  game->Set_MonsterAppearDelay(64);
  monster->Update_Orvo();
  EXPECT_EQ(director->Get_FragmentCount(), before);
  game->Set_MonsterAppearDelay(65);
  monster->Update_Orvo();
  EXPECT_EQ(director->Get_FragmentCount(), before + 5) << "a later monster lands";
  game->Set_MonsterAppearDelay(385);
  monster->Update_Orvo();
  EXPECT_EQ(director->Get_FragmentCount(), before + 20) << "the boss lands";
}

TEST_F(MonsterTest, WithoutItsLayoutOrPictureTheMonsterSaysSoOnceAndStillDies) {
  struct Case {
    const char* what;
    const char* layout;  // the document put in an otherwise empty asset folder; none when null
    const char* fault;   // what the one message about the layout says
  };
  // The monster's own picture is missing in every case, as the folder holds at most the layout.
  // The second layout ends at frame 100, before the death even begins at 400, so the dead flag
  // cannot depend on the timeline getting there.
  const Case cases[] = {
      {"no layout, no picture", nullptr, "UserNode/MonsterAnimation.csb"},
      {"a timeline too short to die in",
       R"({"nodes": [{"name": "Monster", "children": [{"type": "sprite", "name": "00"}]}],
           "timeline": {"duration": 100}})",
       "UserNode/MonsterAnimation.csb: the timeline ends at frame 100"},
      {"a layout without one of its pictures",
       R"({"nodes": [{"name": "Monster", "children": [{"type": "sprite", "name": "00"}]},
                     {"type": "sprite", "name": "dust", "image": "Image/Effect/dust_gone.png"}],
           "timeline": {"duration": 700}})",
       "UserNode/MonsterAnimation.csb: nodes[1].image: Image/Effect/dust_gone.png: asset not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "voltaris_monster_test_assets";
    // Removes what an interrupted run may have left, so the case without a layout does not find an
    // old one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UserNode");
    if (c.layout) std::ofstream(root / "UserNode" / "MonsterAnimation.csb") << c.layout;
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
    problems.clear();
    Property_Game::Clear();
    game = Property_Game::Get();
    game->Set_Monster({kMonster, 1, 2});
    // Drops the shared node and timeline made from the earlier layout, so the next Make has to
    // load from the new root.
    Object_Monster::Clear();
    engine::Files::setAssetRoot(root.string());
    // The second monster meets the same missing assets, which shows that each message comes once
    // and not once per monster.
    for (int round = 0; round < 2; ++round) {
      Make();
      monster->Set_MonsterState(MONSTERSTATE_MOVE);
      KillHitPoints();
      game->Set_IsRobotIdleState(true);
      game->Set_MonsterHit(true);  // a number without its layout shows nothing
      // Lowers the flag left by the first round; otherwise Until would return at once and the
      // second death would go untested.
      game->Set_MonsterDead(false);
      ASSERT_TRUE(Until([&] { return game->Get_MonsterDead(); }, 400)) << "round " << round;
      monster->removeFromParent();
    }
    int layout = 0, picture = 0;
    for (const std::string& message : problems) {
      // Each comparison adds 0 or 1, so the sums are the numbers of messages naming the fault and
      // the picture.
      layout += message.find(c.fault) != std::string::npos;
      picture += message.find("monster_05.png") != std::string::npos;
    }
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(picture, 1) << "the picture is missing";
    // One kill for each round; the count began at zero with this case's new battle state.
    EXPECT_EQ(game->Get_MonsterKillCount(), 2);
    // Later monsters find the real layout again: the shared nodes go, and the new root empties the caches.
    Object_Monster::Clear();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    std::filesystem::remove_all(root);
  }
}

}  // namespace
