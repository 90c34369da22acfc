// The battle's status display; see UI_Controller.h.
#include "ui/UI_Controller.h"

#include <cstdio>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "sound/Sound_Play.h"

namespace {

constexpr const char* kFinisherBackingImage = "Image/UI/Image/finish_progess_under_empty.png";
constexpr const char* kFinisherBarImage = "Image/UI/ProgressBar/finish_progess_full_under.png";
constexpr float kFinisherBarStartPercent = 20;
/// The finisher bar is drawn lying down and stands up turned by this much, degrees clockwise.
constexpr float kFinisherBarRotation = 270;
/// The finisher pieces sit this far below the layout's centre, points.
constexpr float kFinisherDrop = 10;
/// The combine flash sits this far right of the combine frame's centre, points.
constexpr float kCombineEffectShift = 52;
/// The battery flash sits this far right of the battery bar's centre, points.
constexpr float kBatteryEffectShift = 4;
// The combo icon wears this grey from setup until Update_ComboGauge first shows the combo bar,
// which happens once the robot has appeared.
constexpr engine::Color3 kComboLocked{100, 100, 100};
constexpr engine::Color3 kComboLit{255, 255, 255};

// Both name lists are looked up in the layout, so they must match its node names exactly,
// including the two digits here and the single digit in the skill names. Gauge k answers to energy
// k.
constexpr const char* kBasicGaugeNames[3] = {"gauge_basic_attack_01", "gauge_basic_attack_02",
                                             "gauge_basic_attack_03"};
constexpr const char* kSkillGaugeNames[3] = {"gauge_skill_attack_1", "gauge_skill_attack_2",
                                             "gauge_skill_attack_3"};
/// By attack level 1 to 6: rocket punch, super rocket punch, missile, super missile, sword, super sword.
constexpr const char* kSpecialIconNames[6] = {
    "ico_special_attack_rocketpunch_norm", "ico_special_attack_rocketpunch_sp",
    "ico_special_attack_missile_norm",     "ico_special_attack_missile_sp",
    "ico_special_attack_sword_norm",       "ico_special_attack_sword_sp"};

/// The finisher timeline's segments: tag, first and last frame, looped.
struct FinisherSegment {
  // The tag is more than a label: Update_Finisher reads it back from the timeline to tell which
  // segment is running. For the quarters, tags 1 to 4 also give the lower bound, (tag - 1) x 25
  // percent.
  int tag, start, end;
  bool loop;
};
// The segments join end to end: the intro stops at frame 24, where the first quarter starts, and
// the release starts at 210, where the fourth quarter stops.
constexpr FinisherSegment kFinisherIntro{0, 0, 24, false};
/// One looping intensity per quarter of the gauge.
constexpr FinisherSegment kFinisherQuarters[4] = {
    {1, 24, 55, true}, {2, 55, 109, true}, {3, 109, 159, true}, {4, 159, 210, true}};
constexpr FinisherSegment kFinisherRelease{5, 210, 230, false};
/// After this frame of the release a failed finisher gives the screen back.
constexpr int kFinisherFailHideFrame = 228;

// This and the two helpers below accept null because Find returns null for a control the layout
// lacks; the rest of the display then still works.
void Set_Percent(engine::ProgressBar* bar, float percent) {
  if (bar) bar->setPercent(percent);
}

void Set_Shown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

bool Is_Shown(const engine::Node* node) {
  return node && node->isVisible();
}

// The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
// enough.
std::string Decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Converting before the division keeps the fraction: 3 of 8 gives 37.5, where integer division
// would give 0. A zero limit gives 0. The result is not clamped, so 30 of 20 gives 150.
float Percent(int value, int limit) {
  return limit != 0 ? static_cast<float>(value) / static_cast<float>(limit) * 100 : 0;
}

}  // namespace

UI_Controller* UI_Controller::create(engine::Size hudSize) {
  return engine::autoreleased<UI_Controller>(hudSize);
}

// Only the size is set here. Set_GameUILayout reads it back to centre the finisher display
// horizontally, and does all the other wiring.
UI_Controller::UI_Controller(engine::Size hudSize) {
  setContentSize(hudSize);
}

