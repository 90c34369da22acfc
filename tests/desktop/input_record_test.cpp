// Input recordings: the text format reads back what it wrote, a fault names the
// file and the line, a torn last line is left out with a warning, and a session recorded through the desktop
// input mapper replays to the same game: the title's option button opening the options with its sound, and
// the same last frame, pixel for pixel, when the program replays it; a focus change brings back only music
// that is switched on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Game_Application.h"
#include "app/Game_Reset.h"
#include "desktop_app.h"
#include "desktop_fixture.h"
#include "engine/layout.h"
#include "engine/sdl/input.h"
#include "engine/sdl/renderer.h"
#include "engine/store.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "input_record.h"
#include "options.h"
#include "property/Property_User.h"
#include "scene/Dialog_Option.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Title.h"
#include "sound/Effect_Sound.h"

namespace {
using voltaris::InputEvent;
using voltaris::InputKind;

// A folder of the running test's own: CTest runs the tests of this file side
// by side, and two recordings at one path would be one torn file.
std::filesystem::path outputDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "input_record_test" /
                   (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  return dir;
}

// Repeats a whole string, because the fill constructor of std::string repeats a single byte and
// could not repeat a letter of two bytes.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Runs the whole program inside this process and returns its exit code. The arguments are taken by
// value, since argv needs writable characters that stay in place during the call.
int runProgram(std::vector<std::string> args) {
  // The program's name goes in before any pointer is taken, because inserting moves the strings
  // and would leave earlier pointers stale.
  args.insert(args.begin(), "voltaris");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return voltaris::runProgram(int(argv.size()), argv.data());
}

TEST(InputRecordFormat, WritesLinesOfFrameEventAndValues) {
  EXPECT_EQ(voltaris::formatEvent({120, InputKind::TouchBegan, {355.5f, 402.25f}, 0}),
            "120 touch-began 355.5 402.25");
  // What follows the event's name depends on its kind: touches write their point, keys their code,
  // and a background event nothing, even though the struct has room for all of them.
  EXPECT_EQ(voltaris::formatEvent({7, InputKind::KeyReleased, {}, 6}), "7 key-released 6");
  EXPECT_EQ(voltaris::formatEvent({9, InputKind::Background, {}, 0}), "9 background");
  voltaris::InputRecordHeader header;
  header.seed = 42;
  header.device = engine::Size{768, 1024};
  header.design = {960, 1280};
  header.language = engine::Language::Korean;
  EXPECT_EQ(voltaris::formatHeader(header),
            "voltaris-input 1 seed=42 device=768x1024 design=960x1280 lang=ko");
}

TEST(InputRecordFormat, ARecordedFileReadsBackEqual) {
  voltaris::InputRecordHeader header;
  // The largest 32-bit unsigned seed, which a signed reading would lose. The device is left unset,
  // so its absence has to survive the round trip too.
  header.seed = 4294967295u;
  header.design = {720, 1280};
  // Every kind, and floats that only survive with every digit kept.
  const std::vector<InputEvent> events = {
      {1, InputKind::TouchBegan, {0.1f, 1279.999f}, 0},
      {1, InputKind::TouchMoved, {-3.25e-5f, 1e7f}, 0},
      {2, InputKind::TouchEnded, {1.0f / 3.0f, 2.0f / 3.0f}, 0},
      {5, InputKind::TouchBegan, {360, 640}, 0},
      {6, InputKind::TouchCancelled, {}, 0},
      {6, InputKind::Background, {}, 0},
      {6, InputKind::Foreground, {}, 0},
      {90, InputKind::KeyPressed, {}, 6},
      {90, InputKind::KeyReleased, {}, -17},
  };
  const auto file = outputDir() / "round_trip.rec";
  std::string error;
  auto recorder = voltaris::InputRecorder::open(file, header, &error);
  ASSERT_TRUE(recorder) << error;
  for (std::size_t i = 0; i < events.size(); ++i) {
    recorder->record(events[i]);
    // Index 3 is the fourth event, so the file read here holds four events and no end frame,
    // because finish has not been called.
    if (i == 3) {
      // Flushed as it goes: what is there so far reads back already.
      ASSERT_TRUE(recorder->flush(&error)) << error;
      auto partial = voltaris::readRecording(file, &error);
      ASSERT_TRUE(partial) << error;
      EXPECT_EQ(partial->events.size(), 4u);
      EXPECT_FALSE(partial->endFrame);
    }
  }
  // Writes the closing line with frame 95, five frames after the last event.
  ASSERT_TRUE(recorder->finish(95, &error)) << error;
  recorder.reset();

  auto read = voltaris::readRecording(file, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->header, header);
  EXPECT_EQ(read->events, events);
  EXPECT_EQ(read->endFrame, 95u);
  // The player stops at the recorded end, 95, and not at frame 90 where the last event lies, so
  // the quiet frames at the end are replayed too.
  EXPECT_EQ(voltaris::InputPlayer(*read).lastFrame(), 95u);
}

TEST(InputRecordFormat, FaultsNameTheFileAndTheLine) {
  const std::string head = "voltaris-input 1 seed=3 device=none design=720x1280 lang=en\n";
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"", 1, "empty"},
      {"hello 1 design=720x1280 lang=en\n", 1, "not an input recording"},
      {"voltaris-input 2 design=720x1280 lang=en\n", 1, "version '2'"},
      {"voltaris-input 1 seed=-1 design=720x1280 lang=en\n", 1, "seed '-1'"},
      {"voltaris-input 1 design=720x1280\n", 1, "no lang"},
      {"voltaris-input 1 design=0x1280 lang=en\n", 1, "design '0x1280'"},
      {"voltaris-input 1 design=720x1280 lang=fr\n", 1, "lang 'fr'"},
      {"voltaris-input 1 design=720x1280 lang=en speed=2\n", 1, "unknown header field 'speed=2'"},
      {"# made by hand\n\n" + head + "x touch-began 1 2\n", 4, "frame 'x'"},
      {head + "0 touch-began 1 2\n", 2, "frame '0'"},
      {head + "5 poke 1 2\n", 2, "unknown event 'poke'"},
      {head + "5 touch-began 1\n", 2, "touch-began needs x and y"},
      {head + "5 touch-moved 1 nan\n", 2, "touch-moved needs x and y as numbers"},
      {head + "5 touch-ended 1 2e99\n", 2, "touch-ended needs x and y as numbers"},
      {head + "5 touch-cancelled 1 2\n", 2, "takes nothing after it"},
      {head + "5 key-pressed back\n", 2, "key-pressed needs a whole key code"},
      {head + "5 key-pressed\n", 2, "key-pressed needs a key code"},
      {head + "5 background\n9 touch-began 1 2\n8 touch-ended 1 2\n", 4, "frame 8 comes after frame 9"},
      {head + "5 end\n6 background\n", 3, "nothing may follow"},
      {head + "5\n", 2, "no event"},
      // Frames stop where a session could reach, so a replay always ends.
      {head + "1000000000000 end\n", 2, "frame '1000000000000' is not a frame number from 1 to 2147483647"},
      {head + "2147483648 touch-began 1 2\n", 2, "frame '2147483648'"},
      // A quoted token is cut short, at a whole letter.
      {head + "5 " + std::string(4000, 'p') + "\n", 2, "unknown event 'pppppppppppppppp"},
      // No line of a recording comes near 4096 bytes: a longer one is refused whatever it holds,
      // the header, an event, a comment, or the torn last line.
      {head + "5 touch-began 1 " + std::string(4096 - 16, '2') + "\n", 2, "touch-began needs x and y as"},
      {head + "5 touch-began 1 " + std::string(4096 - 15, '2') + "\n", 2,
       "a line longer than 4096 bytes: not an input recording"},
      {head + "5 background " + std::string(10'000'000, ' ') + "\n", 2, "a line longer than 4096 bytes"},
      {head + "# " + std::string(5000, 'c') + "\n", 2, "a line longer than 4096 bytes"},
      {head + "5 background" + std::string(5000, ' '), 2, "a line longer than 4096 bytes"},
      {"voltaris-input 1 design=720x1280 lang=en " + std::string(5000, 'x') + "\n", 1,
       "a line longer than 4096 bytes"},
      {std::string(1'000'000, '\0'), 1, "a line longer than 4096 bytes"},
      {head + "5 x" + repeated("\u00e9", 40) + "\n", 2,
       "unknown event 'x" + repeated("\u00e9", 15) + "\u2026'"},
      // The header is needed whole.
      {"voltaris-input 1 design=720x1280 lang=en", 1, "the header has no line break"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(voltaris::parseRecording(in, "session.rec", &error)) << c.text.substr(0, 200);
    EXPECT_EQ(error.rfind("session.rec:" + std::to_string(c.line) + ": ", 0), 0u) << error.substr(0, 200);
    EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 160u) << error.substr(0, 200);
  }
  // Comments, blank lines and Windows line ends are fine; input after the
  // end frame (a key that quit) is kept, not played.
  std::istringstream fine("# a comment\r\n" + head + "\n12 key-released 6\r\n11 end\n");
  std::string error;
  auto read = voltaris::parseRecording(fine, "session.rec", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events.size(), 1u);
  EXPECT_EQ(read->endFrame, 11u);
}

