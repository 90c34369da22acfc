// Reading layout documents: nodes (driven by the field table of
// layout_fields.h) and the timeline, each fault one message with its JSON path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout.h"
#include "layout_json.h"

namespace engine::layout {

/// Reads nodes, and keeps count of how deep they are nested so that no
/// document can take the reader (or the builder and the cloner after it)
/// deeper than `LayoutLoader::kMaxNodeDepth`.
class NodeParser : public JsonReader {
 public:
  using JsonReader::JsonReader;
  /// One node at the current place.
  NodeDesc node(const Value& v);
  /// An array of nodes at the current place (the document's `nodes`, a node's `children`).
  void nodes(const Value& array, std::vector<NodeDesc>& out);

 private:
  int depth_ = 0;  ///< of the node being read; the document's own nodes are at depth 1
};

/// Reads the `timeline` object at the reader's current place.
std::shared_ptr<TimelineData> readTimeline(JsonReader& reader, const Value& v);

/// Parses document text; null and `error` when it cannot be used.
std::shared_ptr<const LayoutDocument> parseDocument(std::string_view text, std::string_view path,
                                                    std::string* error);

}  // namespace engine::layout
