// Layout documents: every kind and field loads as written, lookups by chain,
// the shared document cache with fresh trees, cloning, nodes for one device
// language, and bad input.
#include <gtest/gtest.h>

#include <utility>

#include "core_fixture.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/widgets.h"

using engine::LayoutLoader;
using engine::Node;

namespace {
// Points the asset root at the test data so that layout paths resolve there, and puts the device
// language back to English afterwards. The language is set through a static call and is not tied
// to one test: without the reset, a test that ends on Korean would leave later ones building a
// document's Korean nodes.
class LayoutTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  }
  void TearDown() override {
    engine::Device::setLanguage(engine::Language::English);
    EngineTest::TearDown();
  }
};

// Parses text held in memory and folds both outcomes into one string: the error message, or
// "(parsed)" on success. A table row can then expect either with a plain comparison. The document
// name passed here is what the expected messages begin with, so changing it means changing those
// rows too.
std::string parseError(const std::string& text) {
  std::string error;
  auto doc = LayoutLoader::parse(text, "Test/Doc.csb", &error);
  return doc ? std::string("(parsed)") : error;
}
}  // namespace

// The expected values mirror what AllKinds.csb holds, so the document and this test have to change
// together. Each findAs result is asserted non-null before use, so a missing node ends the test
// with a message instead of a crash.
TEST_F(LayoutTest, EveryKindAndFieldLoadsAsWritten) {
  auto result = LayoutLoader::load("layouts/Gallery/AllKinds.csb");
  ASSERT_TRUE(result) << result.error;
  // A load can succeed and still carry warnings, for instance for a picture that is not there, so
  // the check on the result alone would let those through.
  EXPECT_TRUE(result.warnings.empty());
  Node* root = result.node.get();
  EXPECT_EQ(root->name(), "root_allkinds");
  EXPECT_EQ(root->contentSize(), engine::Size(720, 1280));

  Node* group = LayoutLoader::find(root, "group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->position(), engine::Vec2(10, 20));
  EXPECT_EQ(group->anchorPoint(), engine::Vec2(0.25f, 0.75f));
  EXPECT_EQ(group->contentSize(), engine::Size(100, 50));
  EXPECT_FLOAT_EQ(group->scaleX(), 2);
  EXPECT_FLOAT_EQ(group->scaleY(), 3);
  EXPECT_FLOAT_EQ(group->rotation(), 30);
  EXPECT_FALSE(group->isVisible());
  EXPECT_EQ(group->opacity(), 128);
  EXPECT_EQ(group->color(), engine::Color3(10, 20, 30));
  EXPECT_TRUE(group->isCascadeOpacityEnabled());
  EXPECT_TRUE(group->isCascadeColorEnabled());
  EXPECT_EQ(group->localZOrder(), 5);
  EXPECT_EQ(group->tag(), 42);

  // The chain goes through "group", which was just found to be invisible: lookups do not skip
  // hidden nodes.
  auto* sprite = LayoutLoader::findAs<engine::Sprite>(root, "group/sprite_box");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64));  // from the picture
  EXPECT_EQ(sprite->anchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_EQ(sprite->blendMode(), engine::BlendMode::Additive);
  EXPECT_EQ(LayoutLoader::find(root, "sprite_stretched")->contentSize(), engine::Size(32, 16));

  auto* text = LayoutLoader::findAs<engine::Text>(root, "text_caption");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->string(), "EXP + 120");
  EXPECT_EQ(text->fontFile(), "Font/NanumBarunGothic.ttf");
  EXPECT_FLOAT_EQ(text->fontSize(), 30);
  EXPECT_EQ(text->textColor(), engine::Color4(255, 0, 0, 200));
  EXPECT_EQ(text->alignment(), engine::TextAlign::Left);
  // The width depends on the font's glyphs, so the check is that the caption was measured at all,
  // not an exact number.
  EXPECT_GT(text->contentSize().width, 0);

  auto* image = LayoutLoader::findAs<engine::ImageView>(root, "img_icon");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isTouchEnabled());
  EXPECT_EQ(image->contentSize(), engine::Size(64, 64));

  auto* button = LayoutLoader::findAs<engine::Button>(root, "button_next");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_FALSE(button->isBright());
  EXPECT_EQ(button->pressedImage(), "images/button_pressed.png");
  EXPECT_EQ(button->contentSize(), engine::Size(120, 48));

  auto* box = LayoutLoader::findAs<engine::CheckBox>(root, "checkbox_sound");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isSelected());

  auto* loading = LayoutLoader::findAs<engine::LoadingBar>(root, "exp_gauge");
  ASSERT_NE(loading, nullptr);
  EXPECT_FLOAT_EQ(loading->percent(), 40);
  EXPECT_EQ(loading->direction(), engine::LoadingBar::Direction::Right);

  auto* progress = LayoutLoader::findAs<engine::ProgressBar>(root, "battery_progress");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->type(), engine::ProgressBar::Type::Bar);
  EXPECT_EQ(progress->midpoint(), engine::Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(progress->percent(), 25);

  auto* panel = LayoutLoader::findAs<engine::Panel>(root, "panel_tile");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(panel->backgroundColor(), engine::Color4(0, 0, 0, 100));
  EXPECT_EQ(panel->backgroundImage(), "images/box_64.png");
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_TRUE(panel->isTouchEnabled());
  EXPECT_FALSE(panel->isSwallowingTouches());
  EXPECT_EQ(panel->localZOrder(), -1);

  auto* list = LayoutLoader::findAs<engine::ListView>(root, "listview_stage");
  ASSERT_NE(list, nullptr);
  // Asserted rather than expected, because item(1) below needs a second item. The same goes for
  // the page count before pages()[1].
  ASSERT_EQ(list->itemCount(), 2u);
  EXPECT_EQ(list->item(1)->name(), "row_b");
  EXPECT_FLOAT_EQ(list->itemsMargin(), 10);
  EXPECT_TRUE(list->isClippingEnabled());

  auto* pages = LayoutLoader::findAs<engine::PageView>(root, "pageview_act");
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->pageCount(), 2u);
  EXPECT_EQ(pages->pages()[1]->position(), engine::Vec2(600, 0));
}

