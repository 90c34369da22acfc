// The monster in the city view; see Object_Monster.h.
#include "object/Object_Monster.h"

#include <algorithm>
#include <memory>

#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "object/Effect_ActionObject.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"

namespace {

// Shared by every monster of the process: the one node moves to the newest
// monster and its timeline runs on it. Made after the director, whose action
// manager a node's end reaches, so it goes before the director at the
// process's end.
struct SharedMonster {
  engine::Ref<engine::Node> NODE_MONSTER;
  engine::Ref<engine::Timeline> ACTIONTIMELINE_MONSTER;
};

SharedMonster& Shared() {
  engine::Director::instance();
  static SharedMonster shared;
  return shared;
}

// The monster table's x is the picture's place in the city view less this.
constexpr float kRootOffsetX = 180;

// The segments of the shared timeline (frames, both ends included).
struct Segment {
  int start;
  int end;
  bool loop;
  float speed;  // timeline frames per game frame
};
constexpr Segment kMove = {0, 84, true, 1.0f};
constexpr Segment kFirstArrival = {85, 252, false, 0.5f};
constexpr Segment kLaterArrival = {254, 338, false, 0.5f};
constexpr Segment kHit = {338, 379, false, 1.0f};
constexpr Segment kDeadReady = {338, 379, true, 1.0f};
constexpr Segment kDead = {400, 488, false, 1.0f};
constexpr Segment kLastChange = {501, 700, false, 1.0f};

// Where each state hands on (the frame must be passed, not only reached).
constexpr int kFirstArrivalOver = 251;
constexpr int kLaterArrivalOver = 337;
constexpr int kHitRedOver = 344;
constexpr int kHitOver = 378;
constexpr int kDeadOver = 486;
constexpr int kLastChangeOver = 699;

constexpr int kHitRedFrames = 5;       // updates of red after a hit
constexpr int kFinisherRedFrames = 3;  // after the finishing attack's red flag

// Monster appear delays (frames of the battle's appear state) that throw up concrete.
constexpr int kSmallFragmentsDelay = 65;
constexpr int kLargeFragmentsDelay = 385;
constexpr float kFragmentX = 1.0f;
constexpr float kFragmentRise = 50;

constexpr engine::Vec2 kDamagePlace = {170, 100};

// The explosions of the death (400 to 488) and of the change (501 to 700).
struct FrameSound {
  int frame;
  INDEX_SFXSOUND sfx;
};
constexpr FrameSound kFrameSounds[] = {
    {412, SFX_ROBOT_EXPLOSION0}, {416, SFX_ROBOT_EXPLOSION1}, {422, SFX_ROBOT_EXPLOSION0},
    {428, SFX_ROBOT_EXPLOSION2}, {430, SFX_ROBOT_EXPLOSION0}, {436, SFX_ROBOT_EXPLOSION1},
    {440, SFX_ROBOT_EXPLOSION0}, {447, SFX_ROBOT_EXPLOSION2}, {466, SFX_ROBOT_EXPLOSION3},
    {512, SFX_ROBOT_EXPLOSION0}, {517, SFX_ROBOT_EXPLOSION1}, {524, SFX_ROBOT_EXPLOSION0},
    {529, SFX_ROBOT_EXPLOSION2}, {531, SFX_ROBOT_EXPLOSION0}, {536, SFX_ROBOT_EXPLOSION1},
    {541, SFX_ROBOT_EXPLOSION0}, {549, SFX_ROBOT_EXPLOSION2}, {567, SFX_ROBOT_EXPLOSION3},
};

// The stand-in timeline of a broken layout: no keys, but every segment's frames
// pass, so the monster still arrives, flinches and dies on time.
std::shared_ptr<engine::TimelineData> Make_EmptyTimeline() {
  auto data = std::make_shared<engine::TimelineData>();
  data->duration = kLastChange.end;
  return data;
}

bool Is_Survival() {
  return Property_User::Get()->Get_SurvivalMode();
}

// The stage's first monster is the one left while the whole list still stands.
bool Is_FirstMonster() {
  const Property_Game* game = Property_Game::Get();
  return game->Get_LeftMonsterCount() == game->Get_MonsterMaxCount();
}

}  // namespace

