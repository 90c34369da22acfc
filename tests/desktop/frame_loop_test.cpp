// The frame loop's pass, which the desktop window and the browser share: the
// game keeps 60 steps a second whatever the display's rate, and a slow frame
// catches up a bounded number of steps, drawing only the last.
#include "frame_loop.h"

#include "desktop_fixture.h"

namespace {
struct CountingRenderer : engine::Renderer {
  int frames = 0;
  void render(engine::Scene&) override { ++frames; }
};

class FrameLoopTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    start = engine::Director::instance().frameCount();
  }
  uint64_t stepped() const { return engine::Director::instance().frameCount() - start; }

  CountingRenderer renderer;
  voltaris::Sandbox sandbox;
  voltaris::InputSession session;
  uint64_t start = 0;
};

TEST_F(FrameLoopTest, DisplayRateDoesNotChangeTheGameSpeed) {
  struct Case {
    double hertz;
    int drawn;  // frames presented in one second
  };
  for (const Case& c : {Case{60, 60}, Case{120, 60}, Case{144, 60}, Case{30, 30}}) {
    SCOPED_TRACE(c.hertz);
    voltaris::FrameLoop loop(renderer, sandbox, session, std::nullopt);
    start = engine::Director::instance().frameCount();
    renderer.frames = 0;
    int drawn = 0;
    // A whole second of passes, the first a microsecond late so rounding never leaves the last step owed.
    for (int i = 0; i < int(c.hertz); ++i) {
      if (loop.pass(i == 0 ? 1e-6 + 1.0 / c.hertz : 1.0 / c.hertz) == voltaris::FrameLoop::Pass::Drawn)
        ++drawn;
    }
    EXPECT_EQ(stepped(), 60u);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(renderer.frames, c.drawn);
  }
}

TEST_F(FrameLoopTest, SlowFrameCatchesUpFiveStepsAndDrawsTheLast) {
  voltaris::FrameLoop loop(renderer, sandbox, session, std::nullopt);
  EXPECT_EQ(loop.pass(0.004), voltaris::FrameLoop::Pass::Waiting);
  EXPECT_EQ(loop.pass(2.0), voltaris::FrameLoop::Pass::Drawn);  // a two-second stall
  EXPECT_EQ(stepped(), 5u);
  EXPECT_EQ(renderer.frames, 1);
}

TEST_F(FrameLoopTest, EndsAtTheFrameLimitWithoutSteppingPastIt) {
  voltaris::FrameLoop loop(renderer, sandbox, session, start + 3);
  EXPECT_EQ(loop.pass(1.0), voltaris::FrameLoop::Pass::Drawn);
  EXPECT_EQ(stepped(), 3u);
  EXPECT_EQ(loop.pass(1.0), voltaris::FrameLoop::Pass::Done);
  EXPECT_EQ(stepped(), 3u);
}

TEST_F(FrameLoopTest, PausedSandboxRedrawsWithoutStepping) {
  voltaris::FrameLoop loop(renderer, sandbox, session, std::nullopt);
  sandbox.handleKey('p');
  EXPECT_EQ(loop.pass(1.0 / 60.0), voltaris::FrameLoop::Pass::Drawn);
  EXPECT_EQ(stepped(), 0u);
  EXPECT_EQ(renderer.frames, 1);
  sandbox.handleKey('n');  // one step
  EXPECT_EQ(loop.pass(1.0 / 60.0), voltaris::FrameLoop::Pass::Drawn);
  EXPECT_EQ(stepped(), 1u);
}
}  // namespace
