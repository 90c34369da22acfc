// The battle scene; see Scene_Game.h.
#include "scene/Scene_Game.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/texture.h"
#include "object/Effect_ActionObject.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Road.h"
#include "object/Object_RobotCombine.h"
#include "object/Object_TileMap.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_GameClear.h"
#include "scene/Dialog_GameFail.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Dialog_SurvivalEnd.h"
#include "scene/Dialog_Tutorial.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Action.h"
#include "table/Table_Game.h"
#include "ui/UI_Controller.h"
#include "ui/UI_Hint.h"

namespace {

const char* const kGameLayout = "Scene/GameScene.csb";
const char* const kReadySignPath = "UserNode/Effect/ReadyStartSign.csb";
const char* const kAttackSignPath = "UserNode/Effect/AttackStartSign.csb";
const char* const kItemLetterPath = "UserNode/Effect/PopItemLetter.csb";
const char* const kFinishSignPath = "UserNode/Effect/FinishSignEffect.csb";
const char* const kWarningPath = "UserNode/Effect/Warning.csb";
const char* const kItemLetters[] = {"letter_assist", "letter_change", "letter_recover", "letter_timeslow"};

constexpr float kWidth = 720;
constexpr float kHeight = 1280;
// Heights of the hint panel: at rest, out of view above the screen, where it starts.
constexpr float kHintRestY = 1117;
constexpr float kHintRaisedY = 1289;
constexpr float kHintStartY = kHeight + 32;
// The target lies 100 above the screen's top edge because easing only creeps towards its target.
// The combine state waits until the panel's y reaches 1280, which easing towards 1280 itself would
// not reliably get to.
constexpr float kHintCombineY = kHeight + 100;
// The finisher's window and the stage's first hint.
constexpr int kFinishFrames = 600;
constexpr int kFirstHintLength = 4;
constexpr float kEnergyLimit = 10;
constexpr int kBatteryPoints = 3;
constexpr int kQuakeFrames = 180;
// The final monster of the last stage.
constexpr int kFinalMonster = 39;
constexpr int kLastAct = 3;
constexpr int kLastStage = 11;
// Lies outside acts 1 to 3 on purpose: a survival battle then never matches the last stage in
// init, nor the achievement and movie choice in Set_CloseGame.
constexpr int kSurvivalAct = 4;
// Frames from the outcome to its result dialog: the fail alarm, the clear's white-out fading.
constexpr int kFailDialogFrame = 180;
constexpr int kClearDialogFrame = 210;

// The function-local static is built on the first call, so a source may be set before any battle
// exists, and it stays in force for every later battle. It is empty until Set_SeedSource fills it.
std::function<long()>& SeedSource() {
  static std::function<long()> source;
  return source;
}

std::function<void()>& CloseHandler() {
  static std::function<void()> handler;
  return handler;
}

// The node a chain of names leads to in the battle layout; a missing one is
// reported and stands in as an empty node, so the battle still runs.
engine::Node* Find(engine::Node* parent, const char* name) {
  if (engine::Node* node = engine::LayoutLoader::find(parent, name)) return node;
  Report_AssetProblem(std::string(kGameLayout) + ": no node \"" + name + "\"");
  engine::Node* standIn = engine::Node::create();
  standIn->setName(name);
  parent->addChild(standIn);
  return standIn;
}

engine::Vec2 ToNode(const engine::Node* node, engine::Vec2 world) {
  return node->convertToNodeSpace(world);
}

}  // namespace

std::vector<std::string> Scene_Game::Get_LayoutPaths() {
  return {kGameLayout, kReadySignPath, kAttackSignPath, kItemLetterPath, kFinishSignPath, kWarningPath};
}

engine::Scene* Scene_Game::createScene() {
  const engine::Vec2 gravity{0, -900};
  engine::Scene* scene = makeScene(&gravity);
  // Right after the battle layer, so the covers are drawn above everything
  // in it and below a letterbox cover added to the scene later.
  if (Scene_Game* battle = Get(); battle && battle->parent() == scene)
    scene->addChild(battle->m_pCoverNode.get());
  return scene;
}

void Scene_Game::Set_SeedSource(std::function<long()> source) {
  SeedSource() = std::move(source);
}

void Scene_Game::Set_CloseHandler(std::function<void()> handler) {
  CloseHandler() = std::move(handler);
}

bool Scene_Game::init() {
  if (!initWithColor({0, 0, 0, 0})) return false;
  setContentSize({kWidth, kHeight});
  srand48(SeedSource() ? SeedSource()() : static_cast<long>(std::time(nullptr)));
  engine::TextureCache::shared().purgeUnused();

  Set_BattleState();
  Add_TouchListener();
  Load_Screen();
  Load_Signs();
  Find_BoardPanels();
  Create_AlertLayers();
  Create_BattleObjects();
  Start_Battle();
  Warm_Caches();
  Add_KeyListener();
  return true;
}

void Scene_Game::Set_BattleState() {
  Table_Game* tables = Table_Game::Get();
  Property_User* user = Property_User::Get();
  Property_Global* global = Property_Global::Get();
  const Table_LevelInfo* level = tables->Get_LevelTable()->Get_Levelinfo(user->Get_Level());
  Property_Game::Clear();
  Property_Game* game = Property_Game::Get();

  if (user->Get_SurvivalMode()) {
    const Table_StageInfo* stage = tables->Get_StageTable()->Get_SurvialTableStageInfo();
    game->Set_ActNum(kSurvivalAct);
    game->Set_StageNum(1);
    if (stage) game->Set_CarGarage(stage->Get_CarGarage());
    std::vector<int> monsters;
    for (int i = 0; i < 2; ++i) {
      if (const Table_MonsterInfo* m = tables->Get_MonsterTable()->Get_RandomMonster()) {
        monsters.push_back(m->Get_MonsterIndex());
      }
    }
    game->Set_Monster(monsters);
  } else if (const Table_StageInfo* stage = tables->Get_StageTable()->Get_TableStageInfo(
                 global->Get_SelectedAct(), global->Get_SelectedStage())) {
    game->Set_ActNum(stage->Get_ActNum() + 1);
    game->Set_StageNum(stage->Get_StageNum() + 1);
    game->Set_CarGarage(stage->Get_CarGarage());
    game->Set_Monster(stage->Get_MonsterIndexVector());
  }
  if (game->Get_ActNum() == kLastAct && game->Get_StageNum() == kLastStage) game->Set_LastStage(true);
  game->Set_BatteryPoint(kBatteryPoints);
  game->Set_EnergyLimit(kEnergyLimit);
  if (level) {
    game->Set_FinishPowerLimitPoint(level->Get_FinishPoint());
    game->Set_AttackLevelLimit(level->Get_SkillLevel());
  }
  game->Set_TimeLimitMaxFinish(kFinishFrames);
  game->Set_TimeLimitFinish(kFinishFrames);
}

