// The act select and the stage select, headless, through the real scene-change
// cover and driven by real taps, drags and key presses: which acts are open,
// locked or hidden as the profile grows; where select leads; the stage list's
// rows, locks, focus and scroll; a drag over the list selecting nothing; the
// survival panel following the sign-in state; the rewards announced one at a
// time; and the back key closing only the dialog on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Game_Trace.h"
#include "base/Scene_Parent.h"
#include "engine/events.h"
#include "engine/host.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "object/Object_Robot.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "scene/Dialog_RobotSetting.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_ActSelect.h"
#include "scene/Scene_StageSelect.h"
#include "table/Table_Game.h"
#include "table/Table_Stage.h"
#include "table/Table_StageInfo.h"

namespace {

// Stand-ins for the scenes the two screens lead to.
class Scene_TitleStandIn : public Scene_Instance<Scene_TitleStandIn> {};
class Scene_MovieStandIn : public Scene_Instance<Scene_MovieStandIn> {};
class Scene_BattleStandIn : public Scene_Instance<Scene_BattleStandIn> {};

constexpr const char* kButtonSound = "Sound/sfx_button_hit.ogg";

// Records the host calls and answers the sign-in query as told.
class RecordingHost : public engine::Host {
 public:
  // Keeps just the method name, in call order; the class name, the text and the number passed
  // along are dropped. The sign-in test compares the whole list, so an extra or misplaced call
  // shows up there.
  void callVoid(std::string_view method, std::string_view) override { calls.emplace_back(method); }
  void callVoidInt(std::string_view method, std::string_view, int) override { calls.emplace_back(method); }
  // Gives the same answer to whatever is asked and does not record the question, so polling the
  // sign-in state leaves the calls list as it is.
  bool callBool(std::string_view, std::string_view) override { return signedIn; }
  std::vector<std::string> calls;
  bool signedIn = false;
};

// Each test starts from a new profile with act 1, stage 1 selected. The profile and the selection
// live in shared objects reached through Get(), so a test that loops over cases must set again
// whatever the case before it changed.
class SelectScenes : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_ACTSELECT, [] { return Scene_ActSelect::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_STAGESELECT,
                                         [] { return Scene_StageSelect::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_MOVIE_OPENING,
                                         [] { return Scene_MovieStandIn::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_GAME, [] { return Scene_BattleStandIn::createScene(); });
    // The engine is given a pointer to a member of this fixture, which is valid only as long as
    // the fixture lives; TearDown takes it back.
    engine::setHost(&host);
    Property_User::Get()->Set_NewProfile();
    Property_Global::Get()->Set_SelectedAct(1);
    Property_Global::Get()->Set_SelectedStage(1);
  }
  void TearDown() override {
    Game_Trace::Close();  // a test that opened the trace and stopped early
    // Every layout, widget and picture the two screens ask for is there.
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Must come before the fixture is destroyed, since the engine would otherwise keep a pointer
    // to a host that is gone.
    engine::setHost(nullptr);
    // The selection outlives the test, so it is put back to act 1, stage 1 rather than left at
    // whatever scene the test ended on.
    Property_Global::Get()->Set_SelectedAct(1);
    Property_Global::Get()->Set_SelectedStage(1);
    MenuTest::TearDown();
  }

  static int StageCount(int act) { return Table_Game::Get()->Get_StageTable()->Get_MaxStageOfAct(act); }
  // Clears stages 1 to `last` of `act`.
  static void Clear(int act, int last) {
    // A `last` of 0 clears nothing. Passing StageCount(act) clears the whole act, which is what
    // opens the one after it.
    for (int stage = 1; stage <= last; ++stage) Property_User::Get()->Add_ClearStage(act, stage, 3);
  }
  // Frames until no cover is on screen, then two more.
  static void UntilUncovered() {
    // The limit of 120 frames turns a cover that never goes away into a failure instead of an
    // endless loop. The ASSERT below it needs a function returning void, and it leaves this helper
    // only, not the test that called it.
    for (int i = 0; i < 120 && Dialog_SceneChange::Get(); ++i) Steps(1);
    ASSERT_EQ(Dialog_SceneChange::Get(), nullptr);
    Steps(2);
  }
  // Starts a fresh scene, waits out its opening cover and returns the instance now registered. The
  // pointer is good until another scene takes its place, so looping tests fetch it anew for each
  // case.
  template <class Scene>
  static Scene* Show() {
    Start(Scene::createScene());
    UntilUncovered();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
    // after a failure here the caller receives null.
    EXPECT_NE(Scene::Get(), nullptr);
    return Scene::Get();
  }
  // Sends a full press and release, then runs one frame so that the scene or dialog has had a turn
  // before the caller checks the outcome.
  static void BackKey() {
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
    Steps(1);
  }
  // Counts the button sounds played so far in the audio log. Tests take the number before an
  // action and compare the difference, for example sounds + 1 after one tap that answers.
  int ButtonSounds() const {
    int n = 0;
    // The comparisons bind tighter than && and the addition comes last, so each matching call adds
    // 1 and the others add 0.
    for (const auto& call : Audio().calls()) n += call.op == "play" && call.path == kButtonSound;
    return n;
  }
  // Finds a descendant by its layout name, as the wanted type. TextOf and Shown check the result
  // for null; the tests that use it directly count on the name being in the layout.
  template <class Widget = engine::Node>
  static Widget* In(const engine::Node* root, const char* name) {
    return engine::LayoutLoader::findAs<Widget>(root, name);
  }
  static std::string TextOf(const engine::Node* root, const char* name) {
    auto* text = In<engine::Text>(root, name);
    return text ? text->string() : "<none>";
  }
  // False for a node that is missing as well as for one that is hidden.
  static bool Shown(const engine::Node* root, const char* name) {
    const engine::Node* node = In(root, name);
    return node && node->isVisible();
  }

