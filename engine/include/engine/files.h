// Asset access by relative path under one asset root.
//
// The game names every asset by a path relative to the asset root
// ("Table/leveltable", "Image/UI/Button/ok.png"). Paths that are absolute or
// climb out of the root with ".." are refused, so no asset name can reach a
// file outside the game's own folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  /// Sets the folder every relative asset path is resolved against. Naming
  /// another folder than the current one makes the asset caches (layouts,
  /// textures) forget what they read from the old one: the same relative path
  /// may be another file there.
  static void setAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& assetRoot();
  /// A number that changes whenever `setAssetRoot` names another folder, for
  /// caches keyed by relative path to tell that their entries are stale.
  static uint64_t assetRootGeneration();

  /// The full path of an asset, or nullopt when the name is empty, absolute or
  /// leaves the asset root.
  static std::optional<std::filesystem::path> resolve(std::string_view relativePath);

  /// Reads a whole asset as bytes. On failure returns nullopt and, when `error`
  /// is given, stores one message naming the path and the fault.
  static std::optional<std::string> read(std::string_view relativePath, std::string* error = nullptr);

  /// True when the asset exists as a regular file.
  static bool exists(std::string_view relativePath);
};

}  // namespace engine
