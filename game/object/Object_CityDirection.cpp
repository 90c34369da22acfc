// The city view's director; see Object_CityDirection.h.
#include "object/Object_CityDirection.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "object/Object_Building.h"
#include "object/Object_CityBackGround.h"
#include "object/Object_Monster.h"
#include "object/Object_Robot.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"

namespace {

// Every survival monster takes the same beating.
constexpr int kSurvivalMonsterHp = 5000;
// This act gets the fixed hit points even when survival mode is off, because Set_MonsterAppear
// accepts either condition.
constexpr int kSurvivalAct = 4;

// The pieces of a burst: how many, how fast (points per second), where from.
struct FragmentKind {
  int pieces;
  float velocityLimit;
  bool fromRobot;  // thrown up and sideways; otherwise up and to the right
};
constexpr std::array<FragmentKind, 3> kFragmentKinds = {{{10, 600, true}, {15, 800, false}, {5, 800, false}}};
constexpr std::array<const char*, 3> kFragmentImages = {"Image/Effect/Fragment/fragment_city0.png",
                                                        "Image/Effect/Fragment/fragment_city1.png",
                                                        "Image/Effect/Fragment/fragment_city2.png"};
constexpr float kFragmentFade = 2.5f;  // opacity lost per frame
constexpr float kEdgeBorder = 3;
// The most pieces flying at once: more than a burst every 20 frames keeps in
// the air (75), five times the most the campaign ever has.
constexpr std::size_t kMostFragments = 80;

const char* const kAssistBotPath = "UserNode/Assistbot.csb";
// Where the bots hover (A, B, C), and the last frame of their timeline that can hit.
constexpr std::array<engine::Vec2, 3> kAssistBotPlaces = {{{550, 150}, {500, 120}, {500, 90}}};
constexpr int kAssistLastHitFrame = 134;
constexpr int kAssistBeamFrames[] = {55, 66, 78};

// A non-negative random integer below n, from the battle's lrand48 sequence.
int Random(int n) {
  // lrand48 never returns a negative number, so the remainder lies in 0 to n - 1; n must be
  // positive.
  return static_cast<int>(lrand48() % n);
}

}  // namespace

std::vector<std::string> Object_CityDirection::Get_LayoutPaths() {
  return {kAssistBotPath};
}

Object_CityDirection* Object_CityDirection::create(engine::Size size) {
  return engine::autoreleased<Object_CityDirection>(size);
}

Object_CityDirection::Object_CityDirection(engine::Size size) {
  m_nObjectType = 5;
  setContentSize(size);
  instance = this;
  const Table_City* city = Table_Game::Get()->Get_CityTable();
  m_SpawnRect = engine::Rect(size.width - 10, 0, 20, size.height);
  m_pBackGround = Object_CityBackGround::create();
  addChild(m_pBackGround);
  // The battle's robot, hidden until the assembled robot takes the field.
  m_pRobot = Object_Robot::create(true);
  m_pRobot->setPosition(600, -25);
  m_pRobot->Set_RobotState(ROBOTSTATE_GAMEHIDDEN);
  addChild(m_pRobot, city->Get_ZOrderRobot());
  m_pRobot->Set_LandingBurst([this](float x, float y) { Set_AddFragmentEffect(FRAGMENTEFFECT_ROBOT, x, y); });
  // The fragments' box, the size of the city view and centred on it.
  m_pPhysicsLayer = engine::Node::create();
  m_pPhysicsLayer->setContentSize(size);
  m_pPhysicsLayer->setAnchorPoint({0.5f, 0.5f});
  m_pPhysicsLayer->setPosition(size.width / 2, size.height / 2);
  addChild(m_pPhysicsLayer, Table_Game::Get()->Get_CityTable()->Get_ZOrderPhysicsEffect());

  // The assist bots, made B, C, then A; A's timeline tells where the hits are.
  for (int which : {1, 2, 0}) {
    AssistBot& bot = m_AssistBots[static_cast<std::size_t>(which)];
    const Game_Layout layout = Load_LayoutOrStandIn(kAssistBotPath);
    bot.node = layout.node;
    bot.timeline = layout.timeline;
    bot.node->setVisible(false);
    bot.node->setPosition(kAssistBotPlaces[static_cast<std::size_t>(which)]);
    bot.node->runAction(bot.timeline);
    addChild(bot.node, Table_Game::Get()->Get_CityTable()->Get_ZOrderAssistBot());
  }
  engine::Timeline* sample = m_AssistBots[0].timeline;
  sample->play(0, false);
  if (VECTOR_ASSISTBOTATTACKFRAME.empty()) {
    for (int frame = 0; frame <= std::min(kAssistLastHitFrame, sample->lastFrame()); ++frame) {
      if (sample->visibleAt("panel_hitbox", frame).value_or(false))
        VECTOR_ASSISTBOTATTACKFRAME.push_back(frame);
    }
  }
}

