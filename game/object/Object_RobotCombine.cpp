// The robot's assembly cut-scene; see Object_RobotCombine.h.
#include "object/Object_RobotCombine.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/Game_AssetReport.h"
#include "engine/action.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "property/Property_Global.h"
#include "property/Property_Robot.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Robot.h"

namespace {

const char* const kAssemblyPath = "UserNode/Combine.csb";
const char* const kJointPath = "UserNode/Joint_anim.csb";

// Placement in the screen of W x H points.
constexpr float kAssemblyScale = 1.3f;
constexpr float kAssemblyOffsetX = 20;    // right of the centre
constexpr float kAssemblyOffsetY = -180;  // below the centre
constexpr float kJointOffsetY = 20;       // above the centre
constexpr float kTopBarHeight = 320;      // starts just above the screen
constexpr float kBottomBarHeight = 330;   // starts just below the screen
constexpr float kTopBarCover = 300;       // points of the screen's top it covers once in
constexpr float kBarSeconds = 0.3f;

// The sequence, in frames of the object's counter.
constexpr int kBarsInFrame = 10;
constexpr int kAssemblyStartFrame = 50;

// The assembly timeline: it pauses on the last frame of its first half while
// the joint close-up plays, then goes on; the sequence is done past kDoneAfter.
constexpr int kJointPauseFrame = 282;
constexpr int kResumeFrame = kJointPauseFrame + 1;
constexpr int kDoneAfterFrame = 434;
constexpr std::array<int, 4> kLockFrames = {125, 198, 228, 268};  // a part locks on
constexpr int kCompleteFrame = 337;                               // the robot is whole

// The assembly's part sprites under "Node_6", by slot, in the order of the
// slot's pictures in the parts table.
struct PartSprites {
  RobotParts slot;
  std::array<const char*, 4> sprites;  // null past the slot's last picture
};
const std::array<PartSprites, 5> kPartSprites = {{
    {ROBOTPARTS_HEAD, {"Node_6/Head-body/head", nullptr, nullptr, nullptr}},
    {ROBOTPARTS_B_ARM,
     {"Node_6/B_arms/B_Shoulder", "Node_6/B_arms/B_altong", "Node_6/B_arms/B_arm", nullptr}},
    {ROBOTPARTS_F_ARM,
     {"Node_6/F_arms/F_Shoulder", "Node_6/F_arms/F_altong", "Node_6/F_arms/F_arm", nullptr}},
    {ROBOTPARTS_BODY, {"Node_6/Head-body/Body", nullptr, nullptr, nullptr}},
    {ROBOTPARTS_LEG,
     {"Node_6/B_leg/B_Thigh", "Node_6/B_leg/B_feet", "Node_6/F_leg/F_thigh", "Node_6/F_leg/F_feet"}},
}};

const std::array<const char*, 3> kActSkies = {"Image/Joint_anim/sky.png", "Image/Joint_anim/sky_desert.png",
                                              "Image/Joint_anim/sky_space.png"};

/// Shows the picture at `image` on the sprite through the texture cache; a
/// missing picture is reported and the sprite keeps the one it had.
void Set_Picture(engine::Sprite* sprite, const std::string& image) {
  std::string error;
  if (engine::Texture* texture = engine::TextureCache::shared().get(image, &error)) {
    sprite->setTexture(texture);
  } else {
    Report_AssetProblem(error.empty() ? image + ": cannot be loaded" : error);
  }
}

}  // namespace

Object_RobotCombine* Object_RobotCombine::create() {
  return engine::autoreleased<Object_RobotCombine>();
}

Object_RobotCombine::Object_RobotCombine() {
  const engine::Size screen = Property_Global::Get()->Get_ScreenSize();
  setAnchorPoint({0, 0});
  setPosition(0, 0);

  bool read = false;
  m_pAssemblyNode = Load_Layout(kAssemblyPath, kDoneAfterFrame + 1, &m_pAssemblyTimeline, &read);
  m_pAssemblyNode->setScale(kAssemblyScale);
  m_pAssemblyNode->setPosition(screen.width / 2 + kAssemblyOffsetX, screen.height / 2 + kAssemblyOffsetY);
  addChild(m_pAssemblyNode);
  m_pAssemblyNode->setVisible(false);
  Set_EquipParts(read);

  m_pJointNode = Load_Layout(kJointPath, 0, &m_pJointTimeline, &read);
  addChild(m_pJointNode);
  Set_JointSky(read);
  m_pJointNode->setPosition(screen.width / 2, screen.height / 2 + kJointOffsetY);
  m_pJointNode->setVisible(false);

  // Added last, so they draw in front of everything else.
  m_pTopBar = engine::ColorLayer::create({0, 0, 0, 255}, {screen.width, kTopBarHeight});
  m_pTopBar->setPosition(0, screen.height);
  addChild(m_pTopBar);
  m_pBottomBar = engine::ColorLayer::create({0, 0, 0, 255}, {screen.width, kBottomBarHeight});
  m_pBottomBar->setPosition(0, -kBottomBarHeight);
  addChild(m_pBottomBar);
}

