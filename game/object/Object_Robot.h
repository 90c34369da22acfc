// The player's robot as it is seen: one animated skeleton dressed with the
// pictures of the equipped parts, playing the frame range of its state. In
// the battle its attacks turn the frames where the layout shows the hit box
// into blows on the monster (through the battle state), it hands the battle on
// when an attack ends, and it sparkles when energy comes in or while combo
// power is on. Sounds bound to timeline frames play for every frame passed.
//
// The skeleton ("UserNode/RobotNode.csb") and its timeline are loaded once and
// shared until Clear() (the game's process reset): a new robot takes the node
// over from the previous one,
// so only the newest robot is on screen (and only it moves). A robot shown in
// a menu also takes taps: the third one makes it flinch.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "table/Table_Types.h"

class Effect_Object;

/// What the robot is doing; each state plays one action of the timeline.
enum RobotState : int {
  ROBOTSTATE_STAGEPREVIEW = 0,    ///< stage select: arrives, then idles
  ROBOTSTATE_SETTINGPREVIEW = 1,  ///< robot setting: idles
  ROBOTSTATE_GAMEHIDDEN = 2,      ///< battle, before the assembly: not shown
  ROBOTSTATE_GAMEAPPEARS = 3,     ///< lands in the city
  ROBOTSTATE_GAMEIDLE = 4,
  ROBOTSTATE_GAMEDAMAGE = 5,  ///< a hint ran out (or the third tap in a menu)
  ROBOTSTATE_GAMEFINISHREADY = 6,
  ROBOTSTATE_GAMEFINISHFAIL = 7,
  ROBOTSTATE_GAMEFAIL = 8,
  ROBOTSTATE_GAMECLEAR = 9,
  ROBOTSTATE_GAMENORMALATTACK_1 = 10,
  ROBOTSTATE_GAMENORMALATTACK_2 = 11,  ///< the normal attack with combo power
  ROBOTSTATE_GAMEATTACK_1 = 12,
  ROBOTSTATE_GAMEATTACK_2 = 13,
  ROBOTSTATE_GAMEATTACK_3 = 14,  ///< attack level 1: rocket punch
  ROBOTSTATE_GAMEATTACK_4 = 15,
  ROBOTSTATE_GAMEATTACK_5 = 16,  ///< attack level 3: missiles
  ROBOTSTATE_GAMEATTACK_6 = 17,
  ROBOTSTATE_GAMEATTACK_7 = 18,  ///< attack level 5: sword
  ROBOTSTATE_GAMEATTACK_8 = 19,  ///< attack level 6 and above
  ROBOTSTATE_FINISHATTACK_1 = 20,
  ROBOTSTATE_FINISHATTACK_2 = 21,
};

class Object_Robot : public Game_Orvo {
 public:
  /// The layout of the skeleton and its timeline.
  static constexpr const char* kLayoutPath = "UserNode/RobotNode.csb";

  /// A new robot (autoreleased) dressed with the profile's equipped parts and
  /// arriving. `bInBattle` says who owns it: the battle's robot takes no
  /// touches; a menu's robot gets a transparent touch area over its body.
  static Object_Robot* create(bool bInBattle);
  explicit Object_Robot(bool bInBattle);
  ~Object_Robot() override;

  /// The idle flag, the hits of the frames passed, the state's handler, then
  /// the particles. A robot whose skeleton a newer robot took does nothing.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// Where the landing throws up concrete: called with the point where the feet
  /// come down, in the parent's space. The city director hands its robot one;
  /// a robot without one (a menu's) throws up nothing.
  void Set_LandingBurst(std::function<void(float x, float y)> burst) { m_LandingBurst = std::move(burst); }

  RobotState Get_RobotState() const { return m_eRobotState; }
  /// Shows the robot (hides it for ROBOTSTATE_GAMEHIDDEN) and plays the
  /// state's action; the preview, hidden and idle states keep the timeline.
  void Set_RobotState(RobotState state);
  /// Plays the action's frame range (looped or once) and makes it the
  /// timeline's tag; frames up to the range's first count as seen.
  void Set_ActionTimeLine(RobotAction action, bool loop);