void Scene_Game::Add_TouchListener() {
  // The layer claims every touch its widgets leave.
  auto* listener = engine::TouchListener::create();
  listener->swallow = true;
  listener->onBegan = [this](const engine::Touch& t) { return OnTouchStartEvent(t); };
  listener->onMoved = [this](const engine::Touch& t) { OnTouchMoveEvent(t); };
  listener->onCancelled = [this](const engine::Touch&) { OnTouchCancelEvent(); };
  listener->onEnded = [this](const engine::Touch& t) { OnTouchEndEvent(t); };
  engine::Director::instance().events().addTouchListener(listener, this);
}

void Scene_Game::Load_Screen() {
  const Game_Layout screen = Load_LayoutOrStandIn(kGameLayout);
  m_pLayoutRoot = screen.node;
  addChild(m_pLayoutRoot);
  m_pUiPanel = Find(m_pLayoutRoot, "panel_ui");
  m_pGamePanel = Find(m_pLayoutRoot, "panel_game");
  m_pGameUiPanel = Find(m_pUiPanel, "panel_gameui");
  m_pHintPanel = Find(m_pUiPanel, "panel_hint");
  m_pUiEffectPanel = Find(m_pUiPanel, "panel_uieffect");
  m_pUiEffectPanel->setVisible(false);
  // The layout's own timeline is the damage effect, run on the UI effect panel.
  m_pDamageEffect = screen.timeline;
  m_pUiEffectPanel->runAction(m_pDamageEffect);
}

void Scene_Game::Load_Signs() {
  const engine::Vec2 centre{kWidth / 2, kHeight / 2};
  m_ReadySign = Load_Sign(kReadySignPath, this, centre);
  m_AttackSign = Load_Sign(kAttackSignPath, this, centre);
  m_FinishSign = Load_Sign(kFinishSignPath, this, centre);
  m_ItemLetterSign = Load_Sign(kItemLetterPath, this, {centre.x, centre.y + 128});
  m_WarningSign = Load_Sign(kWarningPath, m_pGamePanel, centre);
  m_pReadySign = m_ReadySign.node;
  m_pAttackSign = m_AttackSign.node;
  m_pFinishSign = m_FinishSign.node;
  m_pItemLetter = m_ItemLetterSign.node;
  m_pWarning = m_WarningSign.node;
}

void Scene_Game::Find_BoardPanels() {
  m_pDirectionPanel = Find(m_pGamePanel, "panel_direction");
  m_pTilePanel = Find(m_pGamePanel, "panel_tile");
  if (auto* tilePanel = dynamic_cast<engine::Widget*>(m_pTilePanel)) tilePanel->setSwallowTouches(false);
  m_pPauseButton = dynamic_cast<engine::Button*>(Find(m_pGameUiPanel, "button_pause"));
  if (m_pPauseButton) {
    m_pPauseButton->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  }
}

void Scene_Game::Create_AlertLayers() {
  m_pRedAlertLayer = engine::ColorLayer::create({255, 0, 0, 0}, {kWidth, kHeight});
  m_pRedAlertLayer->setVisible(false);
  m_pGamePanel->addChild(m_pRedAlertLayer);
  m_pFlashLayer = engine::ColorLayer::create({255, 255, 255, 255}, {kWidth, kHeight});
  m_pFlashLayer->setVisible(false);
  m_pGamePanel->addChild(m_pFlashLayer);
}

void Scene_Game::Create_BattleObjects() {
  Property_Game* game = Property_Game::Get();
  m_pHint = UI_Hint::create(m_pHintPanel->contentSize());
  m_pHint->Set_MonsterHpLayout(Find(m_pHintPanel, "panel_enemy_life"));
  m_pHintPanel->addChild(m_pHint);
  m_pHintPanel->setPositionY(kHintStartY);
  m_pController = UI_Controller::create(m_pGameUiPanel->contentSize());
  m_pController->Set_GameUILayout(m_pGameUiPanel);
  addChild(m_pController);
  game->Set_IndexCity(
      static_cast<Index_City>(std::clamp(Property_Global::Get()->Get_SelectedAct() - 1, 0, 2)));
  m_pCityDirection = Object_CityDirection::create(m_pDirectionPanel->contentSize());
  m_pDirectionPanel->addChild(m_pCityDirection);
  m_pRoad = Object_Road::create(game->Get_IndexCity());
  m_pTilePanel->addChild(m_pRoad);
  const Table_TileMap* map = Table_Game::Get()->Get_TileMapTable();
  m_pTileMap = Object_TileMap::create(
      game->Get_CarGarage(),
      {static_cast<float>(map->Get_MapWidth()), static_cast<float>(map->Get_MapHeight())},
      {static_cast<float>(map->Get_TileWidth()), static_cast<float>(map->Get_TileHeight())});
  m_pTilePanel->addChild(m_pTileMap);
  m_pRobotCombine = Object_RobotCombine::create();
  addChild(m_pRobotCombine);
  game->Set_HintLength(kFirstHintLength);
}