Object_Monster* Object_Monster::create(int monsterIndex) {
  return engine::autoreleased<Object_Monster>(monsterIndex);
}

void Object_Monster::Load_Shared() {
  if (Shared().NODE_MONSTER) return;
  std::string error;
  engine::Node* node = engine::LayoutLoader::loadNode(kLayoutPath, &error);
  engine::Timeline* timeline = node ? engine::LayoutLoader::loadTimeline(kLayoutPath, &error) : nullptr;
  if (node && timeline && !error.empty()) Report_AssetProblem(error);  // a picture it lacks
  if (timeline && timeline->lastFrame() < kLastChange.end) {
    // Too short to reach the death's end, the monster would never die.
    Report_AssetProblem(std::string(kLayoutPath) + ": the timeline ends at frame " +
                        std::to_string(timeline->lastFrame()) + ", before " +
                        std::to_string(kLastChange.end));
    timeline = engine::Timeline::create(Make_EmptyTimeline());
  }
  if (!node || !timeline) {
    Report_AssetProblem(error.empty() ? std::string(kLayoutPath) + ": cannot be loaded" : error);
    // The two nodes the monster needs, so its picture still shows.
    node = engine::Node::create();
    engine::Node* monster = engine::Node::create();
    monster->setName("Monster");
    engine::Sprite* picture = engine::Sprite::create();
    picture->setName("00");
    picture->setAnchorPoint({0.5f, 0});
    monster->addChild(picture);
    node->addChild(monster);
    timeline = engine::Timeline::create(Make_EmptyTimeline());
  }
  // Both kept until Clear().
  Shared().NODE_MONSTER = node;
  Shared().ACTIONTIMELINE_MONSTER = timeline;
}

engine::Node* Object_Monster::Get_MonsterNode() {
  return Shared().NODE_MONSTER.get();
}

engine::Timeline* Object_Monster::Get_MonsterTimeline() {
  return Shared().ACTIONTIMELINE_MONSTER.get();
}

void Object_Monster::Clear() {
  SharedMonster& shared = Shared();
  if (shared.NODE_MONSTER) {
    shared.NODE_MONSTER->stopAllActions();
    shared.NODE_MONSTER->removeFromParent();
  }
  shared.NODE_MONSTER.reset();
  shared.ACTIONTIMELINE_MONSTER.reset();
}

Object_Monster::Object_Monster(int monsterIndex) : m_nMonsterIndex(monsterIndex) {
  m_nObjectType = 7;
  m_pInfo = Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(monsterIndex);
  m_fMaxHp = m_fHp = m_pInfo ? m_pInfo->Get_MaxHpPoint() : 0;
  m_nLastSoundFrame = 0;

  // The one node moves from the monster before to this one.
  Load_Shared();
  Shared().NODE_MONSTER->stopAllActions();
  Shared().NODE_MONSTER->removeFromParent();
  addChild(Shared().NODE_MONSTER.get());
  if (m_pInfo) {
    Shared().NODE_MONSTER->setPosition(static_cast<float>(m_pInfo->Get_MonsterXpos()) + kRootOffsetX,
                                       static_cast<float>(m_pInfo->Get_MonsterYpos()));
  }

  m_pMonsterNode = engine::LayoutLoader::find(Shared().NODE_MONSTER.get(), "Monster");
  m_pSprite = m_pMonsterNode ? engine::LayoutLoader::findAs<engine::Sprite>(m_pMonsterNode, "00") : nullptr;
  if (!m_pSprite) Report_AssetProblem(std::string(kLayoutPath) + ": no sprite \"Monster\" / \"00\"");
  if (m_pSprite && m_pInfo) {
    const std::string path = m_pInfo->Get_ImagePath();
    if (m_pSprite->setTexture(path)) {
      m_NormalTexture = m_pSprite->texture();
      m_RedTexture = Set_ChangeColorTexture(path, {255, 0, 0});
    } else {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
    }
  }

  Shared().NODE_MONSTER->runAction(Shared().ACTIONTIMELINE_MONSTER.get());
  m_nRedFlashCount = 0;
  Set_MonsterState(monsterIndex == kFinalMonsterIndex ? MONSTERSTATE_MOVE : MONSTERSTATE_APPEARS);
}

Object_Monster::~Object_Monster() = default;