Object_CityDirection::~Object_CityDirection() {
  // The robot and the monster may be held beyond this director: they throw up no more concrete here.
  if (m_pRobot) m_pRobot->Set_LandingBurst(nullptr);
  if (m_pMonster) m_pMonster->Set_LandingBurst(nullptr);
  if (instance == this) instance = nullptr;
}

// The bots run before the monster, so the hit flags and damage they set are already in the battle
// state when the monster updates. Buildings are tested against where the monster stood after the
// previous frame.
void Object_CityDirection::Update_Orvo() {
  m_pBackGround->Update_Orvo();
  Update_Building();
  Update_AssistBot();
  Update_Robot();
  Update_Monster();
  Update_PhysicsEffect();
}

namespace {

// The comparisons are strict: rectangles that merely share an edge do not intersect, so a building
// ending exactly at 710 leaves a strip starting at 710 free.
bool Intersects(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

// Updates each building, notes whether one still blocks the entrance, smashes those the monster
// has reached, then drops the dead and refills the entrance. A destroyed building still blocks the
// strip until it is swept or moves out.
void Object_CityDirection::Update_Building() {
  bool occupied = false;
  for (Object_Building* building : m_Buildings) {
    building->Update_Orvo();
    if (Intersects(building->Get_BuildingRect(), m_SpawnRect)) occupied = true;
    if (building->Get_DestrotyState() || !m_pMonster) continue;
    // The monster smashes what its body reaches, and whatever has passed its middle.
    const engine::Rect box = building->boundingBox();
    // Contact counts from the building's middle onwards, so the monster overlaps the left half
    // without smashing it.
    const engine::Rect rightHalf(box.origin.x + box.size.width / 2, box.origin.y, box.size.width / 2,
                                 box.size.height);
    const engine::Rect monster = m_pMonster->Get_MonsterSpriteRect();
    if (Intersects(rightHalf, monster)) building->Set_BuildingDestroy();
    // Compares the middle of the right half with the monster's middle. A building from x 200 to
    // 300 has its right half centred at 275, so it falls once the monster's middle is beyond 275,
    // even if their heights never overlap.
    if (rightHalf.origin.x + rightHalf.size.width / 2 < monster.origin.x + monster.size.width / 2) {
      building->Set_BuildingDestroy();
    }
  }
  // Sweep after the walk.
  auto gone = std::stable_partition(m_Buildings.begin(), m_Buildings.end(),
                                    [](Object_Building* b) { return !b->Get_Dead(); });
  // Removing a node may free it, so this waits until the partition has finished calling Get_Dead.
  // The stable partition keeps the survivors in creation order.
  for (auto it = gone; it != m_Buildings.end(); ++it) (*it)->removeFromParent();
  m_Buildings.erase(gone, m_Buildings.end());
  if (!occupied) Add_Building();
}

void Object_CityDirection::Add_Building() {
  // None while the robot is being assembled: the combine flag stays up for the rest of the stage, so the
  // street fills again as soon as the robot has landed.
  const Property_Game* game = Property_Game::Get();
  if (game->Get_RobotCombine() && !game->Get_RobotAppear()) return;
  Object_Building* building = Object_Building::create();
  building->setPosition(contentSize().width, 0);
  addChild(building, Table_Game::Get()->Get_CityTable()->Get_ZOrderCityObject());
  m_Buildings.push_back(building);
}

void Object_CityDirection::Update_Robot() {
  Property_Game* game = Property_Game::Get();
  m_pRobot->Update_Orvo();
  if (game->Get_RobotNormalAttack()) {
    game->Set_RobotNormalAttack(false);
    m_pRobot->Set_RobotState(game->Get_ComboPower() ? ROBOTSTATE_GAMENORMALATTACK_2
                                                    : ROBOTSTATE_GAMENORMALATTACK_1);
  }
  const auto enter = [this](RobotState state) {
    if (m_pRobot->Get_RobotState() != state) m_pRobot->Set_RobotState(state);
  };
  switch (game->Get_GameState()) {
    case GAMESTATE_ROBOTAPPEAR:
      enter(ROBOTSTATE_GAMEAPPEARS);
      if (m_pRobot->Get_RobotState() == ROBOTSTATE_GAMEIDLE) game->Set_RobotAppearEnd();
      break;
    case GAMESTATE_ROBOTATTACK: {
      // Attack levels 1 to 6 (and beyond) step through the special attacks.
      const int level = game->Get_AttackLevel();
      if (level >= 1 && level <= 8) {
        enter(static_cast<RobotState>(ROBOTSTATE_GAMEATTACK_3 + std::min(level, 6) - 1));
      }
      break;
    }
    case GAMESTATE_FINISH_OK:
      if (game->Get_FinishDelay() >= 121) {
        enter(game->Get_AttackLevelLimit() > 3 ? ROBOTSTATE_FINISHATTACK_2 : ROBOTSTATE_FINISHATTACK_1);
      }
      break;
    default:
      break;
  }
}

void Object_CityDirection::Update_Monster() {
  Property_Game* game = Property_Game::Get();
  if (m_pMonster) {
    m_pMonster->Update_Orvo();
    if (game->Get_MonsterDead()) {
      // The act's last monster stays for its last change.
      if (!game->Get_IsLastStage()) m_pMonster->removeFromParent();
      // Even when the node stays on screen, dropping the pointer ends its updates from here and
      // its smashing of buildings. It also lets the next request bring in a new monster, at the
      // earliest in the next frame.
      m_pMonster = nullptr;
      m_nMonsterIndex = -1;
    }
    return;
  }
  if (game->Get_MonsterAppear()) {
    Set_MonsterAppear();
    // The request is cleared even when no monster came in, so it is not retried every frame.
    game->Set_MonsterAppear(false);
  }
}

void Object_CityDirection::Set_MonsterAppear() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_GameWin()) return;
  if (m_pMonster) {
    m_pMonster->removeFromParent();
    m_pMonster = nullptr;
  }
  const int next = game->Get_NextMonster();
  if (next < 0) return;
  m_nMonsterIndex = next;
  m_pMonster = Object_Monster::create(next);
  m_pMonster->Set_LandingBurst([this](bool large, float x, float y) {
    Set_AddFragmentEffect(large ? FRAGMENTEFFECT_MONSTER_LARGE : FRAGMENTEFFECT_MONSTER_SMALL, x, y);
  });
  m_pMonster->setAnchorPoint({0, 0});
  m_pMonster->setPosition(0, 0);
  addChild(m_pMonster, Table_Game::Get()->Get_CityTable()->Get_ZOrderMonster());
  // Survival monsters all take the same beating (decided by the mode, not the act number).
  if (Property_User::Get()->Get_SurvivalMode() || game->Get_ActNum() == kSurvivalAct) {
    game->Set_MonsterArrive(kSurvivalMonsterHp, kSurvivalMonsterHp);
  } else {
    game->Set_MonsterArrive(m_pMonster->Get_MonsterMaxHp(), m_pMonster->Get_MonsterHp());
  }
}

