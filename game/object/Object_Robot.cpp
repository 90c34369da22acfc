// The player's robot; see Object_Robot.h.
#include "object/Object_Robot.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/texture.h"
#include "object/Effect_Object.h"
#include "property/Property_Game.h"
#include "property/Property_Robot.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Random.h"

namespace {

// Shared by every robot of the process: the one skeleton moves to the newest
// robot and its timeline runs on it; the hit frames are read from that
// timeline. Made after the director, whose action manager a node's end
// reaches, so it goes before the director at the process's end.
struct SharedRobot {
  engine::Ref<engine::Node> NODE_ROBOT;
  engine::Ref<engine::Timeline> ACTIONTIMELINE_ROBOT;
  // Kept in ascending order, because Update_Hits looks frames up in it with a binary search.
  // Build_AttackFrames fills it and Clear empties it.
  std::vector<int> VECTOR_ATTACKFRAME;
};

SharedRobot& Shared() {
  engine::Director::instance();
  static SharedRobot shared;
  return shared;
}

// The touch area of a menu robot: a clear button over its body (192 x 400 points).
const char* const kTouchImage = "Image/UI/Button/bt_shop_norm.png";
// 192 / 3 and 400 / 5 put the unscaled picture at 64 x 80 points; a picture of another size needs
// other factors to cover the body.
constexpr float kTouchScaleX = 3, kTouchScaleY = 5;
constexpr int kTapsToFlinch = 3;

// The landing: the frame the feet hit the ground, when concrete flies.
constexpr int kLandingFrame = 15;

// Energy coming in lights the robot for 90 frames; particles rise in the last 40.
constexpr int kEnergyEffectFrames = 90;
// The timer is lowered before it is compared with this, so particles come while it reads 39 down
// to 0, one a frame, 40 for each full run.
constexpr int kEnergyParticleFrames = 40;
constexpr float kParticlePowerLoss = 0.3f;  // points per frame, per frame
// Death comes from shrinking, not from losing power: a particle at scale 1 lasts about 20 frames,
// in which it loses only about 6 points of power.
constexpr float kParticleShrink = 0.05f;    // scale per frame

// Sounds bound to timeline frames, in frame order.
struct FrameSound {
  int frame;
  INDEX_SFXSOUND sfx;
};
// Get_FrameSFX searches this table by halves, so a new row must go in at its frame's place. It
// also returns a single sound for a frame, so of two rows with the same frame only the first would
// be heard.
constexpr FrameSound kFrameSounds[] = {
    {14, SFX_ROBOT_LANDING},       {74, SFX_ROBOT_DASH},         {98, SFX_ROBOT_PUNCH1},
    {122, SFX_ROBOT_PUNCH0},       {135, SFX_ROBOT_PUNCH0},      {147, SFX_ROBOT_PUNCH1},
    {156, SFX_ROBOT_DASH},         {226, SFX_COMBINE_COMPLETE},  {294, SFX_ROBOT_DASH},
    {320, SFX_ROBOT_PUNCH1},       {344, SFX_ROBOT_PUNCH0},      {372, SFX_ROBOT_DASH},
    {433, SFX_ROBOT_ROCKETPUNCH},  {446, SFX_ROBOT_PUNCH1},      {450, SFX_ROBOT_ROCKETPUNCH},
    {461, SFX_ROBOT_PUNCH1},       {480, SFX_COMBINE0},          {512, SFX_ROBOT_ROCKETPUNCH},
    {518, SFX_ROBOT_PUNCH1},       {531, SFX_COMBINE0},          {545, SFX_ROBOT_ROCKETPUNCH},
    {560, SFX_ROBOT_PUNCH1},       {575, SFX_COMBINE0},          {601, SFX_ROBOT_ROCKETPUNCH},
    {615, SFX_ROBOT_PUNCH1},       {618, SFX_ROBOT_ROCKETPUNCH}, {630, SFX_ROBOT_PUNCH1},
    {649, SFX_COMBINE0},           {730, SFX_ROBOT_COMBINESUB1}, {780, SFX_ROBOT_ROCKETLAUNCH1},
    {792, SFX_ROBOT_EXPLOSION3},   {866, SFX_ROBOT_COMBINESUB1}, {883, SFX_ROBOT_COMBINESUB0},
    {889, SFX_ROBOT_COMBINESUB0},  {897, SFX_ROBOT_COMBINESUB0}, {921, SFX_ROBOT_SUPERROCKET},
    {1030, SFX_ROBOT_COMBINESUB1}, {1049, SFX_ROBOT_SWORDSWING}, {1115, SFX_ROBOT_DASH},
    {1124, SFX_ROBOT_SWORDSWING},  {1127, SFX_ROBOT_SWORDHIT0},  {1152, SFX_ROBOT_SWORDHIT0},
    {1169, SFX_ROBOT_SWORDHIT0},   {1186, SFX_ROBOT_SWORDHIT0},  {1195, SFX_ROBOT_DASH},
    {1215, SFX_ROBOT_DASH},        {1219, SFX_ROBOT_SWORDSWING}, {1221, SFX_ROBOT_SWORDHIT1},
    {1295, SFX_ROBOT_COMBINESUB1}, {1314, SFX_ROBOT_SWORDSWING}, {1380, SFX_ROBOT_DASH},
    {1389, SFX_ROBOT_SWORDSWING},  {1392, SFX_ROBOT_SWORDHIT0},  {1417, SFX_ROBOT_SWORDHIT0},
    {1433, SFX_ROBOT_SWORDHIT0},   {1451, SFX_ROBOT_SWORDHIT0},  {1463, SFX_ROBOT_SWORDHIT0},
    {1472, SFX_ROBOT_SWORDHIT0},   {1481, SFX_ROBOT_SWORDHIT0},  {1491, SFX_ROBOT_SWORDHIT0},
    {1500, SFX_ROBOT_SWORDHIT0},   {1509, SFX_ROBOT_SWORDHIT0},  {1518, SFX_ROBOT_SWORDHIT0},
    {1527, SFX_ROBOT_SWORDHIT0},   {1536, SFX_ROBOT_SWORDHIT0},  {1554, SFX_ROBOT_SWORDSWING},
    {1556, SFX_ROBOT_SWORDHIT1},   {1577, SFX_ROBOT_SWORDSWING}, {1580, SFX_ROBOT_SWORDHIT1},
    {1593, SFX_ROBOT_DASH},        {1615, SFX_ROBOT_DASH},       {1617, SFX_ROBOT_SWORDSWING},
    {1619, SFX_ROBOT_SWORDHIT1},   {1888, SFX_ROBOT_FINISHBEAM}, {2052, SFX_ROBOT_FINISHBEAM},
};

// The action each state plays on entry; -1 for the states that keep the timeline.
constexpr int kEntryActions[] = {
    -1,                          // ROBOTSTATE_STAGEPREVIEW
    ROBOTACTION_IDLE,            // ROBOTSTATE_SETTINGPREVIEW (looped)
    -1,                          // ROBOTSTATE_GAMEHIDDEN
    ROBOTACTION_APPEARS,         // ROBOTSTATE_GAMEAPPEARS
    -1,                          // ROBOTSTATE_GAMEIDLE
    ROBOTACTION_DAMAGE,          // ROBOTSTATE_GAMEDAMAGE
    ROBOTACTION_FINISHREADY,     // ROBOTSTATE_GAMEFINISHREADY
    ROBOTACTION_FINISHFAIL,      // ROBOTSTATE_GAMEFINISHFAIL
    ROBOTACTION_FAIL,            // ROBOTSTATE_GAMEFAIL
    ROBOTACTION_CLEAR,           // ROBOTSTATE_GAMECLEAR
    ROBOTACTION_ATTACK_1,        // ROBOTSTATE_GAMENORMALATTACK_1
    ROBOTACTION_ATTACK_2,        // ROBOTSTATE_GAMENORMALATTACK_2
    ROBOTACTION_ATTACK_1,        // ROBOTSTATE_GAMEATTACK_1 ...
    ROBOTACTION_ATTACK_2,        //
    ROBOTACTION_ATTACK_3,        //
    ROBOTACTION_ATTACK_4,        //
    ROBOTACTION_ATTACK_5,        //
    ROBOTACTION_ATTACK_6,        //
    ROBOTACTION_ATTACK_7,        //
    ROBOTACTION_ATTACK_8,        // ... ROBOTSTATE_GAMEATTACK_8
    ROBOTACTION_FINISHATTACK_1,  // ROBOTSTATE_FINISHATTACK_1
    ROBOTACTION_FINISHATTACK_2,  // ROBOTSTATE_FINISHATTACK_2
};

// Relies on the enum running without a break from the normal attacks through the eight game
// attacks to the two finishers, the same order as the rows of kEntryActions. A state inserted in
// that range would count as an attack and have its hits dealt.
bool IsAttackState(RobotState state) {
  return state >= ROBOTSTATE_GAMENORMALATTACK_1 && state <= ROBOTSTATE_FINISHATTACK_2;
}

bool IsFinishState(RobotState state) {
  return state == ROBOTSTATE_FINISHATTACK_1 || state == ROBOTSTATE_FINISHATTACK_2;
}

// The attack record whose percentages an attack state's hits use.
int AttackRecordLevel(RobotState state) {
  if (state == ROBOTSTATE_GAMENORMALATTACK_2) return 2;
  // The third to the eighth game attack use the record of their own number: for
  // ROBOTSTATE_GAMEATTACK_5 the difference is 2, and 2 + 3 gives record 5.
  if (state >= ROBOTSTATE_GAMEATTACK_3 && state <= ROBOTSTATE_GAMEATTACK_8)
    return state - ROBOTSTATE_GAMEATTACK_3 + 3;
  return 1;
}

// Null when the group is missing, has no child of that name, or the child is not a sprite. The
// dressing code skips null bones, so an incomplete layout gives an incompletely dressed robot and
// not a crash.
engine::Sprite* FindBone(engine::Node* group, const char* name) {
  return group ? dynamic_cast<engine::Sprite*>(group->getChildByName(name)) : nullptr;
}

}  // namespace

