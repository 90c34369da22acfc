// Widgets: touch events (ended only on the widget), what cannot be touched,
// swallowing, check boxes, list and page views, and what bars and panels draw.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/runner.h"
#include "engine/texture.h"
#include "engine/widgets.h"

using engine::Button;
using engine::LayoutLoader;
using engine::Node;
using engine::TouchEvent;
using engine::Vec2;
using engine::Widget;

namespace {
// Turns an event into the short word that listen() joins to the widget's name. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out a new event; "?" is
// reached only by a value outside the four cases.
const char* eventName(TouchEvent e) {
  switch (e) {
    case TouchEvent::Began:
      return "began";
    case TouchEvent::Moved:
      return "moved";
    case TouchEvent::Ended:
      return "ended";
    case TouchEvent::Cancelled:
      return "cancelled";
  }
  return "?";
}

class WidgetTest : public EngineTest {
 protected:
  // Some tests call this again inside a loop to start each case. It does not reset `heard`, so
  // those tests clear it by hand.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  }

  // Records "name:event" for every event the widget hears.
  void listen(Widget* w) {
    // The name is read when the event arrives, not when the listener is added. The listener keeps
    // `this`, so the fixture has to outlive any events the widget sends.
    w->addTouchEventListener(
        [this](Widget* sender, TouchEvent e) { heard.push_back(sender->name() + ":" + eventName(e)); });
  }

  // A tap (down, up) at a point, delivered over the next frames.
  void tap(Vec2 at) {
    engine::HeadlessRunner runner;
    // Taps also happen in the middle of a test, after frames have run, so the press is placed
    // relative to the director's count instead of at a fixed frame.
    const uint64_t f = engine::Director::instance().frameCount() + 1;
    runner.touchDown(f, at).touchUp(f + 1, at);
    runner.run(3);
  }

  // Drags in one touch from `from` to `to`. The frame budget grows with the moves, leaving room
  // for the press and the release: 4 moves run 7 frames.
  void drag(Vec2 from, Vec2 to, int moves) {
    engine::HeadlessRunner runner;
    runner.drag(engine::Director::instance().frameCount() + 1, from, to, moves);
    runner.run(uint64_t(moves) + 3);
  }

  // Makes a listening button under `parent`, or straight under the scene when that is null. `at`
  // is in the parent's space, so scaling the parent moves the button in the world.
  Button* button(const char* name, Vec2 at, Node* parent = nullptr) {
    auto* b =
        Button::create("images/button_normal.png", "images/button_pressed.png", "images/button_disabled.png");
    b->setName(name);
    b->setPosition(at);  // 120 x 48, centred on `at`
    (parent ? parent : scene)->addChild(b);
    listen(b);
    return b;
  }

  std::vector<std::string> heard;
};

// A canvas that paints nothing and keeps each call as an Op in call order, so tests can check what
// is drawn, where, and what lies over what. Fields that a call has no value for stay empty, and
// the blend mode is not kept.
struct Recorder : engine::Canvas {
  struct Op {
    std::string kind;
    engine::Rect rect;  // texture source, or the clip
    engine::Size size;
    engine::Transform toWorld;
    engine::Color4 color;
    // Points at the caller's texture and does not own it, so ops must be read while the drawn
    // widget still holds that texture.
    const engine::Texture* texture = nullptr;
  };
  void fillRect(const engine::Transform& t, engine::Size s, engine::Color4 c) override {
    ops.push_back({"fill", {}, s, t, c, nullptr});
  }
  void drawTexture(const engine::Texture& tex, const engine::Rect& source, const engine::Transform& t,
                   engine::Size s, engine::Color4 c, engine::BlendMode) override {
    ops.push_back({"texture", source, s, t, c, &tex});
  }
  // A clip arrives without a transform, so its rectangle is compared directly in world
  // coordinates.
  void pushClip(const engine::Rect& r) override { ops.push_back({"push", r, {}, {}, {}, nullptr}); }
  void popClip() override { ops.push_back({"pop", {}, {}, {}, {}, nullptr}); }
  std::vector<Op> ops;
};
}  // namespace

