// The tables built into the code: cars, board, scenery, effects, sounds, texts
// and random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/text.h"
#include "table/Table_Car.h"
#include "table/Table_City.h"
#include "table/Table_Effect.h"
#include "table/Table_Random.h"
#include "table/Table_Road.h"
#include "table/Table_Sound.h"
#include "table/Table_Text.h"
#include "table/Table_TileMap.h"

namespace {

// The image numbers run one behind the car numbers, so car 13 is drawn from object_car12 and car
// 18 from object_car17.
TEST(TableCar, RecordsFollowTheFileNumbering) {
  const Table_Car cars;
  EXPECT_EQ(cars.Get_CarCount(), 18);
  EXPECT_EQ(cars.Get_Width(), 180);
  EXPECT_EQ(cars.Get_Height(), 105);
  EXPECT_EQ(cars.Get_PosXFlyLimit(), 100);
  EXPECT_EQ(cars.Get_PosYFlyLimit(), 800);
  struct Case {
    Index_Car car;
    const char* image;
    const char* shadow;
  };
  // The item car breaks the pattern: its body image ends in _0 while its shadow does not.
  // INDEX_CAR_NONE and 19, one past the 18 kinds, must give empty paths instead of a neighbouring
  // record.
  const Case cases[] = {
      {INDEX_CAR_1, "Image/Car/object_car0.png", "Image/Car/object_car0_s.png"},
      {INDEX_CAR_13, "Image/Car/object_car12.png", "Image/Car/object_car12_s.png"},
      {INDEX_CAR_ITEM, "Image/Car/object_car13_0.png", "Image/Car/object_car13_s.png"},
      {INDEX_CAR_15, "Image/Car/object_car14.png", "Image/Car/object_car14_s.png"},
      {INDEX_CAR_18, "Image/Car/object_car17.png", "Image/Car/object_car17_s.png"},
      {INDEX_CAR_NONE, "", ""},
      {static_cast<Index_Car>(19), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cars.Get_CarImagePath(c.car), c.image) << c.car;
    EXPECT_EQ(cars.Get_ShadowImagePath(c.car), c.shadow) << c.car;
  }
  for (int kind = 1; kind <= 18; ++kind) EXPECT_EQ(cars.Get_CarEnergey(static_cast<Index_Car>(kind)), 1);
}

// The row count is checked only through the product: 20 cells with a width of 4 leave 5 rows. A
// tile has the same 180 by 105 size that the car table gives for a car.
TEST(TableTileMap, BoardIsFourByFive) {
  const Table_TileMap map;
  EXPECT_EQ(map.Get_MapWidth() * map.Get_MapHeight(), 20);
  EXPECT_EQ(map.Get_MapWidth(), 4);
  EXPECT_EQ(map.Get_TileWidth(), 180);
  EXPECT_EQ(map.Get_TileHeight(), 105);
}

TEST(TableCity, BuildingsAreDrawnFromTheScenerysFive) {
  const Table_City city;
  // A fixed seed makes draws from the drand48 family repeat from run to run.
  srand48(11);
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) seen.insert(city.Get_BuildingImagePath(INDEXCITY_DESERT));
  std::set<std::string> expected;
  for (int i = 0; i < 5; ++i) expected.insert("Image/Building/object_d_" + std::to_string(i) + ".png");
  // Comparing whole sets checks both directions: no path outside the five was drawn, and each of
  // the five turned up. With even chances, 500 draws miss one of five practically never.
  EXPECT_EQ(seen, expected);
  // Unlike the sky and the skyline, a building has no fallback: an index just above or below the
  // three sceneries gives an empty path.
  EXPECT_EQ(city.Get_BuildingImagePath(static_cast<Index_City>(3)), "");
  EXPECT_EQ(city.Get_BuildingImagePath(static_cast<Index_City>(-1)), "");
}