Object_Robot* Object_Robot::create(bool bInBattle) {
  return engine::autoreleased<Object_Robot>(bInBattle);
}

Object_Robot::Object_Robot(bool bInBattle) : m_bInBattle(bInBattle) {
  // The order matters from here on: the skeleton must be free of its former parent before it is
  // added to this robot, and its bones must be found before the Set_...Parts calls write pictures
  // to them.
  Load_SharedNode();
  addChild(Shared().NODE_ROBOT.get());
  Shared().NODE_ROBOT->runAction(Shared().ACTIONTIMELINE_ROBOT.get());
  Find_SkeletonNodes();

  const Property_User* user = Property_User::Get();
  // An empty slot is dressed with part index 0, so the new robot does not go on wearing what the
  // shared skeleton showed for the previous one.
  auto equipped = [user](RobotParts slot) {
    const Property_Robot* part = user->Get_EquipRobotParts(slot);
    return part ? part->Get_PartsIndex() : 0;
  };
  Set_HeadParts(equipped(ROBOTPARTS_HEAD));
  Set_BodyParts(equipped(ROBOTPARTS_BODY));
  Set_LeftArmParts(equipped(ROBOTPARTS_F_ARM));
  Set_RightArmParts(equipped(ROBOTPARTS_B_ARM));
  Set_LegParts(equipped(ROBOTPARTS_LEG));

  // The layer belongs to this robot and not to the shared skeleton, so its particles stay behind
  // when a newer robot takes the skeleton over. Depth 1 draws them over the body.
  m_pParticleLayer = engine::Node::create();
  addChild(m_pParticleLayer, 1);

  Shared().ACTIONTIMELINE_ROBOT->play(0, false);
  // The scan runs for the first robot and again after Clear; robots in between reuse the list. A
  // timeline without hit frames leaves the list empty, so it is scanned again for each new robot.
  if (Shared().VECTOR_ATTACKFRAME.empty()) Build_AttackFrames();
  // Only the clip is started here; m_eRobotState is not touched, so what happens at the clip's end
  // depends on the state the robot is in by then.
  Set_ActionTimeLine(ROBOTACTION_APPEARS, false);
  // Replaces the frame that Set_ActionTimeLine has just stored, so the first walk over passed
  // frames starts at frame 1. With the shown energy at 0, any energy the game already holds lights
  // the effect on the first update.
  m_nLastFrame = m_nShownEnergy = m_nEnergyEffectTimer = m_nHitCount = 0;

  // The battle's robot is told so by its owner: asking whether a battle scene
  // exists is no good, since the battle builds its robot before it becomes
  // the running battle, and a touch area there would swallow the board's touches.
  if (!m_bInBattle) Add_TouchButton();
}

