// The program: its command line, frame pacing, and whole headless runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/Asset_Check.h"
#include "desktop_app.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "frame_pacer.h"
#include "frame_times.h"
#include "options.h"
#include "stderr_hold.h"

namespace {
using voltaris::Options;
using voltaris::parseOptions;

TEST(Options, ReadsEveryOptionInBothSpellings) {
  std::string error;
  // The arguments mix `--name value` with `--name=value` and leave out the program's name, which
  // only `runProgram` expects in front.
  auto options = parseOptions(
      {"--headless", "--frames", "120", "--screenshot=out.png", "--device", "768x1024", "--fullscreen",
       "--lang=ko", "--save-dir", "saves", "--assets", "a", "--seed", "42", "--check-assets"},
      &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120u);
  EXPECT_EQ(options->screenshot, "out.png");
  EXPECT_EQ(options->device, engine::Size(768, 1024));
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->language, engine::Language::Korean);
  EXPECT_EQ(options->saveDir, "saves");
  EXPECT_EQ(options->assetDir, "a");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_TRUE(options->checkAssets);
  // An empty command line is valid. Frames and language then stay unset instead of taking a
  // default here, so the caller can tell "not given" from a value.
  auto defaults = parseOptions({}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->frames);
  EXPECT_FALSE(defaults->language);
}