TEST(TableCity, SkylineAndSkyFallBackToTheCity) {
  const Table_City city;
  const std::vector<std::string> citySky = {"Image/Sky/background_sky0.png", "Image/Sky/background_sky1.png"};
  EXPECT_EQ(city.Get_SkyImagePath(INDEXCITY_CITY), citySky);
  // Unknown indexes on either side get the city's pictures, so a caller still receives two sky
  // images to work with.
  EXPECT_EQ(city.Get_SkyImagePath(static_cast<Index_City>(7)), citySky);
  EXPECT_EQ(city.Get_SkyImagePath(static_cast<Index_City>(-2)), citySky);
  EXPECT_EQ(city.Get_SkyImagePath(INDEXCITY_SPACE),
            (std::vector<std::string>{"Image/Sky/background_sky4.png", "Image/Sky/background_sky5.png"}));
  // The order within the pair matters: the middle layer comes first, the last layer second.
  EXPECT_EQ(city.Get_BackgroundBuildingImagePath(INDEXCITY_DESERT),
            (std::vector<std::string>{"Image/Building/object_d_middle_0.png",
                                      "Image/Building/object_d_last_0.png"}));
  EXPECT_EQ(city.Get_BackgroundBuildingImagePath(static_cast<Index_City>(5)),
            (std::vector<std::string>{"Image/Building/object_b_middle_0.png",
                                      "Image/Building/object_b_last_0.png"}));
  // The drawing order from the sky at the back to the in-view UI at the front.
  const std::vector<int> order = {
      city.Get_ZOrderSky(),           city.Get_ZOrderBG1(),        city.Get_ZOrderBG0(),
      city.Get_ZOrderBG_Black(),      city.Get_ZOrderMonster(),    city.Get_ZOrderBuilding(),
      city.Get_ZOrderRobot(),         city.Get_ZOrderCityObject(), city.Get_ZOrderAssistBot(),
      city.Get_ZOrderPhysicsEffect(), city.Get_ZOrderUI()};
  // The eleven layers take consecutive values, from 7 for the sky to 17 for the UI. A layer added
  // in between has to move each one after it up by one, and this list with them.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(7 + i));
}

TEST(TableRoadAndEffect, Paths) {
  const Table_Road road;
  EXPECT_EQ(road.Get_ImagePath(INDEXCITY_DESERT), "Image/Road/object_road_desert.png");
  EXPECT_EQ(road.Get_SubImagePath(INDEXCITY_SPACE), "Image/Road/object_road_space_sub.png");
  EXPECT_FLOAT_EQ(road.Get_VelocityLimit(), 14.0f);
  EXPECT_FLOAT_EQ(road.Get_VelocityIncrease(), 0.6f);
  const Table_Effect effect;
  EXPECT_EQ(effect.Get_EffectImagePath(EFFECT_CURSOR_BLUE), "Image/Effect/CursorEffect/cursor_blue.png");
  EXPECT_EQ(effect.Get_EffectImagePath(EFFECT_PARTICLE_LINE),
            "Image/Effect/ParticleEffect/particle_line.png");
  EXPECT_EQ(effect.Get_EffectActionPath(EFFECTACTION_COMBINESIGN), "UserNode/Effect/CombineSignEffet.csb");
  EXPECT_EQ(effect.Get_EffectActionPath(EFFECTACTION_CARJUMP), "UserNode/Effect/CarJumpEffectNode.csb");
  // An action index without a record gives an empty path, not the path of another action.
  EXPECT_EQ(effect.Get_EffectActionPath(static_cast<Index_EffectAction>(7)), "");
}