  RecordingHost host;
};

// ---- act select ----

TEST_F(SelectScenes, NewProfileOpensActOneOnlyAndHidesSurvival) {
  Scene_ActSelect* scene = Show<Scene_ActSelect>();
  const auto& pages = scene->Get_ActPages();
  ASSERT_EQ(pages.size(), 4u);
  struct Expected {
    std::string name, count;
    bool locked;
  };
  // The names and counts go by act number, with StageCount giving the total after the slash. The
  // survival page has no count: its empty string is never compared, because the loop checks counts
  // only for i < 3.
  const Expected expected[] = {{"CITY", "0/" + std::to_string(StageCount(1)), false},
                               {"DESERT", "0/" + std::to_string(StageCount(2)), true},
                               {"SPACE", "0/" + std::to_string(StageCount(3)), true},
                               {"???", "", true}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    engine::Widget* page = pages[std::size_t(i)]->Get_Layout();
    EXPECT_EQ(pages[std::size_t(i)]->Get_ActNum(), i + 1);
    EXPECT_EQ(TextOf(page, "text_actname"), expected[i].name);
    EXPECT_EQ(Shown(page, "text_stagecount"), i < 3);
    if (i < 3) {
      EXPECT_EQ(TextOf(page, "text_stagecount"), expected[i].count);
    }
    EXPECT_EQ(Shown(page, "act_noise"), expected[i].locked);
    EXPECT_EQ(page->numberOfRunningActions() > 0, expected[i].locked);  // the static runs
    // This is the tint of the background picture inside the page: 150 on a locked act, 255 on an
    // open one. The greying of pages that are not in front is a separate colour, on the page's
    // layout itself.
    const engine::Color3 tint = In(page, "img_actbg")->color();
    EXPECT_EQ(tint.r, expected[i].locked ? 150 : 255);
  }
  EXPECT_EQ(In<engine::ImageView>(pages[3]->Get_Layout(), "img_actbg")->imagePath(),
            Scene_ActSelect::kLockedSurvivalImage);
  EXPECT_EQ(scene->Get_PageView()->currentPageIndex(), 0u);
}

// Clearing a whole act opens the next one. With clearedActs 1, acts 1 and 2 are open and
// firstLocked is 3; with 3 cleared, survival, which is act 4, opens and gets its real name.
TEST_F(SelectScenes, ActsOpenAsTheirLastStagesAreCleared) {
  struct Case {
    int clearedActs;  // every stage of acts 1 .. clearedActs
    int firstLocked;  // 5: none
    std::string survivalName;
  };
  const Case cases[] = {{0, 2, "???"}, {1, 3, "???"}, {2, 4, "???"}, {3, 5, "SURVIVAL\n  MODE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clearedActs);
    // Starts each case from an empty profile, so the clears of one case do not add to those of the
    // next.
    Property_User::Clear();
    Property_User::Get()->Set_NewProfile();
    for (int act = 1; act <= c.clearedActs; ++act) Clear(act, StageCount(act));
    Scene_ActSelect* scene = Show<Scene_ActSelect>();
    // For firstLocked 5 the comparison is false for all four acts, which is how the table says
    // that nothing is locked.
    for (int act = 1; act <= 4; ++act)
      EXPECT_EQ(Scene_ActSelect::Get_IsLockedAct(act), act >= c.firstLocked) << act;
    const engine::Widget* survival = scene->Get_ActPages()[3]->Get_Layout();
    EXPECT_EQ(TextOf(survival, "text_actname"), c.survivalName);
    EXPECT_FALSE(Shown(survival, "text_stagecount"));
    EXPECT_FALSE(Shown(survival, "count_plate")) << "no empty count plate";
    for (int act = 1; act <= 3; ++act) {
      EXPECT_TRUE(Shown(scene->Get_ActPages()[std::size_t(act - 1)]->Get_Layout(), "count_plate")) << act;
    }
    // Every name, the open survival page's two lines too, lies on the
    // ribbon's panel (rows 18 to 104 of its 130-row picture).
    for (const auto& page : scene->Get_ActPages()) {
      SCOPED_TRACE(page->Get_ActNum());
      const engine::Rect ribbon = In(page->Get_Layout(), "name_plate")->boundingBox();
      const engine::Rect name = In(page->Get_Layout(), "text_actname")->boundingBox();
      // Rows are counted from the top of the picture, while y grows upward from the bottom. Row
      // 104 is therefore 130 - 104 = 26 rows above the lower edge, and row 18 is 130 - 18 = 112.
      // Scaling by the ribbon's height keeps the check right at whatever size it is laid out.
      EXPECT_GE(name.minY(), ribbon.minY() + ribbon.size.height * 26 / 130);
      EXPECT_LE(name.maxY(), ribbon.minY() + ribbon.size.height * 112 / 130);
      EXPECT_GE(name.minX(), ribbon.minX());
      EXPECT_LE(name.maxX(), ribbon.maxX());
    }
  }
}

TEST_F(SelectScenes, SelectLeadsToTheOpeningMovieOnceThenToTheStageSelect) {
  struct Case {
    int act;
    bool moviePlayed;
    bool toMovie;
  };
  const Case cases[] = {{1, false, true}, {1, true, false}, {4, false, false}};
  for (const Case& c : cases) {
    // The flag adds 0 or 1 to ten times the act, so the three cases are labelled 10, 11 and 40 in
    // a failure message.
    SCOPED_TRACE(c.act * 10 + c.moviePlayed);
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Set_NewProfile();
    // With two stages cleared, the next stage to play in act 1 is no longer the stage 1 that SetUp
    // selected, so the stage check below shows that select really stored it.
    Clear(1, 2);
    // Survival opens only when acts 1 to 3 are cleared to their last stages; otherwise select on
    // its page would lead nowhere.
    if (c.act == 4) {
      for (int act = 1; act <= 3; ++act) Clear(act, StageCount(act));
    }
    if (c.moviePlayed) user->Set_PlayOpeningMovie();
    Property_Global::Get()->Set_SelectedAct(c.act);
    Scene_ActSelect* scene = Show<Scene_ActSelect>();
    EXPECT_EQ(scene->Get_PageView()->currentPageIndex(), std::size_t(c.act - 1));
    Tap(scene->Get_ButtonSelect());
    UntilUncovered();
    // Together with the next check this demands exactly one of the two scenes: the movie on the
    // first entry to act 1, the stage select in the other cases.
    EXPECT_EQ(Scene_MovieStandIn::Get() != nullptr, c.toMovie);
    EXPECT_EQ(Scene_StageSelect::Get() != nullptr, !c.toMovie);
    EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), c.act);
    EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), user->Get_NextPlayStage(c.act));
    EXPECT_EQ(user->Get_SurvivalMode(), c.act == 4);
  }
}

