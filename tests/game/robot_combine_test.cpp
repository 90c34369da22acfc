// The robot's assembly cut-scene, driven frame by frame as the battle drives
// it: idle until started, bars in, the assembly's first half, the joint
// close-up while the assembly holds, the second half, done; the sounds of
// every frame passed, whatever the time speed; the equipped parts and the
// close-up's sky; and broken layouts reported once without stopping the show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "object/Object_RobotCombine.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

namespace {

// The frames the sequence is built on: the counter frame the assembly starts
// at, where it holds for the close-up, and the frame it must pass to be done.
constexpr int kAssemblyStart = 50;
constexpr int kJointPause = 282;
constexpr int kDoneAfter = 434;

class RobotCombine : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    Table_Game::Get();  // the tables are read from the real assets, whatever root a case uses later
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
    Property_Global::Get()->Set_SelectedAct(1);
    Effect_Sound::Create();
  }
  void TearDown() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  }

  /// A fresh cut-scene in a fresh scene, updated once per frame as the battle does.
  Object_RobotCombine* Build() {
    engine::Director::instance().reset();
    scene = engine::Scene::create();
    combine = Object_RobotCombine::create();
    scene->addChild(combine);
    scene->schedule([this](float) { combine->Update_Orvo(); }, "combine");
    engine::Director::instance().runWithScene(scene);
    Audio().setLogging(true);
    Audio().clear();
    return combine;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }
  /// Runs frames until the assembly is done (at most `limit`); the frames run.
  int FramesUntilDone(int limit = 3000) {
    int frames = 0;
    while (!combine->Get_CombineDone() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  static engine::RecordingAudio& Audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  static std::string SfxPath(INDEX_SFXSOUND sfx) {
    return Table_Game::Get()->Get_SoundTable()->Get_SfxSoundPath(sfx);
  }
  /// How often each sound was played, and at which director frames.
  static std::vector<uint64_t> PlayFrames(INDEX_SFXSOUND sfx) {
    std::vector<uint64_t> frames;
    for (const auto& call : Audio().callsOf("play"))
      if (call.path == SfxPath(sfx)) frames.push_back(call.frame);
    return frames;
  }
  /// The picture a sprite of the tree shows, by "a/b" chain.
  static std::string Picture(engine::Node* root, const std::string& path) {
    auto* sprite = engine::LayoutLoader::findAs<engine::Sprite>(root, path);
    return sprite && sprite->texture() ? sprite->texture()->name() : std::string("<none>");
  }
  /// The layout's own picture of a sprite, read from the document.
  static std::string LayoutPicture(const std::string& layout, const std::string& path) {
    engine::Node* fresh = engine::LayoutLoader::loadNode(layout);
    return fresh ? Picture(fresh, path) : std::string("<no layout>");
  }
  /// The frame counter at which a healthy sequence is done: the close-up's
  /// length decides how long the assembly holds on its pause frame.
  static int DoneCounter(int jointEndFrame) {
    return kAssemblyStart + kJointPause + jointEndFrame + (kDoneAfter + 1 - (kJointPause + 1));
  }

  engine::Scene* scene = nullptr;
  Object_RobotCombine* combine = nullptr;
  std::vector<std::string> problems;
};

TEST_F(RobotCombine, NothingMovesBeforeTheStart) {
  Build();
  const engine::Vec2 top = combine->Get_TopBar()->position(), bottom = combine->Get_BottomBar()->position();
  EXPECT_EQ(top, (engine::Vec2{0, 1280})) << "just above the screen";
  EXPECT_EQ(bottom, (engine::Vec2{0, -330})) << "just below the screen";
  Frames(700);
  EXPECT_EQ(combine->Get_FrameCounter(), 0);
  EXPECT_EQ(combine->Get_TopBar()->position(), top);
  EXPECT_EQ(combine->Get_BottomBar()->position(), bottom);
  EXPECT_FALSE(combine->Get_AssemblyNode()->isVisible());
  ASSERT_NE(combine->Get_JointNode(), nullptr);
  EXPECT_FALSE(combine->Get_JointNode()->isVisible());
  EXPECT_EQ(combine->Get_AssemblyTimeline()->currentFrame(), 0);
  EXPECT_FALSE(combine->Get_CombineDone());
  EXPECT_TRUE(Audio().callsOf("play").empty());
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotCombine, BarsCloseInThenTheAssemblyHoldsForTheCloseUpAndEnds) {
  Build();
  combine->Set_AnimationStart();
  Frames(9);
  EXPECT_EQ(combine->Get_TopBar()->position().y, 1280);
  Frames(1 + 18);  // counter 10, then 0.3 s
  EXPECT_EQ(combine->Get_TopBar()->position(), (engine::Vec2{0, 980})) << "covers the top 300 points";
  EXPECT_EQ(combine->Get_BottomBar()->position(), (engine::Vec2{0, 0})) << "covers the bottom 330 points";

  Frames(kAssemblyStart - 1 - 28);
  EXPECT_FALSE(combine->Get_AssemblyNode()->isVisible());
  Frames(1);
  EXPECT_TRUE(combine->Get_AssemblyNode()->isVisible());
  EXPECT_EQ(combine->Get_AssemblyTimeline()->currentFrame(), 0);

  Frames(kJointPause - 1);
  EXPECT_FALSE(combine->Get_JointNode()->isVisible()) << "the close-up waits for frame 282";
  Frames(1);
  engine::Node* joint = combine->Get_JointNode();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->isVisible());
  const int jointEnd = combine->Get_JointTimeline()->endFrame();
  EXPECT_GT(jointEnd, 30) << "a close-up worth the name";
  // The assembly holds its pause frame the whole time the close-up plays.
  for (int frame = 1; frame < jointEnd; ++frame) {
    Frames(1);
    ASSERT_EQ(combine->Get_AssemblyTimeline()->currentFrame(), kJointPause) << "close-up frame " << frame;
    ASSERT_EQ(combine->Get_JointNode(), joint);
  }
  Frames(1);
  EXPECT_EQ(combine->Get_JointNode(), nullptr) << "dropped once played";
  EXPECT_EQ(std::count_if(combine->children().begin(), combine->children().end(),
                          [joint](const auto& child) { return child.get() == joint; }),
            0);
  EXPECT_EQ(combine->Get_AssemblyTimeline()->currentFrame(), kJointPause + 1);

  const int counter = combine->Get_FrameCounter();
  EXPECT_EQ(counter, kAssemblyStart + kJointPause + jointEnd);
  Frames(DoneCounter(jointEnd) - 1 - counter);
  EXPECT_FALSE(combine->Get_CombineDone());
  Frames(1);
  EXPECT_TRUE(combine->Get_CombineDone());
  EXPECT_EQ(PlayFrames(SFX_COMBINE_JOINTSCENE).size(), 1u) << "the close-up starts once";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotCombine, EverySoundOfTheAssemblyPlaysOncePerFramePassedAtAnySpeed) {
  // Half speed passes a frame every second game frame; triple speed jumps
  // three frames a step, over the sound frames as often as not.
  for (float speed : {0.5f, 1.0f, 3.0f}) {
    SCOPED_TRACE("time speed " + std::to_string(speed));
    Build();
    combine->Get_AssemblyTimeline()->setTimeSpeed(speed);
    combine->Set_AnimationStart();
    ASSERT_LT(FramesUntilDone(), 3000);
    EXPECT_EQ(PlayFrames(SFX_COMBINE0).size(), 4u) << "one per part locking on";
    EXPECT_EQ(PlayFrames(SFX_COMBINE_COMPLETE).size(), 1u);
    EXPECT_EQ(PlayFrames(SFX_COMBINE_JOINTSCENE).size(), 1u);
    const auto locks = PlayFrames(SFX_COMBINE0);
    const auto complete = PlayFrames(SFX_COMBINE_COMPLETE);
    const auto joint = PlayFrames(SFX_COMBINE_JOINTSCENE);
    if (locks.size() == 4 && complete.size() == 1 && joint.size() == 1) {
      EXPECT_TRUE(std::is_sorted(locks.begin(), locks.end()));
      EXPECT_LT(locks.back(), joint.front()) << "the parts lock before the close-up";
      EXPECT_LT(joint.front(), complete.front()) << "the robot is whole after it";
    }
  }
  // At speed 1 the sounds fall on their assembly frames exactly.
  Build();
  combine->Set_AnimationStart();
  const uint64_t start = engine::Director::instance().frameCount();
  FramesUntilDone();
  std::vector<uint64_t> locks;
  for (uint64_t frame : PlayFrames(SFX_COMBINE0)) locks.push_back(frame - start - kAssemblyStart);
  EXPECT_EQ(locks, (std::vector<uint64_t>{125, 198, 228, 268}));
}