TEST_F(LayoutTest, LookupsFollowChainsOrSearchByName) {
  Node* root = LayoutLoader::loadNode("layouts/Gallery/Robot.csb");
  ASSERT_NE(root, nullptr);
  // Each part of the chain names a direct child of the node before it: node_robot, then Head-body,
  // then head. The same node is then looked up by its bare name, which searches below the direct
  // children as well.
  Node* head = LayoutLoader::find(root, "node_robot/Head-body/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(LayoutLoader::find(root, "head"), head);                // nested search
  EXPECT_EQ(root->getChildByName("head"), nullptr);                 // not a direct child
  EXPECT_EQ(LayoutLoader::find(root, "node_robot/head"), nullptr);  // chains are direct children only
  EXPECT_EQ(LayoutLoader::find(root, "no_such_node"), nullptr);
  EXPECT_EQ(LayoutLoader::find(nullptr, "head"), nullptr);
  EXPECT_EQ(LayoutLoader::find(root, "hitbox01")->parent(), root);
}

TEST_F(LayoutTest, DocumentsAreParsedOnceAndEveryLoadMakesFreshNodes) {
  auto first = LayoutLoader::document("layouts/Gallery/Cover.csb");
  auto second = LayoutLoader::document("layouts/Gallery/Cover.csb");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first.get(), second.get());
  // Two requests leave one entry. This also relies on the cache being empty when the test starts:
  // documents left over from other tests would push the count above 1.
  EXPECT_EQ(LayoutLoader::cachedCount(), 1u);

  // Held by Ref because both trees must stay alive side by side while one is changed and the other
  // is checked. loadNode hands out a plain pointer.
  engine::Ref<Node> a(LayoutLoader::loadNode("layouts/Gallery/Cover.csb"));
  engine::Ref<Node> b(LayoutLoader::loadNode("layouts/Gallery/Cover.csb"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  // Moves a node in one tree only. The twin in the other tree must stay at (0, 1280), which would
  // fail if the two loads shared nodes or if the move reached the cached document.
  LayoutLoader::find(a.get(), "shutter_top")->setPosition(5, 5);
  EXPECT_EQ(LayoutLoader::find(b.get(), "shutter_top")->position(), engine::Vec2(0, 1280));

  // Two timelines of one document share the keys but not the playback.
  engine::Ref<engine::Timeline> t1(LayoutLoader::loadTimeline("layouts/Gallery/Cover.csb"));
  engine::Ref<engine::Timeline> t2(LayoutLoader::loadTimeline("layouts/Gallery/Cover.csb"));
  // Compares addresses, not contents: both timelines must refer to one key data object. The
  // position in it belongs to each timeline, so pausing the first at frame 10 leaves the second at
  // frame 0.
  EXPECT_EQ(&t1->data(), &t2->data());
  t1->gotoFrameAndPause(10);
  EXPECT_EQ(t2->currentFrame(), 0);

  // The purge runs while first and second still hold the document. Dropping the cache's entries
  // must not stop a later request from succeeding, which then has to fill the cache again.
  LayoutLoader::purgeCache();
  EXPECT_EQ(LayoutLoader::cachedCount(), 0u);
  EXPECT_NE(LayoutLoader::document("layouts/Gallery/Cover.csb").get(), nullptr);
}

TEST_F(LayoutTest, CloneCopiesTheSubtreeAndItsCurrentState) {
  Node* root = LayoutLoader::loadNode("layouts/Gallery/Rows.csb");
  ASSERT_NE(root, nullptr);
  Node* entry = LayoutLoader::find(root, "panel_entry");
  // The colour and the text are changed after loading, so the checks below fail if clone rebuilds
  // the node from its document instead of copying its present state.
  entry->setColor({100, 100, 100});
  LayoutLoader::findAs<engine::Text>(entry, "text_partsname")->setString("Gold head");

  engine::Ref<Node> copy(LayoutLoader::clone(entry));
  ASSERT_TRUE(copy);
  // The copy starts without a parent even though the source has one, so the caller decides where
  // it goes and has to hold it until then.
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->name(), "panel_entry");
  EXPECT_EQ(copy->color(), engine::Color3(100, 100, 100));
  EXPECT_EQ(copy->position(), engine::Vec2(150, 100));
  EXPECT_EQ(copy->anchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(copy->isCascadeColorEnabled());
  auto* panel = dynamic_cast<engine::Panel*>(copy.get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isTouchEnabled());
  auto* text = LayoutLoader::findAs<engine::Text>(copy.get(), "text_partsname");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->string(), "Gold head");
  auto* image = LayoutLoader::findAs<engine::ImageView>(copy.get(), "img_monster");
  ASSERT_NE(image, nullptr);
  // The same texture pointer, not an equal picture: the copy shares the texture of its source.
  EXPECT_EQ(image->texture(), LayoutLoader::findAs<engine::ImageView>(entry, "img_monster")->texture());
  // The copy is its own tree.
  text->setString("changed");
  EXPECT_EQ(LayoutLoader::findAs<engine::Text>(entry, "text_partsname")->string(), "Gold head");

  // A list clones its items, not its inner area.
  auto* all = LayoutLoader::loadNode("layouts/Gallery/AllKinds.csb");
  auto* list = LayoutLoader::findAs<engine::ListView>(all, "listview_stage");
  engine::Ref<Node> listCopy(LayoutLoader::clone(list));
  auto* copiedList = dynamic_cast<engine::ListView*>(listCopy.get());
  ASSERT_NE(copiedList, nullptr);
  EXPECT_EQ(copiedList->itemCount(), 2u);
  // The item count alone would not notice a second inner area. If clone copied that area on top of
  // the one the new list has of its own, the copy would have more direct children than the source.
  EXPECT_EQ(copiedList->childCount(), list->childCount());
}

// A missing picture is a warning and not an error: the load succeeds, the node exists without a
// texture, and its neighbour still gets its own picture.
TEST_F(LayoutTest, MissingImagesLoadTheNodeEmptyAndNameThePath) {
  auto result = LayoutLoader::load("layouts/Gallery/MissingImage.csb");
  ASSERT_TRUE(result) << result.error;
  ASSERT_EQ(result.warnings.size(), 1u);
  // Looks for the part that names the document, the field and the picture. Whatever else the
  // warning says is left open, so its wording can change without breaking the test.
  EXPECT_NE(result.warnings[0].find("layouts/Gallery/MissingImage.csb: nodes[1].image: images/not_there.png"),
            std::string::npos)
      << result.warnings[0];
  auto* missing = LayoutLoader::findAs<engine::Sprite>(result.node.get(), "sprite_missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->texture(), nullptr);
  EXPECT_NE(engine::TextureCache::shared().lastError().find("images/not_there.png"), std::string::npos);
  EXPECT_NE(LayoutLoader::findAs<engine::Sprite>(result.node.get(), "sprite_ok")->texture(), nullptr);
}

TEST_F(LayoutTest, MissingImagesDeepInTheTreeNameTheNodesPath) {
  std::string error;
  auto doc = LayoutLoader::parse(
      R"({"nodes": [{}, {"children": [{"type": "sprite"}, {"type": "image", "image": "images/gone.png"}]}]})",
      "Test/Doc.csb", &error);
  ASSERT_NE(doc, nullptr) << error;
  std::vector<std::string> warnings;
  // The pictures are looked up here and not in parse, which accepted the document above. That is
  // why the list of warnings is handed to instantiate.
  engine::Ref<Node> root(LayoutLoader::instantiate(*doc, &warnings));
  // One warning for two picture nodes: the sprite at children[0] names no image, so nothing is
  // missing there. The indexes count from 0, and the empty first node counts too, which gives
  // nodes[1].children[1] for the image that is gone.
  ASSERT_EQ(warnings.size(), 1u);
  // rfind with position 0 can match at the start of the string and nowhere else, so a result of 0
  // means "starts with".
  EXPECT_EQ(warnings[0].rfind("Test/Doc.csb: nodes[1].children[1].image: images/gone.png", 0), 0u)
      << warnings[0];
}

TEST_F(LayoutTest, BrokenFilesGiveOneMessageWithFileAndPlace) {
  std::string error;
  EXPECT_EQ(LayoutLoader::loadNode("layouts/Gallery/Broken.csb", &error), nullptr);
  // Only the file and the place are fixed here; the rest of the message may vary. The full message
  // of a failed load must also be what lastError returns.
  EXPECT_EQ(error.rfind("layouts/Gallery/Broken.csb: line 4, column 5: ", 0), 0u) << error;
  EXPECT_EQ(LayoutLoader::lastError(), error);

  EXPECT_EQ(LayoutLoader::loadNode("layouts/Gallery/BadPosition.csb", &error), nullptr);
  EXPECT_EQ(error, "layouts/Gallery/BadPosition.csb: nodes[2].children[0].position: expected [x, y]");

  EXPECT_EQ(LayoutLoader::loadTimeline("layouts/Gallery/NoSuchFile.csb", &error), nullptr);
  EXPECT_NE(error.find("layouts/Gallery/NoSuchFile.csb"), std::string::npos);
  EXPECT_EQ(LayoutLoader::loadNode("../outside.csb", &error), nullptr);
}

TEST_F(LayoutTest, BadValuesAreReportedByTheirJsonPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"([1, 2])", "Test/Doc.csb: the document must be a JSON object { ... }"},
      {R"({"nodes": {}})", "Test/Doc.csb: nodes: expected an array [ ... ]"},
      {R"({"nodez": []})", "Test/Doc.csb: nodez: unknown field"},
      {R"({"nodes": [{"postion": [1, 2]}]})", "Test/Doc.csb: nodes[0].postion: unknown field"},
      {R"({"nodes": [{"type": "buton"}]})", "Test/Doc.csb: nodes[0].type: unknown node type \"buton\""},
      {R"({"nodes": [{"image": "a.png"}]})",
       "Test/Doc.csb: nodes[0].image: field does not apply to this node type"},
      {R"({"nodes": [{"size": [10, -1]}]})", "Test/Doc.csb: nodes[0].size: a size cannot be negative"},
      {R"({"nodes": [{"opacity": 300}]})", "Test/Doc.csb: nodes[0].opacity: expected a number from 0 to 255"},
      {R"({"nodes": [{"color": [1, 2]}]})",
       "Test/Doc.csb: nodes[0].color: expected [r, g, b] with values 0 to 255"},
      {R"({"nodes": [{"z": 1.5}]})", "Test/Doc.csb: nodes[0].z: expected a whole number"},
      {R"({"nodes": [{"type": "loadingbar", "percent": 101}]})",
       "Test/Doc.csb: nodes[0].percent: expected a percent from 0 to 100"},
      // one key, read by kind
      {R"({"nodes": [{"type": "loadingbar", "direction": "up"}]})",
       "Test/Doc.csb: nodes[0].direction: expected \"left\" or \"right\""},
      {R"({"nodes": [{"type": "listview", "direction": "left"}]})",
       "Test/Doc.csb: nodes[0].direction: expected \"vertical\" or \"horizontal\""},
      {R"({"nodes": [{"type": "pageview", "direction": "vertical"}]})",
       "Test/Doc.csb: nodes[0].direction: field does not apply to this node type"},
      {R"({"nodes": [{"type": "text", "align": "middle"}]})",
       "Test/Doc.csb: nodes[0].align: expected \"left\", \"center\" or \"right\""},
      {R"({"nodes": [{}, {"children": [{"children": [{"type": "sprite", "blend": 1}]}]}]})",
       "Test/Doc.csb: nodes[1].children[0].children[0].blend: expected a string"},
      {R"({"timeline": {"events": [{"frame": 1}, {"name": "x"}]}})",
       "Test/Doc.csb: timeline.events[1]: an event needs a \"frame\" of 0 or more"},
      {R"({"timeline": {"tracks": [{"node": "a", "property": "size", "keys": []}]}})",
       "Test/Doc.csb: timeline.tracks[0].property: unknown property \"size\" (position, scale, rotation, "
       "visible, "
       "opacity, color or image)"},
      {R"({"timeline": {"tracks": [{"node": "a", "property": "opacity",
           "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]}})",
       "Test/Doc.csb: timeline.tracks[0].keys[1].frame: keys must be in increasing frame order"},
      {R"({"timeline": {"tracks": [{"node": "a", "property": "position", "keys": [{"frame": 0, "value": 3}]}]}})",
       "Test/Doc.csb: timeline.tracks[0].keys[0].value: expected [x, y]"},
      {R"({"timeline": {"tracks": [{"node": "a", "property": "visible", "keys": [{"value": true}]}]}})",
       "Test/Doc.csb: timeline.tracks[0].keys[0]: a key needs \"frame\""},
      {R"({"timeline": {"tracks": [{"node": "a", "property": "rotation", "keys": [{"frame": 0, "value": 1,
           "ease": "bounce"}]}]}})",
       "Test/Doc.csb: timeline.tracks[0].keys[0].ease: expected \"linear\", \"step\", \"in\", \"out\" or "
       "\"inOut\""},
      {R"({"timeline": {"duration": -1}})", "Test/Doc.csb: timeline.duration: a duration cannot be negative"},
      {"{\n  \"nodes\": [\n    {\"name\": \"a\",}\n  ]\n}",
       "Test/Doc.csb: line 3, column 18: Missing a name for object member."},
      {"{} trailing",
       "Test/Doc.csb: line 1, column 4: The document root must not be followed by other values."},
      {"", "Test/Doc.csb: line 1, column 1: The document is empty."},
  };
  for (const auto& c : cases) {
    // The trace adds the row's document text to a failure, since the comparison is the same line
    // for the whole table.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseError(c.text), c.expected);
  }
}

