// The demo scene: built from its layout and the generated art, it plays its
// timeline looped, fills the loading bar, counts presses of its button with the
// button sound and plays the title music while it is shown. A missing or broken
// layout stops the program with one message naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "demo/demo_scene.h"
#include "desktop_app.h"
#include "desktop_fixture.h"
#include "engine/device.h"
#include "engine/events.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "engine/widgets.h"

namespace {
using engine::LayoutLoader;

// Each test builds the demo afresh with showDemo, moves it on with steps, and reads the outcome
// from the node tree and the recorder's log. The whole group is skipped when the layout file isn't
// among the assets.
class DemoTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The recorder keeps no calls unless asked, so without this every callsOf below would come
    // back empty.
    audio().setLogging(true);
    LayoutLoader::purgeCache();
    if (!engine::Files::exists(voltaris::kDemoLayout)) GTEST_SKIP() << "assets not built";
  }
  // The language is global to the process and the Korean test changes it, so it is put back here,
  // which also runs when a test stops early on a failed ASSERT.
  void TearDown() override {
    engine::Device::setLanguage(engine::Language::English);
    DesktopTest::TearDown();
  }

  // Shows a fresh demo; the step makes it the running scene.
  engine::Scene* showDemo() {
    // On a failed build this records the failure and returns null, so callers assert on the result
    // before using it. The single step at the end is frame 0 for the frame counts in the tests.
    std::string error;
    engine::Scene* demo = voltaris::createDemoScene(&error);
    EXPECT_NE(demo, nullptr) << error;
    if (!demo) return nullptr;
    engine::Director::instance().runWithScene(demo);
    steps(1);
    return demo;
  }
  engine::RecordingAudio& audio() {
    // The cast is to a reference, so it throws std::bad_cast if the director holds any other kind
    // of audio.
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  // A missing name, or a node that isn't a T, gives null and a failure that doesn't stop the test.
  // Callers therefore ASSERT on the pointers before dereferencing them.
  template <class T>
  T* part(engine::Scene* demo, const char* name) {
    T* node = LayoutLoader::findAs<T>(demo, name);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
  // The middle is taken in the node's own space and converted, so the result is a world point that
  // can be handed to the event dispatcher as a touch.
  static engine::Vec2 centre(const engine::Node* node) {
    return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
  }
};

// What the timeline animates, read off the tree.
struct Pose {
  float carRotation, carX, carY, raysRotation, monsterX, monsterY;
  uint8_t flashOpacity;
  engine::Color3 monsterColor;
  // Compares member by member with exact float equality, so a looped timeline has to return to the
  // very same values, not merely near ones. The != used by EXPECT_NE is derived from it.
  bool operator==(const Pose&) const = default;
};

// The four nodes are dereferenced unchecked, so the layout must contain all these names. The
// values are listed in the order of Pose's fields.
Pose poseOf(engine::Scene* demo) {
  const engine::Node* car = LayoutLoader::find(demo, "sprite_car_item");
  const engine::Node* rays = LayoutLoader::find(demo, "node_rays");
  const engine::Node* monster = LayoutLoader::find(demo, "sprite_monster");
  const engine::Node* flash = LayoutLoader::find(demo, "sprite_logo_flash");
  return {car->rotation(),       car->position().x,     car->position().y, rays->rotation(),
          monster->position().x, monster->position().y, flash->opacity(),  monster->color()};
}

TEST_F(DemoTest, PlaysItsTimelineLoopedAndTheTitleMusicWhileShown) {
  engine::Scene* demo = showDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_EQ(audio().liveTracks().size(), 1u);
  EXPECT_EQ(audio().liveTracks().begin()->second.path, voltaris::kDemoMusic);
  ASSERT_EQ(audio().callsOf("track").size(), 1u);
  EXPECT_TRUE(audio().callsOf("track")[0].loop);

  // Poses are taken at frames 20, 130 and 260. The middle one must differ, or a timeline that
  // stood still would pass the final comparison too. Frame 260 also reaches 20 frames into the
  // second round, so the single landing sound expected below means the landing comes later in the
  // round than that.
  steps(20);
  const Pose before = poseOf(demo);
  steps(110);  // the item car is flipping onto the monster, which flashes red
  const Pose during = poseOf(demo);
  EXPECT_NE(during.carRotation, 0);
  EXPECT_NE(during.monsterColor, engine::Color3(255, 255, 255));
  EXPECT_NE(during, before);
  steps(130);  // one whole round of 240 frames after `before`
  EXPECT_EQ(poseOf(demo), before);
  // The landing is heard once a round.
  EXPECT_EQ(audio().callsOf("play").size(), 1u);

  // The swap to an empty scene is carried out by the next step, so the music is checked only after
  // it.
  engine::Director::instance().replaceScene(engine::Scene::create());
  steps(1);
  EXPECT_TRUE(audio().liveTracks().empty()) << "the music stops with the demo";
}

TEST_F(DemoTest, LoadingBarFillsHoldsFullThenStartsAgain) {
  engine::Scene* demo = showDemo();
  ASSERT_NE(demo, nullptr);
  auto* bar = part<engine::LoadingBar>(demo, "loadingbar_load");
  auto* label = part<engine::Text>(demo, "text_loading");
  ASSERT_TRUE(bar && label);
  // Frames counted from the frame the demo became the running scene.
  struct Case {
    int frame;
    float percent;
    const char* text;
  };
  // Half full at frame 120 means 240 filling frames. One frame earlier than full, the bar is at
  // 100 * 239 / 240 = 99.58 percent and the label says 99, so the text rounds down and READY
  // appears only at a full bar. The last two rows check that the cycle restarts after the hold.
  const Case cases[] = {
      {0, 0, "LOADING 0%"},
      {120, 50, "LOADING 50%"},
      {voltaris::kDemoFillFrames - 1, 100.0f * (voltaris::kDemoFillFrames - 1) / voltaris::kDemoFillFrames,
       "LOADING 99%"},
      {voltaris::kDemoFillFrames, 100, "READY"},
      {voltaris::kDemoFillFrames + voltaris::kDemoHoldFrames - 1, 100, "READY"},
      {voltaris::kDemoFillFrames + voltaris::kDemoHoldFrames, 0, "LOADING 0%"},
      {voltaris::kDemoFillFrames + voltaris::kDemoHoldFrames + 120, 50, "LOADING 50%"},
  };
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Case frames are absolute while steps takes a distance, so the cases must stay in ascending
    // order.
    steps(c.frame - at);
    at = c.frame;
    EXPECT_NEAR(bar->percent(), c.percent, 0.01f);
    EXPECT_EQ(label->string(), c.text);
  }
}