engine::Node* Object_RobotCombine::Load_Layout(const char* path, int lastFrameNeeded,
                                               engine::Timeline** timeline, bool* read) {
  std::string error;
  engine::Node* root = engine::LayoutLoader::loadNode(path, &error);
  engine::Timeline* played = root ? engine::LayoutLoader::loadTimeline(path, &error) : nullptr;
  std::shared_ptr<engine::TimelineData> stretched;
  *read = root && played;
  if (*read && !error.empty()) Report_AssetProblem(error);  // a picture it lacks: that node shows nothing
  if (!*read) {
    Report_AssetProblem(error.empty() ? std::string(path) + ": cannot be loaded" : error);
    root = engine::Node::create();
    stretched = std::make_shared<engine::TimelineData>();
  } else if (played->lastFrame() < lastFrameNeeded) {
    Report_AssetProblem(std::string(path) + ": the timeline ends at frame " +
                        std::to_string(played->lastFrame()) + ", before frame " +
                        std::to_string(lastFrameNeeded));
    stretched = std::make_shared<engine::TimelineData>(played->data());
  }
  if (stretched) {
    // A stand-in that lasts as long as the sequence needs, so it still ends.
    stretched->duration = std::max(stretched->duration, lastFrameNeeded);
    played = engine::Timeline::create(stretched);
  }
  root->runAction(played);
  *timeline = played;
  return root;
}

void Object_RobotCombine::Set_EquipParts(bool layoutRead) {
  const Table_Robot* table = Table_Game::Get()->Get_RobotTable();
  const Property_User* user = Property_User::Get();
  std::string missing;  // the part sprites the layout lacks, named in one message
  for (const PartSprites& part : kPartSprites) {
    const Property_Robot* equipped = user->Get_EquipRobotParts(part.slot);
    const Table_RobotPartsInfo* info =
        equipped ? table->Get_RobotPartsInfo(part.slot, equipped->Get_PartsIndex()) : nullptr;
    const std::vector<std::string> images = info ? info->Get_ImagepathVector() : std::vector<std::string>{};
    for (std::size_t i = 0; i < part.sprites.size() && part.sprites[i]; ++i) {
      auto* sprite = engine::LayoutLoader::findAs<engine::Sprite>(m_pAssemblyNode, part.sprites[i]);
      if (!sprite) {
        missing += (missing.empty() ? "" : ", ") + std::string(part.sprites[i]);
      } else if (i < images.size()) {
        Set_Picture(sprite, images[i]);
      }
    }
  }
  // A stand-in for a layout that could not be read has no sprites; that was reported already.
  if (!missing.empty() && layoutRead) {
    Report_AssetProblem(std::string(kAssemblyPath) + ": no part sprites " + missing);
  }
}

void Object_RobotCombine::Set_JointSky(bool layoutRead) {
  const std::string sky =
      Get_SkyImagePath(Property_Global::Get()->Get_SelectedAct(), Property_User::Get()->Get_SurvivalMode());
  if (sky.empty()) return;
  if (auto* sprite = engine::LayoutLoader::findAs<engine::Sprite>(m_pJointNode, "Node_1/sky")) {
    Set_Picture(sprite, sky);
  } else if (layoutRead) {
    Report_AssetProblem(std::string(kJointPath) + ": no sprite Node_1/sky for the act's sky");
  }
}

std::string Object_RobotCombine::Get_SkyImagePath(int act, bool survival) {
  if (survival || act < 1 || act > static_cast<int>(kActSkies.size())) return {};
  return kActSkies[static_cast<std::size_t>(act - 1)];
}

std::vector<std::string> Object_RobotCombine::Get_LayoutPaths() {
  return {kAssemblyPath, kJointPath};
}

std::vector<std::string> Object_RobotCombine::Get_SkyImagePaths() {
  return {kActSkies.begin(), kActSkies.end()};
}

void Object_RobotCombine::Update_Orvo() {
  if (!m_bStarted) return;
  ++m_nFrameCounter;
  if (m_nFrameCounter == kBarsInFrame) {
    const engine::Size screen = Property_Global::Get()->Get_ScreenSize();
    m_pTopBar->runAction(engine::MoveTo::create(kBarSeconds, {0, screen.height - kTopBarCover}));
    m_pBottomBar->runAction(engine::MoveTo::create(kBarSeconds, {0, 0}));
  }
  if (m_nFrameCounter == kAssemblyStartFrame) {
    m_pAssemblyTimeline->play(0, kJointPauseFrame, false);
    m_pAssemblyNode->setVisible(true);
  }
  if (m_pJointNode) Update_Joint();
  if (m_pAssemblyTimeline->currentFrame() > kDoneAfterFrame) m_bDone = true;
  Play_FrameSounds();
}

void Object_RobotCombine::Update_Joint() {
  if (m_pAssemblyTimeline->currentFrame() > kJointPauseFrame - 1 && !m_pJointNode->isVisible()) {
    Play_SFX(SFX_COMBINE_JOINTSCENE);
    m_pJointTimeline->play(0, false);
    m_pJointNode->setVisible(true);
  }
  if (m_pJointNode->isVisible() && m_pJointTimeline->currentFrame() >= m_pJointTimeline->endFrame()) {
    m_pJointNode->setVisible(false);
    m_pJointNode->removeFromParent();
    m_pJointNode = nullptr;
    m_pJointTimeline = nullptr;
    m_pAssemblyTimeline->play(kResumeFrame, false);
  }
}

void Object_RobotCombine::Play_FrameSounds() {
  const int current = m_pAssemblyTimeline->currentFrame();
  for (int frame = m_nLastSoundFrame + 1; frame <= current; ++frame) {
    if (std::find(kLockFrames.begin(), kLockFrames.end(), frame) != kLockFrames.end()) Play_SFX(SFX_COMBINE0);
    if (frame == kCompleteFrame) Play_SFX(SFX_COMBINE_COMPLETE);
  }
  m_nLastSoundFrame = current;
}
