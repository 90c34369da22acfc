// The battle state and the tuning it reads: hint timing by difficulty and time
// slow, judging picks (in order, reversed, palindromes, short drags, item
// picks), the combo and its decay, battery, energy and attack levels, the
// per-frame counters and the monster list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Each test drives the one shared battle state directly, with no scene or director running, so
// time passes only through Frames. SetUp and TearDown both reset the game, which keeps one test's
// state from reaching the next. A test that loops over cases calls Property_Game::Clear and must
// then fetch `game` again, because the helpers below work through that pointer.
class PropertyGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();  // the tables built from the game's own assets, whatever ran before
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    // Fetched last, after the reset, so the pointer belongs to the state that this test will use.
    game = Property_Game::Get();
  }
  void TearDown() override { Game_Reset(); }

  // One call of Update_Property is one frame. The counts in the tests are therefore exact and do
  // not depend on the clock.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Update_Property();
  }
  // A hint, then a drag over `picks`, then the judgement.
  GameState Judge(const std::vector<Index_Car>& hint, const std::vector<Index_Car>& picks) {
    // Set_Hint opens the round, so it must come before the picks. The results of Set_GameSelect
    // are ignored here: a refused pick is simply not part of what gets judged. Tests that care
    // about refusals call Set_GameSelect themselves.
    game->Set_Hint(hint);
    for (Index_Car car : picks) game->Set_GameSelect(car);
    game->Set_GameEndCheck();
    return game->Get_GameState();
  }
  // The shortest ordinary success: two different cars picked in order. It also checks the outcome,
  // so a loop that builds up a combo or earns energy fails at the pick that went wrong.
  void SolveOnePick() {
    EXPECT_EQ(Judge({INDEX_CAR_1, INDEX_CAR_2}, {INDEX_CAR_1, INDEX_CAR_2}), GAMESTATE_GAME_END);
  }

  // Borrowed from Property_Game::Get, never deleted here. It has to be set again after every
  // Property_Game::Clear.
  Property_Game* game = nullptr;
};

// These two tests run without the fixture, so they clear the global tuning themselves to leave
// nothing behind.
TEST(PropertyGlobal, TuningAndSelection) {
  Property_Global::Clear();
  const Property_Global* global = Property_Global::Get();
  EXPECT_EQ(global->Get_SelectedAct(), 1);
  EXPECT_EQ(global->Get_SelectedStage(), 1);
  // One- and two-car hints get the same time at every difficulty.
  EXPECT_EQ(global->Get_OneCarHintTime_Easy(1), 300);
  // The argument is the number of cars in the hint, counted from 1 to 5. The grade lookups further
  // down count from 0 to 2, so the first value past the end is 6 for the former and 3 for the
  // latter.
  EXPECT_EQ(global->Get_OneCarHintTime_Easy(2), 300);
  EXPECT_EQ(global->Get_OneCarHintTime_Normal(2), 240);
  EXPECT_EQ(global->Get_OneCarHintTime_Hard(1), 180);
  EXPECT_EQ(global->Get_OneCarHintTime_Hard(5), 480);
  // Lookups outside the table give 0 rather than reading past it.
  EXPECT_EQ(global->Get_OneCarHintTime_Easy(0), 0);
  EXPECT_EQ(global->Get_OneCarHintTime_Easy(6), 0);
  EXPECT_EQ(global->Get_GradeStartTime(3), 0);
  EXPECT_EQ(global->Get_GradeEndTime(-1), 0);
  Property_Global::Clear();
}

TEST(PropertyGlobal, GradeBoundariesAreInclusive) {
  const Property_Global* global = Property_Global::Get();
  // Returns the first grade whose range holds the percentage, or -1 when none does. A gap between
  // two ranges shows up as -1, and an overlap shows up as the lower grade: if grade 0 also held
  // 25, the case {25, 1} would fail.
  auto grade = [global](int percent) {
    for (int g = 0; g < 3; ++g) {
      if (percent >= global->Get_GradeStartTime(g) && percent <= global->Get_GradeEndTime(g)) return g;
    }
    return -1;
  };
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {24, 0}, {25, 1}, {74, 1}, {75, 2}, {100, 2}};
  for (const auto& [percent, expected] : cases) EXPECT_EQ(grade(percent), expected) << percent << "%";
  Property_Global::Clear();
}

