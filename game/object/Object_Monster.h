// The monster in the city view: one monster of the stage, drawn from the one
// monster animation every monster shares, with its own picture, place and hit
// points from the monster table. It arrives, idles, flinches with a red flash
// and a damage number when hit, staggers once its hit points are gone, and dies
// (or, as the last monster of an act's last stage, changes into its final form).
//
// It computes no damage: the robot and the assist bots write hits into the
// battle state, which keeps the hit points; the monster reads those flags once
// per frame and answers with animation, sound and the dead flag. Sounds bound
// to timeline frames play for every frame passed, none twice and none skipped,
// whatever the time speed.
//
// A missing layout or picture is reported once; the monster then shows what it
// can and still plays every segment's frames, so the battle goes on to its end.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/canvas.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "table/Table_MonsterInfo.h"

class Effect_ActionObject;

/// What the monster is doing; each state plays one segment of the shared timeline.
enum MonsterState : int {
  MONSTERSTATE_APPEARS = 0,     ///< arrival: 85 to 252 (a stage's first monster) or 254 to 338, half speed
  MONSTERSTATE_MOVE = 1,        ///< idle loop 0 to 84
  MONSTERSTATE_HIT = 2,         ///< flinch 338 to 379, with a red flash
  MONSTERSTATE_DEADREADY = 3,   ///< no hit points left: the flinch looped as a stagger
  MONSTERSTATE_DEAD = 4,        ///< death 400 to 488
  MONSTERSTATE_LASTCHANGE = 5,  ///< change into the final form 501 to 700
};

class Object_Monster : public Game_Orvo {
 public:
  /// The shared animation, and the damage number shown per hit.
  static constexpr const char* kLayoutPath = "UserNode/MonsterAnimation.csb";
  static constexpr const char* kDamagePath = "UserNode/Effect/MonsterDamage.csb";
  /// The final form: it skips the arrival.
  static constexpr int kFinalMonsterIndex = 39;

  /// A monster of the monster table (autoreleased), arriving (or idling, for the final form).
  static Object_Monster* create(int monsterIndex);
  explicit Object_Monster(int monsterIndex);
  ~Object_Monster() override;

  /// One frame: hits, hit points, red flash, sounds, the state's handler, finished damage numbers.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  /// Where the landing throws up concrete, on the battle's cue: called with
  /// `large` for the boss's burst and the point in the parent's space. The
  /// city director hands each monster it brings in one; without, none is thrown.
  void Set_LandingBurst(std::function<void(bool large, float x, float y)> burst) {
    m_LandingBurst = std::move(burst);
  }
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  MonsterState Get_MonsterState() const { return m_eState; }
  /// Enters a state and plays its segment.
  void Set_MonsterState(MonsterState state);
  /// Plays a state's segment (speed 1, half speed for the arrivals); a flinch
  /// also starts the red flash.
  void Set_ActionTimeLine(MonsterState state);

  /// The rectangle that smashes buildings: the picture's size, centred on the
  /// "Monster" node's x and standing on the picture's y, both in the shared
  /// layout's own space, so without the root's place in the city view (the
  /// table's x + 180). A building scrolling left in front of the monster thus
  /// breaks once its middle reaches half a picture's width from the city's
  /// left edge, near the monster's middle, and always left of where buildings
  /// are heard (Object_Building::kHeardBeforeX), whichever x the table gives.
  engine::Rect Get_MonsterSpriteRect() const;
  int Get_MonsterMaxHp() const { return static_cast<int>(m_fMaxHp); }
  int Get_MonsterHp() const { return static_cast<int>(m_fHp); }
  int Get_MonsterIndex() const { return m_nMonsterIndex; }

  /// Shows `damage` rising from the monster, in its parent above the city view.
  void Set_DamageEffect(int damage);
  /// Plays the sound bound to a timeline frame (the explosions of the death and the change).
  void Set_PlaySFX(int frame);
  /// A new texture (autoreleased) of the picture at `path` with every pixel
  /// that is not fully clear turned `color`, alpha kept; null when the picture
  /// cannot be loaded.
  static engine::Texture* Set_ChangeColorTexture(const std::string& path, engine::Color3 color);

  /// The damage numbers still playing.
  const std::vector<engine::Ref<Effect_ActionObject>>& Get_DamageEffects() const { return m_DamageEffects; }
  /// True while the red copy of the picture is shown.
  bool Get_IsRed() const;
  /// The shared animation node and its timeline (null before the first monster).
  static engine::Node* Get_MonsterNode();
  static engine::Timeline* Get_MonsterTimeline();
  /// Forgets the shared node and timeline; the next monster loads them again
  /// (from the asset root of then).
  static void Clear();

 private:
  void Update_Appears();
  void Update_Move();
  void Update_Hit();
  void Update_DeadReady();
  void Update_Dead();
  void Update_LastChange();
  /// Loads the shared node and timeline once; stand-ins when the layout is broken.
  static void Load_Shared();
  void Show_Texture(engine::Texture* texture);
  int Get_CurrentFrame() const;

  int m_nMonsterIndex = -1;
  const Table_MonsterInfo* m_pInfo = nullptr;
  float m_fMaxHp = 0;
  float m_fHp = 0;
  engine::Sprite* m_pSprite = nullptr;     // "00" in the shared node
  engine::Node* m_pMonsterNode = nullptr;  // "Monster" in the shared node
  engine::Ref<engine::Texture> m_NormalTexture;
  engine::Ref<engine::Texture> m_RedTexture;
  int m_nRedFlashCount = 0;
  int m_nLastSoundFrame = 0;
  MonsterState m_eState = MONSTERSTATE_APPEARS;
  std::vector<engine::Ref<Effect_ActionObject>> m_DamageEffects;  // in the parent
  std::function<void(bool large, float x, float y)> m_LandingBurst;
};