TEST_F(RobotCombine, WearsTheEquippedParts) {
  Property_User* user = Property_User::Get();
  user->Set_NewProfile();
  user->Set_RobotPartsEquip(ROBOTPARTS_HEAD, 1, 1);
  user->Set_RobotPartsEquip(ROBOTPARTS_B_ARM, 7, 1);
  user->Set_RobotPartsEquip(ROBOTPARTS_F_ARM, 14, 1);
  user->Set_RobotPartsEquip(ROBOTPARTS_BODY, 2, 1);
  user->Set_RobotPartsEquip(ROBOTPARTS_LEG, 3, 1);
  Build();
  const Table_Robot* table = Table_Game::Get()->Get_RobotTable();
  struct Slot {
    RobotParts slot;
    Index_RobotParts index;
    std::vector<std::string> sprites;
  };
  const Slot slots[] = {
      {ROBOTPARTS_HEAD, 1, {"Node_6/Head-body/head"}},
      {ROBOTPARTS_B_ARM, 7, {"Node_6/B_arms/B_Shoulder", "Node_6/B_arms/B_altong", "Node_6/B_arms/B_arm"}},
      {ROBOTPARTS_F_ARM, 14, {"Node_6/F_arms/F_Shoulder", "Node_6/F_arms/F_altong", "Node_6/F_arms/F_arm"}},
      {ROBOTPARTS_BODY, 2, {"Node_6/Head-body/Body"}},
      {ROBOTPARTS_LEG,
       3,
       {"Node_6/B_leg/B_Thigh", "Node_6/B_leg/B_feet", "Node_6/F_leg/F_thigh", "Node_6/F_leg/F_feet"}},
  };
  for (const Slot& s : slots) {
    const Table_RobotPartsInfo* info = table->Get_RobotPartsInfo(s.slot, s.index);
    ASSERT_NE(info, nullptr);
    const std::vector<std::string> images = info->Get_ImagepathVector();
    ASSERT_EQ(images.size(), s.sprites.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
      EXPECT_EQ(Picture(combine->Get_AssemblyNode(), s.sprites[i]), images[i]) << s.sprites[i];
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RobotCombine, CloseUpSkyFollowsTheStoryActAndSurvivalTellsByItsFlag) {
  const std::string own = LayoutPicture("UserNode/Joint_anim.csb", "Node_1/sky");
  ASSERT_NE(own, "<none>");
  struct Case {
    int act;
    bool survival;
    std::string sky;
  };
  // A survival battle may carry the random story act its preview showed.
  const Case cases[] = {
      {1, false, "Image/Joint_anim/sky.png"},
      {2, false, "Image/Joint_anim/sky_desert.png"},
      {3, false, "Image/Joint_anim/sky_space.png"},
      {4, false, own},
      {4, true, own},
      {2, true, own},
      {1, true, own},
  };
  for (const Case& c : cases) {
    Property_Global::Get()->Set_SelectedAct(c.act);
    Property_User::Get()->Set_SurvaivalMode(c.survival);
    Build();
    EXPECT_EQ(Picture(combine->Get_JointNode(), "Node_1/sky"), c.sky)
        << "act " << c.act << (c.survival ? ", survival" : "");
  }
  for (const std::string& sky : Object_RobotCombine::Get_SkyImagePaths()) {
    EXPECT_NE(sky, own) << "the layout's own sky is the survival one";
  }
}

// Broken layouts in an asset folder of their own; the tables and pictures are the real ones.
class RobotCombineBrokenLayout : public RobotCombine {
 protected:
  void SetUp() override {
    RobotCombine::SetUp();
    root = std::filesystem::path(::testing::TempDir()) / "robot_combine_assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UserNode");
    const std::filesystem::path real(VOLTARIS_ASSET_DIR);
    for (const char* folder : {"Image", "Table", "Sound"}) {
      if (std::filesystem::exists(real / folder))
        std::filesystem::create_directory_symlink(real / folder, root / folder);
    }
  }
  void Use(const std::string& name, const std::string& text) {
    std::ofstream(root / "UserNode" / name) << text;
  }
  void UseReal(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(VOLTARIS_ASSET_DIR) / "UserNode" / name,
                               root / "UserNode" / name);
  }
  void Switch() { engine::Files::setAssetRoot(root); }
  std::filesystem::path root;
};

