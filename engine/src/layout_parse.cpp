// Reading a layout document: the JSON text, the document's own fields and its
// nodes, whose fields come from the table in layout_fields.cpp.
#include "layout_parse.h"

#include <algorithm>

#include "layout_fields.h"

namespace engine::layout {
namespace {

std::string lineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::shared_ptr<LayoutDocument> readDocument(NodeParser& reader, const Value& v) {
  auto doc = std::make_shared<LayoutDocument>();
  doc->path = reader.file();
  if (!v.IsObject()) reader.fail("the document must be a JSON object { ... }");
  std::shared_ptr<const TimelineData> timeline;
  reader.eachMember(v, [&](std::string_view key, const Value& value) {
    if (key == "name")
      doc->name = reader.string(value);
    else if (key == "size")
      doc->size = reader.size(value);
    else if (key == "version")
      reader.integer(value);
    else if (key == "nodes")
      reader.nodes(value, doc->nodes);
    else if (key == "timeline")
      timeline = readTimeline(reader, value);
    else
      reader.fail("unknown field");
  });
  doc->timeline = timeline ? timeline : std::make_shared<const TimelineData>();
  return doc;
}

}  // namespace

void NodeParser::nodes(const Value& array, std::vector<NodeDesc>& out) {
  eachElement(array, [&](std::size_t, const Value& v) { out.push_back(node(v)); });
}

NodeDesc NodeParser::node(const Value& v) {
  // Counted before anything is read, so the reader's own recursion (a node,
  // its children field, a node) stays as shallow as the bound. A fault ends
  // the parse, so the count is not restored on the way out of one.
  if (++depth_ > LayoutLoader::kMaxNodeDepth)
    fail("nodes nested more than " + std::to_string(LayoutLoader::kMaxNodeDepth) + " deep");
  if (!v.IsObject()) fail("expected a node object { ... }");

  NodeDesc d;
  if (auto t = v.FindMember("type"); t != v.MemberEnd()) {
    const Step step = enter("type");
    const std::string type = string(t->value);
    const NodeKindInfo* kind = nodeKindNamed(type);
    if (!kind) fail("unknown node type \"" + type + "\"");
    d.kind = kind->kind;
  }
  const KindSet kind = kindBit(d.kind);
  eachMember(v, [&](std::string_view key, const Value& value) {
    bool known = false;
    for (const NodeField& field : nodeFields()) {
      if (field.key != key) continue;
      if (field.kinds & kind) return field.read(*this, value, d);
      known = true;
    }
    fail(known ? "field does not apply to this node type" : "unknown field");
  });
  --depth_;
  return d;
}

std::shared_ptr<const LayoutDocument> parseDocument(std::string_view text, std::string_view path,
                                                    std::string* error) {
  // The iterative parser keeps its own stack, so brackets nested any depth
  // cannot overflow the program's; the DOM it builds is freed without
  // recursion too (its pool allocator frees in bulk).
  rapidjson::Document json;
  json.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (json.HasParseError()) {
    if (error)
      *error = std::string(path) + ": " + lineAndColumn(text, json.GetErrorOffset()) + ": " +
               rapidjson::GetParseError_En(json.GetParseError());
    return nullptr;
  }
  try {
    NodeParser reader(path);
    return readDocument(reader, json);
  } catch (const LayoutParseError& e) {
    if (error) *error = e.message;
    return nullptr;
  }
}

}  // namespace engine::layout