void Object_CityDirection::Call_AssistBot(int which) {
  AssistBot& bot = m_AssistBots[static_cast<std::size_t>(which)];
  // A bot already on its run is left alone, which lets Update_AssistBot call the first bot on
  // every frame of the request without restarting it.
  if (bot.node->isVisible()) return;
  bot.node->setVisible(true);
  bot.timeline->play(0, false);
  bot.lastFrame = 0;
  Play_SFX(SFX_ITEM_ASSISTCALL);
}

void Object_CityDirection::Update_AssistBot() {
  Property_Game* game = Property_Game::Get();
  const Table_LevelInfo* level =
      Table_Game::Get()->Get_LevelTable()->Get_Levelinfo(Property_User::Get()->Get_Level());
  const int skill = level ? level->Get_SkillLevel() : 1;
  if (game->Get_AssistBot()) {
    // One bot comes up to skill level 3, two at 4 and 5, three from 6.
    ++m_nAssistCounter;
    Call_AssistBot(0);
    if (m_nAssistCounter == 15 && skill > 3) Call_AssistBot(1);
    if (m_nAssistCounter == 30) {
      if (skill > 5) Call_AssistBot(2);
      game->Set_AssistBot(false);
      m_nAssistCounter = 0;
    }
  }
  for (AssistBot& bot : m_AssistBots) {
    if (!bot.node->isVisible()) {
      bot.lastFrame = 0;
      continue;
    }
    const int frame = bot.timeline->currentFrame();
    if (frame > bot.lastFrame) {
      if (std::find(std::begin(kAssistBeamFrames), std::end(kAssistBeamFrames), frame) !=
          std::end(kAssistBeamFrames)) {
        Play_SFX(SFX_ITEM_ASSISTBEAM);
      }
      for (int passed = bot.lastFrame + 1; passed <= frame; ++passed) {
        if (std::find(VECTOR_ASSISTBOTATTACKFRAME.begin(), VECTOR_ASSISTBOTATTACKFRAME.end(), passed) ==
            VECTOR_ASSISTBOTATTACKFRAME.end()) {
          continue;
        }
        game->Set_AssistBotHit(level ? level->Get_Attack() / 3 : 0);
      }
      bot.lastFrame = frame;
    }
  }
  if (m_pMonster) game->Set_MonsterHoldOut();
  for (AssistBot& bot : m_AssistBots) {
    if (bot.node->isVisible() && bot.timeline->currentFrame() >= bot.timeline->endFrame()) {
      bot.node->setVisible(false);
    }
  }
}