TEST_F(SelectScenes, SelectOnALockedPageOnlySounds) {
  // Act 2 is locked on a new profile, yet the screen still opens on its page when it is the
  // selected act.
  Property_Global::Get()->Set_SelectedAct(2);
  Scene_ActSelect* scene = Show<Scene_ActSelect>();
  ASSERT_EQ(scene->Get_CurrentAct(), 2);
  const int sounds = ButtonSounds();
  Tap(scene->Get_ButtonSelect());
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  // Thirty more frames would bring out a scene change that starts late. The scene pointer must
  // still be the same one, and the selected stage untouched.
  Steps(30);
  EXPECT_EQ(Scene_ActSelect::Get(), scene);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 1);
}

TEST_F(SelectScenes, NoSelectedActShowsTheNextActsPage) {
  Clear(1, StageCount(1));
  // Act 0 stands for no choice. With act 1 cleared the screen picks act 2, which is page index 1,
  // since pages count from 0 and acts from 1.
  Property_Global::Get()->Set_SelectedAct(0);
  Scene_ActSelect* scene = Show<Scene_ActSelect>();
  EXPECT_EQ(scene->Get_CurrentAct(), 2);
  EXPECT_EQ(scene->Get_PageView()->currentPageIndex(), 1u);
}

TEST_F(SelectScenes, ASwipeChangesTheActAndGreysThePagesAside) {
  Scene_ActSelect* scene = Show<Scene_ActSelect>();
  const engine::PageView* pages = scene->Get_PageView();
  const engine::Vec2 middle = pages->convertToWorldSpace({280, 360});
  // The finger moves 300 to the left in two moves of 150, with frames run along the way, which
  // pulls in the page on the right. The 30 frames after it let the page settle before its position
  // and colours are read.
  finger::Drag({middle, middle + engine::Vec2{-150, 0}, middle + engine::Vec2{-300, 0}}, [] { Steps(1); });
  Steps(30);
  EXPECT_EQ(scene->Get_CurrentAct(), 2);
  EXPECT_EQ(scene->Get_ActPages()[0]->Get_Layout()->color().r, 100);
  EXPECT_EQ(scene->Get_ActPages()[1]->Get_Layout()->color().r, 255);
  EXPECT_TRUE(scene->Get_ArrowLeft()->isVisible()) << "a page lies before the one swiped to";
  EXPECT_FALSE(scene->Get_ButtonSelect()->isBright()) << "act 2 is locked on a new profile";
}

