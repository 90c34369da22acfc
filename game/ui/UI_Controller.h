// The battle's status display: the battery (the player's lives) with its
// number and bar, the combine gauge that fills until the robot is assembled,
// and once the robot is in the city the combo gauge, the basic and skill attack
// gauges, the icon of the next special attack and, during the finisher, the
// finisher gauge.
//
// It binds to the widgets of the battle layout's "panel_gameui" once and then
// only shows the battle state, with three exceptions where it writes back: it
// empties the energy once the basic gauges are full, and when the recovery
// item fires it refills the battery and clears the request.
#pragma once

#include <array>
#include <string>

#include "base/Game_Orvo.h"
#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class ImageView;
class ProgressBar;
class Text;
class Timeline;
}  // namespace engine

class UI_Controller : public Game_Orvo {
 public:
  static constexpr const char* kBatteryRecoverPath = "UserNode/Effect/BatteryRecoverEffect.csb";
  static constexpr const char* kCombineIncreasePath = "UserNode/Effect/CombineGaugeIncreaseEffect.csb";
  static constexpr const char* kAttackIncreasePath = "UserNode/Effect/AttackGaugeIncreaseEffect.csb";
  static constexpr const char* kFinisherPath = "UserNode/FinisherProgress.csb";
  /// Height of the finisher display in the HUD, points.
  static constexpr float kFinisherY = 912;
  /// Frames a full basic gauge stays on screen after the energy went back to 0.
  static constexpr int kFullGaugeHoldFrames = 30;

  /// A new HUD of the game UI panel's size (autoreleased).
  static UI_Controller* create(engine::Size hudSize);
  explicit UI_Controller(engine::Size hudSize);
  ~UI_Controller() override;

  /// Binds the widgets of the layout and adds the effects and finisher pieces;
  /// reads the battery once. A widget that is missing is reported and left out.
  void Set_GameUILayout(engine::Node* layout);
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}
  /// Plays the combine gauge's flash once from its first frame.
  void Set_PlayCombineIncEffect();

  // --- the pieces this HUD made, for tests ---
  engine::Timeline* Get_BatteryRecoverTimeline() const { return m_pBatteryRecoverTimeline; }
  engine::Timeline* Get_CombineIncreaseTimeline() const { return m_pCombineIncreaseTimeline; }
  engine::Timeline* Get_AttackIncreaseTimeline(int k) const { return m_AttackIncreaseTimelines[Slot(k)]; }
  engine::Node* Get_FinisherDisplay() const { return m_pFinisherDisplay; }
  engine::Timeline* Get_FinisherTimeline() const { return m_pFinisherTimeline; }
  engine::ImageView* Get_FinisherBacking() const { return m_pFinisherBacking; }
  engine::ProgressBar* Get_FinisherBar() const { return m_pFinisherBar; }
  int Get_FullGaugeHold() const { return m_nFullGaugeHold; }

 private:
  /// Gauge k (1-based) in its array.
  static std::size_t Slot(int k) { return static_cast<std::size_t>(k - 1); }
  /// The node `name` under `parent`, or null (reported) when it is missing or of another kind.
  template <class T>
  T* Find(engine::Node* parent, const std::string& name);
  /// A layout with its own timeline held at frame 0, added to `parent`; null (reported) when broken.
  engine::Node* Add_Effect(const std::string& path, engine::Node* parent, engine::Vec2 at,
                           engine::Timeline** timeline);

  void Update_Battery();
  void Update_CombineGauge();
  void Update_ComboGauge();
  void Update_SpecialIcon();
  void Update_BasicGauges();
  void Update_SkillGauges();
  void Update_Finisher();
  void Update_Recover();
  void Set_ShowFinisher(bool shown);
  void Play_FinisherSegment(int tag, int start, int end, bool loop);

  engine::Node* m_pLayout = nullptr;  // the battle layout's panel, not owned
  engine::Text* m_pTextNowBattery = nullptr;
  engine::ProgressBar* m_pBatteryProgress = nullptr;
  engine::Timeline* m_pBatteryRecoverTimeline = nullptr;
  engine::ImageView* m_pIconCombo = nullptr;
  engine::ProgressBar* m_pProgressCombo = nullptr;
  engine::ProgressBar* m_pProgressComboBright = nullptr;
  engine::Node* m_pPanelCombineProgress = nullptr;
  engine::ProgressBar* m_pRobotPercentProgress = nullptr;
  engine::Timeline* m_pCombineIncreaseTimeline = nullptr;
  engine::Node* m_pPanelAttackProgress = nullptr;
  std::array<engine::Node*, 3> m_BasicGauges{};
  std::array<engine::Node*, 3> m_SkillGauges{};
  std::array<engine::Timeline*, 3> m_AttackIncreaseTimelines{};
  std::array<engine::Node*, 6> m_SpecialIcons{};
  engine::Node* m_pFinisherDisplay = nullptr;  // child of this node
  engine::Timeline* m_pFinisherTimeline = nullptr;
  engine::ProgressBar* m_pFinishProgress = nullptr;
  engine::ImageView* m_pFinisherBacking = nullptr;  // children of the layout
  engine::ProgressBar* m_pFinisherBar = nullptr;

  int m_nShownBattery = 0;
  int m_nInitialBattery = 0;
  int m_nShownEnergy = 0;
  int m_nFullGaugeHold = 0;
};