Object_Robot::~Object_Robot() = default;

engine::Node* Object_Robot::Get_RobotNode() {
  return Shared().NODE_ROBOT.get();
}

// Null before the first robot is made and again after Clear, as is the node from Get_RobotNode.
engine::Timeline* Object_Robot::Get_RobotTimeline() {
  return Shared().ACTIONTIMELINE_ROBOT.get();
}

const std::vector<int>& Object_Robot::Get_AttackFrames() {
  return Shared().VECTOR_ATTACKFRAME;
}

void Object_Robot::Clear() {
  SharedRobot& shared = Shared();
  // A robot still holding the skeleton keeps it; the next robot loads its own.
  shared.NODE_ROBOT.reset();
  shared.ACTIONTIMELINE_ROBOT.reset();
  // The frames were read from the timeline released above. The constructor rebuilds them only when
  // the list is empty, so leaving them would pair old hit frames with a newly loaded timeline.
  shared.VECTOR_ATTACKFRAME.clear();
}

void Object_Robot::Load_SharedNode() {
  if (Shared().NODE_ROBOT) {
    // The constructor runs the timeline on the node again, so the earlier run has to end first.
    // The shared reference keeps the node alive while it has no parent.
    Shared().NODE_ROBOT->stopAllActions();
    Shared().NODE_ROBOT->removeFromParent();
  } else {
    std::string error;
    Shared().NODE_ROBOT = engine::LayoutLoader::loadNode(kLayoutPath, &error);
    // The loader can return a node and still set an error, so both are checked: a partly loaded
    // skeleton is reported but used.
    if (!Shared().NODE_ROBOT || !error.empty()) {
      Report_AssetProblem(error.empty() ? std::string(kLayoutPath) + ": cannot be loaded" : error);
    }
    // An empty node stands in for a layout that failed to load. The rest of the class can then use
    // the skeleton without null checks; it simply finds no bones in it.
    if (!Shared().NODE_ROBOT) Shared().NODE_ROBOT = engine::Node::create();
  }
  if (!Shared().ACTIONTIMELINE_ROBOT) {
    Shared().ACTIONTIMELINE_ROBOT = engine::LayoutLoader::loadTimeline(kLayoutPath);
    // A timeline without data takes the place of a missing one, so that play, tag and currentFrame
    // can be called everywhere without a null check.
    if (!Shared().ACTIONTIMELINE_ROBOT)
      Shared().ACTIONTIMELINE_ROBOT = engine::Timeline::create(std::make_shared<engine::TimelineData>());
  }
}

