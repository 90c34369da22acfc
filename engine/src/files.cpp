// Asset access under one root; see files.h.
#include "engine/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Maps relative asset paths onto one process-wide root and reads whole files from there. Reading
// and existence checks both go through `resolve`, so they accept the same paths. The root and its
// generation number change together, which lets the layout cache notice that its documents came
// from another root.
std::filesystem::path& rootStorage() {
  static std::filesystem::path root = ".";
  return root;
}

uint64_t gRootGeneration = 1;

}  // namespace

void Files::setAssetRoot(const std::filesystem::path& root) {
  // Compared by path elements, not on disk: "assets" and "assets/" count as different roots.
  if (root == rootStorage()) return;
  rootStorage() = root;
  ++gRootGeneration;
}

uint64_t Files::assetRootGeneration() {
  return gRootGeneration;
}

const std::filesystem::path& Files::assetRoot() {
  return rootStorage();
}

std::optional<std::filesystem::path> Files::resolve(std::string_view relativePath) {
  if (relativePath.empty()) return std::nullopt;
  const std::filesystem::path rel{std::string(relativePath)};
  // On Windows "C:x" is not absolute, yet joining it could discard the root.
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Whole components are compared: "a/../b" is refused, "a..b" passes.
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  return rootStorage() / rel;
}

std::optional<std::string> Files::read(std::string_view relativePath, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = std::string(relativePath) + ": " + why;
    return std::nullopt;
  };
  const auto full = resolve(relativePath);
  if (!full) return fail("not a valid asset path (empty, absolute or outside the asset root)");
  std::error_code ec;
  // With `ec` a failed lookup gives false instead of throwing; directories are refused too.
  if (!std::filesystem::is_regular_file(*full, ec)) {
    return fail("asset not found under " + rootStorage().string());
  }
  std::ifstream in(*full, std::ios::binary);
  if (!in) return fail(std::string("cannot open: ") + std::strerror(errno));
  std::ostringstream bytes;
  // An empty file sets failbit on `bytes`, not `in`, and yields an empty string.
  bytes << in.rdbuf();
  if (in.bad()) return fail("read error");
  return bytes.str();
}

bool Files::exists(std::string_view relativePath) {
  const auto full = resolve(relativePath);
  std::error_code ec;
  return full && std::filesystem::is_regular_file(*full, ec);
}

}  // namespace engine