// `text`, then zero bytes as a device gives them, a small piece at a time:
// 64 MiB of them, as good as endless for a reader that wants a line break;
// counts the zero bytes the reader took.
class TextThenZeros : public std::streambuf {
 public:
  explicit TextThenZeros(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  std::size_t zerosGiven() const { return zerosGiven_; }

 protected:
  int_type underflow() override {
    if (zerosGiven_ >= (64u << 20)) return traits_type::eof();
    zerosGiven_ += sizeof zeros_;
    setg(zeros_, zeros_, zeros_ + sizeof zeros_);
    return traits_type::to_int_type(zeros_[0]);
  }

 private:
  std::string text_;
  char zeros_[1024] = {};
  std::size_t zerosGiven_ = 0;
};

// An input without end and without a line break is refused as soon as its
// line passes the bound, after the header or in its place.
TEST(InputRecordFormat, AnEndlessLineIsRefusedOnceItPassesTheBound) {
  const std::string head = "voltaris-input 1 design=720x1280 lang=en\n";
  for (const std::string& before : {std::string(), head, head + "3 touch-began 1 2\n12"}) {
    SCOPED_TRACE(before);
    TextThenZeros bytes(before);
    std::istream endless(&bytes);
    std::string error;
    EXPECT_FALSE(voltaris::parseRecording(endless, "zero", &error));
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    EXPECT_EQ(error, "zero:" + std::to_string(line) +
                         ": a line longer than 4096 bytes: not an input recording, or a damaged one");
    EXPECT_LE(bytes.zerosGiven(), 4096u + 1024u);
  }
}

// What a crash leaves: the file ends inside a line. Cut anywhere in the last
// line, the rest replays and the torn line is named; cut inside its last number
// it must not replay a touch at a wrong point.
TEST(InputRecordFormat, ALastLineCutShortIsLeftOutWithAWarning) {
  const std::string head = "voltaris-input 1 design=720x1280 lang=en\n20 touch-began 360 312\n";
  const std::string whole = head + "24 touch-ended 361.5 313\n";
  // Goes from a cut right after the second line, which leaves a whole file with one event, to the
  // full text. In between lies "24 touch-ended 361.5 31", which reads well but means another
  // point.
  for (std::size_t cut = head.size(); cut <= whole.size(); ++cut) {
    SCOPED_TRACE(whole.substr(head.size(), cut - head.size()));
    std::istringstream in(whole.substr(0, cut));
    std::string error;
    auto read = voltaris::parseRecording(in, "session.rec", &error);
    ASSERT_TRUE(read) << error;
    // With the full text only the line break is new compared with the cut before it. That break is
    // the one sign that 313 is finished, so without it the line is dropped although no digit is
    // missing.
    const bool complete = cut == whole.size(), none = cut == head.size();
    ASSERT_EQ(read->events.size(), complete ? 2u : 1u);
    // The line before the torn one must come through unchanged at each cut.
    EXPECT_EQ(read->events[0].location.y, 312);
    if (complete) {
      EXPECT_EQ(read->events[1].location.y, 313);
    }
    EXPECT_EQ(read->warning.empty(), complete || none) << read->warning;
    if (!read->warning.empty()) {
      EXPECT_EQ(read->warning.rfind("session.rec:3: ", 0), 0u) << read->warning;
      EXPECT_NE(read->warning.find("no line break"), std::string::npos) << read->warning;
    }
  }
  // A torn comment loses nothing and says nothing.
  std::istringstream comment(head + "# a no");
  std::string error;
  auto read = voltaris::parseRecording(comment, "session.rec", &error);
  ASSERT_TRUE(read) << error;
  // A comment plays nothing, so cutting it short changes no replay and needs no warning.
  EXPECT_TRUE(read->warning.empty()) << read->warning;
}

TEST(InputRecordFormat, OptionsTakeOneFileAndNotBoth) {
  std::string error;
  // Both spellings are accepted: the name as the next argument, here, and the name after an equals
  // sign, below.
  auto options = voltaris::parseOptions({"--record", "a.rec"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->record, "a.rec");
  options = voltaris::parseOptions({"--replay=b.rec"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->replay, "b.rec");
  EXPECT_FALSE(voltaris::parseOptions({"--replay"}, &error));
  EXPECT_EQ(error, "--replay needs a file name");
  // An empty name after the equals sign is a fault. The x that follows is not taken as the name in
  // its place.
  EXPECT_FALSE(voltaris::parseOptions({"--record=", "x"}, &error));
  EXPECT_FALSE(voltaris::parseOptions({"--record", "a.rec", "--replay", "a.rec"}, &error));
  EXPECT_EQ(error, "--record and --replay cannot be used together");
  EXPECT_NE(voltaris::usage().find("P = pause/resume"), std::string::npos);
}

TEST(InputRecordFormat, TheProgramRefusesABrokenOrUnwritableFileInOneMessage) {
  const auto dir = outputDir();
  const auto broken = dir / "broken.rec";
  std::ofstream(broken) << "voltaris-input 1 design=720x1280 lang=en\n3 touch-began 1\n";
  const auto saves = (dir / "saves").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--headless", "--replay", broken.string(), "--assets", VOLTARIS_ASSET_DIR,
                        "--save-dir", saves}),
            1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(broken.string() + ":2: touch-began needs x and y"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--headless", "--replay", (dir / "missing.rec").string(), "--assets",
                        VOLTARIS_ASSET_DIR, "--save-dir", saves}),
            1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("missing.rec: cannot open the recording"), std::string::npos) << err;

  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--headless", "--replay", dir.string(), "--assets", VOLTARIS_ASSET_DIR, "--save-dir",
                        saves}),
            1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(dir.string() + ": is a folder, not a recording"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // The zero device: bytes without end and no line break.
  if (std::filesystem::exists("/dev/zero")) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram({"--headless", "--replay", "/dev/zero", "--assets", VOLTARIS_ASSET_DIR, "--save-dir",
                          saves}),
              1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        err,
        "voltaris: /dev/zero:1: a line longer than 4096 bytes: not an input recording, or a damaged one\n");
  }

  // A torn last line is named and the rest replays.
  const auto torn = dir / "torn.rec";
  std::ofstream(torn) << "voltaris-input 1 design=720x1280 lang=en\n3 touch-began 1 2\n4 touch-ended 1 2";
  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--headless", "--replay", torn.string(), "--assets", VOLTARIS_ASSET_DIR, "--save-dir",
                        saves}),
            0);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(torn.string() + ":3: the last line has no line break"), std::string::npos) << err;

  const auto unwritable = dir / "no-such-folder" / "session.rec";
  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--headless", "--frames", "1", "--record", unwritable.string(), "--assets",
                        VOLTARIS_ASSET_DIR, "--save-dir", saves}),
            1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(unwritable.string() + ": cannot write the recording"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A title session as the program runs one: the game from its launch, the
// mouse through the input mapper, every input recorded before it is applied.
class RecordedTitleTest : public DesktopTest {
 protected:
  // The title is up and its cover open well before the press.
  static constexpr uint64_t kPressFrame = 80, kReleaseFrame = 84, kLastFrame = 100;
  // The path by which the button's sound is picked out of the logged audio calls.
  static constexpr const char* kButtonSound = "Sound/sfx_button_hit.ogg";

  void SetUp() override {
    DesktopTest::SetUp();
    if (!engine::Files::exists(Scene_Title::kLayoutPath)) GTEST_SKIP() << "assets not built";
    file = outputDir() / "press.rec";
  }
  void TearDown() override {
    Forget();
    DesktopTest::TearDown();
  }
  // Everything of the game forgotten, as the program forgets it.
  static void Forget() { Game_Reset(); }

  // The game launched on a fresh profile, as the program launches it.
  void startGame() {
    Forget();
    engine::KeyValueStore::openShared({});
    audio().setLogging(true);
    engine::Director::instance().setFrameSize({720, 1280});
    ASSERT_TRUE(Game_Application::Set_Launch());
  }
  engine::RecordingAudio& audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }

  static engine::Vec2 centreOf(const engine::Node* node) {
    return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
  }
  static engine::Vec2 buttonCentre() { return centreOf(Scene_Title::Get()->Get_ButtonOption()); }
  static SDL_Event mouse(Uint32 type, engine::Vec2 world) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(world.x);
    e.button.y = int(1280 - world.y);  // a 720 x 1280 window, y down
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  // What the window hands the input mapper just before a frame; made at that
  // moment, so it can aim at what is on screen then.
  struct Scripted {
    uint64_t frame;
    std::function<SDL_Event()> event;
  };
  // Records a session on the launched game through the desktop input mapper,
  // to `lastFrame`: every input recorded, then applied, as the program does.
  void recordSession(const std::vector<Scripted>& script, uint64_t lastFrame) {
    engine::Director& director = engine::Director::instance();
    startGame();
    voltaris::InputRecordHeader header;
    header.seed = 7;
    std::string error;
    auto recorder = voltaris::InputRecorder::open(file, header, &error);
    ASSERT_TRUE(recorder) << error;
    const auto received = [&](InputKind kind, engine::Vec2 location) {
      const InputEvent event{director.frameCount() + 1, kind, location, 0};
      recorder->record(event);
      voltaris::applyInput(event);
    };
    engine::sdl::InputMapper input;
    input.setGeometry({720, 1280}, {720, 1280});
    input.route = [&](const engine::sdl::MappedInput& in) {
      received(in.kind == engine::sdl::MappedInput::Kind::TouchBegan ? InputKind::TouchBegan
                                                                     : InputKind::TouchEnded,
               in.location);
    };
    input.hooks.enterBackground = [&] { received(InputKind::Background, {}); };
    input.hooks.enterForeground = [&] { received(InputKind::Foreground, {}); };
    while (director.frameCount() < lastFrame) {
      const uint64_t next = director.frameCount() + 1;
      for (const Scripted& step : script) {
        if (step.frame == next) input.handle(step.event());
      }
      director.step();
      EXPECT_TRUE(recorder->flush(&error)) << error;
    }
    EXPECT_TRUE(recorder->finish(director.frameCount(), &error)) << error;
  }
  // The recording replayed on a newly launched game, to its last frame.
  void replay() {
    std::string error;
    auto recording = voltaris::readRecording(file, &error);
    ASSERT_TRUE(recording) << error;
    startGame();
    voltaris::InputPlayer player(std::move(*recording));
    engine::Director& director = engine::Director::instance();
    while (director.frameCount() < player.lastFrame()) {
      player.deliver(director.frameCount() + 1);
      director.step();
    }
    EXPECT_TRUE(player.done());
  }

  // Records a click on the title's option button; returns the last frame's pixels.
  engine::Image recordPress() {
    recordSession({{kPressFrame, [] { return mouse(SDL_MOUSEBUTTONDOWN, buttonCentre()); }},
                   {kReleaseFrame, [] { return mouse(SDL_MOUSEBUTTONUP, buttonCentre()); }}},
                  kLastFrame);
    EXPECT_NE(Dialog_Option::Get(), nullptr);
    std::string error;
    auto renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280, &error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    renderer->render(*engine::Director::instance().runningScene());
    return renderer->readPixels();
  }

  // Both tests use this one name, and each records it anew before reading it.
  std::filesystem::path file;
};