TEST_F(DemoTest, ButtonCountsPressesReleasedOnItWithTheButtonSound) {
  engine::Scene* demo = showDemo();
  ASSERT_NE(demo, nullptr);
  auto* button = part<engine::Button>(demo, "button_start");
  auto* count = part<engine::Text>(demo, "text_count");
  ASSERT_TRUE(button && count);
  EXPECT_EQ(count->string(), "Press START");
  engine::EventDispatcher& events = engine::Director::instance().events();
  const engine::Vec2 on = centre(button);
  const engine::Vec2 off{on.x, on.y + 400};
  // Counts every effect played, the timeline's landing sound included. No frame is stepped after
  // showDemo in this test, so only the button can add to it.
  auto presses = [this] { return audio().callsOf("play").size(); };

  events.touchBegan(on);
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->shownTexture(), engine::TextureCache::shared().get(button->pressedImage()));
  EXPECT_LT(button->scaleX(), 1.0f);
  events.touchEnded(on);
  EXPECT_EQ(button->scaleX(), 1.0f);
  EXPECT_EQ(count->string(), "Pressed 1 time");
  ASSERT_EQ(presses(), 1u);
  EXPECT_EQ(audio().callsOf("play")[0].path, voltaris::kDemoButtonSound);

  events.touchBegan(on);
  events.touchEnded(on);
  EXPECT_EQ(count->string(), "Pressed 2 times");

  // Dragged off and released elsewhere: not a press.
  events.touchBegan(on);
  // Leaving the button already undoes the highlight and the shrinking, before the finger is
  // lifted.
  events.touchMoved(off);
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->scaleX(), 1.0f);
  events.touchEnded(off);
  EXPECT_EQ(count->string(), "Pressed 2 times");
  EXPECT_EQ(presses(), 2u);
}