TEST_F(PropertyGame, HintTimeByDifficultyAndTimeSlow) {
  struct Case {
    int act;
    bool survival;
    int cars;
    bool slow;
    int frames;
  };
  // The last column is the number of frames until the hint runs out. Survival ignores the easy act
  // number: act 1 with five cars gets 480 frames, the same as the hard table gives for five. Act 4
  // has no timer, written as 0.
  const Case cases[] = {
      {1, false, 1, false, 300}, {1, false, 2, false, 300}, {2, false, 2, false, 240},
      {3, false, 1, false, 180}, {1, true, 5, false, 480},  {2, false, 5, true, 900},
      {3, false, 3, true, 360},  {4, false, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("act " + std::to_string(c.act) + (c.survival ? " survival" : "") + ", " +
                 std::to_string(c.cars) + " cars" + (c.slow ? ", time slow" : ""));
    Property_Game::Clear();
    game = Property_Game::Get();
    Property_User::Get()->Set_SurvaivalMode(c.survival);
    // Act, mode and time slow are all set before the hint, because the hint takes its time when it
    // is given and keeps it afterwards.
    game->Set_ActNum(c.act);
    game->Set_TimeSlow(c.slow);
    // The timer stands still for a monster without hit points, so it needs some here. Otherwise
    // every case would look like the one without a timer.
    game->Set_MonsterHP(100);
    // The same car is repeated because the cases vary only the length of the hint.
    game->Set_Hint(std::vector<Index_Car>(static_cast<std::size_t>(c.cars), INDEX_CAR_3));
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
    EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 100.0f);
    if (c.frames == 0) {
      // Without a timer the hint never runs out.
      Frames(1000);
      EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 100.0f);
      continue;
    }
    // Pins the exact last frame: a 300-frame hint must still show something after 299 frames and
    // reach 0 on the 300th.
    Frames(c.frames - 1);
    EXPECT_GT(game->Get_HintTimePercentage(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 0.0f);
    Frames(5);  // held at 0
    EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 0.0f);
  }
}

// After 150 of 300 frames half the time is left, and 75 more bring it to 75 / 300 = 25%. Had the
// slow item halved the speed of the running hint, 37.5% would be left instead.
TEST_F(PropertyGame, TimeSlowStartedDuringAHintKeepsItsTime) {
  game->Set_ActNum(1);
  game->Set_MonsterHP(10);
  game->Set_Hint({INDEX_CAR_1});  // 300 frames
  Frames(150);
  game->Set_TimeSlow(true);
  Frames(75);
  EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 25.0f);
}

TEST_F(PropertyGame, HintTimerStandsStillWhileTheMonsterHasNoHitPoints) {
  game->Set_ActNum(1);
  game->Set_MonsterHP(10);
  game->Set_Hint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3, INDEX_CAR_4});  // 600 frames
  // 60 of 600 frames is a tenth, so 90% is left. The 300 frames after the blow must not count, and
  // the 60 after the hit points return take the next tenth.
  Frames(60);
  EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 90.0f);
  // A blow of 25 against 10 hit points stops at 0 instead of going negative, and the zero flag is
  // up at once, without waiting for a frame.
  game->Set_MonsterDamage(25);
  EXPECT_EQ(game->Get_MonsterHP(), 0);
  EXPECT_TRUE(game->Get_MonsterHPZero());
  Frames(300);
  EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 90.0f);
  // The finisher fails and gives hit points back: the timer runs again.
  game->Set_MonsterHP(3);
  Frames(60);
  EXPECT_FLOAT_EQ(game->Get_HintTimePercentage(), 80.0f);
}

TEST_F(PropertyGame, MonsterHitPointsAndTheDeadFlag) {
  game->Set_MonsterMaxHP(200);
  game->Set_MonsterHP(200);
  // The blow leaves 150 of 200 hit points, which is 75%. Get_MonsterDamage keeps the size of the
  // last blow, not a running total.
  game->Set_MonsterDamage(50);
  EXPECT_EQ(game->Get_MonsterDamage(), 50);
  EXPECT_FLOAT_EQ(game->Get_MonsterHpPercentage(), 75.0f);
  Frames(1);
  EXPECT_FALSE(game->Get_MonsterHPZero());
  // Once the death sequence has ended the flag is no longer recomputed.
  game->Set_MonsterDamage(500);
  game->Set_MonsterDead(true);
  game->Set_MonsterHP(40);
  Frames(1);
  EXPECT_FALSE(game->Get_MonsterHPZero());
  // With a maximum of 0 there is nothing to divide by, and the gauge reads full.
  game->Set_MonsterMaxHP(0);
  EXPECT_FLOAT_EQ(game->Get_MonsterHpPercentage(), 100.0f);
}