void Scene_Game::Start_Battle() {
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
  schedule([this](float seconds) { Update_Game(seconds); }, "Update_Game");
  Dialog_SceneChange::Set_PopSceneHandler([] {
    if (Scene_Game* battle = Scene_Game::Get()) battle->Set_ShowOpenMotion();
  });
  m_pCoverNode = engine::Ref<engine::Node>(engine::Node::create());
  Add_Cover(SCENECHANGE_OPEN, -1);
  Ask_TutorialQuestion();
}

void Scene_Game::Warm_Caches() {
  // What the battle shows first.
  const Table_Effect* effects = Table_Game::Get()->Get_EffectTable();
  for (Index_EffectAction action :
       {EFFECTACTION_BUILDINGEXPL, EFFECTACTION_CARJUMP, EFFECTACTION_RADAR, EFFECTACTION_COMBINESIGN,
        EFFECTACTION_GEARGET, EFFECTACTION_GEARGET_NOT, EFFECTACTION_GEARGET_GOLD}) {
    engine::LayoutLoader::document(effects->Get_EffectActionPath(action));
  }
  for (Index_Effect image : {EFFECT_CURSOR_GREEN, EFFECT_CURSOR_WHITE, EFFECT_PARTICLE_CIRCLE,
                             EFFECT_PARTICLE_CIRCLEOUTLINE, EFFECT_PARTICLE_LINE}) {
    engine::TextureCache::shared().get(effects->Get_EffectImagePath(image));
  }
}

void Scene_Game::Add_KeyListener() {
  auto* keys = engine::KeyListener::create();
  keys->onReleased = [this](int keyCode) { OnKeyReleased(keyCode); };
  engine::Director::instance().events().addKeyListener(keys, this);
}

// Leaves the sign hidden with its timeline attached but not started. Being hidden is also the
// signal the text states rely on: a hidden sign has not been started yet, a visible one is
// running.
Scene_Game::Sign Scene_Game::Load_Sign(const char* path, engine::Node* parent, engine::Vec2 position) {
  const Game_Layout layout = Load_LayoutOrStandIn(path);
  Sign sign{layout.node, layout.timeline};
  sign.node->setVisible(false);
  sign.node->setPosition(position);
  sign.node->runAction(sign.timeline);
  parent->addChild(sign.node);
  return sign;
}

void Scene_Game::Play_Sign(Sign& sign) {
  sign.node->setVisible(true);
  sign.timeline->play(0, false);
}

// The states check this every frame and hide the sign once it holds. That hiding matters beyond
// looks, since it lets the next entry into the same state play the sign again.
bool Scene_Game::Get_SignEnded(const Sign& sign) {
  return sign.timeline->currentFrame() >= sign.timeline->endFrame();
}

void Scene_Game::Ask_TutorialQuestion() {
  Property_Game* game = Property_Game::Get();
  Property_User::Get()->Set_TutorialStage(false);
  m_bQuestionWaiting = game->Get_ActNum() == 1 && game->Get_StageNum() == 1;
}

void Scene_Game::Update_AfterCover() {
  if (Get_Covered()) return;
  if (m_bPauseWaiting) {
    m_bPauseWaiting = false;
    Set_PauseGame();
    return;  // the question waits for this cover too
  }
  if (!m_bQuestionWaiting) return;
  m_bQuestionWaiting = false;
  Dialog_NormalConfirm* question = Dialog_NormalConfirm::createLayer(this, C_R_TEXT_TUTORIAL_QUESTION);
  if (!question) return;
  m_pQuestion = question;
  question->Set_YesAction([question] {
    engine::LayoutLoader::document("UserNode/tutorial.csb");
    Property_User::Get()->Set_TutorialStage(true);
    question->Close();
  });
  addChild(question);
}

// The pointer stays set after the question closes, so being open is tested as well. Update_Game
// uses this to hold the battle and Set_PauseGame to refuse a pause.
Dialog_NormalConfirm* Scene_Game::Get_Question() const {
  return m_pQuestion && m_pQuestion->Is_Open() ? m_pQuestion.get() : nullptr;
}

// --- the frame ---

void Scene_Game::Update_Game(float) {
  Update_AfterCover();
  if (!m_bQuestionWaiting && !Get_Question() && !Dialog_Tutorial::Get()) {
    Update_System();
    Update_Object();
    Update_UI();
  }
  Property_Game* game = Property_Game::Get();
  if (game->Get_ExitGame()) {
    game->Set_ExitGame(false);
    Set_CloseGame();
  }
}