TEST_F(WidgetTest, TouchEndsOnlyOnTheWidgetOtherwiseItIsCancelled) {
  Button* ok = button("ok", {360, 300});
  // These frame numbers are written out, unlike those in tap() and drag(), so frames stepped
  // before this script would put it out of line.
  engine::HeadlessRunner runner;
  // The button covers x 300..420 and y 276..324, so (380, 310) is still on it although the finger
  // has moved.
  runner.touchDown(2, {360, 300}).touchUp(3, {380, 310});                           // released on it
  runner.touchDown(5, {360, 300}).touchMove(6, {360, 600}).touchUp(7, {360, 600});  // released elsewhere
  runner.touchDown(9, {300, 300});                                                  // an edge counts as on it
  // This check is registered ahead of the move for the same frame and sees the state before it:
  // still highlighted at 10, no longer at 11 after the finger has left.
  runner.at(10, [&] {
    EXPECT_TRUE(ok->isHighlighted());
    EXPECT_EQ(ok->shownTexture()->name(), "images/button_pressed.png");
  });
  runner.touchMove(10, {360, 700});
  runner.at(11, [&] { EXPECT_FALSE(ok->isHighlighted()); });
  runner.touchMove(11, {360, 300});
  runner.touchUp(12, {360, 300});
  runner.run(14);
  // Leaving the widget sends only "moved"; the place of release decides the last event. The second
  // touch lets go at y 600 and is cancelled, while the third goes out to y 700, comes back and
  // ends normally.
  EXPECT_EQ(heard, (std::vector<std::string>{"ok:began", "ok:ended", "ok:began", "ok:moved", "ok:cancelled",
                                             "ok:began", "ok:moved", "ok:moved", "ok:ended"}));
  EXPECT_EQ(ok->shownTexture()->name(), "images/button_normal.png");
}