UI_Controller::~UI_Controller() = default;

// Looks up a named node of type T below `parent`. A null parent returns null without a report, so
// a missing panel is reported once and not again for each of its children.
template <class T>
T* UI_Controller::Find(engine::Node* parent, const std::string& name) {
  if (!parent) return nullptr;
  T* node = engine::LayoutLoader::findAs<T>(parent, name);
  if (!node) {
    Report_AssetProblem(parent->name() + ": no " + name +
                        " of the expected kind; the control HUD leaves it out");
  }
  return node;
}

// Loads an effect layout, attaches it to `parent` at `at` and leaves its timeline paused on frame
// 0 until someone plays it. `*timeline` is cleared first, so after a null parent or a failed load
// it is null, which the callers' null checks rely on.
engine::Node* UI_Controller::Add_Effect(const std::string& path, engine::Node* parent, engine::Vec2 at,
                                        engine::Timeline** timeline) {
  *timeline = nullptr;
  if (!parent) return nullptr;
  const Game_Layout layout = Load_Layout(path);
  if (!layout) return nullptr;
  engine::Node* root = layout.node;
  engine::Timeline* played = layout.timeline;
  root->setPosition(at);
  parent->addChild(root);
  root->runAction(played);
  played->gotoFrameAndPause(0);
  *timeline = played;
  return root;
}

// Finds the controls the Update methods drive and adds the effects and finisher pieces. Call it
// after the battery has its starting value, since that value becomes the 100 percent mark of the
// battery bar. Each call adds new effect and finisher nodes, so a second call on the same panel
// would duplicate them.
void UI_Controller::Set_GameUILayout(engine::Node* layout) {
  m_pLayout = layout;
  if (!layout) {
    Report_AssetProblem("control HUD: no game UI panel; nothing is shown");
    return;
  }
  const int battery = Property_Game::Get()->Get_BatteryPoint();
  // Starting the shown value at the current one keeps the first Update_Battery from playing the
  // recover flash when nothing has risen.
  m_nShownBattery = m_nInitialBattery = battery;

  m_pTextNowBattery = Find<engine::Text>(layout, "text_nowbattery");
  if (m_pTextNowBattery) m_pTextNowBattery->setString(Decimal(battery));
  m_pBatteryProgress =
      Find<engine::ProgressBar>(Find<engine::Node>(layout, "node_battery"), "battery_progress");
  if (m_pBatteryProgress) {
    const float x = m_pBatteryProgress->contentSize().width / 2 + kBatteryEffectShift;
    Add_Effect(kBatteryRecoverPath, m_pBatteryProgress, {x, 0}, &m_pBatteryRecoverTimeline);
  }

  m_pIconCombo = Find<engine::ImageView>(layout, "icon_combo");
  if (m_pIconCombo) m_pIconCombo->setColor(kComboLocked);
  m_pProgressCombo = Find<engine::ProgressBar>(layout, "progress_combo");
  Set_Shown(m_pProgressCombo, false);
  m_pProgressComboBright = Find<engine::ProgressBar>(layout, "progress_combo_bright");
  Set_Shown(m_pProgressComboBright, false);

  m_pPanelCombineProgress = Find<engine::Node>(layout, "panel_combineprogress");
  m_pRobotPercentProgress = Find<engine::ProgressBar>(m_pPanelCombineProgress, "robotpercentprogress");
  // The frame only lends its size for the position; the flash itself is a child of the panel.
  if (engine::Node* frame = Find<engine::Node>(m_pPanelCombineProgress, "robotpercentframe")) {
    const engine::Size size = frame->contentSize();
    Add_Effect(kCombineIncreasePath, m_pPanelCombineProgress,
               {size.width / 2 + kCombineEffectShift, size.height / 2}, &m_pCombineIncreaseTimeline);
  }

  m_pPanelAttackProgress = Find<engine::Node>(layout, "panel_attackprogress");
  Set_Shown(m_pPanelAttackProgress, false);
  for (int k = 1; k <= 3; ++k) {
    m_BasicGauges[Slot(k)] = Find<engine::Node>(m_pPanelAttackProgress, kBasicGaugeNames[Slot(k)]);
  }
  for (int k = 1; k <= 3; ++k) {
    engine::Node* gauge = Find<engine::Node>(m_pPanelAttackProgress, kSkillGaugeNames[Slot(k)]);
    m_SkillGauges[Slot(k)] = gauge;
    if (!gauge) continue;
    gauge->setLocalZOrder(1);
    Add_Effect(kAttackIncreasePath, gauge, {gauge->contentSize().width / 2, 0},
               &m_AttackIncreaseTimelines[Slot(k)]);
  }
  for (std::size_t i = 0; i < m_SpecialIcons.size(); ++i) {
    m_SpecialIcons[i] = Find<engine::Node>(m_pPanelAttackProgress, kSpecialIconNames[i]);
  }

  const engine::Size hud = contentSize();
  // This display hangs on the controller itself and is placed by the HUD size, while the backing
  // and the bar below are children of the layout and centred in it. Set_ShowFinisher hides and
  // shows all three together.
  m_pFinisherDisplay = Add_Effect(kFinisherPath, this, {hud.width / 2, kFinisherY}, &m_pFinisherTimeline);
  Set_Shown(m_pFinisherDisplay, false);
  m_pFinishProgress =
      Find<engine::ProgressBar>(Find<engine::Node>(m_pFinisherDisplay, "finish_ui"), "finish_progress");

  const engine::Size size = layout->contentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2 - kFinisherDrop};
  m_pFinisherBacking = engine::ImageView::create(kFinisherBackingImage);
  m_pFinisherBacking->setPosition(centre);
  m_pFinisherBacking->setVisible(false);
  layout->addChild(m_pFinisherBacking);
  m_pFinisherBar = engine::ProgressBar::create(kFinisherBarImage);
  // Turned upright, the picture's left end is at the bottom: the bar fills upwards.
  m_pFinisherBar->setMidpoint({0, 0.5f});
  // The bar grows along its own horizontal axis only; midpoint, change rate and rotation work
  // together, so changing one alone would alter the direction it fills.
  m_pFinisherBar->setBarChangeRate({1, 0});
  // Holds only until the first Update_Finisher, which overwrites the percentage on every call.
  m_pFinisherBar->setPercent(kFinisherBarStartPercent);
  m_pFinisherBar->setPosition(centre);
  m_pFinisherBar->setRotation(kFinisherBarRotation);
  m_pFinisherBar->setVisible(false);
  layout->addChild(m_pFinisherBar);
}