engine::Texture* Object_Monster::Set_ChangeColorTexture(const std::string& path, engine::Color3 color) {
  std::string error;
  engine::Texture* source = engine::TextureCache::shared().get(path, &error);
  if (!source) {
    Report_AssetProblem(error.empty() ? path + ": cannot be loaded" : error);
    return nullptr;
  }
  engine::Image image = source->image();
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (image.rgba[i + 3] == 0) continue;
    image.rgba[i] = color.r;
    image.rgba[i + 1] = color.g;
    image.rgba[i + 2] = color.b;
  }
  return engine::Texture::create(std::move(image), path + "#recoloured");
}

int Object_Monster::Get_CurrentFrame() const {
  return Shared().ACTIONTIMELINE_MONSTER->currentFrame();
}

void Object_Monster::Set_MonsterState(MonsterState state) {
  Set_ActionTimeLine(state);
}

void Object_Monster::Set_ActionTimeLine(MonsterState state) {
  m_eState = state;
  Segment segment = kMove;
  switch (state) {
    case MONSTERSTATE_APPEARS:
      segment = (Is_Survival() || !Is_FirstMonster()) ? kLaterArrival : kFirstArrival;
      break;
    case MONSTERSTATE_MOVE:
      segment = kMove;
      break;
    case MONSTERSTATE_HIT:
      segment = kHit;
      m_nRedFlashCount = kHitRedFrames;
      break;
    case MONSTERSTATE_DEADREADY:
      segment = kDeadReady;
      break;
    case MONSTERSTATE_DEAD:
      segment = kDead;
      break;
    case MONSTERSTATE_LASTCHANGE:
      segment = kLastChange;
      break;
  }
  engine::Timeline* timeline = Shared().ACTIONTIMELINE_MONSTER.get();
  timeline->setTimeSpeed(1.0f);
  timeline->play(segment.start, segment.end, segment.loop);
  timeline->setTimeSpeed(segment.speed);
  // A new segment starts from its first frame: the frames between the segment
  // left and this one were never shown, so their sounds must not play.
  m_nLastSoundFrame = segment.start - 1;
}

engine::Rect Object_Monster::Get_MonsterSpriteRect() const {
  if (!m_pSprite || !m_pMonsterNode) return {};
  const engine::Size size = m_pSprite->contentSize();
  return {m_pMonsterNode->position().x - size.width / 2, m_pSprite->position().y, size.width, size.height};
}

bool Object_Monster::Get_IsRed() const {
  return m_pSprite && m_RedTexture && m_pSprite->texture() == m_RedTexture.get();
}

void Object_Monster::Show_Texture(engine::Texture* texture) {
  if (m_pSprite && texture && m_pSprite->texture() != texture) m_pSprite->setTexture(texture);
}

void Object_Monster::Update_Orvo() {
  Property_Game* game = Property_Game::Get();
  // 1. A blow landed: its number (none under the finishing attack) and a flinch.
  if (game->Get_MonsterHit()) {
    if (game->Get_GameState() != GAMESTATE_FINISH_OK) Set_DamageEffect(game->Get_MonsterDamage());
    game->Set_MonsterHit(false);
    Set_MonsterState(MONSTERSTATE_HIT);
  }
  // 2.
  const MonsterState before = m_eState;
  m_fHp = static_cast<float>(game->Get_MonsterHP());
  // 3. The red copy of the picture while the flash lasts.
  if (m_nRedFlashCount < 1) {
    Show_Texture(m_NormalTexture.get());
  } else {
    --m_nRedFlashCount;
    Show_Texture(m_RedTexture.get());
  }
  // 4. Every frame passed since the last update sounds once.
  const int frame = Get_CurrentFrame();
  for (int passed = m_nLastSoundFrame + 1; passed <= frame; ++passed) Set_PlaySFX(passed);
  m_nLastSoundFrame = frame;
  // 5.
  switch (m_eState) {
    case MONSTERSTATE_APPEARS:
      Update_Appears();
      break;
    case MONSTERSTATE_MOVE:
      Update_Move();
      break;
    case MONSTERSTATE_HIT:
      Update_Hit();
      break;
    case MONSTERSTATE_DEADREADY:
      Update_DeadReady();
      break;
    case MONSTERSTATE_DEAD:
      Update_Dead();
      break;
    case MONSTERSTATE_LASTCHANGE:
      Update_LastChange();
      break;
  }
  // 6. The handlers only name the next state; its segment starts here.
  if (m_eState != before) Set_ActionTimeLine(m_eState);
  // 7. Finished numbers leave the scene, swept after the walk.
  auto done = std::stable_partition(m_DamageEffects.begin(), m_DamageEffects.end(),
                                    [](const engine::Ref<Effect_ActionObject>& e) { return !e->Get_Dead(); });
  for (auto it = done; it != m_DamageEffects.end(); ++it) (*it)->removeFromParent();
  m_DamageEffects.erase(done, m_DamageEffects.end());
}