TEST_F(WidgetTest, HiddenDisabledAndClippedAwayWidgetsTakeNoTouch) {
  // `setup` runs once the button is in the tree under its parent, so a case can change either of
  // them. `touched` tells whether a tap at the button's original centre should be heard.
  struct Case {
    const char* name;
    std::function<void(Button*, Node* parent)> setup;
    bool touched;
  };
  const Case cases[] = {
      {"plain", [](Button*, Node*) {}, true},
      {"hidden", [](Button* b, Node*) { b->setVisible(false); }, false},
      {"under a hidden parent", [](Button*, Node* p) { p->setVisible(false); }, false},
      {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, false},
      {"touch switched off", [](Button* b, Node*) { b->setTouchEnabled(false); }, false},
      {"dim still takes touches", [](Button* b, Node*) { b->setBright(false); }, true},
      {"outside a clipping parent",
       [](Button*, Node* p) {
         // The cast holds because the loop below makes each parent as a Panel.
         auto* clip = static_cast<engine::Panel*>(p);
         clip->setContentSize({100, 100});  // the button at (360, 300) lies outside it
         clip->setClippingEnabled(true);
       },
       false},
      {"scaled parent moves the hit area",
       [](Button*, Node* p) {
         // Doubled, the button covers x 600..840 and y 552..648, so the tap at (360, 300) misses
         // it.
         p->setScale(2);  // the button now centres on (720, 600)
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    heard.clear();
    auto* parent = engine::Panel::create({720, 1280});
    scene->addChild(parent);
    Button* b = button("b", {360, 300}, parent);
    c.setup(b, parent);
    tap({360, 300});
    EXPECT_EQ(!heard.empty(), c.touched);
  }
}

TEST_F(WidgetTest, SwallowingPanelsBlockWhatLiesBeneathOthersLetItThrough) {
  for (bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallowing blocker" : "see-through panel");
    SetUp();
    heard.clear();
    button("under", {360, 300});
    auto* blocker = engine::Panel::create({720, 1280});  // added last: drawn on top, asked first
    blocker->setName("blocker");
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(swallow);
    scene->addChild(blocker);
    listen(blocker);
    tap({360, 300});
    const std::vector<std::string> blocked{"blocker:began", "blocker:ended"};
    // Without swallowing, each phase goes to the upper widget first and then to the lower one, so
    // both hear "began" before either hears "ended".
    const std::vector<std::string> shared{"blocker:began", "under:began", "blocker:ended", "under:ended"};
    EXPECT_EQ(heard, swallow ? blocked : shared);
  }
}

// The touch event "ended" is sent before the box flips, and the selected listener is told after.
// On the first tap the handler therefore still reads false while the listener gets true; the
// second tap gives true and false.
TEST_F(WidgetTest, CheckBoxHandlerSeesTheStateFromBeforeTheTouch) {
  auto* box = engine::CheckBox::create("images/check_box.png", "images/check_mark.png");
  box->setPosition(100, 100);
  scene->addChild(box);
  std::vector<bool> seenByHandler, seenByListener;
  box->addTouchEventListener([&](Widget*, TouchEvent e) {
    if (e == TouchEvent::Ended) seenByHandler.push_back(box->isSelected());
  });
  box->addSelectedListener([&](engine::CheckBox*, bool selected) { seenByListener.push_back(selected); });
  tap({100, 100});
  tap({100, 100});
  EXPECT_EQ(seenByHandler, (std::vector<bool>{false, true}));
  EXPECT_EQ(seenByListener, (std::vector<bool>{true, false}));
  drag({100, 100}, {400, 400}, 3);  // released elsewhere: no change
  EXPECT_FALSE(box->isSelected());

  Recorder canvas;
  // The box was left unselected above, and the mark is drawn only when it is selected.
  box->setSelected(true);
  engine::drawTree(*scene, canvas);
  // An assertion that stops the test, because the next line indexes the second op.
  ASSERT_EQ(canvas.ops.size(), 2u);  // the box, then the mark over it
  EXPECT_EQ(canvas.ops[1].texture->name(), "images/check_mark.png");
}

TEST_F(WidgetTest, ListViewLaysOutRowsScrollsByPercentAndByDragging) {
  Node* rows = LayoutLoader::loadNode("layouts/Gallery/Rows.csb");
  auto* list = engine::ListView::create({720, 300});
  list->setPosition(0, 500);
  scene->addChild(list);
  list->setItemModel(LayoutLoader::find(rows, "panel_row"));  // 720 x 200 rows
  for (int i = 0; i < 4; ++i) list->pushBackDefaultItem();
  // No frame runs before the checks below, so the layout is asked for outright.
  list->refreshView();
  ASSERT_EQ(list->itemCount(), 4u);
  // Four rows of 200 make 800. The list shows 300 of that, which leaves 500 to scroll: 25 percent
  // is an offset of 125, and 100 percent is 500.
  EXPECT_EQ(list->innerSize(), engine::Size(720, 800));
  // The first row's top is the list's top.
  EXPECT_FLOAT_EQ(list->item(0)->convertToWorldSpace({0, 200}).y, 800);

  list->scrollToPercentVertical(25, 0.001f, false);  // at once
  EXPECT_FLOAT_EQ(list->scrollOffset(), 125);
  EXPECT_FLOAT_EQ(list->scrolledPercent(), 25);
  list->scrollToPercentVertical(100, 0.5f, true);  // over 30 frames
  steps(15);
  // Only bounds are checked halfway, so the test does not depend on the exact curve of the
  // movement.
  EXPECT_GT(list->scrollOffset(), 125);
  EXPECT_LT(list->scrollOffset(), 500);
  // With the 15 frames above this makes 31, one more than the scroll takes.
  steps(16);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 500);
  // Back to the top, so that the offset after the drag equals the distance dragged.
  list->scrollToPercentVertical(0, 0, false);

  // A drag that starts on an entry scrolls the list, and the entry hears the
  // touch too (the game counts its moves to tell a tap from a scroll).
  auto* entry = dynamic_cast<Widget*>(LayoutLoader::find(list->item(0), "panel_entry"));
  ASSERT_NE(entry, nullptr);
  entry->setName("entry");
  listen(entry);
  // The finger goes up by 80 and the rows follow it, so the offset grows from 0 to 80.
  drag({150, 700}, {150, 780}, 4);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 80);
  // One press, four moves and one release. Stopping here also keeps front() and back() from being
  // called on an empty vector.
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard.front(), "entry:began");
  EXPECT_EQ(heard.back(), "entry:ended");  // it moved with the finger, so the touch ended on it
}