void Object_Robot::Find_SkeletonNodes() {
  // The bone pointers are members of each robot although the nodes are shared, so every new robot
  // looks them up again. Without "node_robot" all the groups, and with them all the bones, stay
  // null.
  m_pNodeRobot = Shared().NODE_ROBOT->getChildByName("node_robot");
  engine::Node* headBody = m_pNodeRobot ? m_pNodeRobot->getChildByName("Head-body") : nullptr;
  engine::Node* bArms = m_pNodeRobot ? m_pNodeRobot->getChildByName("B_arms") : nullptr;
  engine::Node* fArms = m_pNodeRobot ? m_pNodeRobot->getChildByName("F_arms") : nullptr;
  engine::Node* bLeg = m_pNodeRobot ? m_pNodeRobot->getChildByName("B_leg") : nullptr;
  engine::Node* fLeg = m_pNodeRobot ? m_pNodeRobot->getChildByName("F_leg") : nullptr;
  m_pHead = FindBone(headBody, "head");
  m_pBody = FindBone(headBody, "Body");
  m_pBArm[0] = FindBone(bArms, "B_Shoulder");
  m_pBArm[1] = FindBone(bArms, "B_altong");
  m_pBArm[2] = FindBone(bArms, "B_arm");
  m_pFArm[0] = FindBone(fArms, "F_Shoulder");
  m_pFArm[1] = FindBone(fArms, "F_altong");
  m_pFArm[2] = FindBone(fArms, "F_arm");
  // The order inside each bone array is a contract with the parts table: Set_PartImages gives
  // picture i to bone i. For the legs that is back thigh, back foot, front thigh, front foot.
  m_pLeg[0] = FindBone(bLeg, "B_Thigh");
  m_pLeg[1] = FindBone(bLeg, "B_feet");
  m_pLeg[2] = FindBone(fLeg, "F_thigh");
  m_pLeg[3] = FindBone(fLeg, "F_feet");
  // Tints given to a group (the red of a blow) reach its pictures.
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_pHead), static_cast<engine::Node*>(m_pBody), bArms, fArms, bLeg, fLeg}) {
    if (node) node->setCascadeColorEnabled(true);
  }
  // Hidden by opacity and not by visibility, because visibility is the track the timeline uses to
  // mark hit frames and would switch the box on again during a blow.
  if (engine::Node* hitbox = Shared().NODE_ROBOT->getChildByName("hitbox01")) hitbox->setOpacity(0);
}

void Object_Robot::Build_AttackFrames() {
  // The hit box's visibility over the frames; the timeline says it without
  // being moved, so the robot's pose is left alone.
  const int last = std::min(kLastAttackFrame, Shared().ACTIONTIMELINE_ROBOT->lastFrame());
  // Both ends are included, and going upwards leaves the list sorted. A frame for which the
  // timeline gives no visibility counts as no hit.
  for (int frame = 0; frame <= last; ++frame) {
    if (Shared().ACTIONTIMELINE_ROBOT->visibleAt("hitbox01", frame).value_or(false))
      Shared().VECTOR_ATTACKFRAME.push_back(frame);
  }
}

void Object_Robot::Add_TouchButton() {
  m_pTouchButton = engine::Button::create(kTouchImage);
  if (!m_pTouchButton->shownTexture()) Report_AssetProblem(engine::TextureCache::shared().lastError());
  m_pTouchButton->setAnchorPoint({0.5f, 0});
  m_pTouchButton->setScale(kTouchScaleX, kTouchScaleY);
  m_pTouchButton->setOpacity(0);
  m_pTouchButton->addTouchEventListener(
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_RobotTouch(sender, event); });
  // Depth 2 puts the button above both the skeleton and the particle layer at depth 1.
  addChild(m_pTouchButton, 2);
}