TEST_F(RecordedTitleTest, ReplayOpensTheOptionsWithTheButtonSound) {
  recordPress();
  std::string error;
  auto recording = voltaris::readRecording(file, &error);
  ASSERT_TRUE(recording) << error;
  ASSERT_EQ(recording->events.size(), 2u);
  EXPECT_EQ(recording->events[0].frame, kPressFrame);
  EXPECT_EQ(recording->events[1].frame, kReleaseFrame);
  EXPECT_EQ(recording->endFrame, kLastFrame);

  // A second launch from a cleared state, with the frame count and sound log starting over, so the
  // frame numbers of the file fit again.
  startGame();
  // The recording is moved into the player and must not be read after this. The end frame is asked
  // of the player from here on.
  voltaris::InputPlayer player(std::move(*recording));
  engine::Director& director = engine::Director::instance();
  auto buttonSounds = [this] {
    std::vector<uint64_t> frames;
    for (const auto& call : audio().callsOf("play")) {
      if (call.path == kButtonSound) frames.push_back(call.frame);
    }
    return frames;
  };
  while (director.frameCount() < player.lastFrame()) {
    // Delivers the input of the coming frame before its step, just as it was applied while
    // recording.
    player.deliver(director.frameCount() + 1);
    // The release of frame 84 has been delivered but the frame has not run, so the dialog opens
    // within the delivery itself. The sound is logged under 83, the count of finished frames at
    // that moment.
    if (director.frameCount() + 1 == kReleaseFrame) {
      EXPECT_NE(Dialog_Option::Get(), nullptr);
      EXPECT_EQ(buttonSounds(), std::vector<uint64_t>{kReleaseFrame - 1});  // heard just before that frame
    } else if (director.frameCount() + 1 < kReleaseFrame) {
      // Up to frame 83 the dialog must stay away, so the press at frame 80 alone does not open it.
      EXPECT_EQ(Dialog_Option::Get(), nullptr);
    }
    director.step();
  }
  EXPECT_TRUE(player.done());
  EXPECT_NE(Dialog_Option::Get(), nullptr);
  // Counted again at the end, so a second sound during the last frames would be noticed.
  EXPECT_EQ(buttonSounds().size(), 1u);
}

