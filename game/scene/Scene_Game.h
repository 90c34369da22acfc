// The battle scene: builds the battle screen from its layout for the chosen
// stage, sets up the battle state, creates the board, the HUDs and the city
// director, and advances the battle once per frame through its state machine:
// the opening siren and the ready sign, the arrival of monsters, the hint
// timer running out, the item announcement, the robot assembly, the attack
// and finish signs, the finisher's timing and the end of the stage (its
// outcome saved at once, its result dialog a few seconds later). It routes
// touches to the battle objects in their own coordinates, opens the pause
// scene (pause button, back key, going to the background), and chooses the
// scene that follows when the battle closes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/events.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "property/Property_Game.h"
#include "scene/Game_Result.h"

class Dialog_NormalConfirm;
class Effect_ActionObject;
class Object_CityDirection;
class Object_Road;
class Object_RobotCombine;
class Object_TileMap;
class UI_Controller;
class UI_Hint;

class Scene_Game : public Scene_Instance<Scene_Game> {
 public:
  /// A new battle scene (with its physics world) for the selected act and
  /// stage, or survival when the profile says so.
  static engine::Scene* createScene();
  /// The layout files it loads (for the asset check).
  static std::vector<std::string> Get_LayoutPaths();

  /// Builds the battle (run by create()).
  bool init() override;

  // --- the frame ---
  /// Scheduled every frame: what waited for the cover to open (a pause, the
  /// tutorial question), the battle's work unless a tutorial page or the
  /// battle's own question is open or waiting, then a pending exit.
  void Update_Game(float seconds);
  void Update_System();
  void Update_Object();
  void Update_UI() {}
  /// What the battle does each frame in one state; see the battle's course
  /// in Scene_Game.cpp for every state and where it leads.
  using StateUpdate = void (Scene_Game::*)();
  /// The update for a state, or nullptr for one that waits for a battle object.
  static StateUpdate Get_StateUpdate(GameState state);
  void Update_System_GAMESTATE_READY();
  void Update_System_GAMESTATE_READYTEXT();
  void Update_System_GAMESTATE_GAME_MONSTERAPPEAR();
  void Update_System_GAMESTATE_GAME_READY();
  void Update_System_GAMESTATE_GAME_PLAY();
  void Update_System_GAMESTATE_GAME_END() {}
  void Update_System_GAMESTATE_GAME_END_RESULT_GETITEM();
  void Update_System_GAMESTATE_ROBOTCOMBINE();
  void Update_System_GAMESTATE_ATTACKTEXT();
  void Update_System_GAMESTATE_ROBOTATTACK_START();
  void Update_System_GAMESTATE_ROBOTATTACK_END();
  void Update_System_GAMESTATE_FINISH_TEXT();
  void Update_System_GAMESTATE_FINISH_INTRO();
  void Update_System_GAMESTATE_FINISH_READY();
  void Update_System_GAMESTATE_FINISH_OK();
  void Update_System_GAMESTATE_FINISH_END();
  void Update_System_GAMESTATE_FINISH_FAIL();
  void Update_System_GAMESTATE_FAIL();
  void Update_System_GAMESTATE_CLEAR();

  // --- input ---
  /// Touches in world points; each battle object gets them in its own space.
  bool OnTouchStartEvent(const engine::Touch& touch);
  void OnTouchMoveEvent(const engine::Touch& touch);
  void OnTouchEndEvent(const engine::Touch& touch);
  /// A touch taken away (the app went to the background, a cover came up):
  /// every battle object drops what it began, even under a tutorial page.
  void OnTouchCancelEvent();
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  void OnKeyReleased(int keyCode);

  /// Covers the battle and pushes the pause scene over it; nothing while a
  /// closing cover is on screen, the pause scene exists, or the battle's
  /// question is open. Asked while the battle's opening cover plays (the app
  /// went to the background then), it pauses once that cover has opened.
  void Set_PauseGame();
  /// The opening cover shown when the battle comes back from the pause scene.
  void Set_ShowOpenMotion();
  /// Leaves the battle, once: after an act's last stage was cleared its
  /// achievement goes to the host and the act's movie follows, else the stage
  /// selection.
  void Set_CloseGame();

  /// How battles seed the process-wide lrand48 sequence: by default the current
  /// time in seconds; the program's --seed and tests give a fixed source.
  static void Set_SeedSource(std::function<long()> source);
  /// Called when the battle closes, instead of covering it towards the next
  /// scene (the program's --stage quits then). Empty for the normal way.
  static void Set_CloseHandler(std::function<void()> handler);
  /// Runs the close handler, when there is one, for a battle that closes by
  /// another way than its result (the pause scene's quit): a battle run on its
  /// own ends the same whichever way it closes. True when it ran.
  static bool Set_CloseByHandler();

