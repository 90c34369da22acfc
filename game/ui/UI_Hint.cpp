// The hint strip; see UI_Hint.h.
#include "ui/UI_Hint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "object/Effect_ActionObject.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Car.h"
#include "table/Table_Effect.h"
#include "table/Table_Game.h"
#include "table/Table_Monster.h"
#include "table/Table_MonsterInfo.h"

namespace {

constexpr const char* kKillCountFont = "Font/joystix monospace.ttf";
constexpr float kKillCountSize = 40;
constexpr engine::Color4 kKillCountColor{139, 217, 96, 255};
/// The shadow sits down and to the right of the count.
constexpr engine::Vec2 kKillCountShadowOffset{3, -3};
/// The hint row's height as the layer is given it; the pictures are centred on it.
constexpr float kRowHeight = 50;

/// A bar that fills from the left, anchored by its left end's middle.
engine::ProgressBar* Create_Bar(engine::Size hud) {
  engine::ProgressBar* bar = engine::ProgressBar::create(UI_Hint::kBarImages[0]);
  bar->setType(engine::ProgressBar::Type::Bar);
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 0.5f});
  bar->setAnchorPoint({0, 0.5f});
  bar->setPosition(UI_Hint::kBarX, hud.height / 2);
  bar->setColor({255, 255, 255});
  bar->setPercent(0);
  // The tag records which of kBarImages the bar is showing. It starts at 0 to match the picture
  // loaded above, because Set_BarPicture loads nothing when the tag already fits.
  bar->setTag(0);
  return bar;
}

/// Raises a bar by `step` percent, counted in whole percents, at most 100.
void Raise_Bar(engine::ProgressBar* bar, int step) {
  // The cast drops the fraction before the step is added, so 42.7 raised by 5 gives 47, and 98
  // raised by 5 is cut from 103 to 100.
  const int whole = static_cast<int>(bar->percent()) + step;
  bar->setPercent(static_cast<float>(std::min(whole, 100)));
}