TEST_F(WidgetTest, ListEntriesScrolledOutOfTheClipCannotBeTouched) {
  Node* rows = LayoutLoader::loadNode("layouts/Gallery/Rows.csb");
  auto* list = engine::ListView::create({720, 300});
  list->setPosition(0, 500);
  scene->addChild(list);
  list->setItemModel(LayoutLoader::find(rows, "panel_row"));
  for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
  auto* second = dynamic_cast<Widget*>(LayoutLoader::find(list->item(1), "panel_entry"));
  second->setName("second");
  listen(second);
  // Row 1 spans y 400..600 in the world: its entry (centre y 500) lies below the list's bottom (500).
  tap({150, 450});
  EXPECT_TRUE(heard.empty());
  // Three rows make 600 and the list shows 300, so the full scroll is 300 and lifts row 1 by that
  // much.
  list->scrollToPercentVertical(100, 0, false);
  tap({150, 750});  // row 1 spans y 700..900 now; the list shows 500..800
  EXPECT_EQ(heard, (std::vector<std::string>{"second:began", "second:ended"}));

  list->removeAllItems();
  EXPECT_EQ(list->itemCount(), 0u);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  // One row of 50 in a list 300 high leaves nothing to scroll, and a percentage of that empty
  // range has to come out as 0.
  list->pushBackCustomItem(engine::Panel::create({720, 50}));
  EXPECT_FLOAT_EQ(list->scrolledPercent(), 0);  // everything fits
}

TEST_F(WidgetTest, PageViewTurnsPagesBySwipesAndTellsItsListener) {
  auto* pages = engine::PageView::create({600, 400});
  pages->setPosition(60, 400);
  scene->addChild(pages);
  for (int i = 0; i < 3; ++i) pages->addPage(engine::Panel::create({600, 400}));
  std::vector<std::size_t> turns;
  // The index is read at the moment of the call, so `turns` shows that the new page is already
  // current when the listener is told.
  pages->addPageTurnListener([&](engine::PageView* p) { turns.push_back(p->currentPageIndex()); });

  drag({500, 600}, {300, 600}, 4);  // a third of a page to the left: next page
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  // The page index changes with the release, but the offset needs some frames to settle on the
  // page.
  steps(15);
  EXPECT_FLOAT_EQ(pages->scrollOffset(), 600);

  // 40 points are a fifteenth of the page's width of 600, so the page slides back to where it was.
  drag({300, 600}, {340, 600}, 2);  // too short: stays
  steps(15);
  EXPECT_EQ(pages->currentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pages->scrollOffset(), 600);

  drag({100, 600}, {500, 600}, 4);  // back
  // The middle 1 comes from the short drag: the listener is told when a drag settles, even if the
  // page stays the same.
  EXPECT_EQ(turns, (std::vector<std::size_t>{1, 1, 0}));

  // This tap comes with no settling steps after the drag back, so it may land while the page is
  // still moving. It must neither add a turn nor leave the page stuck between two stops.
  tap({300, 600});  // a tap is no swipe, and the page still settles
  EXPECT_EQ(turns.size(), 3u);
  steps(15);
  EXPECT_FLOAT_EQ(pages->scrollOffset(), 0);

  pages->setCurrentPageIndex(9);  // clamped
  EXPECT_EQ(pages->currentPageIndex(), 2u);
  // Two pages of 600, reached without running a frame, whereas scrollToPage() below changes the
  // index at once but is given frames to move the offset.
  EXPECT_FLOAT_EQ(pages->scrollOffset(), 1200);
  pages->scrollToPage(0);
  EXPECT_EQ(pages->currentPageIndex(), 0u);
  steps(13);
  EXPECT_FLOAT_EQ(pages->scrollOffset(), 0);
}

