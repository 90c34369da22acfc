// Car pieces; see Object_Car.h.
#include "object/Object_Car.h"

#include <algorithm>
#include <array>

#include "base/Game_AssetReport.h"
#include "engine/texture.h"
#include "object/Effect_ActionObject.h"
#include "object/Effect_CarDiss.h"
#include "sound/Sound_Play.h"
#include "table/Table_Action.h"
#include "table/Table_Game.h"

namespace {

// A new car appears this far left of its cell and slightly low.
constexpr float kEntryOffsetX = 100;
constexpr float kEntryOffsetY = 4;
// Cursor sizes: they appear at 1.5 times their size and shrink to 1.
constexpr float kCursorStartScale = 1.5f;
constexpr float kClueShrinkSeconds = 0.2f;
// A resting car counts as arrived this many points before its target.
constexpr int kArriveSlack = 5;
// Drive-out: points per frame, and the x past the right edge where the car is gone.
constexpr float kOutSpeed = 20;
constexpr float kOutGoneX = 750;
// Flight: frames of easing, the frame the car turns into its effects, the start spin.
constexpr int kFlyEaseLastFrame = 29;
constexpr int kFlyReactFrame = 21;
// Two full turns, so the car looks upright on the first frame of its flight and then unwinds
// towards kFlyEndRotation.
constexpr float kFlyStartRotation = 720;
constexpr float kFlyEndRotation = -90;
// The board is 525 points high; a flying car heads for 525 to 975.
constexpr float kBoardHeight = 525;
constexpr float kFlyBandHeight = 450;
constexpr int kFlyFrameAfterImages = 40;

const char* const kCarReactPath = "UserNode/CarReactNode.csb";
const char* const kOrbPath = "UserNode/Orb.csb";
const char* const kReactBurstPath = "UserNode/Effect/CarReactEffectNode.csb";
const char* const kItemBoxPath = "UserNode/Itembox.csb";

// The item car's picture for each item (ItemMode 1 to 4).
std::string ItemImage(int item) {
  switch (item) {
    case ITEMMODE_TIMESLOW:
      return "Image/Car/object_car13_0.png";
    case ITEMMODE_ASSISTBOT:
      return "Image/Car/object_car13_1.png";
    case ITEMMODE_CHANGECAR:
      return "Image/Car/object_car13_2.png";
    case ITEMMODE_RECOVER:
      return "Image/Car/object_car13_3.png";
    // Falling back to a real picture means the caller gets a loadable path for a value outside the
    // four items too.
    default:
      return "Image/Car/object_car13_0.png";
  }
}

constexpr std::array<INDEX_SFXSOUND, 5> kSplitSounds = {SFX_CAR_SPLIT0, SFX_CAR_SPLIT1, SFX_CAR_SPLIT2,
                                                        SFX_CAR_SPLIT3, SFX_CAR_SPLIT4};

}  // namespace

// The jump effect's path is missing here on purpose of its source: Update_Fly looks it up in the
// effect table, while these four are fixed in this file.
std::vector<std::string> Object_Car::Get_LayoutPaths() {
  return {kCarReactPath, kOrbPath, kReactBurstPath, kItemBoxPath};
}

Object_Car* Object_Car::create(Index_Car car, engine::Vec2 cellPosition) {
  return engine::autoreleased<Object_Car>(car, cellPosition);
}

// Returns a sprite even when the texture fails to load, so callers can position and add the result
// without a null check; the failure is just reported.
engine::Sprite* Object_Car::Make_Sprite(const std::string& path) {
  engine::Sprite* sprite = engine::Sprite::create();
  if (!sprite->setTexture(path)) Report_AssetProblem(engine::TextureCache::shared().lastError());
  return sprite;
}