void Object_Robot::Event_RobotTouch(engine::Widget*, engine::TouchEvent event) {
  // Only the end of a touch counts, so one press is one tap however far the finger moves in
  // between.
  if (event != engine::TouchEvent::Ended || m_bInBattle) return;
  // Taps one and two stop here; the third goes on to the flinch and sets the count back to 0. No
  // time limit applies between taps.
  if (++m_nTapCount < kTapsToFlinch) return;
  Play_SFX(SFX_DAMAGE);
  m_nTapCount = 0;
  // The flinch ends in Set_IdleLoop, so a menu robot comes out of it in ROBOTSTATE_GAMEIDLE and
  // not in the preview state it had before.
  Set_RobotState(ROBOTSTATE_GAMEDAMAGE);
}

// --- dressing ---

void Object_Robot::Set_PartImages(RobotParts slot, Index_RobotParts index, engine::Sprite* const* bones,
                                  std::size_t count) {
  const Table_RobotPartsInfo* info = Table_Game::Get()->Get_RobotTable()->Get_RobotPartsInfo(slot, index);
  if (!info) return;  // the profile only holds parts of the table
  const std::vector<std::string> paths = info->Get_ImagepathVector();
  // Stops at the shorter of the two lists. Bones beyond the last path keep the picture they had,
  // which on the shared skeleton may come from an earlier robot.
  for (std::size_t i = 0; i < count && i < paths.size(); ++i) {
    if (!bones[i]) continue;
    std::string error;
    engine::Texture* texture = engine::TextureCache::shared().get(paths[i], &error);
    if (!texture) Report_AssetProblem(error);
    bones[i]->setTexture(texture);
  }
}

void Object_Robot::Set_HeadParts(Index_RobotParts index) {
  // The address of the single pointer serves as an array of one bone, so head and body go through
  // the same code as the limbs.
  Set_PartImages(ROBOTPARTS_HEAD, index, &m_pHead, 1);
}

void Object_Robot::Set_BodyParts(Index_RobotParts index) {
  Set_PartImages(ROBOTPARTS_BODY, index, &m_pBody, 1);
}

void Object_Robot::Set_LeftArmParts(Index_RobotParts index) {
  // The left arm is the front one: slot ROBOTPARTS_F_ARM and the F_ bones. The right arm below is
  // the back one.
  Set_PartImages(ROBOTPARTS_F_ARM, index, m_pFArm, std::size(m_pFArm));
}

void Object_Robot::Set_RightArmParts(Index_RobotParts index) {
  Set_PartImages(ROBOTPARTS_B_ARM, index, m_pBArm, std::size(m_pBArm));
}

void Object_Robot::Set_LegParts(Index_RobotParts index) {
  Set_PartImages(ROBOTPARTS_LEG, index, m_pLeg, std::size(m_pLeg));
}

// --- states and actions ---

void Object_Robot::Set_RobotState(RobotState state) {
  m_eRobotState = state;
  m_nHitCount = 0;  // every attack starts with its first blow, even straight after another
  setVisible(state != ROBOTSTATE_GAMEHIDDEN);
  // A value outside the table is still stored as the state and still sets the visibility; only the
  // timeline is left alone. A new state needs its row in kEntryActions at the matching place.
  if (state < 0 || static_cast<std::size_t>(state) >= std::size(kEntryActions)) return;
  const int action = kEntryActions[static_cast<std::size_t>(state)];
  if (action >= 0) Set_ActionTimeLine(static_cast<RobotAction>(action), state == ROBOTSTATE_SETTINGPREVIEW);
}

// When the table has no range for the action, the old clip runs on under the new tag, and end
// checks then measure against the old clip's end.
void Object_Robot::Set_ActionTimeLine(RobotAction action, bool loop) {
  if (const Table_RobotTimeline* range = Table_Game::Get()->Get_RobotTable()->Get_RobotTimeline(action)) {
    Shared().ACTIONTIMELINE_ROBOT->play(range->Get_StartNum(), range->Get_EndNum(), loop);
  }
  Shared().ACTIONTIMELINE_ROBOT->setTag(action);
  // Has to follow play. The frame walks continue from m_nLastFrame, so after a jump from frame 700
  // back to 433 an old value would make Update_Hits drop every blow until frame 700 was passed
  // again.
  m_nLastFrame = Shared().ACTIONTIMELINE_ROBOT->currentFrame();
}

// Does not go through Set_RobotState, whose table has no action for the idle state and would leave
// the finished clip in place. The hit count is cleared by the next Update_Orvo, as idle is no
// attack state.
void Object_Robot::Set_IdleLoop() {
  Set_ActionTimeLine(ROBOTACTION_IDLE, true);
  m_eRobotState = ROBOTSTATE_GAMEIDLE;
}

