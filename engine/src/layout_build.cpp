// Building a fresh node tree from a parsed layout document: each node is made
// by its kind and given its fields in the order of the field table
// (layout_fields.cpp), then its children are built and added. A node meant
// for another device language is left out with its subtree.
#include "engine/widgets.h"
#include "layout_fields.h"

namespace engine {
namespace layout {
namespace {

void addChild(Node& parent, Node* child, int z) {
  // List and page views place their items themselves.
  if (auto* list = dynamic_cast<ListView*>(&parent))
    list->pushBackCustomItem(child);
  else if (auto* pages = dynamic_cast<PageView*>(&parent))
    pages->addPage(child);
  else
    parent.addChild(child, z);
}

// Recursive, but no deeper than the reader lets a document nest its nodes.
Node* build(const NodeDesc& d, BuildContext& context) {
  Node* node = nodeKindInfo(d.kind).make(d);
  const KindSet kind = kindBit(d.kind);
  for (const NodeField& field : nodeFields()) {
    if (field.apply && (field.kinds & kind)) field.apply(*node, d, context);
  }
  for (std::size_t i = 0; i < d.children.size(); ++i) {
    if (!builtForDeviceLanguage(d.children[i])) continue;
    context.enterChild(i);
    addChild(*node, build(d.children[i], context), d.children[i].z);
    context.leaveChild();
  }
  return node;
}

}  // namespace

void BuildContext::warn(std::string_view field, std::string_view why) const {
  if (!warnings_) return;
  std::string message = file_ + ": ";
  for (std::size_t i = 0; i < indexes_.size(); ++i)
    message += (i == 0 ? "nodes[" : ".children[") + std::to_string(indexes_[i]) + "]";
  message += '.';
  message += field;
  message += ": ";
  message += why;
  warnings_->push_back(std::move(message));
}

}  // namespace layout

Node* LayoutLoader::instantiate(const LayoutDocument& document, std::vector<std::string>* warnings) {
  Node* root = Node::create();
  root->setName(document.name);
  if (document.size) root->setContentSize(*document.size);
  layout::BuildContext context(document.path, warnings);
  for (std::size_t i = 0; i < document.nodes.size(); ++i) {
    if (!layout::builtForDeviceLanguage(document.nodes[i])) continue;
    context.enterChild(i);
    root->addChild(layout::build(document.nodes[i], context), document.nodes[i].z);
    context.leaveChild();
  }
  return root;
}

}  // namespace engine