TEST_F(SelectScenes, TheArrowsTurnThePagesAndHideAtTheEndsAndALockedSelectLooksDisabled) {
  Clear(1, StageCount(1));  // acts 1 and 2 open, 3 and survival locked
  Property_Global::Get()->Set_SelectedAct(1);
  Scene_ActSelect* scene = Show<Scene_ActSelect>();
  engine::Button* left = scene->Get_ArrowLeft();
  engine::Button* right = scene->Get_ArrowRight();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The arrow's centre in world coordinates, worked out once, so that a touch can be sent to that
  // spot even while the arrow is hidden.
  const engine::Vec2 leftAt =
      left->convertToWorldSpace({left->contentSize().width / 2, left->contentSize().height / 2});
  const auto tapLeft = [&] {  // where the left arrow is drawn, whether it is there or not
    finger::Down(leftAt);
    finger::Up(leftAt);
    Steps(1);
  };
  EXPECT_FALSE(left->isVisible()) << "nothing before the first page";
  EXPECT_TRUE(right->isVisible());
  EXPECT_TRUE(scene->Get_ButtonSelect()->isBright());
  const int sounds = ButtonSounds();
  tapLeft();
  EXPECT_EQ(scene->Get_CurrentAct(), 1) << "a hidden arrow takes no touch";
  EXPECT_EQ(ButtonSounds(), sounds);

  struct Step {
    bool toRight;
    int act;
    bool leftShown, rightShown, selectBright;
  };
  // Walks from act 1 to survival and back. Only acts 1 and 2 are open, so select is bright on
  // those two pages alone; the left arrow is gone on page 1 and the right one on page 4, where
  // there is nothing further to turn to.
  const Step steps[] = {{true, 2, true, true, true},   {true, 3, true, true, false},
                        {true, 4, true, false, false}, {false, 3, true, true, false},
                        {false, 2, true, true, true},  {false, 1, false, true, true}};
  int expectedSounds = sounds;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.act);
    if (step.toRight) {
      Tap(right);
    } else {
      tapLeft();
    }
    Steps(30);  // the turn has played
    // Each arrow tap must add exactly one sound, so the expected count is raised by one as it is
    // compared.
    EXPECT_EQ(ButtonSounds(), ++expectedSounds);
    EXPECT_EQ(scene->Get_CurrentAct(), step.act);
    EXPECT_EQ(scene->Get_PageView()->currentPageIndex(), std::size_t(step.act - 1));
    // Act 3, for example, must lie two page widths along, to within half a unit. The page index
    // alone could change without the view having moved.
    EXPECT_NEAR(scene->Get_PageView()->scrollOffset(),
                float(step.act - 1) * scene->Get_PageView()->contentSize().width, 0.5f)
        << "the page is turned to, not only counted";
    EXPECT_EQ(scene->Get_ActPages()[std::size_t(step.act - 1)]->Get_Layout()->color().r, 255);
    EXPECT_EQ(left->isVisible(), step.leftShown);
    EXPECT_EQ(right->isVisible(), step.rightShown);
    EXPECT_EQ(scene->Get_ButtonSelect()->isBright(), step.selectBright) << "dim on a locked act";
  }

  // A swipe onto a locked page dims select too, and select there only sounds.
  Tap(right);
  // The second tap follows without the 30-frame wait used above and must still count as its own
  // page: from act 1 the two taps end on act 3.
  Tap(right);
  Steps(30);
  ASSERT_EQ(scene->Get_CurrentAct(), 3);
  EXPECT_FALSE(scene->Get_ButtonSelect()->isBright());
  Tap(scene->Get_ButtonSelect());
  Steps(30);
  EXPECT_EQ(Scene_ActSelect::Get(), scene);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
}