namespace {

struct StateStep {
  GameState state;
  Scene_Game::StateUpdate update;  // nullptr: the state waits for a battle object
};

// The battle's course, one row per state: the update this scene runs in it
// and where the battle goes from there. A move made by a battle object goes
// through the battle state's request named beside it, so every way out of
// every state is listed here.
constexpr StateStep kCourse[] = {
    // The siren, then the ready sign: READYTEXT at frame 360.
    {GAMESTATE_READY, &Scene_Game::Update_System_GAMESTATE_READY},
    // GAME_READY when the ready sign has played.
    {GAMESTATE_READYTEXT, &Scene_Game::Update_System_GAMESTATE_READYTEXT},
    // GAME_READY once the next monster has come; CLEAR when none is left.
    {GAMESTATE_GAME_MONSTERAPPEAR, &Scene_Game::Update_System_GAMESTATE_GAME_MONSTERAPPEAR},
    // GAME_PLAY when the board stands full and has made a hint (board: Set_Hint).
    {GAMESTATE_GAME_READY, &Scene_Game::Update_System_GAMESTATE_GAME_READY},
    // GAME_DAMAGE, or FAIL on the last battery, when the hint time runs out;
    // GAME_MONSTERAPPEAR when the monster died; FINISH_TEXT when the last
    // monster has no hit points left and the robot stands idle. GAME_END,
    // GAME_END_REVERSE, GAME_END_ITEM or GAME_RETRY when a drag ends (board: Set_GameEndCheck).
    {GAMESTATE_GAME_PLAY, &Scene_Game::Update_System_GAMESTATE_GAME_PLAY},
    // GAME_END_CARFLY, one energy point more, when the picked cars have left (board: Set_CarOutEnd).
    {GAMESTATE_GAME_END, &Scene_Game::Update_System_GAMESTATE_GAME_END},
    {GAMESTATE_GAME_END_REVERSE, nullptr},
    // GAME_END_RESULT_GETITEM when the item car has left (board: Set_CarOutEnd).
    {GAMESTATE_GAME_END_ITEM, nullptr},
    // ROBOTCOMBINE, ROBOTATTACK_START or GAME_READY once the gear effects are
    // over (hint HUD: Set_CarFlyEnd, which names the rule in Get_CarFlyEnd).
    {GAMESTATE_GAME_END_CARFLY, nullptr},
    // The item takes effect at frame 50; GAME_READY at frame 55.
    {GAMESTATE_GAME_END_RESULT_GETITEM, &Scene_Game::Update_System_GAMESTATE_GAME_END_RESULT_GETITEM},
    // GAME_PLAY once the miss has been shown (board: Set_GameRetryEnd).
    {GAMESTATE_GAME_RETRY, nullptr},
    // GAME_READY once the damage delay is over (board: Set_GameDamageEnd).
    {GAMESTATE_GAME_DAMAGE, nullptr},
    // ROBOTAPPEAR when the assembly is done.
    {GAMESTATE_ROBOTCOMBINE, &Scene_Game::Update_System_GAMESTATE_ROBOTCOMBINE},
    // ATTACKTEXT when the assembly leaves the screen (Update_Object), or when the
    // robot stands idle first (city director: Set_RobotAppearEnd).
    {GAMESTATE_ROBOTAPPEAR, nullptr},
    // GAME_READY when the attack sign has played.
    {GAMESTATE_ATTACKTEXT, &Scene_Game::Update_System_GAMESTATE_ATTACKTEXT},
    // ROBOTATTACK at frame 61.
    {GAMESTATE_ROBOTATTACK_START, &Scene_Game::Update_System_GAMESTATE_ROBOTATTACK_START},
    // ROBOTATTACK_END when the skill attack is over (robot: Set_RobotAttackEnd).
    {GAMESTATE_ROBOTATTACK, nullptr},
    // GAME_READY at frame 61, with the next attack level.
    {GAMESTATE_ROBOTATTACK_END, &Scene_Game::Update_System_GAMESTATE_ROBOTATTACK_END},
    // FINISH_INTRO when the finish sign has played.
    {GAMESTATE_FINISH_TEXT, &Scene_Game::Update_System_GAMESTATE_FINISH_TEXT},
    // FINISH_READY at frame 30.
    {GAMESTATE_FINISH_INTRO, &Scene_Game::Update_System_GAMESTATE_FINISH_INTRO},
    // FINISH_OK when the gauge is full; FINISH_FAIL when its time is up.
    {GAMESTATE_FINISH_READY, &Scene_Game::Update_System_GAMESTATE_FINISH_READY},
    // FINISH_END when the finisher is over (robot: Set_FinishAttackEnd).
    {GAMESTATE_FINISH_OK, &Scene_Game::Update_System_GAMESTATE_FINISH_OK},
    // GAME_MONSTERAPPEAR when the monster died.
    {GAMESTATE_FINISH_END, &Scene_Game::Update_System_GAMESTATE_FINISH_END},
    // GAME_READY at frame 120, the monster given a tenth of its hit points back.
    {GAMESTATE_FINISH_FAIL, &Scene_Game::Update_System_GAMESTATE_FINISH_FAIL},
    // The end: the result dialog at frame 180.
    {GAMESTATE_FAIL, &Scene_Game::Update_System_GAMESTATE_FAIL},
    // The end: the result dialog at frame 210.
    {GAMESTATE_CLEAR, &Scene_Game::Update_System_GAMESTATE_CLEAR},
};

}  // namespace

Scene_Game::StateUpdate Scene_Game::Get_StateUpdate(GameState state) {
  for (const StateStep& step : kCourse) {
    if (step.state == state) return step.update;
  }
  return nullptr;
}

void Scene_Game::Update_System() {
  Property_Game* game = Property_Game::Get();
  game->Update_Property();

  const auto shake = [](engine::Node* panel, int frames) {
    if (frames > 0) {
      const long x = lrand48() % 20 - 10;
      const long y = lrand48() % 20 - 10;
      panel->setPosition(static_cast<float>(x), static_cast<float>(y));
    } else {
      panel->setPosition(0, 0);
    }
  };
  shake(m_pGamePanel, game->Get_QuakeDelay());
  shake(m_pUiPanel, game->Get_UiQuakeDelay());

  const GameState state = game->Get_GameState();
  if (state != GAMESTATE_FINISH_END && state != GAMESTATE_CLEAR && state != GAMESTATE_GAME_MONSTERAPPEAR) {
    m_pFlashLayer->setVisible(game->Get_FlashDelay() > 0);
  }

  if (const StateUpdate stateUpdate = Get_StateUpdate(state)) (this->*stateUpdate)();

  Open_TutorialPage();
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->Update_Sound();
}

void Scene_Game::Open_TutorialPage() {
  // Steps move on in the board, the HUD and the touch handler; the page opens
  // in the next frame, before the objects' update, so the HUD shows what the
  // step brought (the new hint's cars) under the page.
  Property_Game* game = Property_Game::Get();
  if (!Property_User::Get()->Get_IsTutorialStage() || !game->Get_OnTutorial()) return;
  // Cleared before the page is made, so one request opens one page. From then on
  // Dialog_Tutorial::Get() holds both the touches and the updates.
  game->Set_OnTutorial(false);
  if (Dialog_Tutorial* page = Dialog_Tutorial::createLayer(this, game->Get_TutorialStep())) addChild(page);
}