TEST_F(PropertyGame, JudgingPicks) {
  const Index_Car A = INDEX_CAR_1, B = INDEX_CAR_2, C = INDEX_CAR_3, I = INDEX_CAR_ITEM;
  struct Case {
    const char* name;
    std::vector<Index_Car> hint;
    std::vector<Index_Car> picks;
    GameState expected;
  };
  // A full match needs as many picks as the hint has cars, so a drag that agrees so far is still a
  // retry. The forward order is preferred, which is why a palindrome never counts as reversed. An
  // item car decides the result only as the first pick, whatever follows it.
  const Case cases[] = {
      {"in order", {A, B, C}, {A, B, C}, GAMESTATE_GAME_END},
      {"reversed", {A, B, C}, {C, B, A}, GAMESTATE_GAME_END_REVERSE},
      {"palindrome picked forwards", {A, B, A}, {A, B, A}, GAMESTATE_GAME_END},
      {"palindrome of two", {B, B}, {B, B}, GAMESTATE_GAME_END},
      {"one car", {C}, {C}, GAMESTATE_GAME_END},
      {"short drag agreeing so far", {A, B, C}, {A, B}, GAMESTATE_GAME_RETRY},
      {"short reversed drag", {A, B, C}, {C, B}, GAMESTATE_GAME_RETRY},
      {"wrong order", {A, B, C}, {A, C, B}, GAMESTATE_GAME_RETRY},
      {"empty drag", {A, B}, {}, GAMESTATE_GAME_RETRY},
      {"item car alone", {A, B, C}, {I}, GAMESTATE_GAME_END_ITEM},
      {"item car then others", {A, B, C}, {I, A, B}, GAMESTATE_GAME_END_ITEM},
      {"item car on a one-car hint", {A}, {I}, GAMESTATE_GAME_END_ITEM},
      {"item car not first", {A, B, C}, {A, I}, GAMESTATE_GAME_RETRY},
  };
  // The cases share one battle state on purpose: a new hint must start clean after any earlier
  // result, be it a match, a retry or an item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Judge(c.hint, c.picks), c.expected);
    // Judging only sets the state. It neither hands out the item nor starts the attack counter.
    EXPECT_FALSE(game->Get_ItemGet());
    EXPECT_EQ(game->Get_AttackDelay(), 0);
  }
}

TEST_F(PropertyGame, PicksAreRefusedPastTheHintAndAfterAMatch) {
  game->Set_Hint({INDEX_CAR_1, INDEX_CAR_2});
  EXPECT_TRUE(game->Set_GameSelect(INDEX_CAR_1));
  EXPECT_TRUE(game->Set_GameSelect(INDEX_CAR_2));
  // The hint has two cars and both places are taken. Since the third pick is dropped and not
  // stored, the judgement below still finds a match.
  EXPECT_FALSE(game->Set_GameSelect(INDEX_CAR_3));
  game->Set_GameEndCheck();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END);
  EXPECT_FALSE(game->Set_GameSelect(INDEX_CAR_1));

  // A retry drops its picks, so the next drag can pick the whole hint again.
  game->Set_Hint({INDEX_CAR_1, INDEX_CAR_2});
  // One pick against two cars is too short, which forces the retry.
  game->Set_GameSelect(INDEX_CAR_2);
  game->Set_GameEndCheck();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_RETRY);
  EXPECT_TRUE(game->Set_GameSelect(INDEX_CAR_1));
  EXPECT_TRUE(game->Set_GameSelect(INDEX_CAR_2));
  game->Set_GameEndCheck();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END);

  // The solved hint shrinks as its cars fly off while the picks stay: judging
  // again must not read past the hint.
  game->Set_RemoveHint(true);
  // The first call took the last car and this one takes the remaining car from the front. Two
  // picks are then judged against an empty hint, which must come out as a retry.
  game->Set_RemoveHint(false);
  game->Set_RemoveHint(false);  // already empty
  EXPECT_TRUE(game->Get_CarHintVector().empty());
  game->Set_GameEndCheck();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_RETRY);
}

// True takes the last car and false the first, so {1, 2, 3} becomes {1, 2} and then {2}.
TEST_F(PropertyGame, RemoveHintTakesFromEitherEnd) {
  game->Set_Hint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3});
  game->Set_RemoveHint(true);
  EXPECT_EQ(game->Get_CarHintVector(), (std::vector<Index_Car>{INDEX_CAR_1, INDEX_CAR_2}));
  game->Set_RemoveHint(false);
  EXPECT_EQ(game->Get_CarHintVector(), (std::vector<Index_Car>{INDEX_CAR_2}));
}