// Refreshes the whole display from the game properties; the blink and the gauge hold count calls,
// so it is meant to run once per frame. Before the robot appears energy fills the combine bar;
// afterwards the same energy drives the basic gauges. Recovery comes last, so a battery change it
// causes is shown, with its flash, on the next call.
void UI_Controller::Update_Orvo() {
  Update_Battery();
  if (!Property_Game::Get()->Get_RobotAppear()) {
    Update_CombineGauge();
  } else {
    Update_ComboGauge();
    Update_SpecialIcon();
    Update_BasicGauges();
    Update_SkillGauges();
  }
  Update_Finisher();
  Update_Recover();
}

void UI_Controller::Set_PlayCombineIncEffect() {
  if (m_pCombineIncreaseTimeline)
    m_pCombineIncreaseTimeline->play(0, m_pCombineIncreaseTimeline->lastFrame(), false);
}

void UI_Controller::Update_Battery() {
  const int battery = Property_Game::Get()->Get_BatteryPoint();
  // Only a rise flashes; a loss just moves the bar and the number. With 200 at the start and 50
  // now, the bar stands at 25 percent.
  if (battery > m_nShownBattery && m_pBatteryRecoverTimeline) {
    m_pBatteryRecoverTimeline->play(0, m_pBatteryRecoverTimeline->lastFrame(), false);
  }
  m_nShownBattery = battery;
  if (m_pTextNowBattery) m_pTextNowBattery->setString(Decimal(battery));
  Set_Percent(m_pBatteryProgress, Percent(battery, m_nInitialBattery));
}