void Scene_Game::Update_Object() {
  Property_Game* game = Property_Game::Get();
  m_pHint->Update_Orvo();
  m_pController->Update_Orvo();
  m_pCityDirection->Update_Orvo();
  m_pRoad->Update_Orvo();
  m_pTileMap->Update_Orvo();
  if (m_pRobotCombine) {
    m_pRobotCombine->Update_Orvo();
    // It stays on screen while the battle layer slides away beneath it.
    m_pRobotCombine->setPositionY(-position().y);
    // Set_Dead in the combine state leads here. The layer jumps back to 0 and the hint panel is
    // made visible again, still above the screen, so that the easing below can bring it down.
    if (m_pRobotCombine->Get_Dead()) {
      m_pRobotCombine->removeFromParent();
      m_pRobotCombine = nullptr;
      setPositionY(0);
      game->Set_GameState(GAMESTATE_ATTACKTEXT);
      game->Set_RobotAppear(true);
      m_pHintPanel->setVisible(true);
    }
  }
  // Done here and not in the attack text's handler because that one returns early for its first 60
  // frames, while the panel should already be coming down.
  if (game->Get_GameState() == GAMESTATE_ATTACKTEXT) Ease_HintPanel(kHintRestY);
}

// Each call covers a tenth of the remaining way, fast at first and then slower. From 1312 towards
// 1117 the first step is 19.5, to 1292.5, and the next 17.55. It has to be called every frame, and
// callers should not wait for the exact target.
void Scene_Game::Ease_HintPanel(float targetY) {
  const float y = m_pHintPanel->position().y;
  m_pHintPanel->setPositionY(y + (targetY - y) / 10);
}

void Scene_Game::Show_RedAlert(engine::Action* blink) {
  // The colour is set again because the ready state leaves the layer black. Stopping the old
  // actions keeps two blinks from running on the layer at once.
  m_pRedAlertLayer->setColor({255, 0, 0});
  m_pRedAlertLayer->stopAllActions();
  m_pRedAlertLayer->setVisible(true);
  m_pRedAlertLayer->runAction(blink);
}

void Scene_Game::Hide_RedAlert() {
  m_pRedAlertLayer->stopAllActions();
  m_pRedAlertLayer->setVisible(false);
}

void Scene_Game::Update_System_GAMESTATE_READY() {
  Property_Game* game = Property_Game::Get();
  Ease_HintPanel(kHintRestY);
  // The opening is a script on exact frame numbers, so each value has to be met once for its step
  // to happen. The quake begun at 120 lasts 180 frames, which fills the time until the monster
  // comes at 300.
  switch (game->Get_ReadyDelay()) {
    case 1:
      if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlayMusic(MUSIC_MONSTER_APPEAR, true);
      break;
    case 120:
      Play_SFX(SFX_SIREN_SHORT);
      game->Set_QuakeDelay(kQuakeFrames);
      Show_RedAlert(Table_Action::Create_RedAlert());
      break;
    case 300:
      game->Set_MonsterAppear(true);
      m_pRedAlertLayer->setColor({0, 0, 0});
      Hide_RedAlert();
      break;
    case 360:
      game->Set_GameState(GAMESTATE_READYTEXT);
      break;
    default:
      break;
  }
}

void Scene_Game::Update_System_GAMESTATE_READYTEXT() {
  if (!m_ReadySign.node->isVisible()) {
    Play_Sign(m_ReadySign);
    Play_SFX(SFX_SIGN_READYSTART);
  }
  if (Get_SignEnded(m_ReadySign)) {
    m_ReadySign.node->setVisible(false);
    Property_Game::Get()->Set_GameState(GAMESTATE_GAME_READY);
  }
}

void Scene_Game::Update_System_GAMESTATE_GAME_MONSTERAPPEAR() {
  Property_Game* game = Property_Game::Get();
  const int left = game->Get_LeftMonsterCount();
  const int delay = game->Get_MonsterAppearDelay();
  const bool survival = Property_User::Get()->Get_SurvivalMode();
  // With no monster left the stage is cleared, unless the last-stage flag is set: then the final
  // monster is added and the flag dropped, so the next time the count is 0 the battle does end.
  if (left == 0) {
    if (!game->Get_IsLastStage()) {
      // The state has to be set before Set_SaveOutcome, which reads it to decide what to save.
      game->Set_GameState(GAMESTATE_CLEAR);
      Set_SaveOutcome();
      return;
    }
    if (const Table_MonsterInfo* final =
            Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(kFinalMonster)) {
      game->Set_AddMonster(final->Get_MonsterIndex());
    }
    game->Set_MonsterAppear(true);
    game->Set_LastStage(false);
    game->Set_GameState(GAMESTATE_GAME_READY);
    return;
  }
  if (left == 1 && !survival) {
    // The stage's boss: the music fades, a siren and a warning, then it comes.
    Effect_Sound* sound = Effect_Sound::Get();
    if (delay >= 31 && delay <= 59 && sound) sound->StopMusic(true);
    if (delay == 60) {
      game->Set_QuakeDelay(kQuakeFrames);
      Play_Sign(m_WarningSign);
      Play_SFX(SFX_SIREN);
    } else if (delay == 235) {
      m_WarningSign.node->setVisible(false);
      Play_SFX(SFX_BOSSAPPEAR);
    } else if (delay == 375) {
      game->Set_MonsterAppear(true);
    } else if (delay == 470) {
      if (sound) sound->PlayMusic(MUSIC_BOSSBATTLE, true);
      game->Set_GameState(GAMESTATE_GAME_READY);
    }
    // Keeps the ordinary arrival below from running for the boss, which would otherwise appear at
    // frame 60 instead of 375.
    return;
  }
  if (delay == 60) {
    if (survival) {
      if (const Table_MonsterInfo* m = Table_Game::Get()->Get_MonsterTable()->Get_RandomMonster()) {
        game->Set_AddMonster(m->Get_MonsterIndex());
      }
    }
    game->Set_MonsterAppear(true);
  } else if (delay == 70) {
    Play_SFX(SFX_JACOAPPEAR);
  } else if (delay == 120) {
    game->Set_GameState(GAMESTATE_GAME_READY);
  }
}