// True from `before` frames ahead of the clip's end: with an end frame of 100 and `before` 1, from
// frame 99 on. The tag check keeps the end of another clip from being taken for this one.
bool Object_Robot::Get_ReachedEnd(RobotAction action, int before) const {
  return Shared().ACTIONTIMELINE_ROBOT->tag() == action &&
         Shared().ACTIONTIMELINE_ROBOT->currentFrame() >= Shared().ACTIONTIMELINE_ROBOT->endFrame() - before;
}

// --- the frame ---

void Object_Robot::Update_Orvo() {
  if (Shared().NODE_ROBOT->parent() != this) return;  // a newer robot took the skeleton
  // Taken from the clip's tag before the state handlers run, so a change to or from idle made
  // further down is reported one update later.
  Property_Game::Get()->Set_IsRobotIdleState(Shared().ACTIONTIMELINE_ROBOT->tag() == ROBOTACTION_IDLE);
  if (IsAttackState(m_eRobotState)) {
    // Must come before the state handler: on the last frames the handler switches to the idle clip
    // and moves m_nLastFrame, and blows not yet counted would be lost.
    Update_Hits();
  } else {
    m_nHitCount = 0;
  }
  switch (m_eRobotState) {
    case ROBOTSTATE_STAGEPREVIEW:
      Update_StagePreviewState();
      break;
    case ROBOTSTATE_SETTINGPREVIEW:
      Update_SettingPreviewState();
      break;
    case ROBOTSTATE_GAMEHIDDEN:
      break;
    case ROBOTSTATE_GAMEAPPEARS:
      Update_GameAppearsState();
      break;
    case ROBOTSTATE_GAMEIDLE:
      Update_GameIdleState();
      break;
    case ROBOTSTATE_GAMEDAMAGE:
      Update_GameDamageState();
      break;
    case ROBOTSTATE_GAMEFINISHREADY:
      Update_GameFinishReadyState();
      break;
    case ROBOTSTATE_GAMEFINISHFAIL:
      Update_GameFinishFailState();
      break;
    case ROBOTSTATE_GAMEFAIL:
      Update_GameFail();
      break;
    case ROBOTSTATE_GAMECLEAR:
      Update_GameClear();
      break;
    case ROBOTSTATE_GAMENORMALATTACK_1:
    case ROBOTSTATE_GAMENORMALATTACK_2:
      Update_GameNormalAttack_State();
      break;
    case ROBOTSTATE_FINISHATTACK_1:
    case ROBOTSTATE_FINISHATTACK_2:
      Update_FinishAttack_State();
      break;
    // The eight ROBOTSTATE_GAMEATTACK states end up here, as the other states of kEntryActions
    // have their own case.
    default:
      Update_GameAttack_State();
      break;
  }
  Update_Effects();
}

void Object_Robot::Update_Hits() {
  const int frame = Shared().ACTIONTIMELINE_ROBOT->currentFrame();
  if (frame <= m_nLastFrame) return;
  // One update can advance the timeline by several frames, so each passed frame is visited. Going
  // from 97 to 100 visits 98, 99 and 100 and still plays the punch bound to 98.
  for (int passed = m_nLastFrame + 1; passed <= frame; ++passed) {
    Set_PlaySFX(passed);
    if (std::binary_search(Shared().VECTOR_ATTACKFRAME.begin(), Shared().VECTOR_ATTACKFRAME.end(), passed))
      Set_Hit();
  }
  m_nLastFrame = frame;
}

void Object_Robot::Set_Hit() {
  Property_Game* game = Property_Game::Get();
  const Table_RobotAttackInfo* record =
      Table_Game::Get()->Get_RobotTable()->Get_RobotAttackInfo(AttackRecordLevel(m_eRobotState));
  const Table_LevelInfo* level =
      Table_Game::Get()->Get_LevelTable()->Get_Levelinfo(Property_User::Get()->Get_Level());
  // A missing level gives power 0 and a missing attack record gives damage 0; the hit is still
  // passed to the game, so the blow happens without effect on the numbers.
  const int power = level ? level->Get_Attack() : 0;
  const bool finishing = IsFinishState(m_eRobotState);
  // The hit count picks the percentage, so it is raised only afterwards: the third blow of an
  // attack asks for entry 2. Each blow of a finisher asks for entry 0.
  int damage = record ? record->Get_AttackPercent(power, finishing ? 0 : m_nHitCount) : 0;
  ++m_nHitCount;
  if (finishing) Play_SFX(SFX_ROBOT_FINISHBEAM);
  game->Set_RobotHit(damage, finishing);
}

void Object_Robot::Update_StagePreviewState() {
  // The change of tag makes this happen once. The state remains ROBOTSTATE_STAGEPREVIEW, so the
  // robot idles without reacting to the game's phases as ROBOTSTATE_GAMEIDLE does.
  if (Get_ReachedEnd(ROBOTACTION_APPEARS, 0)) Set_ActionTimeLine(ROBOTACTION_IDLE, true);
}