TEST(Options, FaultsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // One kind of fault per case: an unknown name, a missing value, a negative or half-numeric
  // count, a size with one side or a zero side, a value given to a plain switch, a stray word. For
  // `--device` the test looks for the faulty size in the message, for the other options their
  // name.
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},          {{"--frames"}, "--frames"},     {{"--frames", "-3"}, "--frames"},
      {{"--frames", "12x"}, "--frames"}, {{"--device", "768"}, "768"},   {{"--device", "0x100"}, "0x100"},
      {{"--lang", "fr"}, "--lang"},      {{"--seed", "many"}, "--seed"}, {{"--headless=yes"}, "--headless"},
      {{"--save-dir"}, "--save-dir"},    {{"extra"}, "extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Fresh for each case, so a message left by the case before cannot satisfy the search below.
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(Options, LanguageAndDeviceTakeEitherCaseAndFaultsStateTheLimits) {
  std::string error;
  // The code is matched whatever its case, mixed case included, and the capital X between width
  // and height is taken like the small one.
  for (const char* code : {"ko", "KO", "Ko"}) {
    auto options = parseOptions({"--lang", code, "--device", "768X1024"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->language, engine::Language::Korean) << code;
    EXPECT_EQ(options->device, engine::Size(768, 1024));
  }
  auto english = parseOptions({"--lang=EN"}, &error);
  ASSERT_TRUE(english) << error;
  EXPECT_EQ(english->language, engine::Language::English);
  EXPECT_FALSE(parseOptions({"--lang", "fr"}, &error));
  EXPECT_NE(error.find("ko or en, not 'fr'"), std::string::npos) << error;
  // 16385 is one past the largest side and 0 one below the smallest; `big` is no size at all. All
  // three get the same message stating the range.
  for (const char* size : {"16385x100", "0x100", "big"}) {
    EXPECT_FALSE(parseOptions({"--device", size}, &error));
    EXPECT_NE(error.find("1 to 16384 pixels"), std::string::npos) << error;
  }
  // The help names every variable the language may come from.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    EXPECT_NE(voltaris::usage().find(variable), std::string::npos) << variable;
  }
}

TEST(Options, StageIsAnActAndStageOrSurvival) {
  std::string error;
  auto options = parseOptions({"--stage", "3-11", "--autoplay"}, &error);
  ASSERT_TRUE(options) << error;
  ASSERT_TRUE(options->stage);
  EXPECT_EQ(options->stage->act, 3);
  EXPECT_EQ(options->stage->stage, 11);
  EXPECT_FALSE(options->stage->survival);
  EXPECT_TRUE(options->autoplay);
  // The same variable is assigned again, so the stage checked below comes from this parse and not
  // from `3-11`.
  options = parseOptions({"--stage=survival"}, &error);
  ASSERT_TRUE(options && options->stage) << error;
  EXPECT_TRUE(options->stage->survival);
  // Survival is carried as act 4 with its flag set. Written as an act and stage, `4-2` is refused,
  // as the bad command lines further down show.
  EXPECT_EQ(options->stage->act, 4);
}

TEST(Options, TraceTakesAFileName) {
  std::string error;
  auto options = parseOptions({"--trace=events.jsonl"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->trace, "events.jsonl");
  // As the last argument the option has no value to take, which is a fault and not an empty file
  // name.
  EXPECT_FALSE(parseOptions({"--trace"}, &error));
  EXPECT_NE(error.find("--trace"), std::string::npos) << error;
  EXPECT_NE(voltaris::usage().find("--trace FILE"), std::string::npos);
}

// The parser and --help read one table; the docs' table of options must name each of them too.
TEST(Options, HelpAndTheProgramDocsListEveryOptionTheParserTakes) {
  // The path starts from the test data folder and climbs to the docs. A stream that fails to open
  // reads as an empty string, which the assertion on `docs` catches before the loop would blame
  // every option.
  std::ifstream in(std::string(VOLTARIS_TEST_DATA_DIR) + "/../../docs/program.md");
  const std::string docs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(docs.empty());
  const std::string help = voltaris::usage();
  for (const voltaris::OptionEntry& entry : voltaris::optionTable()) {
    SCOPED_TRACE(entry.name);
    std::string shown = entry.name;
    if (entry.argument) shown += std::string(" ") + entry.argument;
    // The two spaces in front and the one behind pin down the whole entry, so an option whose name
    // only begins a longer one is not taken as listed.
    EXPECT_NE(help.find("  " + shown + " "), std::string::npos) << help;
    std::string documented = shown;
    // A bare bar would end the cell in a Markdown table, so the docs write it as `\|`. The search
    // goes on two characters further to step over the backslash and the bar just written: in `a|b`
    // the bar at 1 becomes `\|` at 1 and 2, and the next search starts at 3. A smaller step would
    // find the same bar again and never end.
    for (std::size_t bar = documented.find('|'); bar != std::string::npos;
         bar = documented.find('|', bar + 2))
      documented.replace(bar, 1, "\\|");
    EXPECT_NE(docs.find("| `" + documented + "` |"), std::string::npos) << "docs/program.md lacks " << shown;
  }
}

TEST(Options, RendererAndFrameTimes) {
  std::string error;
  auto defaults = parseOptions({}, &error);
  ASSERT_TRUE(defaults) << error;
  // The renderer has an unset state besides Software and Gpu, so leaving the option out differs
  // from choosing either.
  EXPECT_FALSE(defaults->renderer);
  EXPECT_FALSE(defaults->frameTimes);
  auto options = parseOptions({"--renderer", "software", "--frame-times"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->renderer, Options::Renderer::Software);
  EXPECT_TRUE(options->frameTimes);
  options = parseOptions({"--renderer=gpu"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->renderer, Options::Renderer::Gpu);
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--renderer"}, {"--renderer", "opengl"}, {"--frame-times=yes"}}) {
    EXPECT_FALSE(parseOptions(bad, &error)) << bad.back();
    // Cuts `--frame-times=yes` down to `--frame-times`. Without an equals sign `find` gives
    // `npos`, and `substr` then keeps the whole name.
    EXPECT_NE(error.find(bad[0].substr(0, bad[0].find('='))), std::string::npos) << error;
  }
}

TEST(FrameTimes, CountsLateFramesAndTakesPercentiles) {
  voltaris::FrameTimes times;
  // 98 frames well inside 1/60 s, one just inside, one over by its present.
  for (int i = 0; i < 98; ++i) times.add(0.001, 0.004 + 0.00001 * i, 0.0005);
  // The three parts are seconds and are added up: 6 + 10 + 0.6 ms stays just below the 16.67 ms
  // limit, so the frame is not late.
  times.add(0.006, 0.010, 0.0006);  // 16.6 ms
  // 2 + 5 + 10 ms is over the limit although the first two parts alone are far below it, so the
  // present has to count towards lateness. It is also the longest frame in the summary.
  times.add(0.002, 0.005, 0.010);   // 17 ms
  EXPECT_EQ(times.count(), 100u);
  EXPECT_EQ(times.lateCount(), 1u);
  const std::string summary = times.summary();
  EXPECT_NE(summary.find("voltaris: frame times: 100 frames, 1 over 16.67 ms (longest 17.00 ms)"),
            std::string::npos)
      << summary;
  // Sorted, the present times are 98 of 0.5 ms, then 0.6 and 10 ms. Rank 50 gives 0.50 and rank 99
  // gives 0.60; the single 10 ms present is rank 100 and does not show here.
  EXPECT_NE(summary.find("voltaris: present: 50th percentile 0.50 ms, 99th 0.60 ms"), std::string::npos)
      << summary;
  // Nearest rank: of 1..10, the median is 5 and the 99th the largest.
  const std::vector<double> ten{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // The values go in descending, so a percentile that relied on the caller's order would fail. The
  // rank is the fraction times the count, rounded up: 0.5 × 10 is 5, and 0.99 × 10 = 9.9 becomes
  // 10.
  EXPECT_EQ(voltaris::FrameTimes::percentile(ten, 0.5), 5);
  EXPECT_EQ(voltaris::FrameTimes::percentile(ten, 0.99), 10);
  // A fraction of 0 would be rank 0, which does not exist, and gives the smallest value; an empty
  // list gives 0.
  EXPECT_EQ(voltaris::FrameTimes::percentile(ten, 0), 1);
  EXPECT_EQ(voltaris::FrameTimes::percentile({}, 0.5), 0);
}

TEST(StderrHold, WhatLibrariesWriteWaitsUntilReleased) {
  // The capture has to start before the hold, so that what the hold lets through lands in the
  // capture and can be compared.
  testing::internal::CaptureStderr();
  std::string held;
  {
    voltaris::StderrHold hold;
    std::fprintf(stderr, "library: device busy\n");
    // Releasing hands the held text to the caller and ends the holding at once: the next line goes
    // straight to standard error although `hold` is still in scope.
    held = hold.release();
    std::fprintf(stderr, "voltaris: ours\n");
  }
  // The released text is returned only and not printed as well, so the caller decides what becomes
  // of it.
  EXPECT_EQ(held, "library: device busy\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "voltaris: ours\n");
  // Never released by hand: passed on at the end of the hold.
  testing::internal::CaptureStderr();
  {
    voltaris::StderrHold hold;
    std::fprintf(stderr, "library: late\n");
  }
  // Read after the inner scope has closed, since the held line is passed on only when `hold` is
  // destroyed.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "library: late\n");
}

TEST(FramePacer, WholeStepsCatchingUpAtMostFive) {
  voltaris::FramePacer pacer;
  const double frame = 1.0 / 60.0;
  EXPECT_EQ(pacer.advance(frame * 0.5), 0);
  // The first half frame gave no step but was kept, and the two halves make one whole step.
  EXPECT_EQ(pacer.advance(frame * 0.5), 1);  // never half a step, the rest is owed
  EXPECT_EQ(pacer.advance(frame * 3), 3);
  // Two seconds are 120 steps at 60 Hz. Five are run and the other 115 dropped, otherwise the next
  // call would return five again instead of one.
  EXPECT_EQ(pacer.advance(2.0), 5);    // a two-second stall
  EXPECT_EQ(pacer.advance(frame), 1);  // and the backlog is not owed afterwards
  // A display a little off 60 Hz still gives one step per refresh.
  int total = 0;
  for (int i = 0; i < 600; ++i) {
    // Refreshes alternate between 3% short and 3% long. Plain adding up would give 0 steps for the
    // first (0.97 of a frame) and 2 for the second (2.00 in all), seen as a stutter, so the pacer
    // has to absorb small differences.
    const int steps = pacer.advance(i % 2 ? frame * 1.03 : frame * 0.97);
    EXPECT_EQ(steps, 1) << "refresh " << i;
    total += steps;
  }
  EXPECT_EQ(total, 600);
}

class ProgramTest : public ::testing::Test {
 protected:
  // A folder per test: CTest runs these side by side, and two runs on one
  // save folder would find it locked by the other.
  void SetUp() override {
    dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "program_test" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run of the same test left, so that no old save or output file can
    // influence the result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Runs the program inside the test process and returns its exit status. Unlike the fixture in
  // `program_run.h` it adds no options, so each test passes `--headless`, the assets and the save
  // folder itself where it needs them.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "voltaris");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so they are taken only after the program's
    // name is inserted, which may move the strings. `args` is a copy and outlives the call.
    for (auto& a : args) argv.push_back(a.data());
    return voltaris::runProgram(int(argv.size()), argv.data());
  }
  std::filesystem::path dir;
};

TEST_F(ProgramTest, BadCommandLineIsOneLineAndExits2) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"}, {"--stage", "4-2"}, {"--stage", "1-12"}, {"--stage", "x"}, {"--stage", "0-1"}}) {
    SCOPED_TRACE(args.back());
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(args), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    // The last argument is the unknown option itself in the first case and the refused stage in
    // the others; either way the message quotes it.
    EXPECT_NE(err.find("'" + args.back() + "'"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // Help that was asked for is no fault: it goes to standard output and the exit status is 0.
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--screenshot FILE"), std::string::npos);
}

TEST_F(ProgramTest, UncreatableSaveDirectoryIsNamedInOneMessage) {
  std::filesystem::create_directories(dir);
  // A regular file where a parent folder is needed makes creating the save directory fail for
  // every user. Permission bits would not stop a test run as root.
  const auto blocker = dir / "a-file";
  std::ofstream(blocker) << "x";
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--headless", "--frames", "1", "--assets", VOLTARIS_ASSET_DIR, "--save-dir",
                 (blocker / "saves").string()}),
            1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot create the save directory " + (blocker / "saves").string()), std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(ProgramTest, HeadlessRunStepsTheFramesAndWritesADesignSizedScreenshot) {
  const auto shot = dir / "tablet.png";
  std::filesystem::remove(shot);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--headless", "--frames", "30", "--device", "768x1024", "--screenshot", shot.string(),
                 "--assets", VOLTARIS_ASSET_DIR, "--save-dir", (dir / "saves").string()}),
            0);
  // Ends the capture and drops the text. GoogleTest allows one capture of standard error at a
  // time, so it must be closed before another starts.
  testing::internal::GetCapturedStderr();
  std::ifstream in(shot, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = engine::Image::decodePng(png);
  ASSERT_TRUE(image) << shot;
  // The design height stays 1280 and the width follows the device: 768 × 1280 / 1024 = 960.
  EXPECT_EQ(image->width, 960);  // the tablet's widened design area
  EXPECT_EQ(image->height, 1280);
  EXPECT_TRUE(std::filesystem::exists(dir / "saves"));
  // The director is one instance for the whole process and the tests share that process, so frames
  // left over would carry into the next run.
  EXPECT_EQ(engine::Director::instance().frameCount(), 0u);  // the program left a clean director
}
TEST_F(ProgramTest, FilesThatCannotBeWrittenAreToldAtStartWithTheReason) {
  std::filesystem::create_directories(dir);
  const auto missing = dir / "no-such-folder";
  std::filesystem::remove_all(missing);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Two targets lie in a folder that does not exist and one is itself a folder, so the reason at
  // the end of the message differs with the actual failure.
  const Case cases[] = {
      {{"--trace", (missing / "t.jsonl").string()},
       (missing / "t.jsonl").string() + ": cannot write the trace (No such file or directory)"},
      {{"--screenshot", (missing / "s.png").string()},
       (missing / "s.png").string() + ": cannot write the screenshot (No such file or directory)"},
      {{"--screenshot", dir.string()}, dir.string() + ": cannot write the screenshot (Is a directory)"},
  };
  const auto saves = dir / "start-saves";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // Removed before each case, so that its absence afterwards says something about this run and
    // not an earlier one.
    std::filesystem::remove_all(saves);
    std::vector<std::string> args = {"--headless",       "--frames",   "5",           "--assets",
                                     VOLTARIS_ASSET_DIR, "--save-dir", saves.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(args), 1);
    // Compares the whole of standard error, so a second message or a library's own line would fail
    // the test too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "voltaris: " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(saves));  // told before anything ran
    // The program must not create the missing parent folder to make the file writable.
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

TEST_F(ProgramTest, NoFrameSteppedStillWritesTheScreenshotOfTheSceneAsBuilt) {
  const auto shot = dir / "frame0.png";
  std::filesystem::remove(shot);
  testing::internal::CaptureStderr();
  // With no frames to step the run ends at once, yet the first scene is built and drawn. Without
  // `--device` the picture has the plain 720 by 1280 design size.
  EXPECT_EQ(run({"--headless", "--frames", "0", "--screenshot", shot.string(), "--assets", VOLTARIS_ASSET_DIR,
                 "--save-dir", (dir / "saves").string()}),
            0);
  testing::internal::GetCapturedStderr();
  std::ifstream in(shot, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = engine::Image::decodePng(png);
  ASSERT_TRUE(image) << shot;
  EXPECT_EQ(image->width, 720);
  EXPECT_EQ(image->height, 1280);
}

TEST_F(ProgramTest, TraceOfARunIsTheSameBytesEveryTime) {
  std::filesystem::create_directories(dir);
  // Runs the program with a fixed seed and frame count and returns the trace's bytes. Both runs
  // use one save folder, so whatever the first leaves there must not change the second's trace.
  auto traceOf = [&](const std::string& name) {
    const auto file = dir / name;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "20", "--seed", "9", "--trace", file.string(), "--assets",
                   VOLTARIS_ASSET_DIR, "--save-dir", (dir / "saves-trace").string()}),
              0);
    testing::internal::GetCapturedStderr();
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string first = traceOf("first.jsonl");
  // `rfind` from position 0 can match only at the very start, so this checks that the logo scene
  // is the first event, at frame 0.
  EXPECT_EQ(first.rfind("{\"f\":0,\"e\":\"scene\",\"name\":\"Scene_Logo\"}\n", 0), 0u) << first;
  EXPECT_EQ(traceOf("second.jsonl"), first);
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
 public:
  void unset(const char* name) {
    // Only the first call for a name records its value. A second would find the variable already
    // gone and replace the original with "not set".
    if (!saved_.count(name)) {
      const char* value = std::getenv(name);
      // The value is copied before the variable is removed, as the pointer from `getenv` need not
      // stay valid after that.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ::unsetenv(name);
  }
  // Sets again what had a value, even an empty one, and unsets what was not there before, so later
  // tests in this process see the old environment.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // The value of each name before its first `unset`; `nullopt` means it was not set.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoBeforeAnyLibraryDoes) {
  ScopedEnvironment environment;
  // Clearing the two display variables is not enough: a Wayland client can still find the default
  // socket through `XDG_RUNTIME_DIR`, and `SDL_VIDEODRIVER` could force a driver.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}) {
    environment.unset(name);
  }
  testing::internal::CaptureStderr();
  // A save folder of its own: one in use by a test running beside it adds its own line.
  EXPECT_EQ(run({"--frames", "1", "--assets", VOLTARIS_ASSET_DIR, "--save-dir",
                 (dir / "saves-nodisplay").string()}),
            0);
  const std::string err = testing::internal::GetCapturedStderr();
  // No `--headless` was given, so the program falls back by itself and still exits with 0. The
  // comparison is exact, so a line from a library would show up here.
  EXPECT_EQ(err, "voltaris: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n");
}

TEST_F(ProgramTest, CheckAssetsPassesOnTheBuiltAssetsAndListsEveryFault) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--check-assets", "--assets", VOLTARIS_ASSET_DIR, "--save-dir", (dir / "saves").string()}),
            0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("layouts:"), std::string::npos) << out;
  EXPECT_NE(out.find("images:"), std::string::npos) << out;
  // An exact count: adding or removing a sound, or a font below, means changing the number here.
  EXPECT_NE(out.find("sounds: 60 checked"), std::string::npos) << out;
  EXPECT_NE(out.find("fonts: 2 checked"), std::string::npos) << out;

  // A copy with a cut title logo (only the title layout names it) and a cut sound.
  const auto broken = dir / "broken-assets";
  std::filesystem::remove_all(broken);
  std::filesystem::create_directories(dir);
  // The damage is done to a full copy, as the built assets are shared with the other tests.
  std::filesystem::copy(VOLTARIS_ASSET_DIR, broken, std::filesystem::copy_options::recursive);
  for (const char* path : {"Image/UI/Image/title_logo.png", "Sound/music_title.ogg"}) {
    // Half of each file is left, so both still exist and begin correctly; a check that only looked
    // for the file or its header would miss the fault.
    std::filesystem::resize_file(broken / path, std::filesystem::file_size(broken / path) / 2);
  }
  struct Case {
    std::filesystem::path assets;
    std::vector<std::string> expected;
    long lines;  // one per fault
  };
  std::filesystem::create_directories(dir / "empty-assets");
  std::ofstream(dir / "assets-file") << "not a folder";
  // The first two cases stop at one line, since there is no folder to look into. The empty folder
  // yields one line for the tables, two for the fonts and one for each layout, and the count
  // follows `Get_LayoutAssetPaths` when layouts are added.
  const Case cases[] = {
      {dir / "no-assets", {"does not exist"}, 1},
      {dir / "assets-file",
       {"voltaris: the assets folder " + (dir / "assets-file").string() + " is not a folder"},
       1},
      // The tables, both fonts the code sets, and every layout the game names.
      {dir / "empty-assets",
       {"Table/", "Font/NanumBarunGothic.ttf: asset not found", "Scene/LogoScene.csb: asset not found"},
       3 + long(Get_LayoutAssetPaths().size())},
      {broken, {"Image/UI/Image/title_logo.png: corrupt PNG", "Sound/music_title.ogg: cut short"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assets.filename().string());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--check-assets", "--assets", c.assets.string(), "--save-dir", (dir / "saves").string()}),
              1);
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    for (const std::string& line : c.expected) EXPECT_NE(err.find(line), std::string::npos) << err;
    // The number of lines must match exactly, so a fault reported twice or an extra one fails even
    // when every expected text is present.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
  }
  std::filesystem::remove_all(broken);
}
}  // namespace