  /// Dress one slot with a part of the robot parts table. A picture that
  /// cannot be loaded is reported once and its bone shows nothing.
  void Set_HeadParts(Index_RobotParts index);
  void Set_BodyParts(Index_RobotParts index);
  /// The slot 2 arm (the near one, "F_" pictures).
  void Set_LeftArmParts(Index_RobotParts index);
  /// The slot 1 arm (the far one, "B_" pictures).
  void Set_RightArmParts(Index_RobotParts index);
  void Set_LegParts(Index_RobotParts index);

  /// One rising particle: blue for energy, gold for combo power.
  void Set_AddGetEnergy();
  void Set_AddComboPowerEffect();
  /// Plays the sound bound to a timeline frame (nothing for most frames).
  void Set_PlaySFX(int frame);
  /// The sound bound to a timeline frame, or -1.
  static int Get_FrameSFX(int frame);

  bool Get_InBattle() const { return m_bInBattle; }
  std::size_t Get_ParticleCount() const { return m_Particles.size(); }
  int Get_HitCount() const { return m_nHitCount; }
  int Get_TapCount() const { return m_nTapCount; }
  /// The menu robot's touch area; null in the battle.
  engine::Button* Get_TouchButton() const { return m_pTouchButton; }

  /// The shared skeleton and timeline (null before the first robot).
  static engine::Node* Get_RobotNode();
  static engine::Timeline* Get_RobotTimeline();
  /// The timeline frames, ascending, at which the robot hits.
  static const std::vector<int>& Get_AttackFrames();
  /// Forgets the shared skeleton, timeline and hit frames; the next robot
  /// loads them again (from the asset root of then). Only while no robot
  /// updates: the game's reset calls it once the scenes are gone.
  static void Clear();
  /// The last timeline frame looked at for hit frames.
  static constexpr int kLastAttackFrame = 2104;

 private:
  void Load_SharedNode();
  void Find_SkeletonNodes();
  void Build_AttackFrames();
  void Set_PartImages(RobotParts slot, Index_RobotParts index, engine::Sprite* const* bones,
                      std::size_t count);
  void Add_TouchButton();
  void Event_RobotTouch(engine::Widget* sender, engine::TouchEvent event);

  /// The frames passed since the last look: sounds, and a hit on each attack frame.
  void Update_Hits();
  void Set_Hit();
  void Update_StagePreviewState();
  void Update_SettingPreviewState() {}
  void Update_GameAppearsState();
  void Update_GameIdleState();
  void Update_GameDamageState();
  void Update_GameFinishReadyState();
  void Update_GameFinishFailState();
  void Update_GameFail();
  void Update_GameClear();
  void Update_GameNormalAttack_State();
  void Update_GameAttack_State();
  void Update_FinishAttack_State();
  void Update_Effects();
  void Add_Particle(engine::Color3 color);
  /// Plays the idle loop and goes idle.
  void Set_IdleLoop();
  /// The timeline plays `action` and stands within `before` frames of its end.
  bool Get_ReachedEnd(RobotAction action, int before) const;

  const bool m_bInBattle;
  RobotState m_eRobotState = ROBOTSTATE_STAGEPREVIEW;
  int m_nLastFrame = 0;
  std::function<void(float x, float y)> m_LandingBurst;
  int m_nHitCount = 0;
  int m_nShownEnergy = 0;
  int m_nEnergyEffectTimer = 0;  // frames
  int m_nTapCount = 0;

  // Bones of the shared skeleton (null where the layout lacks one).
  engine::Node* m_pNodeRobot = nullptr;
  engine::Sprite* m_pHead = nullptr;
  engine::Sprite* m_pBody = nullptr;
  engine::Sprite* m_pBArm[3] = {};  // B_Shoulder, B_altong, B_arm
  engine::Sprite* m_pFArm[3] = {};  // F_Shoulder, F_altong, F_arm
  engine::Sprite* m_pLeg[4] = {};   // B_Thigh, B_feet, F_thigh, F_feet

  engine::Node* m_pParticleLayer = nullptr;  // child; follows "node_robot"
  std::vector<Effect_Object*> m_Particles;   // children of the particle layer
  engine::Button* m_pTouchButton = nullptr;  // child, menu robots only
};
