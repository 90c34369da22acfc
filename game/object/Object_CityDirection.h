// The stage of the city view in the battle: the sky and skyline, the stream of
// buildings the monster smashes, the robot, the monster, the three assist bots
// of the assist item and the concrete fragments thrown up in the physics
// world. Once per frame it turns the battle state into the robot's moves,
// brings each monster in when the battle asks for the next one (copying its
// hit points into the battle state) and lets the assist bots strike. The
// robot and each monster it brings in are handed where their landing throws
// up concrete; they know nothing of the director.
#pragma once

#include <array>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

/// The kinds of fragment burst: concrete thrown up when the robot lands or a monster arrives.
enum INDEX_FRAGMENTEFFECT : int {
  FRAGMENTEFFECT_ROBOT = 0,          ///< 10 pieces, thrown up and sideways
  FRAGMENTEFFECT_MONSTER_LARGE = 1,  ///< 15 pieces, thrown up and to the right
  FRAGMENTEFFECT_MONSTER_SMALL = 2,  ///< 5 pieces, the same
};

class Object_Building;
class Object_CityBackGround;
class Object_Monster;
class Object_Robot;

class Object_CityDirection : public Game_Orvo {
 public:
  /// A new director (autoreleased) for an area of `size` points; it becomes Get().
  static Object_CityDirection* create(engine::Size size);
  /// The layout files it loads (for the asset check).
  static std::vector<std::string> Get_LayoutPaths();
  explicit Object_CityDirection(engine::Size size);
  ~Object_CityDirection() override;

  /// The director of the running battle, or null.
  static Object_CityDirection* Get() { return instance; }

  /// The background, the buildings, the assist bots, the robot, the monster
  /// and the fragments, in this order.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// Brings in the next monster of the stage: its hit points become the
  /// battle's (5000 in survival mode) and the finisher gauge is emptied.
  /// Nothing once the stage is won or when no monster is left.
  void Set_MonsterAppear();
  /// The monster standing in the city now (-1 for none).
  int Get_MonsterIndex() const { return m_nMonsterIndex; }
  /// Adds a building at the right edge, unless the robot is being assembled.
  void Add_Building();
  Object_Robot* Get_Robot() const { return m_pRobot; }
  Object_Monster* Get_Monster() const { return m_pMonster; }
  std::size_t Get_BuildingCount() const { return m_Buildings.size(); }
  /// Throws up a burst of concrete pieces around (x, y) in the director's
  /// space; the battle's physics world moves them and they fade in about 85
  /// frames. Nothing outside a physics scene.
  void Set_AddFragmentEffect(INDEX_FRAGMENTEFFECT kind, float x, float y);
  std::size_t Get_FragmentCount() const { return m_Fragments.size(); }
  /// The layer the fragments fly in (the city view's size, its edge box around it).
  engine::Node* Get_PhysicsLayer() const { return m_pPhysicsLayer; }
  /// The three assist bots, A, B and C (each a layout root running its own timeline).
  engine::Node* Get_AssistBot(int which) const { return m_AssistBots[static_cast<std::size_t>(which)].node; }

  /// The frames of an assist bot's timeline (0 to 134) at which it hits,
  /// read from the first bot's timeline once per process (or per Clear()).
  static inline std::vector<int> VECTOR_ASSISTBOTATTACKFRAME;
  /// Forgets the assist bots' hit frames; the next city view reads them again.
  static void Clear() { VECTOR_ASSISTBOTATTACKFRAME.clear(); }

 private:
  void Update_Robot();
  void Update_Monster();
  void Update_Building();
  void Update_PhysicsEffect();
  void Update_AssistBot();
  /// Shows a bot and starts its run, with the call sound.
  void Call_AssistBot(int which);
  /// The physics world of the scene this director is in, or null.
  engine::PhysicsWorld* Get_PhysicsWorld() const;

  static inline Object_CityDirection* instance = nullptr;
  int m_nMonsterIndex = -1;
  engine::Rect m_SpawnRect;                        // where a new building enters
  Object_CityBackGround* m_pBackGround = nullptr;  // child
  Object_Robot* m_pRobot = nullptr;                // child
  Object_Monster* m_pMonster = nullptr;            // child while it stands in the city
  std::vector<Object_Building*> m_Buildings;       // children, in creation order
  engine::Node* m_pPhysicsLayer = nullptr;         // child; holds the fragments inside its edge box
  bool m_bEdgeBox = false;                   // the edge box is made once the layer is in a physics scene
  std::vector<engine::Sprite*> m_Fragments;  // children of the physics layer
  struct AssistBot {
    engine::Node* node = nullptr;          // child
    engine::Timeline* timeline = nullptr;  // runs on the node
    int lastFrame = 0;
  };
  std::array<AssistBot, 3> m_AssistBots;  // A, B, C
  int m_nAssistCounter = 0;
};