// The target has to be set first, because the start position is derived from it. Parts are then
// added from back to front: back layer, shadow, picture, front layer, cursors and, for the item
// car, its box. The shadow, cursors and box share the picture's start, since the update handlers
// later copy the picture's x to them.
Object_Car::Object_Car(Index_Car car, engine::Vec2 cellPosition) : m_eCarIndex(car) {
  m_nObjectType = 1;
  Set_TilePoint(cellPosition);
  Table_Game* tables = Table_Game::Get();
  const Table_Car* cars = tables->Get_CarTable();
  const Table_Effect* effects = tables->Get_EffectTable();

  m_pBackLayer = engine::Node::create();
  addChild(m_pBackLayer);
  const engine::Vec2 start{m_TilePoint.x - kEntryOffsetX, m_TilePoint.y - kEntryOffsetY};
  m_pPicture = Make_Sprite(cars->Get_CarImagePath(car));
  m_pShadow = Make_Sprite(cars->Get_ShadowImagePath(car));
  m_pPicture->setPosition(start);
  m_pShadow->setPosition(start);
  addChild(m_pShadow);
  addChild(m_pPicture);
  m_pFrontLayer = engine::Node::create();
  addChild(m_pFrontLayer);

  m_pWhiteCursor = Make_Sprite(effects->Get_EffectImagePath(EFFECT_CURSOR_WHITE));
  m_pGreenCursor = Make_Sprite(effects->Get_EffectImagePath(EFFECT_CURSOR_GREEN));
  m_pBlueCursor = Make_Sprite(effects->Get_EffectImagePath(EFFECT_CURSOR_BLUE));
  for (engine::Sprite* cursor : {m_pWhiteCursor, m_pGreenCursor, m_pBlueCursor}) {
    cursor->setVisible(false);
    cursor->setPosition(start);
    addChild(cursor);
  }
  m_pGreenCursor->setScale(kCursorStartScale);
  m_pBlueCursor->setScale(kCursorStartScale);

  // The box is what the player sees of an item car. The hidden picture still leads the movement,
  // as the handlers read their position from it, and it is shown when the flight begins.
  if (car == INDEX_CAR_ITEM) {
    m_pPicture->setVisible(false);
    m_pItemBox = Effect_ActionObject::create(kItemBoxPath, 0, true);
    m_pItemBox->setPosition(start);
    addChild(m_pItemBox);
    // The recover item only comes when one battery point is left.
    m_nItemKind = Table_Random::Get_RandomInt(ITEMMODE_ASSISTBOT, ITEMMODE_TIMESLOW);
    if (Property_Game::Get()->Get_BatteryPoint() != 1) {
      // Draws again until the result is something other than the recover item, so the remaining
      // kinds share its chance.
      while (m_nItemKind == ITEMMODE_RECOVER) {
        m_nItemKind = Table_Random::Get_RandomInt(ITEMMODE_ASSISTBOT, ITEMMODE_TIMESLOW);
      }
    }
    if (!m_pPicture->setTexture(ItemImage(m_nItemKind))) {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
    }
  }
}

// Changes the target and nothing else: the picture slides there when Update_Move runs, so a
// resting car also needs its state set to CARSTATE_MOVE. With a table size of 90 by 80, a cell at
// (180, 160) gives the target (225, 200).
void Object_Car::Set_TilePoint(engine::Vec2 cellPosition) {
  const Table_Car* cars = Table_Game::Get()->Get_CarTable();
  m_TilePoint = {cellPosition.x + cars->Get_Width() / 2.0f, cellPosition.y + cars->Get_Height() / 2.0f};
}

void Object_Car::Set_State(CarState state) {
  m_eCarState = state;
  // The idle action has to end before another state takes over, or it would go on driving the
  // picture against that state's handler.
  m_pPicture->stopAllActions();
  if (state != CARSTATE_FLY) return;
  Property_Game::Get()->Set_ItemMode(static_cast<ItemMode>(m_nItemKind));
  setLocalZOrder(99);
  m_pPicture->setRotation(kFlyStartRotation);
  m_nTileIndex = -1;
}

// The order is kept until Start_React, which picks the split sound by it. The one-argument form
// leaves the earlier value, 0 for a new piece.
void Object_Car::Set_State(CarState state, int flyOrder) {
  m_nFlyOrder = flyOrder;
  Set_State(state);
}

void Object_Car::Set_ChangeCar(Index_Car car) {
  if (m_eCarIndex == INDEX_CAR_ITEM || car == m_eCarIndex) return;
  const Table_Car* cars = Table_Game::Get()->Get_CarTable();
  const auto reskin = [](engine::Sprite* sprite, const std::string& path) {
    engine::Texture* texture = engine::TextureCache::shared().get(path);
    if (!texture) {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
      return;
    }
    // The scale is the new texture's size over the sprite's content size, and it replaces the old
    // scale instead of multiplying it. A sprite 100 points wide given a texture 120 wide gets an x
    // scale of 1.2. An empty sprite, whose first picture was missing, skips this to avoid dividing
    // by zero.
    const engine::Size was = sprite->contentSize();
    if (was.width > 0 && was.height > 0) {
      sprite->setScale(texture->width() / was.width, texture->height() / was.height);
    }
    sprite->setTexture(texture);
  };
  reskin(m_pPicture, cars->Get_CarImagePath(car));
  reskin(m_pShadow, cars->Get_ShadowImagePath(car));
  m_eCarIndex = car;
}

void Object_Car::Set_ShowClueCursor(bool show) {
  if (show) {
    // Repeated show calls must not start a second shrink on top of the running one.
    if (m_pBlueCursor->isVisible()) return;
    m_pBlueCursor->setVisible(true);
    m_pBlueCursor->runAction(engine::ScaleTo::create(kClueShrinkSeconds, 1.0f));
    return;
  }
  m_pBlueCursor->stopAllActions();
  // Back to the large size, so the next show has something to shrink from.
  m_pBlueCursor->setScale(kCursorStartScale);
  m_pBlueCursor->setVisible(false);
}