TEST_F(LayoutTest, OptionalFieldsKeepDefaultsAndNotesAreIgnored) {
  std::string error;
  auto doc = LayoutLoader::parse(
      R"({"_comment": "x", "nodes": [{"_note": 1, "type": "panel"}, {"type": "button"}, {"type": "sprite"}]})",
      "Test/Doc.csb", &error);
  ASSERT_NE(doc, nullptr) << error;
  // instantiate puts one root node above the entries of "nodes", so the three entries become its
  // three children, in the order they are written.
  engine::Ref<Node> root(LayoutLoader::instantiate(*doc));
  const auto& kids = root->children();
  ASSERT_EQ(kids.size(), 3u);
  auto* panel = dynamic_cast<engine::Panel*>(kids[0].get());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isTouchEnabled());
  EXPECT_TRUE(panel->isSwallowingTouches());
  EXPECT_FALSE(panel->isClippingEnabled());
  // The alpha is what matters here: at 0 the background colour does not show, whatever its other
  // parts are.
  EXPECT_EQ(panel->backgroundColor().a, 0);
  auto* button = dynamic_cast<engine::Button*>(kids[1].get());
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->shownTexture(), nullptr);  // no pictures: draws nothing
  EXPECT_EQ(kids[2]->anchorPoint(), engine::Vec2(0.5f, 0.5f));
  // The document has no "timeline" field, yet doc->timeline can still be read and has a duration
  // of 0, so callers need no special case.
  EXPECT_EQ(doc->timeline->duration, 0);
  engine::Ref<engine::Timeline> empty(engine::Timeline::create(doc->timeline));
  empty->play(0, 10, true);  // nothing to play; must not misbehave
  // The range asked for was 0 to 10, but the document's duration is 0 and the end frame stays
  // there.
  EXPECT_EQ(empty->endFrame(), 0);
}