void Object_Robot::Update_GameAppearsState() {
  if (Shared().ACTIONTIMELINE_ROBOT->tag() != ROBOTACTION_APPEARS) return;
  const int frame = Shared().ACTIONTIMELINE_ROBOT->currentFrame();
  for (int passed = m_nLastFrame + 1; passed <= frame; ++passed) {
    Set_PlaySFX(passed);
    if (passed != kLandingFrame) continue;
    // Concrete flies where the feet come down, on the city view's ground line.
    if (m_LandingBurst) {
      // The x is cut to whole points after adding the robot's own offset: 120.7 becomes 120.
      m_LandingBurst(static_cast<float>(static_cast<int>(Shared().NODE_ROBOT->position().x + position().x)),
                     Shared().NODE_ROBOT->position().y);
    }
  }
  m_nLastFrame = std::max(m_nLastFrame, frame);
  // Checked after the walk, since the switch to idle moves m_nLastFrame and would skip the sounds
  // of the last frames.
  if (Get_ReachedEnd(ROBOTACTION_APPEARS, 0)) Set_IdleLoop();
}

void Object_Robot::Update_GameIdleState() {
  const Property_Game* game = Property_Game::Get();
  // The phase is read here only while idling. A phase that begins during another clip is answered
  // once the robot is idle again, provided it still holds then.
  switch (game->Get_GameState()) {
    case GAMESTATE_GAME_DAMAGE:
      Set_RobotState(ROBOTSTATE_GAMEDAMAGE);
      break;
    case GAMESTATE_FAIL:
      Set_RobotState(ROBOTSTATE_GAMEFAIL);
      break;
    case GAMESTATE_CLEAR:
      // Matches the one value 120; at any other count the robot goes on idling through the clear
      // phase.
      if (game->Get_ClearGameDealy() == 120) Set_RobotState(ROBOTSTATE_GAMECLEAR);
      break;
    case GAMESTATE_FINISH_INTRO:
      Set_RobotState(ROBOTSTATE_GAMEFINISHREADY);
      break;
    default:
      break;
  }
}

void Object_Robot::Update_GameDamageState() {
  if (Get_ReachedEnd(ROBOTACTION_DAMAGE, 1)) Set_IdleLoop();
}

void Object_Robot::Update_GameFinishReadyState() {
  // The new tag no longer matches the check, so the loop is started once and not again on every
  // frame.
  if (Get_ReachedEnd(ROBOTACTION_FINISHREADY, 1)) Set_ActionTimeLine(ROBOTACTION_FINISHREADY_LOOP, true);
  if (Property_Game::Get()->Get_GameState() == GAMESTATE_FINISH_FAIL)
    Set_RobotState(ROBOTSTATE_GAMEFINISHFAIL);
}

void Object_Robot::Update_GameFinishFailState() {
  if (Get_ReachedEnd(ROBOTACTION_FINISHFAIL, 1)) Set_IdleLoop();
}

void Object_Robot::Update_GameFail() {
  // The failed pose is held until the game shows its ready text again; then the robot makes its
  // entrance anew.
  if (Shared().ACTIONTIMELINE_ROBOT->tag() == ROBOTACTION_FAIL &&
      Property_Game::Get()->Get_GameState() == GAMESTATE_READYTEXT) {
    Set_RobotState(ROBOTSTATE_GAMEAPPEARS);
  }
}

void Object_Robot::Update_GameClear() {
  // Sounds only. Nothing here leads back to idle, so the robot stays in this state until
  // Set_RobotState is called.
  const int frame = Shared().ACTIONTIMELINE_ROBOT->currentFrame();
  for (int passed = m_nLastFrame + 1; passed <= frame; ++passed) Set_PlaySFX(passed);
  m_nLastFrame = std::max(m_nLastFrame, frame);
}

void Object_Robot::Update_GameNormalAttack_State() {
  // No tag check is needed, because entering the state started the attack's clip. Unlike the two
  // handlers below, this one does not report the end to the game.
  if (Shared().ACTIONTIMELINE_ROBOT->currentFrame() >= Shared().ACTIONTIMELINE_ROBOT->endFrame() - 1)
    Set_IdleLoop();
}

void Object_Robot::Update_GameAttack_State() {
  if (Shared().ACTIONTIMELINE_ROBOT->currentFrame() < Shared().ACTIONTIMELINE_ROBOT->endFrame() - 1) return;
  Set_IdleLoop();
  // Told last, when the robot is already idle. Update_FinishAttack_State keeps the same order.
  Property_Game::Get()->Set_RobotAttackEnd();
}