TEST_F(SelectScenes, ActSelectBackGoesToTheTitleButNotWhileCovered) {
  // Uses Start and not Show, because Show would wait until the opening cover is gone, and the
  // first back key has to arrive while it is still there.
  Start(Scene_ActSelect::createScene());
  BackKey();  // the opening cover is still up
  EXPECT_NE(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(ButtonSounds(), 0);
  UntilUncovered();
  BackKey();
  UntilUncovered();
  EXPECT_NE(Scene_TitleStandIn::Get(), nullptr);
}

// ---- stage select ----

TEST_F(SelectScenes, StagesComeThreeToARowAndTheFocusedRowIsScrolledTo) {
  // The numbers below hold for eleven stages only: three to a row gives rows of 3, 3, 3 and 2. If
  // the stage table changes, the test stops here instead of failing in less clear ways.
  ASSERT_EQ(StageCount(1), 11);
  struct Case {
    int selected;
    float percent;
  };
  // Stages 1, 4 and 7 open rows 0, 1 and 2, expected at 25 percent per row. Stage 11 is in row 3,
  // the last, and is expected at the very end, 100 and not 75.
  const Case cases[] = {{1, 0}, {4, 25}, {7, 50}, {11, 100}};
  // Every stage is cleared, so each of the selected ones is open and may take the focus.
  Clear(1, 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Property_Global::Get()->Set_SelectedStage(c.selected);
    Scene_StageSelect* scene = Show<Scene_StageSelect>();
    engine::ListView* list = scene->Get_StageListView();
    ASSERT_EQ(list->itemCount(), 4u);
    const std::size_t perRow[] = {3, 3, 3, 2};
    for (std::size_t row = 0; row < 4; ++row) EXPECT_EQ(list->item(row)->childCount(), perRow[row]);
    for (std::size_t i = 0; i < 3; ++i) {
      // The three columns stand at x 150, 360 and 570.
      EXPECT_FLOAT_EQ(scene->Get_StageItems()[i]->Get_StageNode()->position().x, 150.0f + 210.0f * float(i));
    }
    EXPECT_NEAR(list->scrolledPercent(), c.percent, 0.5);
    ASSERT_NE(scene->Get_FocusItem(), nullptr);
    EXPECT_EQ(scene->Get_FocusItem()->Get_StageNum(), c.selected);
  }
}

// With stages 1 to 3 cleared, 4 is the next and 5 to 11 are locked. Stage 4 starts with the focus
// and is the only bright entry; the test then moves the focus about and checks what each entry
// shows when it gains or loses it.
TEST_F(SelectScenes, ClearedNextAndLockedStages) {
  Clear(1, 3);
  Property_Global::Get()->Set_SelectedStage(4);
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  const auto& items = scene->Get_StageItems();
  ASSERT_EQ(items.size(), 11u);
  for (const auto& item : items) {
    const int s = item->Get_StageNum();
    SCOPED_TRACE(s);
    engine::Widget* node = item->Get_StageNode();
    EXPECT_EQ(item->Get_ClearStage(), s <= 3);
    EXPECT_EQ(item->Get_NextStage(), s == 4);
    EXPECT_EQ(Shown(node, "bg_stagelocknode"), s >= 5);
    EXPECT_EQ(Shown(node, "img_cleartext"), s <= 3);
    EXPECT_EQ(Shown(node, "img_monster_clear"), s <= 3);
    EXPECT_EQ(node->color().r, s == 4 ? 255 : 100);
    EXPECT_EQ(TextOf(node, "text_stagenum"), std::to_string(s));
  }
  EXPECT_EQ(scene->Get_FocusItem(), items[3].get());

  // A locked stage does not answer; a cleared one takes the focus.
  const int sounds = ButtonSounds();
  // The list opens scrolled to the row of stage 4. It is taken back to the top at once, without
  // animation, so that the entries tapped below are on screen.
  scene->Get_StageListView()->scrollToPercentVertical(0, 0, false);  // rows 1 and 2 in view
  Steps(1);
  // Items count from 0, so items[5] is stage 6, a locked one. It neither takes the focus nor makes
  // a sound.
  Tap(items[5]->Get_StageNode());
  EXPECT_EQ(scene->Get_FocusItem(), items[3].get());
  EXPECT_EQ(ButtonSounds(), sounds);
  Tap(items[1]->Get_StageNode());
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  EXPECT_EQ(scene->Get_FocusItem(), items[1].get());
  EXPECT_EQ(scene->Get_Stage(), 2);
  EXPECT_EQ(items[1]->Get_StageNode()->color().r, 255);
  // A cleared stage shows its own picture while it has the focus and the won one when it has not;
  // stage 2 has just taken it.
  EXPECT_FALSE(Shown(items[1]->Get_StageNode(), "img_monster_clear"));
  EXPECT_EQ(items[3]->Get_StageNode()->color().r, 100);
  EXPECT_FALSE(Shown(items[3]->Get_StageNode(), "img_monster_clear"))
      << "the next stage, left, shows its own picture: it is not cleared";
  EXPECT_FALSE(Shown(items[3]->Get_StageNode(), "img_cleartext"));
  EXPECT_EQ(items[2]->Get_StageNode()->color().r, 100);
  EXPECT_TRUE(Shown(items[2]->Get_StageNode(), "img_monster_clear"));
  // Moves the focus from stage 2 to stage 3, to see the won picture return on an entry that was
  // focused a moment ago.
  Tap(items[2]->Get_StageNode());
  EXPECT_TRUE(Shown(items[1]->Get_StageNode(), "img_monster_clear"))
      << "a cleared stage, left, shows its won picture";
  EXPECT_FALSE(Shown(items[3]->Get_StageNode(), "img_monster_clear"));
  // Puts the focus back on stage 2, the stage that start is expected to play below.
  Tap(items[1]->Get_StageNode());

  // Start plays the focused stage.
  Tap(scene->Get_ButtonStart());
  UntilUncovered();
  EXPECT_NE(Scene_BattleStandIn::Get(), nullptr);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 1);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 2);
}