TEST_F(DemoTest, KoreanPlayersGetTheKoreanButtonAndCounter) {
  // Set before showDemo so that the whole scene is built under Korean.
  engine::Device::setLanguage(engine::Language::Korean);
  engine::Scene* demo = showDemo();
  ASSERT_NE(demo, nullptr);
  auto* button = part<engine::Button>(demo, "button_start");
  auto* count = part<engine::Text>(demo, "text_count");
  ASSERT_TRUE(button && count);
  EXPECT_EQ(button->normalImage(), "Image/UI/Button/bt_start_norm_ko.png");
  EXPECT_EQ(button->pressedImage(), "Image/UI/Button/bt_start_press_ko.png");
  EXPECT_EQ(button->disabledImage(), "Image/UI/Button/bt_start_dis_ko.png");
  engine::Director::instance().events().touchBegan(centre(button));
  engine::Director::instance().events().touchEnded(centre(button));
  EXPECT_EQ(count->string(), "1번 눌렀어요");
}

// The program against asset folders whose demo layout is missing or wrong.
class DemoLayoutFaultTest : public ::testing::Test {
 protected:
  // Leaves an assets folder that exists but holds no layout. The test calls this again for each
  // case.
  void SetUp() override {
    LayoutLoader::purgeCache();
    dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "demo_layout_fault";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
  }
  // Keeps layouts read from the fault folder from lingering in the cache for later tests in this
  // process.
  void TearDown() override { LayoutLoader::purgeCache(); }
  void writeLayout(const std::string& text) {
    std::filesystem::create_directories(dir / "assets" / "Demo");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the program reads it.
    std::ofstream(dir / "assets" / voltaris::kDemoLayout) << text;
  }
  int run(std::string* err) {
    std::vector<std::string> args = {"voltaris",   "--headless",
                                     "--frames",   "2",
                                     "--assets",   (dir / "assets").string(),
                                     "--save-dir", (dir / "saves").string()};
    // These pointers reach into the strings of args, which must therefore not change or go away
    // until runProgram returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = voltaris::runProgram(int(argv.size()), argv.data());
    *err = testing::internal::GetCapturedStderr();
    return status;
  }
  std::filesystem::path dir;
};

TEST_F(DemoLayoutFaultTest, OneMessageNamingTheFile) {
  // Just the nodes the demo drives, and whatever a case adds.
  const std::string driven =
      R"({ "type": "loadingbar", "name": "loadingbar_load" }, { "type": "text", "name": "text_loading" },
         { "type": "text", "name": "text_count" })";
  struct Case {
    const char* name;
    std::optional<std::string> layout;  // none: no file at all
    int status;
    std::vector<std::string> mentions;
  };
  // In the last case the driven nodes are 0 to 2 and the button is 3, which makes the sprite with
  // the absent picture nodes[4].
  const Case cases[] = {
      {"missing", std::nullopt, 1, {"Demo/DemoScene.csb", "build the 'assets' target"}},
      {"bad JSON", std::string(R"({ "nodes": [ )"), 1, {"Demo/DemoScene.csb: line 1"}},
      {"misspelt field",
       std::string(R"({ "nodes": [ { "postion": [0, 0] } ] })"),
       1,
       {"Demo/DemoScene.csb: nodes[0].postion: unknown field"}},
      {"no button", R"({ "nodes": [ )" + driven + " ] }", 1, {"Demo/DemoScene.csb", "button_start"}},
      {"button of the wrong kind",
       R"({ "nodes": [ )" + driven + R"(, { "type": "sprite", "name": "button_start" } ] })",
       1,
       {"Demo/DemoScene.csb", "no button named \"button_start\""}},
      // A missing picture is warned about once and the demo runs without it.
      {"missing picture",
       R"({ "nodes": [ )" + driven +
           R"(, { "type": "button", "name": "button_start" }, { "type": "sprite", "image": "Image/none.png" } ] })",
       0,
       {"Demo/DemoScene.csb: nodes[4].image: Image/none.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file and cached layout, since all cases share one folder and one
    // process.
    SetUp();
    if (c.layout) writeLayout(*c.layout);
    std::string err;
    EXPECT_EQ(run(&err), c.status);
    // This also backs the find and rfind comparison below, which would hold for a message that
    // never appeared, as both would give npos.
    for (const std::string& mention : c.mentions) EXPECT_NE(err.find(mention), std::string::npos) << err;
    if (c.status != 0) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      // The run goes on and may say more (here the fonts are missing too), but names the picture once.
      EXPECT_EQ(err.find(c.mentions[0]), err.rfind(c.mentions[0])) << err;
    }
  }
}
}  // namespace