TEST(TableSound, PathsByIndex) {
  const Table_Sound sound;
  EXPECT_EQ(sound.Get_SfxSoundPath(SFX_BUTTON_HIT), "Sound/sfx_button_hit.ogg");
  EXPECT_EQ(sound.Get_SfxSoundPath(SFX_CARSELECT0), "Sound/sfx_carselect0.ogg");
  EXPECT_EQ(sound.Get_SfxSoundPath(SFX_COMBINE0), "Sound/sfx_combine0.ogg");
  EXPECT_EQ(sound.Get_SfxSoundPath(SFX_JACOAPPEAR), "Sound/sfx_jacoappear.ogg");
  // The effects are numbered 0 to 52, so 53 is the first index past the end and must give an empty
  // path.
  EXPECT_EQ(sound.Get_SfxSoundPath(static_cast<INDEX_SFXSOUND>(53)), "");
  EXPECT_EQ(sound.Get_MusicSoundPath(MUSIC_NONE), "");
  EXPECT_EQ(sound.Get_MusicSoundPath(MUSIC_MONSTER_APPEAR), "Sound/music_monster_appear.ogg");
  const std::vector<std::string> sfx = sound.Get_SfxSoundPathList();
  ASSERT_EQ(sfx.size(), 53u);
  // A position in the list equals the enum value, so entry 17 is the same file that SFX_BUTTON_HIT
  // gives when asked for by index.
  EXPECT_EQ(sfx[17], "Sound/sfx_button_hit.ogg");
  // A set drops duplicates, so keeping the size of 53 proves that no two effects share a file.
  EXPECT_EQ(std::set<std::string>(sfx.begin(), sfx.end()).size(), 53u);
  const std::vector<std::string> music = sound.Get_MusicSoundPathList();
  // MUSIC_NONE has an empty path and no entry here, so the list starts at the title music rather
  // than at a blank.
  ASSERT_EQ(music.size(), 7u);
  EXPECT_EQ(music.front(), "Sound/music_title.ogg");
  EXPECT_EQ(music.back(), "Sound/music_ending.ogg");
}

// Stands in for a text widget: remembers the fonts set on it.
struct FontRecorder {
  // Holds one entry per call, in call order. The tests read its length as the number of times the
  // font was set, and an empty list as a font left alone.
  std::vector<std::string> fonts;
  // Get_TextFor is a template over the widget type. As this is the one function the recorder
  // offers, the test compiles only while Get_TextFor asks nothing more of a widget.
  void setFontFile(const std::string& font) { fonts.push_back(font); }
};

// The device language is shared by the whole process, so it goes back to English after each test
// and a Korean setting can't leak into the next one.
class TableTextLanguage : public ::testing::Test {
 protected:
  void TearDown() override { engine::Device::setLanguage(engine::Language::English); }
};

TEST_F(TableTextLanguage, KoreanTextsSetTheKoreanFont) {
  engine::Device::setLanguage(engine::Language::Korean);
  FontRecorder widget;
  // The Korean text for this entry is empty, yet the font is still set: the font follows the
  // language, not the text found.
  EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_MONSTER), "");
  EXPECT_EQ(widget.fonts, std::vector<std::string>{"Font/NanumBarunGothic.ttf"});
  EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_SURVIVALMODE_PAGE), "서바이벌\n    모드");
  EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_ROCKETPUNCH), "\n로켓펀치");
  EXPECT_EQ(Table_Text::Get_TextFor(&widget, static_cast<C_R_TEXT>(23)), "");
  // Four calls were made with the widget, and each set the font, including the one for the unknown
  // index 23.
  EXPECT_EQ(widget.fonts.size(), 4u);
  // Without a widget the text still comes back. The template argument is spelled out because it
  // can't be deduced from nullptr.
  EXPECT_EQ(Table_Text::Get_TextFor<FontRecorder>(nullptr, C_R_TEXT_EXP), "경험치");
}

