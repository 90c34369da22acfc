// The node kinds and node fields of layout documents, as tables that drive
// both the reader (which kinds accept a field, how its value is read) and the
// builder (how a node of a kind is made, how each field is applied to it).
// docs/layout-format.md lists the same kinds and fields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout.h"
#include "layout_json.h"

namespace engine::layout {

class NodeParser;

/// A set of node kinds, one bit per kind.
using KindSet = uint32_t;
constexpr KindSet kindBit(NodeKind kind) {
  return KindSet(1) << unsigned(kind);
}

/// What applying a field may need besides the node: the node's place, for the
/// warnings of pictures that are missing.
class BuildContext {
 public:
  BuildContext(const std::string& file, std::vector<std::string>* warnings)
      : file_(file), warnings_(warnings) {}
  /// Keeps the node's index among its siblings while its subtree is built.
  void enterChild(std::size_t index) { indexes_.push_back(index); }
  void leaveChild() { indexes_.pop_back(); }
  /// Adds "<file>: <node path>.<field>: <why>" to the warnings.
  void warn(std::string_view field, std::string_view why) const;

 private:
  const std::string& file_;
  std::vector<std::string>* warnings_;
  std::vector<std::size_t> indexes_;  ///< nodes[i].children[j]...: i, j, ...
};

struct NodeKindInfo {
  std::string_view name;  ///< as written in "type"
  NodeKind kind;
  /// Makes the bare node; the fields are applied afterwards.
  Node* (*make)(const NodeDesc& desc);
};

struct NodeField {
  std::string_view key;
  KindSet kinds;  ///< the kinds that accept it
  /// Checks the value and stores it in the description (the reader is at the field's place).
  void (*read)(NodeParser& reader, const Value& value, NodeDesc& desc);
  /// Gives the node the field's value, or its default when the document left
  /// the field out; null for fields applied by another entry or when the node
  /// is made.
  void (*apply)(Node& node, const NodeDesc& desc, BuildContext& context);
};

std::span<const NodeKindInfo> nodeKinds();
const NodeKindInfo* nodeKindNamed(std::string_view name);
const NodeKindInfo& nodeKindInfo(NodeKind kind);

/// Every node field, in the order the builder applies them: pictures before
/// sizes (a picture gives its node the picture's size, and `size` overrides
/// it), the kind's own fields before the ones every node has.
std::span<const NodeField> nodeFields();

/// Whether a node is built on the device as it is now (its `language` field).
/// A node left out is not made at all, with its subtree: nothing finds it and
/// no timeline track can show it.
bool builtForDeviceLanguage(const NodeDesc& desc);

}  // namespace engine::layout