  // --- what the autoplayer, the trace and tests read ---
  Object_TileMap* Get_TileMap() const { return m_pTileMap; }
  Object_RobotCombine* Get_RobotCombine() const { return m_pRobotCombine; }
  engine::Node* Get_HintPanel() const { return m_pHintPanel; }
  engine::Node* Get_UiEffectPanel() const { return m_pUiEffectPanel; }
  engine::Node* Get_ReadySign() const { return m_pReadySign; }
  engine::Node* Get_AttackSign() const { return m_pAttackSign; }
  engine::Node* Get_FinishSign() const { return m_pFinishSign; }
  engine::Node* Get_ItemLetter() const { return m_pItemLetter; }
  engine::Node* Get_Warning() const { return m_pWarning; }
  engine::ColorLayer* Get_RedAlertLayer() const { return m_pRedAlertLayer; }
  engine::ColorLayer* Get_FlashLayer() const { return m_pFlashLayer; }
  engine::Button* Get_PauseButton() const { return m_pPauseButton; }
  /// The battle's own question (the tutorial question), while it is open.
  Dialog_NormalConfirm* Get_Question() const;

 private:
  // --- building the battle, in this order ---
  /// A fresh battle state for the chosen stage (or survival): its act and
  /// stage, cars, monsters and starting gauges.
  void Set_BattleState();
  void Add_TouchListener();
  /// The battle layout and its panels; the damage effect held ready.
  void Load_Screen();
  void Load_Signs();
  /// The city and board panels, and the pause button's handler.
  void Find_BoardPanels();
  /// The red alert and the white flash over the game panel, hidden.
  void Create_AlertLayers();
  /// The HUDs, the city director, the road, the board and the robot assembly.
  void Create_BattleObjects();
  /// The frame update, the opening cover and the tutorial question.
  void Start_Battle();
  /// Loads what the battle shows first, so its first use does not stall a frame.
  void Warm_Caches();
  void Add_KeyListener();

  struct Sign {
    engine::Node* node = nullptr;          // child of the layer or the game panel
    engine::Timeline* timeline = nullptr;  // runs on the node
  };
  /// Loads a sign layout, hidden, with its timeline held still; a missing one
  /// is reported and stands in as an empty node that ends at once.
  Sign Load_Sign(const char* path, engine::Node* parent, engine::Vec2 position);
  static void Play_Sign(Sign& sign);
  static bool Get_SignEnded(const Sign& sign);
  void Ease_HintPanel(float targetY);
  void Show_RedAlert(engine::Action* blink);
  void Hide_RedAlert();
  /// A scene cover over the whole battle, on the node that never moves.
  void Add_Cover(int effect, int kind);
  /// Clears the tutorial flag and, on the first stage, asks the question once
  /// no cover is on screen.
  void Ask_TutorialQuestion();
  /// Once no cover is on screen: the pause asked for under an opening cover,
  /// else the tutorial question that waited.
  void Update_AfterCover();
  /// Applies and saves a clear or a survival loss once, when the battle enters it.
  void Set_SaveOutcome();
  /// Opens the page of a tutorial step that moved on since the last frame.
  void Open_TutorialPage();
  /// Whether touches belong to the tutorial: a page asked for or open.
  static bool Get_TutorialHoldsTouches();
  /// Whether a closing cover or a pause is already on its way.
  bool Get_Covered() const;

  engine::Node* m_pLayoutRoot = nullptr;
  engine::Button* m_pPauseButton = nullptr;
  engine::Node* m_pUiPanel = nullptr;
  engine::Node* m_pGameUiPanel = nullptr;
  engine::Node* m_pUiEffectPanel = nullptr;
  engine::Timeline* m_pDamageEffect = nullptr;
  Sign m_ReadySign, m_AttackSign, m_ItemLetterSign, m_FinishSign, m_WarningSign;
  engine::Node* m_pReadySign = nullptr;
  engine::Node* m_pAttackSign = nullptr;
  engine::Node* m_pItemLetter = nullptr;
  engine::Node* m_pFinishSign = nullptr;
  engine::Node* m_pWarning = nullptr;
  engine::Node* m_pGamePanel = nullptr;
  engine::Node* m_pDirectionPanel = nullptr;
  engine::Node* m_pTilePanel = nullptr;
  engine::Node* m_pHintPanel = nullptr;
  engine::ColorLayer* m_pRedAlertLayer = nullptr;
  engine::ColorLayer* m_pFlashLayer = nullptr;
  UI_Hint* m_pHint = nullptr;
  UI_Controller* m_pController = nullptr;
  Object_CityDirection* m_pCityDirection = nullptr;
  Object_Road* m_pRoad = nullptr;
  Object_TileMap* m_pTileMap = nullptr;
  Object_RobotCombine* m_pRobotCombine = nullptr;  // child until the assembly is over
  Effect_ActionObject* m_pCombineSign = nullptr;
  engine::Ref<Dialog_NormalConfirm> m_pQuestion;  // the tutorial question; kept to tell it apart
  // Scene covers go here, beside the battle layer in its scene: the layer
  // itself slides away during the robot assembly, the covers must not.
  engine::Ref<engine::Node> m_pCoverNode;
  bool m_bQuestionWaiting = false;                      // the tutorial question waits for the cover to open
  bool m_bPauseWaiting = false;                         // a pause asked for while the opening cover played
  std::optional<Game_ClearResult> m_ClearResult;        // the applied clear, for its dialog
  std::optional<Game_SurvivalResult> m_SurvivalResult;  // the applied survival loss
  bool m_bClosing = false;                              // Set_CloseGame has run
};
