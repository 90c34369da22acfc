// Layout documents: node trees with named children and one keyframe timeline.
//
// A layout is a JSON document in our own format (docs/layout-format.md) at an
// asset path such as "Scene/GameScene.csb". Documents are parsed once and kept
// in a cache, shared read-only; every load makes fresh nodes (and every
// timeline load a fresh playback state over the shared keyframes). A broken
// document gives one message naming the file and the place of the fault
// ("line 4, column 12" for bad JSON, a JSON path such as
// "nodes[2].children[0].position: expected [x, y]" for a bad value). A missing
// image does not fail the load: the node shows nothing and the load reports it.
// Nodes nest at most `LayoutLoader::kMaxNodeDepth` deep; a deeper document is
// refused with a message rather than taking the reader down.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/timeline.h"

namespace engine {

/// The node kinds a document can hold.
enum class NodeKind {
  Node,
  Sprite,
  Text,
  Image,
  Button,
  CheckBox,
  LoadingBar,
  ListView,
  PageView,
  Panel,
  ProgressBar
};

/// One node of a parsed document, with every field it may carry. Optional
/// fields left out keep the kind's defaults.
struct NodeDesc {
  NodeKind kind = NodeKind::Node;
  std::string name;
  Vec2 position;
  std::optional<Vec2> anchor;
  std::optional<Size> size;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  bool visible = true;
  uint8_t opacity = 255;
  Color3 color;
  bool cascadeOpacity = false, cascadeColor = false;
  int z = 0;
  int tag = -1;
  /// Built only on a device of this language; with `otherLanguages`, only on
  /// a device of any other language. None: built everywhere.
  std::optional<Language> language;
  bool otherLanguages = false;
  // sprite, image, loading bar, progress bar; panel background image
  std::string image;
  bool flipX = false;
  bool additive = false;
  // text
  std::string text;
  std::string font;
  float fontSize = 24;
  Color4 textColor;
  int align = 1;  ///< 0 left, 1 centre, 2 right
  // button: normal, pressed, disabled; check box: box, box when selected, mark, disabled box
  std::string images[4];
  bool enabled = true;
  bool bright = true;
  bool selected = false;
  // widgets
  std::optional<bool> touch;
  bool swallow = true;
  std::optional<bool> clip;
  std::optional<Color4> background;
  // bars
  float percent = 100;
  bool fromRight = false;  ///< loading bar grows from the right edge
  bool radial = false;
  Vec2 midpoint{0.5f, 0.5f};
  Vec2 changeRate{1, 0};
  // list view
  bool horizontal = false;
  float gap = 0;
  int gravity = 1;  ///< cross-axis placement: 0 start (left/bottom), 1 centre, 2 end
  std::vector<NodeDesc> children;
};

/// A parsed document, shared read-only.
struct LayoutDocument {
  std::string path;
  std::string name;  ///< The root's name ("" when not given).
  std::optional<Size> size;
  std::vector<NodeDesc> nodes;                   ///< The root's children.
  std::shared_ptr<const TimelineData> timeline;  ///< Always set; empty when the document has none.
};

/// What a load gives back.
struct LayoutResult {
  Ref<Node> node;                     ///< The fresh tree's root; null when the document is broken.
  std::string error;                  ///< Why the document could not be used.
  std::vector<std::string> warnings;  ///< Missing images; the nodes are made and show nothing.
  explicit operator bool() const { return node.get() != nullptr; }
};

class LayoutLoader {
 public:
  /// The deepest a document may nest its nodes: the document's `nodes` are at
  /// depth 1, their children at 2. Far beyond any hand-made layout; the bound
  /// keeps reading, building and cloning a tree shallow enough to recurse.
  static constexpr int kMaxNodeDepth = 64;

  /// Loads (or takes from the cache) the document at `path` and builds a fresh
  /// tree. The root is a plain node at (0, 0), anchor (0, 0).
  static LayoutResult load(std::string_view path);
  /// The same, returning the root autoreleased (it belongs to whatever it is
  /// added to), or null; the error (or the first warning) goes to `error`.
  static Node* loadNode(std::string_view path, std::string* error = nullptr);
  /// A fresh timeline over the document's keyframes (autoreleased, held at
  /// frame 0), or null when the document is broken. A document without a
  /// timeline gives an empty one of length 0.
  static Timeline* loadTimeline(std::string_view path, std::string* error = nullptr);
  /// The parsed document, or null (and `error`).
  static std::shared_ptr<const LayoutDocument> document(std::string_view path, std::string* error = nullptr);

  /// Parses document text; `path` only names it in messages. Not cached.
  static std::shared_ptr<const LayoutDocument> parse(std::string_view text, std::string_view path,
                                                     std::string* error);
  /// Builds a fresh tree of a parsed document; missing images go to `warnings`.
  static Node* instantiate(const LayoutDocument& document, std::vector<std::string>* warnings = nullptr);

  /// A node by name as the game looks them up: a "a/b/c" chain of direct
  /// children; a plain name is a direct child first, then the first
  /// descendant of that name. Null when missing.
  static Node* find(const Node* root, std::string_view nameOrPath);
  template <class T>
  static T* findAs(const Node* root, std::string_view nameOrPath) {
    return dynamic_cast<T*>(find(root, nameOrPath));
  }

  /// A deep copy of a subtree (autoreleased): geometry, colour, names, tags,
  /// z-orders, textures, texts and widget state. Actions, schedules and touch
  /// handlers are not copied. Nodes of kinds the engine does not know are
  /// copied as plain nodes with their children.
  static Node* clone(const Node* node);

  /// Forgets every cached document (trees already made are unaffected). A
  /// change of the asset root does this by itself.
  static void purgeCache();
  static std::size_t cachedCount();
  /// The last error of any load.
  static const std::string& lastError();
};

}  // namespace engine