TEST_F(TableTextLanguage, TheEngineTextWidgetGetsTheFontButNotTheString) {
  engine::Ref<engine::Text> widget = engine::make<engine::Text>();
  widget->setFontFile("Font/Other.ttf");
  widget->setString("before");
  engine::Device::setLanguage(engine::Language::English);
  // English returns its text without touching the font, so the one set beforehand must survive
  // this call.
  EXPECT_EQ(Table_Text::Get_Text(widget.get(), C_R_TEXT_FAILED), "FAILED");
  EXPECT_EQ(widget->fontFile(), "Font/Other.ttf");
  engine::Device::setLanguage(engine::Language::Korean);
  EXPECT_EQ(Table_Text::Get_Text(widget.get(), C_R_TEXT_FAILED), "패배");
  EXPECT_EQ(widget->fontFile(), "Font/NanumBarunGothic.ttf");
  // Get_Text only returns the text. Showing it is up to the caller, who must pass the result to
  // setString; the widget still holds its old string.
  EXPECT_EQ(widget->string(), "before");
}

TEST_F(TableTextLanguage, EveryOtherLanguageIsEnglishAndLeavesTheFont) {
  const engine::Language languages[] = {engine::Language::English, engine::Language::Japanese,
                                        engine::Language::French, engine::Language::Chinese};
  for (const engine::Language language : languages) {
    engine::Device::setLanguage(language);
    FontRecorder widget;
    EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_MONSTER), "MONSTER");
    EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_SURVIVALMODE_PAGE), "SURVIVAL\n  MODE");
    EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_TUTORIAL_QUESTION),
              "Do you\nwant to know\nhow to play?");
    EXPECT_EQ(Table_Text::Get_TextFor(&widget, C_R_TEXT_EXP), "EXP");
    EXPECT_EQ(Table_Text::Get_TextFor(&widget, static_cast<C_R_TEXT>(-1)), "");
    // none
    EXPECT_TRUE(widget.fonts.empty());
  }
}

TEST(TableText, SkillTextsFollowTheSkillLevel) {
  const char* const english[] = {"ROCKET\nPUNCH",     "SUPER\nROCKET\nPUNCH",
                                 "MISSILE\nLAUNCHER", "SUPER\nMISSILE\nLAUNCHER",
                                 "SWORD\nATTACK",     "SUPER\nSWORD\nATTACK"};
  // The skill texts sit at indexes 11 to 16 in skill order: k = 1 reads index 11, the rocket
  // punch, and k = 6 reads index 16, the super sword attack. Inserting a text before them would
  // break this arithmetic.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Table_Text::Get_EnglishText(static_cast<C_R_TEXT>(10 + k)), english[k - 1]);
    EXPECT_EQ(Table_Text::Get_KoreanText(static_cast<C_R_TEXT>(10 + k)).substr(0, 1), "\n");
  }
}

// The lookup needs an exact match. A lower-case name or one with a trailing space is not found,
// and a name not found comes back unchanged, which callers can use to tell that there is no
// translation.
TEST(TableText, PartsNamesAndSlotLabels) {
  const std::pair<const char*, const char*> names[] = {
      {"ZORVIN", "조르빈"},
      {"DIVEDUD-1", "메가보이-1"},
      {"R UDAR-3", "T 울프-3"},
      {"VODU-1", "킹-1"},
      {"vodu-1", "vodu-1"},
      {"UNKNOWN", "UNKNOWN"},
      {"", ""},
      {"ZORVIN ", "ZORVIN "},
  };
  for (const auto& [name, korean] : names) EXPECT_EQ(Table_Text::Get_PartsNameText(name), korean) << name;
  const std::pair<const char*, const char*> labels[] = {
      {"HEAD", "머리"},    {"BODY", "몸체"}, {"ARM 1", "왼팔"},
      {"ARM 2", "오른팔"}, {"LEGS", "다리"}, {"B_ARM", "B_ARM"},
  };
  for (const auto& [label, korean] : labels) EXPECT_EQ(Table_Text::Get_PartsTypeText(label), korean) << label;
}

// A replaced seed source is shared by all draws and may refer to a test's local variables, so it
// is taken out again after each test.
class TableRandomDraws : public ::testing::Test {
 protected:
  void TearDown() override { Table_Random::Set_SeedSource(nullptr); }
};

