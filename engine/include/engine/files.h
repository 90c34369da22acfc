// Asset access by relative path under one asset root.
//
// The game names every asset by a path relative to the asset root
// ("Table/leveltable", "Image/UI/Button/ok.png"). Paths that are absolute or
// climb out of the root with ".." are refused, so no asset name can reach a
// file outside the game's own folder.
//
// Whatever keeps things read by asset path (layout documents, textures)
// registers its clear with `addAssetCache`: a new asset root, or
// `dropAssetCaches`, empties every such cache, so nothing read under one root
// (a broken layout a test wrote, say) is handed out under another.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  /// Sets the folder every relative asset path is resolved against, and
  /// empties every registered asset cache (even when the root stays the same:
  /// the files under it may have changed).
  static void setAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& assetRoot();

  /// The full path of an asset, or nullopt when the name is empty, absolute or
  /// leaves the asset root.
  static std::optional<std::filesystem::path> resolve(std::string_view relativePath);

  /// Reads a whole asset as bytes. On failure returns nullopt and, when `error`
  /// is given, stores one message naming the path and the fault.
  static std::optional<std::string> read(std::string_view relativePath, std::string* error = nullptr);

  /// True when the asset exists as a regular file.
  static bool exists(std::string_view relativePath);

  /// Registers the clear of a cache keyed by asset path. A cache registers
  /// once, when it is made, and lives to the end of the process.
  static void addAssetCache(std::function<void()> clear);
  /// Empties every registered asset cache, in the order they registered.
  static void dropAssetCaches();
};

}  // namespace engine
