// The bridge to the program that hosts the game: the phone app's Java activity,
// or the desktop program. The game names a static method of the host by its name
// and its Java-style signature ("()V", "(I)V", "()Z"); a host that has no such
// method skips the call. Calls come from the game's one thread.
#pragma once

#include <string_view>

namespace engine {

class Host {
 public:
  virtual ~Host() = default;

  /// Calls a method that takes nothing and returns nothing.
  virtual void callVoid(std::string_view method, std::string_view signature) = 0;
  /// Calls a method that takes one int and returns nothing.
  virtual void callVoidInt(std::string_view method, std::string_view signature, int arg) = 0;
  /// Calls a method that returns a boolean; false when the method is missing.
  virtual bool callBool(std::string_view method, std::string_view signature) = 0;
};

/// The host the game talks to now: a silent one (every call skipped, every
/// query false) until `setHost` names another.
Host& host();

/// Makes `next` the host; null brings the silent one back. The caller keeps
/// ownership and keeps it alive while it is set.
void setHost(Host* next);

}  // namespace engine