TEST_F(SelectScenes, AfterAnActsLastStageTheLastStageIsFocused) {
  Clear(1, 11);
  Property_Global::Get()->Set_SelectedStage(Property_User::Get()->Get_NextPlayStage(1));
  // Confirms that the scene is really handed a stage past the end: 12, where the act has 11. The
  // scene must bring it down to 11, or no entry would have the focus.
  ASSERT_EQ(Property_Global::Get()->Get_SelectedStage(), 12);
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  EXPECT_EQ(scene->Get_Stage(), 11);
  ASSERT_NE(scene->Get_FocusItem(), nullptr);
  EXPECT_EQ(scene->Get_FocusItem()->Get_StageNum(), 11);
  EXPECT_NEAR(scene->Get_StageListView()->scrolledPercent(), 100, 0.5);
}

TEST_F(SelectScenes, TenTouchEventsOnAnEntryAreAScrollNotATap) {
  struct Case {
    int moves;
    bool focuses;
  };
  // began + moves: 9 events still make a tap, 10 a scroll.
  const Case cases[] = {{0, true}, {8, true}, {9, false}, {20, false}};
  Clear(1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    Property_Global::Get()->Set_SelectedStage(1);
    Scene_StageSelect* scene = Show<Scene_StageSelect>();
    const engine::Widget* entry = scene->Get_StageItems()[1]->Get_StageNode();
    const engine::Vec2 centre = entry->convertToWorldSpace({entry->contentSize().width / 2, 100});
    std::vector<engine::Vec2> points{centre};
    // The points swing between 0 and 1 unit from the centre, so the finger hardly moves. What
    // tells a scroll from a tap here is the number of touch events, not the distance covered.
    for (int i = 1; i <= c.moves; ++i) points.push_back(centre + engine::Vec2{0, float(i % 2)});
    finger::Drag(points, [] { Steps(1); });
    Steps(1);
    // Stage 1 has the focus at the start and the finger is on stage 2, so a 2 means the touch was
    // taken as a tap and a 1 that it was not.
    EXPECT_EQ(scene->Get_FocusItem()->Get_StageNum(), c.focuses ? 2 : 1);
  }
}

TEST_F(SelectScenes, SurvivalShowsItsPanelAndFollowsTheSignIn) {
  for (int act = 1; act <= 3; ++act) Clear(act, StageCount(act));
  Property_Global::Get()->Set_SelectedAct(4);
  Property_User::Get()->Set_SurvivalScore(4321);
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  EXPECT_TRUE(Property_User::Get()->Get_SurvivalMode());
  EXPECT_FALSE(scene->Get_StageListView()->isVisible());
  EXPECT_TRUE(scene->Get_SurvivalPanel()->isVisible());
  // In survival the scene's own act is one of the three that have stages, while the selected act
  // was 4. The test accepts any of the three.
  EXPECT_GE(scene->Get_Act(), 1);
  EXPECT_LE(scene->Get_Act(), 3);
  EXPECT_EQ(TextOf(scene->Get_SurvivalPanel(), "txt_record"), "4321");
  EXPECT_EQ(TextOf(scene->Get_SurvivalPanel(), "txt_best record"), "BEST RECORD");

  EXPECT_TRUE(scene->Get_ButtonSignIn()->isVisible());
  EXPECT_FALSE(scene->Get_ButtonRank()->isVisible());
  Tap(scene->Get_ButtonSignIn());
  // The answer turns to yes only after the tap, and one frame is run. The buttons must therefore
  // follow the state the host reports, not the tap itself.
  host.signedIn = true;
  Steps(1);
  EXPECT_TRUE(Property_User::Get()->Get_SignInGoogle());
  EXPECT_FALSE(scene->Get_ButtonSignIn()->isVisible());
  EXPECT_TRUE(scene->Get_ButtonRank()->isVisible());
  Tap(scene->Get_ButtonRank());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Set_SignIn", "Set_ViewLeaderBoard"}));

  // The survival battle runs in the scenery of the act drawn here.
  const int act = scene->Get_Act();
  Tap(scene->Get_ButtonStart());
  UntilUncovered();
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), act);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 1);
}