void Object_Monster::Update_Appears() {
  const int frame = Get_CurrentFrame();
  if (m_nMonsterIndex == kFinalMonsterIndex) {
    m_eState = MONSTERSTATE_MOVE;
  } else if (Is_Survival() || !Is_FirstMonster()) {
    if (frame > kLaterArrivalOver) m_eState = MONSTERSTATE_MOVE;
  } else if (frame > kFirstArrivalOver) {
    m_eState = MONSTERSTATE_MOVE;
  }
  // The landing throws up concrete, timed by the battle rather than the timeline.
  const int delay = Property_Game::Get()->Get_MonsterAppearDelay();
  if (m_LandingBurst && (delay == kSmallFragmentsDelay || delay == kLargeFragmentsDelay)) {
    m_LandingBurst(delay == kLargeFragmentsDelay, kFragmentX,
                   Shared().NODE_MONSTER->position().y + kFragmentRise);
  }
}

void Object_Monster::Update_Move() {
  if (Property_Game::Get()->Get_MonsterHPZero()) m_eState = MONSTERSTATE_DEADREADY;
}

void Object_Monster::Update_Hit() {
  const int frame = Get_CurrentFrame();
  if (frame > kHitRedOver) Show_Texture(m_NormalTexture.get());
  if (frame > kHitOver) m_eState = MONSTERSTATE_MOVE;
}

void Object_Monster::Update_DeadReady() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_LeftMonsterCount() > 1) {
    // More to come: it falls as soon as the robot has finished its blow.
    if (game->Get_IsRobotIdleState()) m_eState = MONSTERSTATE_DEAD;
  } else if (game->Get_GameState() == GAMESTATE_FINISH_END) {
    // The last monster falls to the finisher; on an act's last stage it changes instead.
    const bool change = game->Get_IsLastStage() && game->Get_LeftMonsterCount() == 1;
    m_eState = change ? MONSTERSTATE_LASTCHANGE : MONSTERSTATE_DEAD;
  } else if (game->Get_GameState() == GAMESTATE_FINISH_FAIL) {
    // The finisher failed: it fights on until its hit points are gone again.
    m_eState = MONSTERSTATE_MOVE;
  }
  if (game->Get_MonsterRed()) {
    m_nRedFlashCount = kFinisherRedFrames;
    game->Set_MonsterRed(false);
  }
}

void Object_Monster::Update_Dead() {
  Property_Game* game = Property_Game::Get();
  if (Get_CurrentFrame() > kDeadOver && !game->Get_MonsterDead()) {
    game->Set_MonsterKilled();
  }
}

void Object_Monster::Update_LastChange() {
  if (Get_CurrentFrame() > kLastChangeOver) Property_Game::Get()->Set_MonsterDead(true);
}

void Object_Monster::Set_DamageEffect(int damage) {
  Effect_ActionObject* effect = Effect_ActionObject::create(kDamagePath, 0, false);
  effect->setPosition(kDamagePlace);
  engine::Node* owner = parent() ? parent() : this;
  owner->addChild(effect, Table_Game::Get()->Get_CityTable()->Get_ZOrderUI());
  const std::string number = std::to_string(damage);
  for (const char* name : {"damge_appear_node", "damge_appear_node_Copy"}) {
    if (auto* text = engine::LayoutLoader::findAs<engine::Text>(effect->Get_RootNode(), name))
      text->setString(number);
  }
  m_DamageEffects.emplace_back(effect);
}

void Object_Monster::Set_PlaySFX(int frame) {
  for (const FrameSound& sound : kFrameSounds) {
    if (sound.frame == frame) Play_SFX(sound.sfx);
  }
}