TEST_F(PropertyGame, ComboCountsOnlyOnceTheRobotCanBeAssembled) {
  // Twelve solved picks are more than the ten that fill the combo, so any counting before the
  // robot can be assembled would show clearly.
  for (int i = 0; i < 12; ++i) SolveOnePick();
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 0.0f);

  game->Set_RobotCombine(true);
  // Nine picks stay one short of the limit, so the combo power must remain off throughout.
  for (int i = 1; i < 10; ++i) {
    SolveOnePick();
    EXPECT_FLOAT_EQ(game->Get_ComboPoint(), static_cast<float>(i));
    EXPECT_FALSE(game->Get_ComboPower());
  }
  // Item picks and misses never move the combo.
  Judge({INDEX_CAR_1}, {INDEX_CAR_ITEM});
  Judge({INDEX_CAR_1, INDEX_CAR_2}, {INDEX_CAR_2});
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 9.0f);
  EXPECT_FALSE(game->Get_CheckBonus());

  // A reversed match counts like a forward one: it is the tenth point and switches the power and
  // the bonus on.
  EXPECT_EQ(Judge({INDEX_CAR_1, INDEX_CAR_2}, {INDEX_CAR_2, INDEX_CAR_1}), GAMESTATE_GAME_END_REVERSE);
  EXPECT_TRUE(game->Get_ComboPower());
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 10.0f);
  EXPECT_TRUE(game->Get_CheckBonus());
  SolveOnePick();  // no more than the limit while the bonus is on
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 10.0f);
}

TEST_F(PropertyGame, ComboDecaysExceptWhileASkillAttackIsDue) {
  game->Set_RobotCombine(true);
  for (int i = 0; i < 10; ++i) SolveOnePick();
  ASSERT_TRUE(game->Get_ComboPower());
  // The combo loses a hundredth of a point per frame, so 100 frames take it from 10 to 9. The
  // power outlasts the bonus flag, which is already off here. The sum of many small steps is not
  // exact, hence the tolerance.
  Frames(100);
  EXPECT_NEAR(game->Get_ComboPoint(), 9.0f, 1e-3);
  EXPECT_FALSE(game->Get_CheckBonus());

  // A skill attack becomes due: the decay pauses.
  game->Set_RobotAppear(true);
  // Each write of a full gauge counts as a strike, even when the value was full before. The third
  // one makes the skill attack due.
  for (int i = 0; i < 3; ++i) game->Set_EnergyPoint(3);
  ASSERT_TRUE(game->Get_RobotAttack());
  Frames(500);
  EXPECT_NEAR(game->Get_ComboPoint(), 9.0f, 1e-3);
  // Carries out the due attack, after which the decay resumes.
  game->Set_AttackLevelUp();

  // Nine points last about 900 frames. Checking at 895 and again at 905 leaves room for rounding,
  // and shows that the power ends only when the points are gone.
  Frames(895);
  EXPECT_TRUE(game->Get_ComboPower());
  Frames(10);
  EXPECT_FALSE(game->Get_ComboPower());
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 0.0f);
}

TEST_F(PropertyGame, LosingABatteryPointBreaksTheCombo) {
  game->Set_BatteryPoint(3);
  game->Set_ComboPoint(5);
  // Only a drop against the previous value breaks the combo. Writing the same value again, or a
  // higher one, leaves it alone.
  game->Set_BatteryPoint(3);
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 5.0f);
  game->Set_BatteryPoint(2);
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 0.0f);
  EXPECT_EQ(game->Get_BatteryPoint(), 2);
  game->Set_ComboPoint(4);
  game->Set_BatteryPoint(3);  // the recover item
  EXPECT_FLOAT_EQ(game->Get_ComboPoint(), 4.0f);
}