TEST_F(SelectScenes, RewardsAreAnnouncedOneAtATimeSkillFirst) {
  const auto gifts = Table_Game::Get()->Get_StageTable()->Get_TableStageInfo(1, 1)->Get_GiftParstInfo();
  ASSERT_FALSE(gifts.empty());
  Property_User* user = Property_User::Get();
  user->Set_GetSkill(true);
  // The same gift is added twice on purpose: equal rewards must not be merged, so two parts
  // announcements are expected.
  user->Set_AddGetPartsInfo(gifts[0]);
  user->Set_AddGetPartsInfo(gifts[0]);
  // The trace tells each announcement that opens: a new one may be made where
  // the memory of the one just closed was, so their addresses cannot tell them apart.
  std::string trace;
  // Opened before the scene is shown, so that the announcements opening along with it are in the
  // trace too.
  Game_Trace::Open_Buffer(&trace);
  const auto partsOpened = [&trace] {
    int n = 0;
    const std::string line = R"("e":"dialog","name":"Dialog_GetParts")";
    // Each search begins one character after the last match, so every opening written to the trace
    // is counted once.
    for (auto at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++n;
    return n;
  };
  Show<Scene_StageSelect>();
  ASSERT_NE(Dialog_GetSkill::Get(), nullptr);
  EXPECT_EQ(Dialog_GetParts::Get(), nullptr);
  // The flag is taken down once the skill is announced, so the same skill is not announced again.
  EXPECT_FALSE(user->Get_GetNewSkill());
  Tap(Dialog_GetSkill::Get()->Get_OkButton());
  Steps(1);
  EXPECT_EQ(Dialog_GetSkill::Get(), nullptr);
  ASSERT_NE(Dialog_GetParts::Get(), nullptr);
  EXPECT_EQ(partsOpened(), 1);
  Dialog_GetParts* first = Dialog_GetParts::Get();
  Steps(5);
  EXPECT_EQ(Dialog_GetParts::Get(), first);  // the second waits for the first
  EXPECT_EQ(partsOpened(), 1);
  BackKey();  // closes it as its OK would
  Steps(1);
  ASSERT_NE(Dialog_GetParts::Get(), nullptr);
  EXPECT_EQ(partsOpened(), 2);
  BackKey();
  Steps(1);
  EXPECT_EQ(Dialog_GetParts::Get(), nullptr);
  EXPECT_EQ(partsOpened(), 2);
  EXPECT_TRUE(Game_Trace::Close());
  // Null means that no parts are left to announce. The two back keys were used up by the dialogs,
  // so no cover has started and the stage select is still there.
  EXPECT_EQ(user->Get_GetPartsInfo(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  EXPECT_NE(Scene_StageSelect::Get(), nullptr);
}

TEST_F(SelectScenes, BackClosesTheRobotSettingFirstThenLeaves) {
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  // The reference keeps the old robot alive after the scene has let go of it. Its parent can then
  // still be read, and its address cannot be reused by the new robot, which would spoil the
  // comparison.
  const engine::Ref<Object_Robot> before(scene->Get_RobotObject());
  Tap(scene->Get_ButtonRobotSetting());
  ASSERT_NE(Dialog_RobotSetting::Get(), nullptr);
  BackKey();
  EXPECT_EQ(Dialog_RobotSetting::Get(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  EXPECT_NE(scene->Get_RobotObject(), before.get());  // dressed again in what was equipped
  EXPECT_EQ(before->parent(), nullptr);
  BackKey();
  UntilUncovered();
  EXPECT_NE(Scene_ActSelect::Get(), nullptr);
  EXPECT_EQ(Scene_StageSelect::Get(), nullptr);
}

TEST_F(SelectScenes, TheRobotSettingHintComesOnceWithASecondHead) {
  Property_User* user = Property_User::Get();
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  EXPECT_EQ(scene->Get_HintOverlay(), nullptr);
  // The first head comes with the new profile; this one gives the player a choice, and the scene
  // notices it on its next frame without being opened again.
  user->Set_AddRobotPartsInventory(ROBOTPARTS_HEAD, 1, 1);
  Steps(1);
  ASSERT_NE(scene->Get_HintOverlay(), nullptr);
  EXPECT_TRUE(user->Get_IsTutorialParts());
  EXPECT_EQ(scene->Get_HintOverlay()->localZOrder(), Scene_StageSelect::kHintZOrder);
  // The overlay's address is kept, to show after more frames that the hint has not been made anew.
  const engine::Node* hint = scene->Get_HintOverlay();
  Steps(3);
  EXPECT_EQ(scene->Get_HintOverlay(), hint);  // not a second one
  Tap(scene->Get_ButtonRobotSetting());
  // Tapping the button must have moved the hint's timeline on to the part that starts at
  // kHintButtonStart, or beyond it.
  EXPECT_GE(scene->Get_HintTimeline()->currentFrame(), Scene_StageSelect::kHintButtonStart);
}

TEST_F(SelectScenes, ACoverTakesAwayTheTouchThatIsDownAndNothingStandsAboveItsShutters) {
  // A finger held on a button or an entry when the back key starts the cover:
  // its release under the shutters does nothing.
  struct Case {
    const char* name;
    engine::Widget* (*widget)(Scene_StageSelect*);
  };
  // Lambdas without captures turn into plain function pointers only when the return type matches
  // exactly, hence the spelled-out engine::Widget* on the first one.
  const Case cases[] = {
      {"robot setting", [](Scene_StageSelect* s) -> engine::Widget* { return s->Get_ButtonRobotSetting(); }},
      {"stage entry", [](Scene_StageSelect* s) { return s->Get_StageItems()[1]->Get_StageNode(); }},
  };
  Clear(1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene_StageSelect* scene = Show<Scene_StageSelect>();
    engine::Widget* widget = c.widget(scene);
    ASSERT_NE(widget, nullptr);
    const engine::Vec2 centre = widget->convertToWorldSpace({widget->contentSize().width / 2, 100});
    const int sounds = ButtonSounds();
    finger::Down(centre);
    Steps(1);
    BackKey();
    ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
    // The cover must cancel the touch as soon as it appears, not wait for the finger to lift; the
    // highlight going out shows it.
    EXPECT_FALSE(widget->isHighlighted());
    Steps(5);
    finger::Up(centre);
    Steps(1);
    EXPECT_EQ(Dialog_RobotSetting::Get(), nullptr);
    EXPECT_EQ(scene->Get_FocusItem()->Get_StageNum(), 1);
    EXPECT_EQ(ButtonSounds(), sounds + 1) << "the back key's only";
    UntilUncovered();
    ASSERT_NE(Scene_ActSelect::Get(), nullptr);
  }

  // The robot setting hint, shown, stays below the closing shutters.
  Property_User::Get()->Set_AddRobotPartsInventory(ROBOTPARTS_HEAD, 1, 1);
  Scene_StageSelect* scene = Show<Scene_StageSelect>();
  ASSERT_NE(scene->Get_HintOverlay(), nullptr);
  BackKey();
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  // The nodes are numbered as they are drawn, and a later number lies on top. The -1 means not
  // drawn: the ASSERT on hintAt is needed because an undrawn hint would let any drawn cover pass
  // the comparison.
  int order = 0, hintAt = -1, coverAt = -1;
  engine::Director::instance().runningScene()->visitInDrawOrder([&](engine::Node& node) {
    if (&node == scene->Get_HintOverlay()) hintAt = order;
    if (&node == Dialog_SceneChange::Get()) coverAt = order;
    ++order;
  });
  ASSERT_GE(hintAt, 0);
  EXPECT_GT(coverAt, hintAt) << "the shutters are drawn over the hint";
}

TEST_F(SelectScenes, PlayerPanelShowsLevelExperienceAttackAndSkills) {
  struct Case {
    int level, exp;
    std::string shown;
    float percent;
    std::vector<std::string> skills;
  };
  // At level 1, 50 experience fills half the bar. At level 30 the number reads MAX and the bar is
  // full whatever the experience, here 10. A stronger skill replaces the icon of its plain form,
  // so the two are never listed together.
  const Case cases[] = {
      {1, 50, "1", 50, {"rocketpunch"}},
      {4, 0, "4", 0, {"rocketpunch_sp"}},
      {9, 0, "9", 0, {"rocketpunch_sp", "missile"}},
      {15, 0, "15", 0, {"rocketpunch_sp", "missile_sp"}},
      {22, 0, "22", 0, {"rocketpunch_sp", "missile_sp", "sword"}},
      {30, 10, "MAX", 100, {"rocketpunch_sp", "missile_sp", "sword_sp"}},
  };
  // All six icons are checked for every level, so one that should have been hidden fails as surely
  // as one that is missing.
  const char* icons[] = {"rocketpunch_sp", "rocketpunch", "missile_sp", "missile", "sword_sp", "sword"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Property_User::Get()->Set_Level(c.level);
    Property_User::Get()->Set_Exp(c.exp);
    Scene_StageSelect* scene = Show<Scene_StageSelect>();
    const engine::Node* root = scene->Get_LayoutRoot();
    EXPECT_EQ(TextOf(root, "LV_number"), c.shown);
    EXPECT_NEAR(dynamic_cast<engine::LoadingBar*>(root->getChildByName("loadingbar_exp"))->percent(),
                c.percent, 0.01);
    for (const char* icon : icons) {
      const bool expected = std::find(c.skills.begin(), c.skills.end(), icon) != c.skills.end();
      EXPECT_EQ(Shown(root, icon), expected) << icon;
    }
    // Asks only that the attack text exists; its value is left open.
    EXPECT_NE(TextOf(root, "text_attack"), "<none>");
  }
}

}  // namespace