// The effects run in every state, so the dissolve also advances during the flight. A state set
// inside a handler takes effect in the next frame's switch.
void Object_Car::Update_Orvo() {
  Update_Effect();
  switch (m_eCarState) {
    case CARSTATE_MOVE:
      Update_Move();
      break;
    case CARSTATE_IDLE:
      Update_Idle();
      break;
    case CARSTATE_FLY:
      Update_Fly();
      break;
    case CARSTATE_OUT:
      Update_Out();
      break;
  }
}

void Object_Car::Update_Effect() {
  // The dissolve is stepped by hand from here. Its parent keeps it alive, so the pointer has to be
  // cleared as soon as it is removed.
  if (m_pDissolve) {
    m_pDissolve->Update_Orvo();
    if (m_pDissolve->Get_Dead()) {
      m_pDissolve->removeFromParent();
      m_pDissolve = nullptr;
    }
  }
  // The green cursor holds the shared scale even while hidden, and the white one copies it before
  // it shrinks further. A change between picked and head therefore continues the shrink instead of
  // restarting it.
  m_pWhiteCursor->setScale(m_pGreenCursor->scaleX());
  switch (m_eSelectedState) {
    case CARSELECTEDSTATE_NONE:
      m_pWhiteCursor->setVisible(false);
      m_pGreenCursor->setVisible(false);
      m_pGreenCursor->setScale(kCursorStartScale);
      return;
    case CARSELECTEDSTATE_HEAD:
      if (!m_pGreenCursor->isVisible()) {
        m_pWhiteCursor->setVisible(false);
        m_pGreenCursor->setVisible(true);
      }
      break;
    case CARSELECTEDSTATE_SELECTED:
      if (!m_pWhiteCursor->isVisible()) {
        m_pWhiteCursor->setVisible(true);
        m_pGreenCursor->setVisible(false);
      }
      break;
  }
  // Shrink towards the cursor's own size by a fifth of what is left, per frame.
  const float w = m_pWhiteCursor->scaleX();
  // From 1.5 the scale goes to 1.4, 1.32, 1.256 and so on, nearing 1. Deselecting puts it back to
  // 1.5.
  m_pGreenCursor->setScale(w + (1 - w) / 5);
}

// Covers a third of the remaining distance per frame, in x alone. This easing nears the target
// without quite reaching it, hence the slack in the arrival test. From 300 to a target of 400, x
// is 394.1 after seven frames, still short of 395, and 396.1 after the eighth, when the car comes
// to rest. A car already right of its target rests at once.
void Object_Car::Update_Move() {
  const float x = m_pPicture->position().x + (m_TilePoint.x - m_pPicture->position().x) / 3;
  if (m_pItemBox) m_pItemBox->setPositionX(x);
  m_pPicture->setPositionX(x);
  for (engine::Node* part :
       {static_cast<engine::Node*>(m_pShadow), static_cast<engine::Node*>(m_pWhiteCursor),
        static_cast<engine::Node*>(m_pGreenCursor), static_cast<engine::Node*>(m_pBlueCursor)}) {
    part->setPositionX(x);
  }
  if (static_cast<int>(x) < static_cast<int>(m_TilePoint.x) - kArriveSlack) return;
  m_eCarState = CARSTATE_IDLE;
  if (m_eCarIndex == INDEX_CAR_ITEM) {
    m_pShadow->runAction(Table_Action::Create_SpecialCarShawdowAction(m_TilePoint));
  } else {
    m_pPicture->runAction(Table_Action::Create_CarIdleAction(m_TilePoint));
  }
}

// The picture's idle action may shift it, so the shadow and cursors follow its x.
void Object_Car::Update_Idle() {
  const float x = m_pPicture->position().x;
  m_pShadow->setPositionX(x);
  m_pWhiteCursor->setPositionX(x);
  m_pGreenCursor->setPositionX(x);
  m_pBlueCursor->setPositionX(x);
}

void Object_Car::Update_Out() {
  const float x = m_pPicture->position().x + kOutSpeed;
  m_pPicture->setPositionX(x);
  m_pShadow->setPositionX(x);
  if (m_pItemBox) m_pItemBox->setPositionX(x);
  if (x >= kOutGoneX) Set_Dead(true);
}