TEST_F(PropertyGame, EnergyAssemblesTheRobotThenEveryThirdStrikeIsASkillAttack) {
  // The limit drops its fraction, 10.9 becoming 10, and negative energy is held at 0.
  game->Set_EnergyLimit(10.9f);
  EXPECT_EQ(game->Get_EnergyLimit(), 10);
  game->Set_EnergyPoint(-4);
  EXPECT_EQ(game->Get_EnergyPoint(), 0);
  game->Set_EnergyPoint(9);
  EXPECT_FALSE(game->Get_RobotCombine());
  game->Set_EnergyPoint(10);
  EXPECT_TRUE(game->Get_RobotCombine());
  EXPECT_EQ(game->Get_SkillEnergyPoint(), 0);  // not counted before the robot stands

  // The robot's appearance empties the gauge and shortens it from 10 to 3, so from here each full
  // gauge is one strike.
  game->Set_RobotAppear(true);
  EXPECT_EQ(game->Get_EnergyPoint(), 0);
  EXPECT_EQ(game->Get_EnergyLimit(), 3);
  for (int strike = 1; strike <= 2; ++strike) {
    // The flag is lowered by hand before each strike, so a true value afterwards can only come
    // from the strike just made. Before the third strike this shows that a skill attack does not
    // raise it.
    game->Set_RobotNormalAttack(false);
    game->Set_EnergyPoint(3);
    EXPECT_TRUE(game->Get_RobotNormalAttack()) << strike;
    EXPECT_FALSE(game->Get_RobotAttack()) << strike;
  }
  game->Set_RobotNormalAttack(false);
  game->Set_EnergyPoint(3);
  EXPECT_FALSE(game->Get_RobotNormalAttack());
  EXPECT_TRUE(game->Get_RobotAttack());
  EXPECT_TRUE(game->Get_SpecialCarReady());

  // Levelling up also ends the skill attack: the due flag, the strike count and the energy all go
  // back to nothing.
  game->Set_AttackLevelUp();
  EXPECT_FALSE(game->Get_RobotAttack());
  EXPECT_EQ(game->Get_SkillEnergyPoint(), 0);
  EXPECT_EQ(game->Get_EnergyPoint(), 0);
}

// The way on from a judged pick, once its cars have left the board and then
// once the HUD's gear effects are over: the energy it earns decides.
TEST_F(PropertyGame, TheWayOnAfterASolvedPick) {
  struct Case {
    const char* name;
    bool robotAppeared;
    int energyBefore;  // of a limit of 3 once the robot stands, else 10
    int strikesBefore;
    GameState next;
  };
  // A solved pick earns one energy. So 5 becomes 6 of 10 and play goes on, 9 becomes 10 and
  // assembles the robot, and 2 becomes 3 of 3 and strikes. With two strikes already counted, that
  // one is the skill attack.
  const Case cases[] = {
      {"energy still short of the robot", false, 5, 0, GAMESTATE_GAME_READY},
      {"the energy that assembles the robot", false, 9, 0, GAMESTATE_ROBOTCOMBINE},
      {"a normal strike", true, 2, 0, GAMESTATE_GAME_READY},
      {"the third strike is a skill attack", true, 2, 2, GAMESTATE_ROBOTATTACK_START},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Property_Game::Clear();
    game = Property_Game::Get();
    game->Set_EnergyLimit(10);
    if (c.robotAppeared) game->Set_RobotAppear(true);
    // Fills the gauge once per earlier strike. The next line then sets the energy back to the
    // case's value, which is below the limit and so adds no strike.
    for (int i = 0; i < c.strikesBefore; ++i) game->Set_EnergyPoint(game->Get_EnergyLimit());
    game->Set_EnergyPoint(c.energyBefore);
    SolveOnePick();
    game->Set_CarFlyCount(2);
    game->Set_CarOutEnd();
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_CARFLY);
    EXPECT_EQ(game->Get_EnergyPoint(), c.energyBefore + 1);
    EXPECT_EQ(game->Get_CarFlyCount(), 0);
    // Get_CarFlyEnd only tells the next state, while Set_CarFlyEnd moves to it. Both must agree.
    EXPECT_EQ(game->Get_CarFlyEnd(), c.next);
    game->Set_CarFlyEnd();
    EXPECT_EQ(game->Get_GameState(), c.next);
  }
}

TEST_F(PropertyGame, AnItemPickEarnsNoEnergyAndAnnouncesTheItem) {
  game->Set_EnergyLimit(10);
  game->Set_EnergyPoint(4);
  EXPECT_EQ(Judge({INDEX_CAR_1, INDEX_CAR_2}, {INDEX_CAR_ITEM}), GAMESTATE_GAME_END_ITEM);
  // An item pick goes straight to the item announcement and skips the car-fly state of an ordinary
  // match. The energy stays at 4.
  game->Set_CarOutEnd();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_RESULT_GETITEM);
  EXPECT_EQ(game->Get_EnergyPoint(), 4);
}

TEST_F(PropertyGame, TheHudEmptiesOnlyAFullGaugeAndTheRecoveryRefillsTheBattery) {
  game->Set_RobotAppear(true);  // a limit of 3
  game->Set_EnergyPoint(2);
  EXPECT_FALSE(game->Get_EnergyFull());
  game->Set_EmptyFullEnergy();
  EXPECT_EQ(game->Get_EnergyPoint(), 2);
  game->Set_EnergyPoint(3);
  EXPECT_TRUE(game->Get_EnergyFull());
  game->Set_EmptyFullEnergy();
  EXPECT_EQ(game->Get_EnergyPoint(), 0);

  game->Set_BatteryPoint(1);
  game->Set_Recover(true);
  game->Set_RecoverBattery();
  EXPECT_EQ(game->Get_BatteryPoint(), 3);
  EXPECT_FALSE(game->Get_Recover());
}