void UI_Controller::Update_CombineGauge() {
  const Property_Game* game = Property_Game::Get();
  const int energy = game->Get_EnergyPoint();
  // Any difference from the energy last shown restarts the flash from frame 0.
  if (energy != m_nShownEnergy) Set_PlayCombineIncEffect();
  m_nShownEnergy = energy;
  Set_Percent(m_pRobotPercentProgress, Percent(energy, game->Get_EnergyLimit()));
}

void UI_Controller::Update_ComboGauge() {
  const Property_Game* game = Property_Game::Get();
  // The bar's hidden state marks the first call after the robot's arrival, so the bar and the icon
  // are switched on once.
  if (m_pProgressCombo && !m_pProgressCombo->isVisible()) {
    m_pProgressCombo->setVisible(true);
    if (m_pIconCombo) m_pIconCombo->setColor(kComboLit);
  }
  const int limit = Property_Global::Get()->Get_ComboLimit();
  const float percent = limit != 0 ? game->Get_ComboPoint() / static_cast<float>(limit) * 100 : 0;
  Set_Percent(m_pProgressCombo, percent);
  Set_Percent(m_pProgressComboBright, percent);
  // The bright bar blinks, one frame on and one off, while the combo bonus lasts.
  if (m_pProgressComboBright) {
    m_pProgressComboBright->setVisible(game->Get_ComboPower() && !m_pProgressComboBright->isVisible());
  }
}

void UI_Controller::Update_SpecialIcon() {
  const int level = Property_Game::Get()->Get_AttackLevel();
  for (std::size_t i = 0; i < m_SpecialIcons.size(); ++i) {
    // Icon i stands for level i + 1, so at most one is visible; level 0 or a level above 6 hides
    // them all.
    Set_Shown(m_SpecialIcons[i], level == static_cast<int>(i) + 1);
  }
}

// Shows the one gauge matching the energy, and freezes it after a fill-up. Emptying the energy
// would otherwise blank the third gauge on the next call, before the player could see it.
void UI_Controller::Update_BasicGauges() {
  Property_Game* game = Property_Game::Get();
  if (m_nFullGaugeHold > 0) {
    // A full gauge stays up for a while, and as long as the skill gauges are full.
    --m_nFullGaugeHold;
    // Full skill gauges pin the counter at 1, replacing whatever was left of the hold. Once they
    // are no longer full, the next call counts down to 0 and the one after redraws the gauges.
    if (game->Get_SkillEnergyPoint() == 3) m_nFullGaugeHold = 1;
    if (m_nFullGaugeHold < 1) m_nFullGaugeHold = 0;
    return;
  }
  const int energy = game->Get_EnergyPoint();
  for (int k = 1; k <= 3; ++k) Set_Shown(m_BasicGauges[Slot(k)], energy == k);
  if (game->Get_EnergyFull()) {
    // The gauges above were drawn from the energy before it is emptied here, so the full picture
    // is what stays up.
    m_nFullGaugeHold = kFullGaugeHoldFrames;
    game->Set_EmptyFullEnergy();
  }
}

// Unlike the basic gauges these add up: at 2 points the first and second both show. The flash
// plays only when a gauge goes from hidden to visible, not on every call.
void UI_Controller::Update_SkillGauges() {
  const int skill = Property_Game::Get()->Get_SkillEnergyPoint();
  for (int k = 1; k <= 3; ++k) {
    engine::Node* gauge = m_SkillGauges[Slot(k)];
    if (!gauge) continue;
    if (skill < k) {
      gauge->setVisible(false);
    } else if (!gauge->isVisible()) {
      gauge->setVisible(true);
      if (engine::Timeline* flash = m_AttackIncreaseTimelines[Slot(k)])
        flash->play(0, flash->lastFrame(), false);
    }
  }
}