std::string Decimal(int value) {
  // Sixteen characters hold the longest 32-bit value, eleven with its minus sign, and the closing
  // zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

UI_Hint* UI_Hint::create(engine::Size hudSize) {
  return engine::autoreleased<UI_Hint>(hudSize);
}

UI_Hint::UI_Hint(engine::Size hudSize) {
  setContentSize(hudSize);
  for (const char* image : kBarImages) engine::TextureCache::shared().get(image);

  // Both bars take the same position from Create_Bar. The finish bar therefore starts hidden and
  // is shown when the finisher's intro begins.
  m_pHintTimeBar = Create_Bar(hudSize);
  addChild(m_pHintTimeBar);
  m_pFinishBar = Create_Bar(hudSize);
  m_pFinishBar->setVisible(false);
  addChild(m_pFinishBar);

  m_pHintLayer = engine::Node::create();
  m_pHintLayer->setContentSize(hudSize);
  addChild(m_pHintLayer);
  m_pEffectLayer = engine::Node::create();
  m_pEffectLayer->setContentSize(hudSize);
  addChild(m_pEffectLayer);

  // The mode decides which members get filled. In survival mode the icon lists stay empty;
  // otherwise both kill count texts stay null, which Update_Hint tests before it writes the
  // number.
  if (Property_User::Get()->Get_SurvivalMode()) {
    Create_KillCount();
  } else {
    Create_MonsterIcons();
  }
}

UI_Hint::~UI_Hint() = default;

// Icon i stands for the monster at position i of the list. Both vectors are filled in step, but
// later Update_MonsterIcon takes timelines off the front while m_MonsterIcons keeps its entries.
void UI_Hint::Create_MonsterIcons() {
  Property_Game* game = Property_Game::Get();
  const Table_Monster* monsters = Table_Game::Get()->Get_MonsterTable();
  const int count = game->Get_LeftMonsterCount();
  for (int i = 0; i < count; ++i) {
    const Game_Layout layout = Load_Layout(kMonsterIconPath);
    if (!layout) return;
    engine::Node* icon = layout.node;
    engine::Timeline* timeline = layout.timeline;
    // The row is aligned to its right end, whatever the count. Three icons stand at x 596, 636 and
    // 676, and a single one at 676.
    icon->setPosition(
        kIconRightX - kIconStep * static_cast<float>(count - 1) + kIconStep * static_cast<float>(i), kIconY);
    addChild(icon);
    icon->runAction(timeline);
    m_MonsterIcons.push_back(icon);
    m_MonsterIconTimelines.push_back(timeline);
    const Table_MonsterInfo* info = monsters->Get_MonsterInfo(game->Get_MonsterIndexByPosition(i));
    // An icon without monster info keeps its place and its timeline, so the number of waiting
    // timelines still matches the icons; neither of its pictures is hidden.
    if (!info) continue;
    // This names the child to hide, not the one to show: type 0 loses the small icon and keeps the
    // big one, and other types the reverse.
    const char* hidden = info->Get_MonsterType() == 0 ? "monster_ico_small" : "monster_ico_big";
    if (engine::Node* child = engine::LayoutLoader::find(icon, hidden)) child->setVisible(false);
  }
}

void UI_Hint::Create_KillCount() {
  m_pKillCountShadow = engine::Text::create("0", kKillCountFont, kKillCountSize);
  // Anchored at the middle of its right end, the number keeps that end in place and grows to the
  // left as digits are added. The shadow is added before the count so that it lies beneath.
  m_pKillCountShadow->setAnchorPoint({1, 0.5f});
  m_pKillCountShadow->setTextColor({0, 0, 0, 255});
  m_pKillCountShadow->setPosition(kIconRightX + kKillCountShadowOffset.x, kIconY + kKillCountShadowOffset.y);
  addChild(m_pKillCountShadow);
  m_pKillCountText = engine::Text::create("0", kKillCountFont, kKillCountSize);
  m_pKillCountText->setAnchorPoint({1, 0.5f});
  m_pKillCountText->setTextColor(kKillCountColor);
  m_pKillCountText->setPosition(kIconRightX, kIconY);
  addChild(m_pKillCountText);
}

void UI_Hint::Set_MonsterHpLayout(engine::Node* layout) {
  // A null layout also leaves the bar null. Update_MonsterHp checks for that, so the strip runs on
  // without the hit points.
  m_pMonsterHpBar =
      layout ? engine::LayoutLoader::findAs<engine::LoadingBar>(layout, "progressbar_enemy_life") : nullptr;
  if (!m_pMonsterHpBar) {
    Report_AssetProblem(
        std::string(layout ? layout->name() : "hint panel") +
        ": no loading bar \"progressbar_enemy_life\"; the monster's hit points are not shown");
  }
}

// The position is in the effect layer's own coordinates, so callers that pass a picture's position
// must first move that layer onto the hint layer. The effect stays in m_GearEffects until
// Update_Effect finds it dead, and until then it holds back Update_CarFlyEnd.
void UI_Hint::Set_AddGetGearEffect(Index_EffectAction action, float x, float y) {
  Effect_ActionObject* effect = Effect_ActionObject::create(
      Table_Game::Get()->Get_EffectTable()->Get_EffectActionPath(action), 0, false);
  effect->setPosition(x, y);
  m_pEffectLayer->addChild(effect);
  m_GearEffects.push_back(effect);
}

void UI_Hint::Update_Orvo() {
  Property_Game* game = Property_Game::Get();
  const GameState state = game->Get_GameState();

  // Finished effects are dropped first, so the test for an empty m_GearEffects at the end of this
  // method sees the list as of this frame.
  Update_Effect();
  if (!Property_User::Get()->Get_SurvivalMode()) Update_MonsterIcon();

  // The row and its time bar are hidden while the monster's hit points are at zero. Once that is
  // over they return, except during GAMESTATE_GAME_MONSTERAPPEAR, which leaves them as they were.
  if (game->Get_MonsterHPZero()) {
    if (m_pHintLayer->isVisible()) {
      m_pHintLayer->setVisible(false);
      m_pHintTimeBar->setVisible(false);
    }
  } else if (state != GAMESTATE_GAME_MONSTERAPPEAR) {
    m_pHintLayer->setVisible(true);
    m_pHintTimeBar->setVisible(true);
  }

  switch (state) {
    case GAMESTATE_FINISH_INTRO:
      Remove_AllHintPictures();
      m_pHintTimeBar->setPercent(0);
      m_pFinishBar->setVisible(true);
      // At 5 percent per frame an empty bar is full after 20 frames. The grade is taken after the
      // step, so the colour fits the new length.
      Raise_Bar(m_pFinishBar, 5);
      Set_BarGrade(m_pFinishBar, m_pFinishBar->percent());
      break;
    case GAMESTATE_FINISH_READY: {
      const int limit = game->Get_TimeLimitMaxFinish();
      // The casts keep the division from being done in integers: 150 of a limit of 600 gives 25
      // percent. A limit of 0 gives an empty bar instead of a division by zero.
      const float percent =
          limit > 0 ? static_cast<float>(game->Get_TimeLimitFinish()) / static_cast<float>(limit) * 100 : 0;
      m_pFinishBar->setPercent(percent);
      Set_BarGrade(m_pFinishBar, percent);
      break;
    }
    case GAMESTATE_FINISH_FAIL:
      m_pFinishBar->setVisible(false);
      // Emptied as well as hidden, because Raise_Bar in a later intro goes on from the percent the
      // bar still holds.
      m_pFinishBar->setPercent(0);
      break;
    case GAMESTATE_ROBOTCOMBINE:
      return;  // the strip is sliding away for the assembly
    default:
      break;
  }

  Update_Hint();
  Update_HintProgress();
  Update_MonsterHp();
  if (state == GAMESTATE_GAME_END_CARFLY && m_GearEffects.empty()) Update_CarFlyEnd();
}

void UI_Hint::Update_Effect() {
  // A partition keeps the dead effects intact behind the living ones, where std::remove_if would
  // leave unspecified values. They can thus be detached from the layer before their pointers are
  // erased. The living ones keep their order.
  auto dead = std::stable_partition(m_GearEffects.begin(), m_GearEffects.end(),
                                    [](Effect_ActionObject* effect) { return !effect->Get_Dead(); });
  for (auto it = dead; it != m_GearEffects.end(); ++it) (*it)->removeFromParent();
  m_GearEffects.erase(dead, m_GearEffects.end());
}

void UI_Hint::Update_MonsterIcon() {
  // One icon per frame is marked, leftmost first, for every monster gone from
  // the list. A monster added to the list later (survival, the final monster
  // of the last stage) has no icon, so a count at or above the icons still
  // waiting marks nothing.
  const std::size_t left = static_cast<std::size_t>(Property_Game::Get()->Get_LeftMonsterCount());
  // With five icons waiting and three monsters left, this frame marks one and the next frame
  // another; then three wait for three and it stops.
  if (m_MonsterIconTimelines.empty() || left >= m_MonsterIconTimelines.size()) return;
  engine::Timeline* timeline = m_MonsterIconTimelines.front();
  timeline->play(0, timeline->lastFrame(), false);
  m_MonsterIconTimelines.erase(m_MonsterIconTimelines.begin());
}

void UI_Hint::Update_Hint() {
  Property_Game* game = Property_Game::Get();
  const GameState state = game->Get_GameState();
  if (m_pKillCountText) {
    const std::string count = Decimal(game->Get_MonsterKillCount());
    m_pKillCountText->setString(count);
    m_pKillCountShadow->setString(count);
  }
  // The pointers are dropped along with the children they refer to. The switch below has no case
  // for this state, so the row stays empty even if the battle still holds a hint.
  if (state == GAMESTATE_FAIL) {
    m_HintPictures.clear();
    m_DisplayedHint.clear();
    m_pHintLayer->removeAllChildren();
  }

  const std::vector<Index_Car> hint = game->Get_CarHintVector();
  if (hint == m_DisplayedHint) return;

  switch (state) {
    case GAMESTATE_GAME_PLAY:
      Set_HintRow(hint);
      break;
    case GAMESTATE_GAME_END_ITEM: {
      // The effects are placed at the pictures' positions, which are relative to the hint layer,
      // so both layers must share one origin.
      m_pEffectLayer->setPosition(m_pHintLayer->position());
      // The bar's tag still tells what Update_HintProgress set in the frame before, as that runs
      // after this method. Pictures cleared under time slow vanish without an effect.
      const bool withEffect = m_pHintTimeBar->tag() != kBarTagSlow;
      while (!m_HintPictures.empty()) Remove_HintPicture(0, withEffect);
      break;
    }
    case GAMESTATE_GAME_END:
    case GAMESTATE_GAME_END_REVERSE:
      // The board drops one hint entry per car that leaves; the pictures
      // follow in the order the picked cars fly.
      m_pEffectLayer->setPosition(m_pHintLayer->position());
      // Only the lengths are compared. With five pictures and three entries left, two go: the
      // first two in GAMESTATE_GAME_END, the last two in the reverse state.
      while (m_HintPictures.size() > hint.size()) {
        Remove_HintPicture(state == GAMESTATE_GAME_END ? 0 : m_HintPictures.size() - 1, true);
      }
      break;
    default:
      break;
  }
}

// Rebuilds the row from nothing, keeping m_HintPictures and m_DisplayedHint equal in length and
// order, since Remove_HintPicture erases the same index from both. A picture that fails to load is
// reported but still added for that reason.
void UI_Hint::Set_HintRow(const std::vector<Index_Car>& hint) {
  Remove_AllHintPictures();
  const Table_Car* cars = Table_Game::Get()->Get_CarTable();
  float width = 0;
  for (Index_Car car : hint) {
    m_DisplayedHint.push_back(car);
    engine::Sprite* picture = engine::Sprite::create();
    if (!picture->setTexture(cars->Get_CarImagePath(car))) {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
    }
    picture->setScale(kCarScale);
    picture->setAnchorPoint({0, 0.5f});
    picture->setPosition(width, kRowHeight / 2);
    // The running width is the next picture's left end. Pictures 100 wide take 60 each at this
    // scale and start at 0, 60 and 120.
    width += picture->contentSize().width * kCarScale;
    m_HintPictures.push_back(picture);
    m_pHintLayer->addChild(picture);
  }
  const engine::Size hud = contentSize();
  m_pHintLayer->setContentSize({width, kRowHeight});
  // Centres the row across the strip: 180 wide in a HUD of 720, it starts at 270. Its middle ends
  // up kRowLift above the HUD's middle.
  m_pHintLayer->setPosition(hud.width / 2 - width / 2, hud.height / 2 - kRowHeight / 2 + kRowLift);
}

// The index must lie within the row. The remaining pictures are not moved, so a gap stays where
// this one was.
void UI_Hint::Remove_HintPicture(std::size_t index, bool withEffect) {
  engine::Sprite* picture = m_HintPictures[index];
  if (withEffect) {
    // The picture is anchored at its left end, so half its scaled width leads to its centre: 60
    // wide at x 60 gives 90. This is read before the picture is removed.
    const float width = picture->contentSize().width * picture->scaleX();
    Set_AddGetGearEffect(EFFECTACTION_GEARGET_NOT, picture->position().x + width / 2, picture->position().y);
  }
  picture->removeFromParent();
  m_HintPictures.erase(m_HintPictures.begin() + static_cast<std::ptrdiff_t>(index));
  m_DisplayedHint.erase(m_DisplayedHint.begin() + static_cast<std::ptrdiff_t>(index));
}

// With m_DisplayedHint empty, a later hint with entries differs from it, so Update_Hint builds the
// row again during play.
void UI_Hint::Remove_AllHintPictures() {
  for (engine::Sprite* picture : m_HintPictures) picture->removeFromParent();
  m_HintPictures.clear();
  m_DisplayedHint.clear();
}

void UI_Hint::Update_HintProgress() {
  Property_Game* game = Property_Game::Get();
  const float percent = game->Get_HintTimePercentage();
  const float shown = m_pHintTimeBar->percent();
  if (!game->Get_TimeSlow()) {
    if (game->Get_GameState() == GAMESTATE_GAME_PLAY) {
      m_pFinishBar->setVisible(false);
      m_pFinishBar->setPercent(0);
    }
    // Coloured by what it showed before this frame, so a grade shows one frame late.
    Set_BarGrade(m_pHintTimeBar, shown);
  } else {
    Set_BarPicture(m_pHintTimeBar, kBarTagSlow);
  }
  m_pHintTimeBar->setPercent(percent);
  const GameState state = game->Get_GameState();
  if ((state == GAMESTATE_READYTEXT || state == GAMESTATE_ATTACKTEXT) && m_pHintTimeBar->percent() != 100) {
    Raise_Bar(m_pHintTimeBar, 2);
  }
}

void UI_Hint::Update_MonsterHp() {
  if (m_pMonsterHpBar) m_pMonsterHpBar->setPercent(Property_Game::Get()->Get_MonsterHpPercentage());
}

void UI_Hint::Update_CarFlyEnd() {
  Property_Game* game = Property_Game::Get();
  // The battle music fades out for the assembly's own.
  if (game->Get_CarFlyEnd() == GAMESTATE_ROBOTCOMBINE) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(true);
  }
  game->Set_CarFlyEnd();
}

void UI_Hint::Set_BarPicture(engine::ProgressBar* bar, int tag) {
  if (bar->tag() == tag) return;
  if (!bar->loadTexture(kBarImages[tag])) Report_AssetProblem(bar->imageError());
  // The tag is set even when loading failed, so a missing picture is reported once per switch and
  // not on every frame. The tag is also the index into kBarImages and must be 0 to 3.
  bar->setTag(tag);
}

void UI_Hint::Set_BarGrade(engine::ProgressBar* bar, float percent) {
  const Property_Global* global = Property_Global::Get();
  // Both ends of a grade count as inside, and the lowest grade is tried first. If one ended at 30
  // and the next began there, 30 would take the lower one's picture.
  for (int grade = 0; grade < 3; ++grade) {
    if (percent >= static_cast<float>(global->Get_GradeStartTime(grade)) &&
        percent <= static_cast<float>(global->Get_GradeEndTime(grade))) {
      Set_BarPicture(bar, grade);
      return;
    }
  }
}