TEST_F(RobotCombineBrokenLayout, ReportedOnceAndTheAssemblyStillEnds) {
  struct Case {
    const char* what;
    const char* combine;  // null: missing; "": the real one
    const char* joint;
    const char* named;  // the file every message names
    std::size_t messages;
    int jointEnd;  // the close-up's length in frames; -1 for the real one's
  };
  const Case cases[] = {
      {"no assembly layout", nullptr, "", "UserNode/Combine.csb", 1, -1},
      {"no close-up layout", "", nullptr, "UserNode/Joint_anim.csb", 1, 0},
      {"assembly not JSON", "{\"nodes\": [", "", "UserNode/Combine.csb", 1, -1},
      // short, and without the part sprites: one message each
      {"assembly timeline too short", R"({"nodes": [{"name": "Node_6"}], "timeline": {"duration": 300}})", "",
       "UserNode/Combine.csb", 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root / "UserNode");
    std::filesystem::create_directories(root / "UserNode");
    if (c.combine && !*c.combine) UseReal("Combine.csb");
    if (c.combine && *c.combine) Use("Combine.csb", c.combine);
    if (c.joint && !*c.joint) UseReal("Joint_anim.csb");
    if (c.joint && *c.joint) Use("Joint_anim.csb", c.joint);
    Switch();
    problems.clear();
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
    Build();
    combine->Set_AnimationStart();
    ASSERT_LT(FramesUntilDone(), 3000) << "the battle must go on";
    int jointEnd = c.jointEnd;
    if (jointEnd < 0) {
      engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
      engine::Timeline* real = engine::LayoutLoader::loadTimeline("UserNode/Joint_anim.csb");
      ASSERT_NE(real, nullptr);
      jointEnd = real->lastFrame();
      Switch();
    }
    EXPECT_EQ(combine->Get_FrameCounter(), DoneCounter(jointEnd)) << "the same timing as a healthy show";
    EXPECT_EQ(PlayFrames(SFX_COMBINE0).size(), 4u);
    EXPECT_EQ(PlayFrames(SFX_COMBINE_COMPLETE).size(), 1u);
    // A second cut-scene in the same battle adds no message.
    Object_RobotCombine::create();
    EXPECT_EQ(problems.size(), c.messages);
    for (const std::string& message : problems) EXPECT_EQ(message.rfind(c.named, 0), 0u) << message;
  }
}

}  // namespace