// Walks up the parents to the nearest scene. The result is null while the director is not attached
// to a scene, as in its constructor, so callers must check it.
engine::PhysicsWorld* Object_CityDirection::Get_PhysicsWorld() const {
  for (const engine::Node* node = this; node; node = node->parent()) {
    if (const auto* scene = dynamic_cast<const engine::Scene*>(node)) return scene->physicsWorld();
  }
  return nullptr;
}

void Object_CityDirection::Set_AddFragmentEffect(INDEX_FRAGMENTEFFECT kind, float x, float y) {
  if (kind < 0 || kind >= static_cast<int>(kFragmentKinds.size())) return;
  engine::PhysicsWorld* world = Get_PhysicsWorld();
  if (!world) return;
  if (!m_bEdgeBox) {
    world->addEdgeBox(m_pPhysicsLayer, m_pPhysicsLayer->contentSize(), kEdgeBorder, {});
    m_bEdgeBox = true;
  }
  const FragmentKind& k = kFragmentKinds[static_cast<std::size_t>(kind)];
  for (int i = 0; i < k.pieces; ++i) {
    engine::Sprite* piece = engine::Sprite::create();
    if (!piece->setTexture(kFragmentImages[static_cast<std::size_t>(Random(3))])) {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
    }
    const engine::Size s = piece->contentSize();
    engine::Vec2 velocity;
    if (k.fromRobot) {
      piece->setPosition(x - 100 + static_cast<float>(Random(200)), y + s.height);
      velocity = {static_cast<float>(Random(200) - 100), static_cast<float>(Random(200) + 400)};
    } else {
      piece->setPosition(x, y + s.height + static_cast<float>(Random(30)));
      velocity = {static_cast<float>(Random(200)), static_cast<float>(Random(400) + 400)};
    }
    m_pPhysicsLayer->addChild(piece, Table_Game::Get()->Get_CityTable()->Get_ZOrderPhysicsEffect());
    world->addBox(piece, s, {}, std::max(s.width * s.height, 1.0f));
    world->setVelocity(piece, velocity);
    world->setVelocityLimit(piece, k.velocityLimit);
    m_Fragments.push_back(piece);
  }
  // Bursts on bursts faster than pieces fade would fill the world until a
  // frame's physics takes longer than the frame: past the most, the oldest
  // pieces (the faintest) go at once, as faded ones do.
  if (m_Fragments.size() > kMostFragments) {
    const auto oldest =
        m_Fragments.begin() + static_cast<std::ptrdiff_t>(m_Fragments.size() - kMostFragments);
    for (auto it = m_Fragments.begin(); it != oldest; ++it) {
      world->removeBody(*it);
      (*it)->removeFromParent();
    }
    m_Fragments.erase(m_Fragments.begin(), oldest);
  }
}

void Object_CityDirection::Update_PhysicsEffect() {
  engine::PhysicsWorld* world = Get_PhysicsWorld();
  for (engine::Sprite* piece : m_Fragments) {
    // The result is cut to a whole number, so a piece really loses 3 a frame: 255 becomes 252.5,
    // stored as 252, then 249, reaching 0 after 85 frames. The clamp stops a negative value from
    // wrapping round to nearly opaque.
    const float opacity = piece->opacity() - kFragmentFade;
    piece->setOpacity(static_cast<uint8_t>(std::max(static_cast<int>(opacity), 0)));
  }
  // Sweep after the walk: faded pieces leave the world and the scene.
  auto gone = std::stable_partition(m_Fragments.begin(), m_Fragments.end(),
                                    [](engine::Sprite* piece) { return piece->opacity() > 0; });
  for (auto it = gone; it != m_Fragments.end(); ++it) {
    // The body goes first, while the piece is sure to exist; removing it from its parent may free
    // it.
    if (world) world->removeBody(*it);
    (*it)->removeFromParent();
  }
  m_Fragments.erase(gone, m_Fragments.end());
}