void Object_Car::Update_Fly() {
  // Both steps are needed: the other handlers test this pointer before moving the box.
  if (m_pItemBox) {
    m_pItemBox->removeFromParent();
    m_pItemBox = nullptr;
  }
  if (m_nFlyFrame == 0) {
    Play_SFX(SFX_CAR_FLY);
    m_pPicture->setVisible(true);  // the item car shows its item now
  }
  ++m_nFlyFrame;
  const int f = m_nFlyFrame;
  if (f == 1) {
    const std::string jump = Table_Game::Get()->Get_EffectTable()->Get_EffectActionPath(EFFECTACTION_CARJUMP);
    m_pJumpEffect = Effect_ActionObject::create(jump, 0, false);
    m_pJumpEffect->setPosition(m_pPicture->position());
    m_pBackLayer->addChild(m_pJumpEffect);
  }
  if (f >= 1 && f <= kFlyEaseLastFrame) {
    const Table_Car* cars = Table_Game::Get()->Get_CarTable();
    // Maps the height on the board into the band above it, keeping the rows in order: a tile at
    // 262.5 heads for 262.5 / 525 * 450 + 525 = 750.
    const float targetY = (m_TilePoint.y / kBoardHeight * 100) * kFlyBandHeight / 100 + kBoardHeight;
    const float targetX = std::max(m_TilePoint.x - 50, static_cast<float>(cars->Get_PosXFlyLimit()));
    engine::Vec2 p = m_pPicture->position();
    p.y += (targetY - p.y) / 10;
    // An item car rises straight up without spinning; its rotation stays at the two full turns set
    // by Set_State.
    if (m_eCarIndex != INDEX_CAR_ITEM) {
      p.x += (targetX - p.x) / 10;
      const float r = m_pPicture->rotation();
      m_pPicture->setRotation(static_cast<float>(static_cast<int>(r + (kFlyEndRotation - r) / 10)));
    }
    m_pPicture->setPosition(p);
  }
  // Runs after this frame's easing step, so the effects appear where the car is now, about 89% of
  // the way to its target (1 - 0.9^21).
  if (f == kFlyReactFrame) Start_React();

  // The shadow follows from the height above the tile. At 100 points it has scale 0.5, opacity 155
  // and lies 33 points left of the car. The clamp matters above 255 points, where the opacity
  // would otherwise turn negative and wrap in the 8-bit value.
  const float h = m_pPicture->position().y - m_TilePoint.y;
  m_pShadow->setScale(h / 2 * 0.01f);
  m_pShadow->setOpacity(static_cast<uint8_t>(std::max(static_cast<int>(255 - h), 0)));
  m_pShadow->setPositionX(m_pPicture->position().x - h / 3);

  // The reaction effect sets the piece's lifetime; it is null until Start_React has run.
  if (m_pReactEffect && m_pReactEffect->Get_Dead()) Set_Dead(true);
}

// Called once per flight, as the frame counter only grows. Whichever branch is taken, it must
// create m_pReactEffect, since Update_Fly waits for that effect before it reports the piece dead.
void Object_Car::Start_React() {
  m_pPicture->setVisible(false);
  m_pShadow->setVisible(false);
  const bool item = m_eCarIndex == INDEX_CAR_ITEM;
  if (!Property_Game::Get()->Get_RobotAppear()) {
    // Before the robot stands, the pick feeds the assembly: an energy burst with a blue trail.
    if (!m_pDissolve) Add_Dissolve();
    m_pReactEffect = Effect_ActionObject::create(kCarReactPath, kFlyFrameAfterImages, false);
    m_pReactEffect->Set_AfterEffect({50, 50, 255}, 2, 150, false);
    m_pReactEffect->setPosition(m_pPicture->position());
    // An item car's effect is hidden, not left out, because its end still times the removal of the
    // piece.
    m_pReactEffect->setVisible(!item);
    m_pFrontLayer->addChild(m_pReactEffect);
    Add_FrontEffect(kReactBurstPath, 0);
  } else {
    m_pReactEffect = Effect_ActionObject::create(kOrbPath, 0, false);
    m_pReactEffect->setPosition(m_pPicture->position());
    m_pFrontLayer->addChild(m_pReactEffect);
    if (item) {
      m_pReactEffect->setVisible(false);
      Add_Dissolve();
      Add_FrontEffect(kReactBurstPath, 0);
    }
  }
  // Orders 0 to 4 have a sound of their own; a sixth or later car leaves silently.
  if (m_nFlyOrder >= 0 && m_nFlyOrder < static_cast<int>(kSplitSounds.size())) {
    Play_SFX(kSplitSounds[static_cast<std::size_t>(m_nFlyOrder)]);
  }
}

void Object_Car::Add_Dissolve() {
  m_pDissolve = Effect_CarDiss::create();
  m_pDissolve->setPosition(m_pPicture->position());
  m_pFrontLayer->addChild(m_pDissolve);
}

// No pointer is kept, so the piece does not wait for this effect to finish.
void Object_Car::Add_FrontEffect(const std::string& path, int startFrame) {
  Effect_ActionObject* effect = Effect_ActionObject::create(path, startFrame, false);
  effect->setPosition(m_pPicture->position());
  m_pFrontLayer->addChild(effect);
}