TEST_F(WidgetTest, BarsDrawTheShownPartOfTheirPicture) {
  // One bar and the single texture draw expected from it. `source` is measured in the picture's
  // pixels while `size` and `offsetX` follow the widget's content size, so the two differ once a
  // bar is stretched.
  struct Case {
    const char* name;
    std::function<Widget*()> make;
    engine::Rect source;  // texture pixels, top-left origin
    engine::Size size;    // drawn size, points
    float offsetX;        // where it starts in node space
  };
  const Case cases[] = {
      {"loading bar from the left",
       [] { return engine::LoadingBar::create("images/bar_100x20.png", 40); },
       {0, 0, 40, 20},
       {40, 20},
       0},
      {"loading bar from the right",
       [] {
         auto* b = engine::LoadingBar::create("images/bar_100x20.png", 40);
         // Filling from the right shows the last 40 of 100 pixels, so both the source and the
         // drawn part start at 60.
         b->setDirection(engine::LoadingBar::Direction::Right);
         return b;
       },
       {60, 0, 40, 20},
       {40, 20},
       60},
      {"bar growing from the left edge",
       [] {
         auto* b = engine::ProgressBar::create("images/bar_100x20.png");
         b->setMidpoint({0, 0.5f});
         // Only the width follows the percentage; the height stays at the full 20.
         b->setBarChangeRate({1, 0});
         b->setPercent(25);
         return b;
       },
       {0, 0, 25, 20},
       {25, 20},
       0},
      {"bar growing from the right edge",
       [] {
         auto* b = engine::ProgressBar::create("images/bar_100x20.png");
         // The midpoint is the fixed end of the bar: with x at 1, a quarter of 100 pixels covers
         // 75..100.
         b->setMidpoint({1, 0.5f});
         b->setPercent(25);
         return b;
       },
       {75, 0, 25, 20},
       {25, 20},
       75},
      {"bar from the centre, stretched twice",
       [] {
         auto* b = engine::ProgressBar::create("images/bar_100x20.png");
         // Half of the picture around its centre is pixels 25..75. Stretched from 100 x 20 to 200
         // x 40, that part is drawn 100 wide and starts at 50.
         b->setContentSize({200, 40});
         b->setPercent(50);
         return b;
       },
       {25, 0, 50, 20},
       {100, 40},
       50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Widget* w = c.make();
    // With the anchor at the corner and an identity transform, the recorded translation is the
    // offset in node space. A centred anchor would shift it by half the bar's width.
    w->setAnchorPoint({0, 0});
    Recorder canvas;
    w->visit(canvas, engine::Transform::identity());
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].rect, c.source);
    EXPECT_EQ(canvas.ops[0].size, c.size);
    EXPECT_FLOAT_EQ(canvas.ops[0].toWorld.tx, c.offsetX);
  }
  // At zero percent no draw call is made at all, not one with an empty size.
  auto* empty = engine::LoadingBar::create("images/bar_100x20.png", 0);
  Recorder none;
  empty->visit(none, engine::Transform::identity());
  EXPECT_TRUE(none.ops.empty());
  empty->setPercent(250);
  EXPECT_FLOAT_EQ(empty->percent(), 100);
}

TEST_F(WidgetTest, RadialBarSweepsClockwiseFromTwelve) {
  auto* bar = engine::ProgressBar::create("images/box_64.png");
  bar->setType(engine::ProgressBar::Type::Radial);
  bar->setPercent(25);  // the top-right quarter
  Recorder canvas;
  bar->visit(canvas, engine::Transform::identity());
  ASSERT_EQ(canvas.ops.size(), 1u);
  // The sweep is found in the pixels of the drawn texture: parts not yet reached have zero alpha.
  // The samples at 16 and 48 keep clear of the lines where the quarters meet.
  const engine::Image& swept = canvas.ops[0].texture->image();
  EXPECT_EQ(swept.pixel(48, 16).a, 255);  // top right (rows from the top)
  EXPECT_EQ(swept.pixel(16, 16).a, 0);    // top left
  EXPECT_EQ(swept.pixel(48, 48).a, 0);    // bottom right
}

TEST_F(WidgetTest, PanelsFillTheirBackgroundAndClipTheirChildren) {
  auto* panel = engine::Panel::create({200, 100});
  panel->setPosition(50, 60);
  panel->setBackgroundColor({255, 0, 0, 128});
  panel->setOpacity(128);
  panel->setClippingEnabled(true);
  auto* child = engine::ImageView::create("images/box_64.png");
  panel->addChild(child);
  scene->addChild(panel);
  Recorder canvas;
  engine::drawTree(*scene, canvas);
  // The clip is pushed before the background and popped after the child, so both are drawn inside
  // it and it does not reach whatever is drawn next.
  ASSERT_EQ(canvas.ops.size(), 4u);
  EXPECT_EQ(canvas.ops[0].kind, "push");
  EXPECT_EQ(canvas.ops[0].rect, engine::Rect(50, 60, 200, 100));
  EXPECT_EQ(canvas.ops[1].kind, "fill");
  // The panel's opacity scales the alpha of its background: 128 * 128 / 255 is about 64. The
  // colour channels are unchanged.
  EXPECT_EQ(canvas.ops[1].color, engine::Color4(255, 0, 0, 64));
  EXPECT_EQ(canvas.ops[2].kind, "texture");
  EXPECT_EQ(canvas.ops[3].kind, "pop");
}