// Sets both finisher bars, then lets the game state choose the pieces shown and the segment
// played. States last many calls, so each step first checks visibility or the timeline's tag;
// without that the animation would restart every frame.
void UI_Controller::Update_Finisher() {
  const Property_Game* game = Property_Game::Get();
  const float percent = Percent(game->Get_FinishPowerPoint(), game->Get_FinishPowerLimitPoint());
  Set_Percent(m_pFinisherBar, percent);
  Set_Percent(m_pFinishProgress, percent);

  switch (game->Get_GameState()) {
    case GAMESTATE_FINISH_INTRO:
      if (m_pFinisherDisplay && !m_pFinisherDisplay->isVisible()) {
        m_pFinisherDisplay->setVisible(true);
        Play_FinisherSegment(kFinisherIntro.tag, kFinisherIntro.start, kFinisherIntro.end,
                             kFinisherIntro.loop);
      }
      if (m_pFinisherBar && !m_pFinisherBar->isVisible()) {
        m_pFinisherBar->setVisible(true);
        Set_Shown(m_pFinisherBacking, true);
        // The attack panel makes way for the finisher and returns after a failed release or in the
        // ready state below.
        Set_Shown(m_pPanelAttackProgress, false);
      }
      break;
    case GAMESTATE_ATTACKTEXT:
      // The combine panel's visibility makes this swap happen once; afterwards the attack panel is
      // free to be hidden by the finisher.
      if (Is_Shown(m_pPanelCombineProgress)) {
        m_pPanelCombineProgress->setVisible(false);
        Set_Shown(m_pPanelAttackProgress, true);
      }
      break;
    case GAMESTATE_FINISH_READY:
      // At 100 percent or more the last quarter keeps playing.
      for (const FinisherSegment& quarter : kFinisherQuarters) {
        // At 60 percent the third quarter matches, 50 up to but not including 75, and loops frames
        // 109 to 159.
        const float from = static_cast<float>(quarter.tag - 1) * 25;
        if (percent >= from && percent < from + 25) {
          if (m_pFinisherTimeline && m_pFinisherTimeline->tag() != quarter.tag) {
            Play_FinisherSegment(quarter.tag, quarter.start, quarter.end, quarter.loop);
          }
          break;
        }
      }
      break;
    case GAMESTATE_FINISH_OK:
    case GAMESTATE_FINISH_FAIL:
      if (m_pFinisherTimeline && m_pFinisherTimeline->tag() != kFinisherRelease.tag) {
        Play_FinisherSegment(kFinisherRelease.tag, kFinisherRelease.start, kFinisherRelease.end,
                             kFinisherRelease.loop);
      }
      // The release is not looped and ends at 230, so the hide comes in its last frames. The tag
      // stays at the release, so it does not replay while the state lasts.
      if (game->Get_GameState() == GAMESTATE_FINISH_FAIL && m_pFinisherTimeline &&
          m_pFinisherTimeline->currentFrame() > kFinisherFailHideFrame) {
        Set_ShowFinisher(false);
        Set_Shown(m_pPanelAttackProgress, true);
      }
      break;
    default:
      break;
  }
  // A successful finisher is taken down here, not in the switch. The attack panel returns only if
  // the robot has appeared, as the combine panel is in use before that.
  if (game->Get_GameState() == GAMESTATE_GAME_READY) {
    Set_ShowFinisher(false);
    if (game->Get_RobotAppear()) Set_Shown(m_pPanelAttackProgress, true);
  }
}

void UI_Controller::Set_ShowFinisher(bool shown) {
  Set_Shown(m_pFinisherDisplay, shown);
  Set_Shown(m_pFinisherBar, shown);
  Set_Shown(m_pFinisherBacking, shown);
}

// Start finisher segments through here: setting the tag along with the frames is what lets
// Update_Finisher recognise the running segment.
void UI_Controller::Play_FinisherSegment(int tag, int start, int end, bool loop) {
  if (!m_pFinisherTimeline) return;
  m_pFinisherTimeline->setTag(tag);
  m_pFinisherTimeline->play(start, end, loop);
}

void UI_Controller::Update_Recover() {
  Property_Game* game = Property_Game::Get();
  if (!game->Get_Recover()) return;
  Play_SFX(SFX_ITEM_RECOVERY);
  game->Set_RecoverBattery();
}