TEST_F(LayoutTest, DemoSceneLoadsCleanly) {
  auto result = LayoutLoader::load("layouts/Demo/DemoScene.csb");
  ASSERT_TRUE(result) << result.error;
  // The streamed part is evaluated only when the check fails, that is when there is at least one
  // warning, so front() is not reached on an empty list.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  for (const char* name : {"panel_bg", "text_title", "sprite_gear", "sprite_box", "sprite_box_tinted",
                           "progress_radial", "loadingbar_demo", "checkbox_demo", "button_ok"}) {
    EXPECT_NE(LayoutLoader::find(result.node.get(), name), nullptr) << name;
  }
  EXPECT_EQ(LayoutLoader::document("layouts/Demo/DemoScene.csb")->timeline->duration, 120);
}

namespace {
// A document whose nodes nest `depth` deep (1: one node in "nodes"); the
// deepest is named "deepest".
std::string nestedNodes(int depth) {
  std::string text = R"({"nodes": [)";
  // Adds depth - 1 wrappers, which the second loop closes again. Depth 1 gives {"nodes": [{"name":
  // "deepest"}]} and depth 2 gives {"nodes": [{"children": [{"name": "deepest"}]}]}.
  for (int i = 1; i < depth; ++i) text += R"({"children": [)";
  text += R"({"name": "deepest"})";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Counts the parent steps from node up to root: 0 for root itself, 1 for its direct child. A null
// node also gives 0, so a failed lookup shows up as a wrong depth and not as a crash. If root is
// not above node, the walk ends at the top of the tree.
int depthBelow(const Node* root, const Node* node) {
  int depth = 0;
  for (; node && node != root; node = node->parent()) ++depth;
  return depth;
}
}  // namespace

TEST_F(LayoutTest, NodesNestedToTheBoundLoadBuildAndClone) {
  // Exactly the bound, the deepest nesting that must still work. The test after this one starts
  // one level further down, so together they pin the limit from both sides.
  constexpr int kDepth = LayoutLoader::kMaxNodeDepth;
  std::string error;
  auto doc = LayoutLoader::parse(nestedNodes(kDepth), "Test/Deep.csb", &error);
  ASSERT_NE(doc, nullptr) << error;
  engine::Ref<Node> root(LayoutLoader::instantiate(*doc));
  // The root that instantiate adds is not counted, since it sits at 0 and the first entry of
  // "nodes" at 1. The deepest node therefore ends up at kDepth and not one below it.
  EXPECT_EQ(depthBelow(root.get(), LayoutLoader::find(root.get(), "deepest")), kDepth);
  engine::Ref<Node> copy(LayoutLoader::clone(root.get()));
  EXPECT_EQ(depthBelow(copy.get(), LayoutLoader::find(copy.get(), "deepest")), kDepth);
}

TEST_F(LayoutTest, DeeperNestingIsRefusedWithAMessageNotACrash) {
  // The message names the first node past the bound.
  std::string tooDeep = "Test/Doc.csb: nodes[0]";
  // nodes[0] is already at depth 1 and the loop runs kMaxNodeDepth times, so the path ends at
  // depth kMaxNodeDepth + 1. With a bound of 64 that is 64 times ".children[0]" and a node at
  // depth 65.
  for (int i = 1; i < LayoutLoader::kMaxNodeDepth + 1; ++i) tooDeep += ".children[0]";
  // The number is spelled out in the message, so a new value for kMaxNodeDepth needs this text
  // changed as well.
  tooDeep += ": nodes nested more than 64 deep";
  EXPECT_EQ(parseError(nestedNodes(LayoutLoader::kMaxNodeDepth + 1)), tooDeep);
  // The same message as for one level too many: the report is about the first node past the bound,
  // however far the nesting goes on below it.
  EXPECT_EQ(parseError(nestedNodes(5000)), tooDeep);

  // JSON brackets far deeper than any stack could recurse through.
  constexpr std::size_t kBrackets = 200000;
  const std::string open(kBrackets, '['), close(kBrackets, ']');
  // The brackets match, so this is valid JSON. It has to get through the JSON reader and is then
  // refused because its root is an array.
  EXPECT_EQ(parseError(open + close), "Test/Doc.csb: the document must be a JSON object { ... }");
  // The deep value now sits in a field that must be a string. It is refused for its type, with a
  // path that stops at the field.
  EXPECT_EQ(parseError(R"({"nodes": [{"name": )" + open + close + "}]}"),
            "Test/Doc.csb: nodes[0].name: expected a string");
  EXPECT_EQ(parseError(R"({"_note": )" + open + close + "}"), "(parsed)");  // notes are never walked
  // Without the closing brackets the text ends too early. The 200000 opening ones fill columns 1
  // to 200000, so the error is at column 200001, just past the last.
  EXPECT_EQ(parseError(open).rfind("Test/Doc.csb: line 1, column 200001: ", 0), 0u);
}

namespace {
// A sign with its word in two languages under one group, as the battle's signs
// are laid out, and a timeline that shows both words (a visibility track must
// never bring back a word meant for the other language).
constexpr const char* kTwoLanguageSign = R"({
  "nodes": [
    {"name": "word", "children": [
      {"type": "sprite", "name": "word_ko", "language": "ko", "visible": false,
       "children": [{"name": "word_ko_glow"}]},
      {"type": "sprite", "name": "word_en", "language": "!ko", "visible": false}
    ]},
    {"name": "korean_only_top", "language": "ko"},
    {"name": "french_only_top", "language": "fr"}
  ],
  "timeline": {"duration": 10, "tracks": [
    {"node": "word_ko", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 5, "value": true}]},
    {"node": "word_en", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 5, "value": true}]}
  ]}
})";
}  // namespace