void Scene_Game::Update_System_GAMESTATE_GAME_READY() {
  Property_Game* game = Property_Game::Get();
  if (m_pRedAlertLayer->isVisible()) Hide_RedAlert();
  // Refills the finisher's window each time play is about to resume, so a new finisher starts with
  // its full 600 frames.
  game->Set_TimeLimitFinish(game->Get_TimeLimitMaxFinish());
}

void Scene_Game::Update_System_GAMESTATE_GAME_PLAY() {
  Property_Game* game = Property_Game::Get();
  Ease_HintPanel(kHintRestY);
  if (game->Get_HintTimePercentage() <= 0) {
    m_pUiEffectPanel->setVisible(true);
    if (game->Set_LoseBattery()) {
      m_pDamageEffect->play(0, false);
      game->Set_UiQuakeDelay(Property_Global::Get()->Get_DamageDelay());
      Show_RedAlert(Table_Action::Create_RedAlert_Damage());
      game->Set_GameState(GAMESTATE_GAME_DAMAGE);
      Play_SFX(SFX_DAMAGE);
    } else {
      Play_SFX(SFX_GAMEFAIL);
      game->Set_GameState(GAMESTATE_FAIL);
      Set_SaveOutcome();
      return;  // a lost battle stays lost, whatever the monster does this frame
    }
  } else {
    m_pUiEffectPanel->setVisible(false);
  }
  if (game->Get_MonsterDead()) {
    game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  } else if (game->Get_MonsterHPZero() && game->Get_LeftMonsterCount() == 1 && game->Get_IsRobotIdleState()) {
    game->Set_GameState(GAMESTATE_FINISH_TEXT);
  }
}

void Scene_Game::Update_System_GAMESTATE_GAME_END_RESULT_GETITEM() {
  Property_Game* game = Property_Game::Get();
  const int delay = game->Get_ItemModeDelay();
  // The window of a few frames together with the visibility test starts the sign once on entry.
  if (delay >= 1 && delay <= 4 && !m_ItemLetterSign.node->isVisible()) {
    Play_Sign(m_ItemLetterSign);
    // Links the item modes to kItemLetters by position: mode 1 gives index 0, "letter_assist". The
    // two orders must stay the same. A mode outside 1 to 4 matches no index and hides all four
    // letters.
    const int shown = static_cast<int>(game->Get_ItemMode()) - 1;  // ITEMMODE_ASSISTBOT is the first letter
    for (int i = 0; i < 4; ++i) {
      if (engine::Node* letter = engine::LayoutLoader::find(m_ItemLetterSign.node, kItemLetters[i])) {
        letter->setVisible(i == shown);
      }
    }
  }
  if (delay == 50) {
    switch (game->Get_ItemMode()) {
      case ITEMMODE_TIMESLOW:
        game->Set_TimeSlow(true);
        Play_SFX(SFX_ITEM_SLOW);
        break;
      case ITEMMODE_ASSISTBOT:
        game->Set_AssistBot(true);
        break;
      case ITEMMODE_CHANGECAR:
        game->Set_ChangeCar(true);
        break;
      case ITEMMODE_RECOVER:
        game->Set_Recover(true);
        break;
      default:
        break;
    }
  }
  if (delay == 55) game->Set_GameState(GAMESTATE_GAME_READY);
  if (Get_SignEnded(m_ItemLetterSign)) m_ItemLetterSign.node->setVisible(false);
}

void Scene_Game::Update_System_GAMESTATE_ROBOTCOMBINE() {
  Property_Game* game = Property_Game::Get();
  const int delay = game->Get_CombineDelay();
  if (delay == 30) {
    Play_SFX(SFX_SIGN_COMBINE);
    const std::string path =
        Table_Game::Get()->Get_EffectTable()->Get_EffectActionPath(EFFECTACTION_COMBINESIGN);
    m_pCombineSign = Effect_ActionObject::create(path, 0, false);
    m_pCombineSign->setPosition(kWidth / 2, kHeight / 2);
    addChild(m_pCombineSign);
  }
  if (m_pHintPanel->isVisible()) {
    Ease_HintPanel(kHintCombineY);
    // Getting from the rest height of 1117 past 1280 takes ten easing steps (about 1278 after
    // nine, 1288 after ten), so the panel is normally gone long before frame 110.
    if (m_pHintPanel->position().y >= kHeight) m_pHintPanel->setVisible(false);
  }
  // Nothing below may start until the panel is hidden and frame 110 has come. The start of the
  // animation is tied to exactly that frame, so the panel has to be out by then.
  if (m_pHintPanel->isVisible() || delay <= 109 || !m_pRobotCombine) return;
  if (delay == 110) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlayMusic(MUSIC_COMBINE, false);
    m_pRobotCombine->Set_AnimationStart();
  }
  if (m_pCombineSign) {
    m_pCombineSign->removeFromParent();
    m_pCombineSign = nullptr;
  }
  // Moves the layer a thirtieth of the remaining way down each frame: from 0 the first step is
  // about -42.7, the next about -41.2. Update_Object undoes this for the robot, so only the rest
  // slides away.
  setPositionY(position().y + (-kHeight - position().y) / 30);
  if (m_pRobotCombine->Get_CombineDone()) {
    m_pRobotCombine->Set_Dead(true);
    game->Set_GameState(GAMESTATE_ROBOTAPPEAR);
  }
}

void Scene_Game::Update_System_GAMESTATE_ATTACKTEXT() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_AttackDelay() <= 60) return;
  if (!m_AttackSign.node->isVisible()) {
    Play_Sign(m_AttackSign);
    Play_SFX(SFX_SIGN_ATTACKSTART);
  }
  if (Get_SignEnded(m_AttackSign)) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlayMusic(MUSIC_ROBOTBATTLE, true);
    m_AttackSign.node->setVisible(false);
    game->Set_GameState(GAMESTATE_GAME_READY);
  }
}