TEST_F(TableRandomDraws, IntegersCoverBothEnds) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Table_Random::Get_RandomInt(0, 0), 0);
  std::set<int> seen;
  // Stops as soon as all four values have been seen; the limit of 400 only ends the loop if one of
  // them never comes.
  for (int i = 0; i < 400 && seen.size() < 4; ++i) seen.insert(Table_Random::Get_RandomInt(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  for (int i = 0; i < 200; ++i) {
    const float f = Table_Random::Get_RandomFloat(1.5f, 2.0f);
    EXPECT_GE(f, 1.5f);
    // The integer range includes its upper end, but the float range does not. Equal float bounds
    // are still allowed and give that bound.
    EXPECT_LT(f, 2.0f);
  }
  EXPECT_FLOAT_EQ(Table_Random::Get_RandomFloat(3.0f, 3.0f), 3.0f);
}

TEST_F(TableRandomDraws, AReplacedSeedSourceMakesDrawsRepeatable) {
  unsigned next = 1;
  // The counter is captured by reference, so setting it back to 1 below replays the same seeds.
  // Each draw takes one seed: 1 for the first, 2 for the second and so on.
  Table_Random::Set_SeedSource([&next] { return next++; });
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Table_Random::Get_RandomInt(0, 1000000));
  next = 1;
  std::vector<int> second;
  for (int i = 0; i < 20; ++i) second.push_back(Table_Random::Get_RandomInt(0, 1000000));
  EXPECT_EQ(first, second);
  // Each call still builds a fresh generator: one seed gives one value.
  Table_Random::Set_SeedSource([] { return 42u; });
  EXPECT_EQ(Table_Random::Get_RandomInt(0, 1000000), Table_Random::Get_RandomInt(0, 1000000));
}

TEST_F(TableRandomDraws, TheFreshTwisterDrawsWhatAFreshMersenneTwisterDraws) {
  // The seeds cover zero, all bits set and both sides of the top bit. 5489 is the default seed of
  // std::mt19937.
  for (uint32_t seed : {0u, 1u, 42u, 5489u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    SCOPED_TRACE(seed);
    Table_FreshTwister fresh(seed);
    // The standard generator is the reference. It renews its 624 words of state every 624 draws,
    // so 1400 draws run through two full batches and 152 draws of a third.
    std::mt19937 whole(seed);
    // Past the first stirring of the state and into the second.
    for (int i = 0; i < 1400; ++i) ASSERT_EQ(fresh(), whole()) << "draw " << i;
  }
  // The draws the game makes, over ranges of every width.
  struct Range {
    int min, max;
  };
  // The widest range spans 2^32 values, more than an int can count, which exercises the width
  // arithmetic. The last one is given backwards and must behave like 3 to 7, hence the min and max
  // in the comparison.
  const Range ranges[] = {{0, 1}, {-5, 5}, {0, 1000000}, {0, INT_MAX}, {INT_MIN, INT_MAX}, {7, 3}};
  for (unsigned seed = 0; seed < 300; ++seed) {
    Table_Random::Set_SeedSource([seed] { return seed; });
    for (const Range& r : ranges) {
      // Built anew for each range because Get_RandomInt also starts from a fresh generator. A
      // shared one would already be past its first draw at the second range.
      std::mt19937 whole(seed);
      ASSERT_EQ(Table_Random::Get_RandomInt(r.min, r.max),
                engine::uniformInt(whole, std::min(r.min, r.max), std::max(r.min, r.max)))
          << seed << " " << r.min << ".." << r.max;
    }
    std::mt19937 whole(seed);
    // Compares the floats exactly, not within a tolerance: both sides must turn the same generator
    // output into the same value.
    ASSERT_EQ(Table_Random::Get_RandomFloat(-2.5f, 1e6f), engine::uniformReal(whole, -2.5f, 1e6f)) << seed;
  }
}

}  // namespace
