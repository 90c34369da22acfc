// Layout documents for the game: the document cache, loads of trees and
// timelines, lookups by name and the last error. Reading is in
// layout_parse.cpp, building in layout_build.cpp, cloning in layout_clone.cpp;
// see layout.h and docs/layout-format.md.
#include "engine/layout.h"

#include <map>

#include "engine/files.h"
#include "layout_parse.h"

namespace engine {
namespace {

// The documents read under the current asset root: a change of root empties
// the cache, since the same path may name another file there.
std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> documents;
  static uint64_t readUnder = Files::assetRootGeneration();
  if (readUnder != Files::assetRootGeneration()) {
    documents.clear();
    readUnder = Files::assetRootGeneration();
  }
  return documents;
}

std::string& lastErrorStorage() {
  static std::string error;
  return error;
}

}  // namespace

std::shared_ptr<const LayoutDocument> LayoutLoader::parse(std::string_view text, std::string_view path,
                                                          std::string* error) {
  std::string why;
  auto doc = layout::parseDocument(text, path, &why);
  if (!doc) {
    // Copied before the move below, so both places get the text.
    lastErrorStorage() = why;
    if (error) *error = std::move(why);
  }
  return doc;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::document(std::string_view path, std::string* error) {
  // The key is the path exactly as given: "a.json" and "./a.json" are held separately.
  if (auto it = cache().find(path); it != cache().end()) return it->second;
  std::string why;
  auto bytes = Files::read(path, &why);
  if (!bytes) {
    if (error) *error = why;
    lastErrorStorage() = why;
    return nullptr;
  }
  auto doc = parse(*bytes, path, error);
  // Only successes are cached, so a failed path is read again next time.
  if (doc) cache().emplace(std::string(path), doc);
  return doc;
}

LayoutResult LayoutLoader::load(std::string_view path) {
  LayoutResult result;
  auto doc = document(path, &result.error);
  if (!doc) return result;
  result.node = Ref<Node>(instantiate(*doc, &result.warnings));
  if (!result.warnings.empty()) lastErrorStorage() = result.warnings.front();
  return result;
}

Node* LayoutLoader::loadNode(std::string_view path, std::string* error) {
  std::string why;
  auto doc = document(path, &why);
  if (!doc) {
    if (error) *error = why;
    return nullptr;
  }
  std::vector<std::string> warnings;
  Node* root = instantiate(*doc, &warnings);
  // A warning doesn't stop the load: the root is returned and error holds the first warning, so a
  // filled error alone doesn't mean failure; null does.
  if (!warnings.empty()) {
    lastErrorStorage() = warnings.front();
    if (error) *error = warnings.front();
  }
  return root;
}

Timeline* LayoutLoader::loadTimeline(std::string_view path, std::string* error) {
  auto doc = document(path, error);
  if (!doc) return nullptr;
  return Timeline::create(doc->timeline);
}

Node* LayoutLoader::find(const Node* root, std::string_view nameOrPath) {
  if (!root || nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) return root->findByPath(nameOrPath);
  // A direct child wins over a deeper node of the same name.
  if (Node* direct = root->getChildByName(nameOrPath)) return direct;
  return root->findDescendant(nameOrPath);
}

// Documents still held elsewhere survive, since the cache only shares their ownership.
void LayoutLoader::purgeCache() {
  cache().clear();
}

std::size_t LayoutLoader::cachedCount() {
  return cache().size();
}

const std::string& LayoutLoader::lastError() {
  return lastErrorStorage();
}

}  // namespace engine