void Object_Robot::Update_FinishAttack_State() {
  if (Shared().ACTIONTIMELINE_ROBOT->currentFrame() < Shared().ACTIONTIMELINE_ROBOT->endFrame() - 1) return;
  Set_IdleLoop();
  Property_Game::Get()->Set_FinishAttackEnd();
}

// --- sounds and particles ---

int Object_Robot::Get_FrameSFX(int frame) {
  // Finds the first row at or after the frame, which must then match exactly: 98 gives its punch,
  // while 99 lands on the row of 122 and gives -1.
  const auto* found = std::lower_bound(std::begin(kFrameSounds), std::end(kFrameSounds), frame,
                                       [](const FrameSound& sound, int f) { return sound.frame < f; });
  return found != std::end(kFrameSounds) && found->frame == frame ? found->sfx : -1;
}

void Object_Robot::Set_PlaySFX(int frame) {
  const int sfx = Get_FrameSFX(frame);
  if (sfx >= 0) Play_SFX(static_cast<INDEX_SFXSOUND>(sfx));
}

void Object_Robot::Update_Effects() {
  const Property_Game* game = Property_Game::Get();
  // Each rise starts the 90 frames afresh, even in the middle of a run.
  if (game->Get_EnergyPoint() > m_nShownEnergy) m_nEnergyEffectTimer = kEnergyEffectFrames;
  // Follows the energy down as well, so that after a drop from 10 to 0 a rise to 3 counts as new
  // energy.
  m_nShownEnergy = game->Get_EnergyPoint();
  if (m_nEnergyEffectTimer > 0) {
    --m_nEnergyEffectTimer;
    if (m_nEnergyEffectTimer < kEnergyParticleFrames) Set_AddGetEnergy();
  }

  // Particles that died last frame leave first, before the list is walked.
  auto gone = std::stable_partition(m_Particles.begin(), m_Particles.end(),
                                    [](Effect_Object* particle) { return !particle->Get_Dead(); });
  // The particles must leave the layer while the list still holds their pointers; after the erase
  // nothing here could reach them.
  for (auto it = gone; it != m_Particles.end(); ++it) (*it)->removeFromParent();
  m_Particles.erase(gone, m_Particles.end());
  for (Effect_Object* particle : m_Particles) {
    // Power drops before the move, so a particle starting at 20 moves with 19.7 on its first step.
    // The floor of 0 keeps it from turning back.
    particle->Set_MovePower(std::max(particle->Get_MovePower() - kParticlePowerLoss, 0.0f));
    particle->Set_MoveByAngle(particle->Get_MoveAngle(), particle->Get_MovePower());
    float scale = particle->scaleX() - kParticleShrink;
    if (scale <= 0) {
      scale = 0;
      particle->Set_Dead(true);
    }
    particle->setScale(scale);
  }

  // A chance of one in three per frame. These particles join after the walk and first move on the
  // next frame, while the energy particles added above move at once.
  if (game->Get_ComboPower() && lrand48() % 3 == 0) Set_AddComboPowerEffect();
  // The clips move the robot's inner node, so the layer is set to its place every frame to keep
  // the particles rising from the body.
  if (m_pNodeRobot) m_pParticleLayer->setPosition(m_pNodeRobot->position());
}

void Object_Robot::Add_Particle(engine::Color3 color) {
  const std::string path = Table_Game::Get()->Get_EffectTable()->Get_EffectImagePath(EFFECT_PARTICLE_LINE);
  engine::Sprite* sprite = engine::Sprite::create();
  if (!sprite->setTexture(path)) Report_AssetProblem(engine::TextureCache::shared().lastError());
  sprite->setAnchorPoint({0.5f, 0});
  sprite->setRotation(0);
  sprite->setColor(color);
  sprite->setBlendMode(engine::BlendMode::Additive);
  Effect_Object* particle = Effect_Object::create();
  particle->Set_AddSprite(sprite);
  particle->Set_MoveAngle(0);
  particle->Set_MovePower(static_cast<float>(Table_Random::Get_RandomInt(5, 10) + 15));
  particle->setPosition(static_cast<float>(Table_Random::Get_RandomInt(-100, 100)), 0);
  m_pParticleLayer->addChild(particle);
  // The list holds plain pointers for the walk in Update_Effects, while the layer has the particle
  // as its child; both must be left together.
  m_Particles.push_back(particle);
}

void Object_Robot::Set_AddGetEnergy() {
  // The sum is at most 255, so the narrowing to eight bits cannot wrap. The same holds for the
  // combo colour below.
  Add_Particle({100, static_cast<uint8_t>(155 + Table_Random::Get_RandomInt(1, 100)), 255});
}

void Object_Robot::Set_AddComboPowerEffect() {
  const auto g = static_cast<uint8_t>(155 + Table_Random::Get_RandomInt(1, 100));
  Add_Particle({255, 255, g});
}