void Scene_Game::Update_System_GAMESTATE_ROBOTATTACK_START() {
  Ease_HintPanel(kHintRaisedY);
  // Sixty easing steps shrink the 172 units between the rest and raised heights to less than one,
  // so the panel is above the screen when the attack begins.
  if (Property_Game::Get()->Get_AttackDelay() >= 61)
    Property_Game::Get()->Set_GameState(GAMESTATE_ROBOTATTACK);
}

void Scene_Game::Update_System_GAMESTATE_ROBOTATTACK_END() {
  Property_Game* game = Property_Game::Get();
  Ease_HintPanel(kHintRestY);
  if (game->Get_AttackDelay() >= 61) {
    game->Set_GameState(GAMESTATE_GAME_READY);
    game->Set_AttackLevelUp();
  }
}

void Scene_Game::Update_System_GAMESTATE_FINISH_TEXT() {
  if (!m_FinishSign.node->isVisible()) {
    Play_SFX(SFX_SIGN_FINISH);
    Play_Sign(m_FinishSign);
  }
  if (Get_SignEnded(m_FinishSign)) {
    m_FinishSign.node->setVisible(false);
    Property_Game::Get()->Set_GameState(GAMESTATE_FINISH_INTRO);
  }
}

void Scene_Game::Update_System_GAMESTATE_FINISH_INTRO() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_FinishDelay() < 30) return;
  // The gauge keeps a failed try's taps; each new monster starts it empty (the city director).
  game->Set_GameState(GAMESTATE_FINISH_READY);
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlaySFX(SFX_FINISHCHARGE, true);
}

void Scene_Game::Update_System_GAMESTATE_FINISH_READY() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_TimeLimitFinish() == 0) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopAllSFX();
    // Refilled at once, so the next try does not start with a window of 0 and fail in its first
    // frame.
    game->Set_TimeLimitFinish(game->Get_TimeLimitMaxFinish());
    game->Set_GameState(GAMESTATE_FINISH_FAIL);
  }
  // Tested after the timeout, so power that fills up on the very last frame still wins: the state
  // set here replaces FINISH_FAIL.
  if (game->Get_FinishPowerPoint() >= game->Get_FinishPowerLimitPoint())
    game->Set_GameState(GAMESTATE_FINISH_OK);
}

void Scene_Game::Update_System_GAMESTATE_FINISH_OK() {
  if (Property_Game::Get()->Get_FinishDelay() == 1) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopAllSFX();
  }
  Ease_HintPanel(kHintRaisedY);
}

void Scene_Game::Update_System_GAMESTATE_FINISH_END() {
  Property_Game* game = Property_Game::Get();
  const int delay = game->Get_FinishDelay();
  // No white-out while the final monster is still to come, since the battle goes on after this
  // one. Once the flag has been dropped, the final monster's own finisher does turn the screen
  // white.
  if (!game->Get_IsLastStage()) {
    if (delay == 1) {
      m_pFlashLayer->setOpacity(0);
      m_pFlashLayer->setVisible(true);
    } else if (delay > 65) {
      // From frame 66 the opacity grows by 25 and is full after 11 steps. The limit is applied
      // before the cast: 250 + 25 is 275, which would wrap to 19 in eight bits.
      m_pFlashLayer->setOpacity(static_cast<uint8_t>(std::min(m_pFlashLayer->opacity() + 25, 255)));
    }
  }
  if (game->Get_MonsterDead()) game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
}

void Scene_Game::Update_System_GAMESTATE_FINISH_FAIL() {
  Property_Game* game = Property_Game::Get();
  // A failed finisher gives the monster a tenth of its HP back, 50 out of 500 for example. Left at
  // zero it would send the play state straight into the finisher again.
  game->Set_MonsterHP(game->Get_MonsterMaxHP() / 10);
  if (game->Get_FinishDelay() >= 120) game->Set_GameState(GAMESTATE_GAME_READY);
}

void Scene_Game::Update_System_GAMESTATE_FAIL() {
  Set_SaveOutcome();
  Property_Game* game = Property_Game::Get();
  const int delay = game->Get_FailGameDelay();
  if (!m_pDamageEffect->isPlaying()) m_pDamageEffect->play(0, true);
  m_pUiEffectPanel->setVisible(true);
  game->Set_UiQuakeDelay(Property_Global::Get()->Get_DamageDelay());
  const bool alert = !game->Get_RobotCombine() || delay <= 73;
  if (alert && !m_pRedAlertLayer->isVisible()) Show_RedAlert(Table_Action::Create_RedAlert());
  if (game->Get_RobotCombine() && delay == 74) Hide_RedAlert();
  if (delay != kFailDialogFrame) return;
  Layer_Orvo* dialog = nullptr;
  if (m_SurvivalResult) {
    dialog = Dialog_SurvivalEnd::createLayer(this, *m_SurvivalResult, [this] { Set_CloseGame(); });
  } else {
    dialog = Dialog_GameFail::createLayer(this);
  }
  if (dialog) addChild(dialog);
}

void Scene_Game::Update_System_GAMESTATE_CLEAR() {
  Set_SaveOutcome();
  Property_Game* game = Property_Game::Get();
  // Fades by 10 a frame, from 255 to 0 in 26 steps. The last one would go from 5 to -5, so the
  // value is held at 0 before the cast to eight bits.
  m_pFlashLayer->setOpacity(static_cast<uint8_t>(std::max(m_pFlashLayer->opacity() - 10, 0)));
  if (game->Get_ClearGameDealy() != kClearDialogFrame || !m_ClearResult) return;
  if (Dialog_GameClear* dialog = Dialog_GameClear::createLayer(this, *m_ClearResult)) addChild(dialog);
}

