// The robot's assembly: the full-screen cut-scene played the first time the
// energy gauge fills in a stage. Black bars close in from the top and the
// bottom, the player's equipped parts fly together and lock one by one, a
// close-up of a joint locking plays against the act's sky, and the completed
// robot stands in a burst of light. The battle makes one object per battle,
// starts it with Set_AnimationStart(), calls Update_Orvo() once per frame and
// waits for Get_CombineDone(); the object never rewinds.
//
// A missing or broken layout is reported once and the sequence still runs to
// its end with the same timing (and sounds), so the battle goes on.
#pragma once

#include <string>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/scene.h"
#include "engine/timeline.h"

class Object_RobotCombine : public Game_Orvo {
 public:
  /// A new, hidden and idle cut-scene (autoreleased) dressed with the
  /// profile's equipped parts; its sky follows the selected act.
  static Object_RobotCombine* create();
  Object_RobotCombine();

  /// Starts the sequence; the frame counter runs from the next update on.
  void Set_AnimationStart() { m_bStarted = true; }
  /// True once the assembled robot has stood for its last frame.
  bool Get_CombineDone() const { return m_bDone; }

  /// One frame of the sequence: bars, assembly, joint close-up, sounds.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// The sky picture of the joint close-up: the act's own for the story acts
  /// 1 to 3, empty (the layout's own sky) in survival mode or for any other
  /// act. Survival is told by the flag, since a survival battle's selected act
  /// may hold the random story act its preview showed.
  static std::string Get_SkyImagePath(int act, bool survival);
  /// Every sky picture the code may put in, for the asset check.
  static std::vector<std::string> Get_SkyImagePaths();
  /// The layout files it loads (for the asset check).
  static std::vector<std::string> Get_LayoutPaths();

  // For tests and tools that look at the sequence.
  int Get_FrameCounter() const { return m_nFrameCounter; }
  engine::Node* Get_AssemblyNode() const { return m_pAssemblyNode; }
  engine::Timeline* Get_AssemblyTimeline() const { return m_pAssemblyTimeline; }
  /// The joint close-up, or null once it has played and been dropped.
  engine::Node* Get_JointNode() const { return m_pJointNode; }
  engine::Timeline* Get_JointTimeline() const { return m_pJointTimeline; }
  engine::ColorLayer* Get_TopBar() const { return m_pTopBar; }
  engine::ColorLayer* Get_BottomBar() const { return m_pBottomBar; }

 private:
  /// Loads a layout's tree with a timeline run on it; `read` tells whether the
  /// document could be used. A layout that cannot be used, or whose timeline
  /// ends before `lastFrameNeeded`, is reported once; its stand-in (an empty
  /// tree, or the same tree) gets a timeline that lasts that long.
  static engine::Node* Load_Layout(const char* path, int lastFrameNeeded, engine::Timeline** timeline,
                                   bool* read);
  /// Puts the equipped parts' pictures on the assembly's part sprites; a read
  /// layout that lacks some of them is reported.
  void Set_EquipParts(bool layoutRead);
  /// Puts the selected act's sky into the joint close-up.
  void Set_JointSky(bool layoutRead);
  void Update_Joint();
  /// Plays the sounds of every assembly frame passed since the last update.
  void Play_FrameSounds();

  engine::Node* m_pAssemblyNode = nullptr;          // child
  engine::Timeline* m_pAssemblyTimeline = nullptr;  // runs on the assembly node, which keeps it
  engine::Node* m_pJointNode = nullptr;             // child until its animation has played
  engine::Timeline* m_pJointTimeline = nullptr;     // runs on the joint node
  engine::ColorLayer* m_pTopBar = nullptr;          // child
  engine::ColorLayer* m_pBottomBar = nullptr;       // child
  bool m_bStarted = false;
  bool m_bDone = false;
  int m_nFrameCounter = 0;    // frames since the start
  int m_nLastSoundFrame = 0;  // the last assembly frame whose sounds were played
};
