// The hint strip at the top of the battle screen: the current hint as a row of
// car pictures, the hint timer as a coloured bar (the finisher timer in the
// same place during the finisher), the monsters still to come as small icons
// (the number defeated in survival mode), and the monster's hit points on a bar
// of the battle layout. It also chooses the state that follows
// GAMESTATE_GAME_END_CARFLY once the spent cars have been shown leaving.
//
// It reads the battle state once per frame and writes it only for that one
// state change (and the tutorial step that goes with the robot assembly).
#pragma once

#include <string>
#include <vector>

#include "base/Game_Orvo.h"
#include "engine/math.h"
#include "engine/node.h"
#include "table/Table_Types.h"

namespace engine {
class LoadingBar;
class ProgressBar;
class Sprite;
class Text;
class Timeline;
}  // namespace engine
class Effect_ActionObject;

class UI_Hint : public Game_Orvo {
 public:
  /// The pictures of the two bars, by tag: the three time grades, then time slow.
  static constexpr const char* kBarImages[4] = {"Image/UI/ProgressBar/progressbar_hinttime_red.png",
                                                "Image/UI/ProgressBar/progressbar_hinttime_yellow.png",
                                                "Image/UI/ProgressBar/progressbar_hinttime_green.png",
                                                "Image/UI/ProgressBar/progressbar_hinttime_slow.png"};
  static constexpr int kBarTagSlow = 3;
  /// Left end of both bars, points in the HUD.
  static constexpr float kBarX = 50;
  /// Car pictures are shown at this scale, so a five-car hint fits the strip.
  static constexpr float kCarScale = 0.6f;
  /// The car row sits this far above the time bar's centre line, so both read.
  static constexpr float kRowLift = 46;
  /// Monster icons: spacing, the right-most x and the y below the HUD's origin.
  static constexpr float kIconStep = 40, kIconRightX = 676, kIconY = -75;
  static constexpr const char* kMonsterIconPath = "UserNode/Effect/MonsterIconEffect.csb";

  /// A new HUD of the hint panel's size (autoreleased); reads the battle state
  /// for the monster icons, so the monster list must be set first.
  static UI_Hint* create(engine::Size hudSize);
  explicit UI_Hint(engine::Size hudSize);
  ~UI_Hint() override;

  /// Keeps the layout's child "progressbar_enemy_life" as the monster HP bar
  /// (reported and left out when missing).
  void Set_MonsterHpLayout(engine::Node* layout);
  /// Plays the effect of `action` once at (x, y) in the effect layer.
  void Set_AddGetGearEffect(Index_EffectAction action, float x, float y);
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  // --- what the strip shows, for the battle's checks and tests ---
  engine::ProgressBar* Get_HintTimeBar() const { return m_pHintTimeBar; }
  engine::ProgressBar* Get_FinishBar() const { return m_pFinishBar; }
  engine::Node* Get_HintLayer() const { return m_pHintLayer; }
  engine::Node* Get_EffectLayer() const { return m_pEffectLayer; }
  engine::LoadingBar* Get_MonsterHpBar() const { return m_pMonsterHpBar; }
  const std::vector<engine::Sprite*>& Get_HintPictures() const { return m_HintPictures; }
  const std::vector<Index_Car>& Get_DisplayedHint() const { return m_DisplayedHint; }
  const std::vector<Effect_ActionObject*>& Get_GearEffects() const { return m_GearEffects; }
  /// The icons, leftmost first (all of them, marked or not).
  const std::vector<engine::Node*>& Get_MonsterIcons() const { return m_MonsterIcons; }
  /// Timelines of the icons whose defeat has not been shown yet, leftmost first.
  std::size_t Get_MonsterIconsWaiting() const { return m_MonsterIconTimelines.size(); }
  engine::Text* Get_KillCountText() const { return m_pKillCountText; }
  engine::Text* Get_KillCountShadow() const { return m_pKillCountShadow; }

 private:
  void Update_Effect();
  void Update_MonsterIcon();
  void Update_Hint();
  void Update_HintProgress();
  void Update_MonsterHp();
  void Update_CarFlyEnd();

  void Create_MonsterIcons();
  void Create_KillCount();
  /// Shows the picture of `tag` unless the bar already does.
  static void Set_BarPicture(engine::ProgressBar* bar, int tag);
  /// Colours a bar by the time grade `percent` lies in; outside every grade it keeps its picture.
  static void Set_BarGrade(engine::ProgressBar* bar, float percent);
  void Set_HintRow(const std::vector<Index_Car>& hint);
  /// Removes one picture (and its kind), with a gear effect at its centre when asked.
  void Remove_HintPicture(std::size_t index, bool withEffect);
  void Remove_AllHintPictures();

  engine::ProgressBar* m_pHintTimeBar = nullptr;  // children of this node
  engine::ProgressBar* m_pFinishBar = nullptr;
  engine::Node* m_pHintLayer = nullptr;
  engine::Node* m_pEffectLayer = nullptr;
  engine::LoadingBar* m_pMonsterHpBar = nullptr;  // in the battle layout, not owned
  engine::Text* m_pKillCountText = nullptr;
  engine::Text* m_pKillCountShadow = nullptr;
  std::vector<Effect_ActionObject*> m_GearEffects;  // children of the effect layer
  std::vector<engine::Sprite*> m_HintPictures;      // children of the hint layer
  std::vector<Index_Car> m_DisplayedHint;
  std::vector<engine::Node*> m_MonsterIcons;  // children of this node
  std::vector<engine::Timeline*> m_MonsterIconTimelines;
};