TEST_F(PropertyGame, BlowsCarryTheComboBonusAndTheFinisherItsFixedDamage) {
  struct Case {
    const char* name;
    bool combo;
    bool finisher;
    int damage;
    int hpLost;
    bool flash;
    bool red;
  };
  // The combo adds half and drops the fraction: 101 * 1.5 = 151.5, so 151 is lost. A finisher
  // always takes 999, whatever damage is passed and with or without a combo, but the combo still
  // brings its flash.
  const Case cases[] = {
      {"a plain blow", false, false, 101, 101, false, false},
      {"a combo blow strikes half again as hard", true, false, 101, 151, true, false},
      {"a finisher blow", false, true, 5, 999, false, true},
      {"a finisher blow in a combo still flashes", true, true, 5, 999, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Property_Game::Clear();
    game = Property_Game::Get();
    if (c.combo) {
      game->Set_EnergyLimit(1);
      game->Set_EnergyPoint(1);  // the robot may be assembled: picks raise the combo
      for (int i = 0; i < Property_Global::Get()->Get_ComboLimit(); ++i) SolveOnePick();
      ASSERT_TRUE(game->Get_ComboPower());
    }
    // The monster has far more hit points than the largest blow, so the loss is never cut off at
    // 0.
    game->Set_MonsterArrive(5000, 5000);
    game->Set_RobotHit(c.damage, c.finisher);
    EXPECT_EQ(game->Get_MonsterHP(), 5000 - c.hpLost);
    EXPECT_TRUE(game->Get_MonsterHit());
    EXPECT_EQ(game->Get_FlashDelay() > 0, c.flash);
    EXPECT_EQ(game->Get_MonsterRed(), c.red);
  }
}

TEST_F(PropertyGame, BeforeTheRobotStandsAssistBotsCannotFinishAMonster) {
  // The first number is the maximum and the second the current hit points. A hit of 50 takes 30 to
  // 0, and holding out lifts it back to 1 and lowers the zero flag.
  game->Set_MonsterArrive(100, 30);
  EXPECT_EQ(game->Get_MonsterMaxHP(), 100);
  game->Set_AssistBotHit(50);
  EXPECT_TRUE(game->Get_MonsterRed());
  EXPECT_EQ(game->Get_MonsterHP(), 0);
  game->Set_MonsterHoldOut();
  EXPECT_EQ(game->Get_MonsterHP(), 1);
  EXPECT_FALSE(game->Get_MonsterHPZero());

  game->Set_RobotAppear(true);
  game->Set_AssistBotHit(50);
  game->Set_MonsterHoldOut();
  EXPECT_EQ(game->Get_MonsterHP(), 0) << "the robot in the city: the monster may fall";
}

TEST_F(PropertyGame, AHintRunningOutCostsABatteryPointDownToNone) {
  game->Set_BatteryPoint(2);
  // The result tells whether any battery is left afterwards: 2 to 1 gives true, 1 to 0 gives
  // false, and a further loss stays at 0.
  EXPECT_TRUE(game->Set_LoseBattery());
  EXPECT_EQ(game->Get_BatteryPoint(), 1);
  EXPECT_FALSE(game->Set_LoseBattery());
  EXPECT_FALSE(game->Set_LoseBattery());
  EXPECT_EQ(game->Get_BatteryPoint(), 0);
}

TEST_F(PropertyGame, TutorialStepsMoveOnOnlyFromTheirOwnStepOnTheTutorialStage) {
  game->Set_TutorialStep(TUTORIALSTEP_THIRDHINT);
  // The first argument is the step the player must be on, the second the step to move to. This
  // call names the right step and is refused only because the stage is not a tutorial, and the one
  // for the first hint is refused because the step is wrong.
  EXPECT_FALSE(game->Set_TutorialStepOn(TUTORIALSTEP_THIRDHINT, TUTORIALSTEP_ROBOTCOMBINE));
  EXPECT_EQ(game->Get_TutorialStep(), TUTORIALSTEP_THIRDHINT) << "not on the tutorial stage";
  Property_User::Get()->Set_TutorialStage(true);
  EXPECT_FALSE(game->Set_TutorialStepOn(TUTORIALSTEP_FIRSTHINT, TUTORIALSTEP_FIRSTTOUCH));
  EXPECT_FALSE(game->Get_OnTutorial());
  EXPECT_TRUE(game->Set_TutorialStepOn(TUTORIALSTEP_THIRDHINT, TUTORIALSTEP_ROBOTCOMBINE));
  EXPECT_EQ(game->Get_TutorialStep(), TUTORIALSTEP_ROBOTCOMBINE);
  EXPECT_TRUE(game->Get_OnTutorial());
}

TEST_F(PropertyGame, AttackLevelWrapsPastItsLimit) {
  // Levels start at 1, so with a limit of 3 they run 1, 2, 3 and back to 1. With a limit of 1 the
  // level stays where it is.
  const std::vector<std::pair<int, std::vector<int>>> cases = {{1, {1, 1, 1}}, {3, {2, 3, 1, 2, 3, 1}}};
  for (const auto& [limit, levels] : cases) {
    Property_Game::Clear();
    game = Property_Game::Get();
    game->Set_AttackLevelLimit(limit);
    EXPECT_EQ(game->Get_AttackLevel(), 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      game->Set_AttackLevelUp();
      EXPECT_EQ(game->Get_AttackLevel(), levels[i]) << "limit " << limit << ", attack " << i + 1;
    }
  }
}

TEST_F(PropertyGame, TimeSlowIsNotExtendedByASecondItem) {
  game->Set_TimeSlow(true);
  // Time slow lasts 600 frames. The second item at 400 does not restart the count: 599 frames in
  // it is still on, and the 600th ends it and zeroes the counter.
  Frames(400);
  game->Set_TimeSlow(true);
  EXPECT_EQ(game->Get_TimeSlowDelay(), 400);
  Frames(199);
  EXPECT_TRUE(game->Get_TimeSlow());
  Frames(1);
  EXPECT_FALSE(game->Get_TimeSlow());
  EXPECT_EQ(game->Get_TimeSlowDelay(), 0);
}

TEST_F(PropertyGame, EachStateAdvancesItsOwnCounter) {
  struct Case {
    GameState state;
    // A pointer to the getter lets one loop check every state. Several states share a counter, for
    // example both finish texts.
    int (Property_Game::*counter)() const;
  };
  const Case cases[] = {
      {GAMESTATE_READY, &Property_Game::Get_ReadyDelay},
      {GAMESTATE_GAME_MONSTERAPPEAR, &Property_Game::Get_MonsterAppearDelay},
      {GAMESTATE_ROBOTCOMBINE, &Property_Game::Get_CombineDelay},
      {GAMESTATE_ATTACKTEXT, &Property_Game::Get_AttackDelay},
      {GAMESTATE_ROBOTATTACK, &Property_Game::Get_AttackDelay},
      {GAMESTATE_FINISH_TEXT, &Property_Game::Get_FinishDelay},
      {GAMESTATE_FINISH_FAIL, &Property_Game::Get_FinishDelay},
      {GAMESTATE_FAIL, &Property_Game::Get_FailGameDelay},
      {GAMESTATE_CLEAR, &Property_Game::Get_ClearGameDealy},
      {GAMESTATE_GAME_END_RESULT_GETITEM, &Property_Game::Get_ItemModeDelay},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so the 7 frames can only have been counted in the state under
    // test.
    Property_Game::Clear();
    game = Property_Game::Get();
    game->Set_GameState(c.state);
    Frames(7);
    EXPECT_EQ((game->*c.counter)(), 7) << "state " << c.state;
  }
  // The finish delay does not count while the finisher window is open; its time limit does, down to 0.
  game->Set_GameState(GAMESTATE_FINISH_READY);
  // Five frames against a limit of 3 show that it stops at 0 and does not go on to -2.
  game->Set_TimeLimitFinish(3);
  Frames(5);
  EXPECT_EQ(game->Get_FinishDelay(), 0);
  EXPECT_EQ(game->Get_TimeLimitFinish(), 0);
  // Play resets the fail counter; leaving the item state resets the item counter.
  game->Set_GameState(GAMESTATE_GAME_END_RESULT_GETITEM);
  Frames(3);
  game->Set_GameState(GAMESTATE_GAME_READY);
  Frames(1);
  EXPECT_EQ(game->Get_ItemModeDelay(), 0);
  game->Set_GameState(GAMESTATE_FAIL);
  Frames(4);
  game->Set_GameState(GAMESTATE_GAME_PLAY);
  Frames(1);
  EXPECT_EQ(game->Get_FailGameDelay(), 0);
  // Entering an attack state again restarts its counter.
  game->Set_GameState(GAMESTATE_ROBOTATTACK_START);
  Frames(30);
  game->Set_GameState(GAMESTATE_ROBOTATTACK_START);
  EXPECT_EQ(game->Get_AttackDelay(), 0);
}

TEST_F(PropertyGame, ShakesFlashAndSceneryRamp) {
  game->Set_QuakeDelay(2);
  game->Set_UiQuakeDelay(1);
  game->Set_FlashDelay(3);
  Frames(1);
  EXPECT_FLOAT_EQ(game->Get_RoadVelocity(), 0.6f);
  EXPECT_FLOAT_EQ(game->Get_CityVelocity(), 1.5f);
  EXPECT_EQ(game->Get_QuakeDelay(), 1);
  EXPECT_EQ(game->Get_UiQuakeDelay(), 0);
  // The shake had one frame left and the flash two, so five more frames check that both stop at 0.
  Frames(5);
  EXPECT_EQ(game->Get_QuakeDelay(), 0);
  EXPECT_EQ(game->Get_FlashDelay(), 0);
  EXPECT_FLOAT_EQ(game->Get_CityVelocity(), 3.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(game->Get_RoadVelocity(), 14.0f);
}

TEST_F(PropertyGame, EnteringMonsterAppearRemovesExactlyOneMonster) {
  // Emptied first, so an image found in the cache below must have been put there by Set_Monster.
  engine::TextureCache::shared().clear();
  game->Set_Monster({3, 5, 8});
  // Each monster's image is loaded ahead of its first appearance.
  for (int index : {3, 5, 8}) {
    const Table_MonsterInfo* info = Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(index);
    ASSERT_NE(info, nullptr) << index;
    EXPECT_TRUE(engine::TextureCache::shared().contains(info->Get_ImagePath())) << info->Get_ImagePath();
  }
  // The maximum is fixed when the list is set. It is still 3 at the end, after one monster was
  // added and all were removed.
  EXPECT_EQ(game->Get_MonsterMaxCount(), 3);
  EXPECT_EQ(game->Get_NextMonster(), 3);
  EXPECT_EQ(game->Get_MonsterIndexByPosition(2), 8);
  // A position past the end of the list gives -1, as does asking for the next monster once the
  // list is empty.
  EXPECT_EQ(game->Get_MonsterIndexByPosition(3), -1);
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  EXPECT_EQ(game->Get_LeftMonsterCount(), 2);
  EXPECT_EQ(game->Get_NextMonster(), 5);
  Frames(20);
  EXPECT_EQ(game->Get_LeftMonsterCount(), 2);  // staying in the state removes nothing more
  EXPECT_EQ(game->Get_MonsterAppearDelay(), 20);
  // Setting the state it is already in counts as entering again: it removes 5 and restarts the
  // counter at 0. Only 8 is left, so with the added 39 it takes two more entries to empty the
  // list.
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  EXPECT_EQ(game->Get_MonsterAppearDelay(), 0);
  EXPECT_EQ(game->Get_NextMonster(), 8);
  game->Set_AddMonster(39);
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  EXPECT_EQ(game->Get_LeftMonsterCount(), 0);
  EXPECT_EQ(game->Get_NextMonster(), -1);
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);  // an empty list stays empty
  EXPECT_EQ(game->Get_LeftMonsterCount(), 0);
  EXPECT_EQ(game->Get_MonsterMaxCount(), 3);
}

TEST_F(PropertyGame, WinningRecordsTheStageOnce) {
  Property_User* user = Property_User::Get();
  game->Set_ActNum(2);
  game->Set_StageNum(4);
  game->Set_GameWin();
  // The second win must not add another record for the same stage.
  game->Set_GameWin();
  ASSERT_EQ(user->Get_StageList().size(), 1u);
  EXPECT_TRUE(user->Get_IsClearStage(2, 4));
  EXPECT_EQ(user->Get_ClearStage(2, 4)->Get_StarCount(), 3);

  // A replay of a stage saved without stars clears the same record.
  user->Get_ClearStage(2, 4)->Set_Clear(0);
  // Clears only the battle, which already counts as won. The profile and its record stay, so the
  // new win has to find act 2, stage 4 and raise its stars from 0 to 3.
  Property_Game::Clear();
  game = Property_Game::Get();
  game->Set_ActNum(2);
  game->Set_StageNum(4);
  game->Set_GameWin();
  EXPECT_TRUE(game->Get_GameWin());
  ASSERT_EQ(user->Get_StageList().size(), 1u);
  EXPECT_EQ(user->Get_ClearStage(2, 4)->Get_StarCount(), 3);
}

}  // namespace