// Leaving a node out when the tree is built is stronger than hiding it: the timeline has a
// visibility track for both words and would show a hidden one again at frame 5. With no such node,
// that track has nothing to act on.
TEST_F(LayoutTest, NodesForAnotherLanguageAreNotBuiltSoNoTimelineCanShowThem) {
  std::string error;
  auto doc = LayoutLoader::parse(kTwoLanguageSign, "Test/Sign.csb", &error);
  ASSERT_NE(doc, nullptr) << error;
  struct Case {
    engine::Language language;
    const char* word;     // the one word built
    const char* missing;  // the other one
    bool koreanTop, frenchTop;
  };
  const Case cases[] = {
      {engine::Language::Korean, "word_ko", "word_en", true, false},
      {engine::Language::English, "word_en", "word_ko", false, false},
      {engine::Language::French, "word_en", "word_ko", false, true},  // "!ko": every language but Korean
      {engine::Language::Korean, "word_ko", "word_en", true, false},  // the cached document, built afresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Must come before instantiate, since the choice is made while building. The document was
    // parsed once, ahead of the loop, and still holds the nodes for both languages, so one parsed
    // document serves every row.
    engine::Device::setLanguage(c.language);
    Node* root = LayoutLoader::instantiate(*doc);
    scene->addChild(root);
    engine::Timeline* timeline = engine::Timeline::create(doc->timeline);
    root->runAction(timeline);
    timeline->play(0, 10, false);
    // Long enough to get past the key at frame 5, which turns the word visible. Both words are
    // hidden in the document and by the key at frame 0, so a visible word below proves that its
    // track ran.
    steps(11);

    Node* word = LayoutLoader::find(root, "word");
    ASSERT_NE(word, nullptr);
    ASSERT_EQ(word->childCount(), 1u) << "the other language's word is not made at all";
    EXPECT_EQ(word->children()[0]->name(), c.word);
    EXPECT_TRUE(word->children()[0]->isVisible()) << "its own track still plays";
    EXPECT_EQ(LayoutLoader::find(root, c.missing), nullptr);
    // The glow carries no language of its own. It has to appear and disappear with word_ko, its
    // parent.
    EXPECT_EQ(LayoutLoader::find(root, "word_ko_glow") != nullptr, c.language == engine::Language::Korean)
        << "a node left out takes its subtree with it";
    EXPECT_EQ(LayoutLoader::find(root, "korean_only_top") != nullptr, c.koreanTop);
    EXPECT_EQ(LayoutLoader::find(root, "french_only_top") != nullptr, c.frenchTop);
    // Takes this row's tree off the scene before the next row builds its own, so that trees do not
    // pile up there.
    root->removeFromParent();
  }
}

TEST_F(LayoutTest, ALanguageMustBeAKnownCode) {
  // "kr" and "ko_KR" are refused because the code must be a known one in its exact form, and a
  // lone "!" because no code follows it. The number 8 fails earlier, on its type, and so gets a
  // different message. The last row shows that the field is accepted on different node types, with
  // and without "!". The rows are only parsed, so the device's current language plays no part.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"nodes": [{"language": "kr"}]})",
       "Test/Doc.csb: nodes[0].language: expected a language code such as \"ko\", or \"!ko\" for every other "
       "language"},
      {R"({"nodes": [{"language": "ko_KR"}]})",
       "Test/Doc.csb: nodes[0].language: expected a language code such as \"ko\", or \"!ko\" for every other "
       "language"},
      {R"({"nodes": [{"children": [{"language": "!"}]}]})",
       "Test/Doc.csb: nodes[0].children[0].language: expected a language code such as \"ko\", or \"!ko\" for "
       "every other language"},
      {R"({"nodes": [{"language": 8}]})", "Test/Doc.csb: nodes[0].language: expected a string"},
      {R"({"nodes": [{"type": "text", "language": "!en"}, {"type": "button", "language": "ja"}]})",
       "(parsed)"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseError(text), expected);
  }
}