TEST_F(RecordedTitleTest, TheProgramReplayingHeadlessEndsOnTheRecordedPixels) {
  const engine::Image recorded = recordPress();
  ASSERT_EQ(recorded.width, 720);
  Forget();
  const auto shot = outputDir() / "replayed.png";
  std::filesystem::remove(shot);
  testing::internal::CaptureStderr();
  // No --frames: the replay runs to the recording's end.
  EXPECT_EQ(runProgram({"--headless", "--replay", file.string(), "--screenshot", shot.string(), "--assets",
                        VOLTARIS_ASSET_DIR, "--save-dir", (outputDir() / "saves").string()}),
            0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("may not play the same"), std::string::npos) << err;
  std::ifstream in(shot, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto replayed = engine::Image::decodePng(png);
  ASSERT_TRUE(replayed) << shot;
  ASSERT_EQ(replayed->width, recorded.width);
  ASSERT_EQ(replayed->height, recorded.height);
  EXPECT_TRUE(replayed->rgba == recorded.rgba);
}

// The window losing and regaining its focus pauses the music and brings it back,
// but not music the player switched off in the options: it stays silent.
TEST_F(RecordedTitleTest, AFocusChangeBringsBackOnlyMusicThatIsSwitchedOn) {
  constexpr uint64_t kBoxPress = 100, kBoxRelease = 104, kFocus = 120, kEnd = 140;
  const auto musicBox = [] { return centreOf(Dialog_Option::Get()->Get_CheckBoxMusic()); };
  for (const bool switchOff : {false, true}) {
    SCOPED_TRACE(switchOff ? "music switched off" : "music on");
    std::vector<Scripted> script = {
        {kPressFrame, [] { return mouse(SDL_MOUSEBUTTONDOWN, buttonCentre()); }},
        {kReleaseFrame, [] { return mouse(SDL_MOUSEBUTTONUP, buttonCentre()); }},
        {kFocus, [] { return window(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {kFocus, [] { return window(SDL_WINDOWEVENT_FOCUS_GAINED); }},
    };
    if (switchOff) {
      script.push_back({kBoxPress, [&] { return mouse(SDL_MOUSEBUTTONDOWN, musicBox()); }});
      script.push_back({kBoxRelease, [&] { return mouse(SDL_MOUSEBUTTONUP, musicBox()); }});
    }
    recordSession(script, kEnd);
    replay();
    EXPECT_EQ(Property_User::Get()->Get_IsPlayMusic(), !switchOff);
    const auto& tracks = audio().liveTracks();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks.begin()->second.path, "Sound/music_title.ogg");
    EXPECT_EQ(tracks.begin()->second.paused, switchOff);
    const auto pauses = audio().callsOf("pause");
    ASSERT_EQ(pauses.size(), switchOff ? 2u : 1u) << "the box, then the focus";
    EXPECT_EQ(pauses.back().frame, kFocus - 1);
    EXPECT_EQ(audio().callsOf("resume").size(), switchOff ? 0u : 1u);
  }
}
}  // namespace