void Scene_Game::Set_SaveOutcome() {
  // The outcome is kept the moment it is decided: pausing, quitting from the
  // pause scene or the app ending in the background may all come before the
  // result dialog opens.
  const Property_Game* game = Property_Game::Get();
  if (game->Get_GameState() == GAMESTATE_CLEAR) {
    // The stored result doubles as the mark that the outcome has been applied. The clear and fail
    // states call this every frame, so without the test it would be applied again and again. A
    // lost ordinary stage stores nothing.
    if (!m_ClearResult) m_ClearResult = Set_ApplyGameClear();
  } else if (game->Get_GameState() == GAMESTATE_FAIL && Property_User::Get()->Get_SurvivalMode()) {
    if (!m_SurvivalResult) m_SurvivalResult = Set_ApplySurvivalEnd();
  }
}

// --- input ---

bool Scene_Game::OnTouchStartEvent(const engine::Touch& touch) {
  Property_Game* game = Property_Game::Get();
  if (Get_TutorialHoldsTouches()) return true;
  if (game->Set_TutorialStepOn(TUTORIALSTEP_FIRSTHINT, TUTORIALSTEP_FIRSTTOUCH)) return true;
  for (Game_Orvo* object : {static_cast<Game_Orvo*>(m_pHint), static_cast<Game_Orvo*>(m_pController),
                            static_cast<Game_Orvo*>(m_pCityDirection), static_cast<Game_Orvo*>(m_pRoad),
                            static_cast<Game_Orvo*>(m_pTileMap)}) {
    object->OnTouchStartEvent(ToNode(object, touch.location));
  }
  return true;
}

bool Scene_Game::Get_TutorialHoldsTouches() {
  // A touch that opened a page ends under it: the rest of it is the page's.
  return Property_Game::Get()->Get_OnTutorial() || Dialog_Tutorial::Get();
}

void Scene_Game::OnTouchMoveEvent(const engine::Touch& touch) {
  if (Get_TutorialHoldsTouches()) return;
  for (Game_Orvo* object : {static_cast<Game_Orvo*>(m_pHint), static_cast<Game_Orvo*>(m_pController),
                            static_cast<Game_Orvo*>(m_pCityDirection), static_cast<Game_Orvo*>(m_pRoad),
                            static_cast<Game_Orvo*>(m_pTileMap)}) {
    object->OnTouchMoveEvent(ToNode(object, touch.location));
  }
}

void Scene_Game::OnTouchCancelEvent() {
  for (Game_Orvo* object : {static_cast<Game_Orvo*>(m_pHint), static_cast<Game_Orvo*>(m_pController),
                            static_cast<Game_Orvo*>(m_pCityDirection), static_cast<Game_Orvo*>(m_pRoad),
                            static_cast<Game_Orvo*>(m_pTileMap)}) {
    object->OnTouchCancelEvent();
  }
}

void Scene_Game::OnTouchEndEvent(const engine::Touch& touch) {
  if (Get_TutorialHoldsTouches()) return;
  for (Game_Orvo* object : {static_cast<Game_Orvo*>(m_pHint), static_cast<Game_Orvo*>(m_pController),
                            static_cast<Game_Orvo*>(m_pCityDirection), static_cast<Game_Orvo*>(m_pRoad),
                            static_cast<Game_Orvo*>(m_pTileMap)}) {
    object->OnTouchEndEvent(ToNode(object, touch.location));
  }
}

void Scene_Game::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pPauseButton) Set_PauseGame();
}

void Scene_Game::OnKeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack || Dialog_SceneChange::Get()) return;
  Play_SFX(SFX_BUTTON_HIT);
  // The back key answers the battle's question "no", as its button would.
  if (Dialog_NormalConfirm* question = Get_Question()) {
    question->Close();
    return;
  }
  // Over a stage's result the back key leaves as its button would, keeping
  // the selection as it is; anywhere else (the survival result too) it pauses.
  // The music stops as with the button, so the stage select starts its own.
  if (Dialog_GameClear::Get() || Dialog_GameFail::Get()) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
    Property_Game::Get()->Set_ExitGame(true);
    return;
  }
  Set_PauseGame();
}

bool Scene_Game::Get_Covered() const {
  return Dialog_SceneChange::Get() != nullptr;
}

void Scene_Game::Set_PauseGame() {
  // Never under the battle's own question (the pause scene would answer it
  // unasked), and one pause at a time: none over a closing cover on its way.
  // Under the battle's opening cover the pause only waits for it to open.
  if (Get_Question()) return;
  if (const Dialog_SceneChange* cover = Dialog_SceneChange::Get()) {
    if (cover->Get_Effect() == SCENECHANGE_OPEN) m_bPauseWaiting = true;
    return;
  }
  Add_Cover(SCENECHANGE_CLOSE, SCENE_KIND_PAUSE);
}

void Scene_Game::Set_ShowOpenMotion() {
  Add_Cover(SCENECHANGE_OPEN, -1);
}

void Scene_Game::Add_Cover(int effect, int kind) {
  Dialog_SceneChange* cover =
      kind < 0 ? Dialog_SceneChange::createLayer(this, static_cast<SCENECHANGE_EFFECT>(effect))
               : Dialog_SceneChange::createLayer(this, static_cast<SCENECHANGE_EFFECT>(effect),
                                                 static_cast<SCENE_KIND>(kind));
  if (cover) m_pCoverNode->addChild(cover);
}

void Scene_Game::Set_CloseGame() {
  // The result's button and the back key may both ask; the battle closes once.
  if (m_bClosing) return;
  m_bClosing = true;
  Property_Game* game = Property_Game::Get();
  SCENE_KIND next = SCENE_KIND_STAGESELECT;
  // An act finished by this win: its achievement, then its movie. Only this
  // battle's own act end; any other waiting is left to the stage select.
  if (game->Get_GameState() == GAMESTATE_CLEAR &&
      Property_User::Get()->Get_PendingActEnd() == game->Get_ActNum()) {
    next = Set_TakePendingActEnd(next);
  }
  if (Set_CloseByHandler()) return;
  Add_Cover(SCENECHANGE_CLOSE, next);
}

bool Scene_Game::Set_CloseByHandler() {
  if (!CloseHandler()) return false;
  CloseHandler()();
  return true;
}
