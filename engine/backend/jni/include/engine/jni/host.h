// The host bridge over JNI: each call of the game's host becomes a call of a
// static method of one Java class, looked up by the method's name and its
// Java signature at every call.
//
// The native library's JNI_OnLoad keeps the Java VM; each call then gets the
// calling thread's JNIEnv from it (attaching a thread the VM does not know
// yet), finds the class, finds the method and calls it. A class or method
// that cannot be found, or a call whose kind does not match its signature,
// is skipped (the pending Java exception cleared), and said once per method:
// the game carries on as with no host at all. A Java exception thrown by the
// host method itself is cleared too. The local reference to the class is
// released after every call, found method or not.
#pragma once

#include <jni.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/host.h"

namespace engine::jni {

class JniHost final : public Host {
 public:
  /// Where skipped calls are told (standard error when null).
  using Reporter = std::function<void(const std::string&)>;

  /// A host calling the static methods of `hostClass`, a class name in JNI's
  /// form ("org/voltaris/app/GameHost"), in the VM `vm`.
  JniHost(JavaVM* vm, std::string hostClass, Reporter reporter = nullptr);

  void callVoid(std::string_view method, std::string_view signature) override;
  void callVoidInt(std::string_view method, std::string_view signature, int arg) override;
  bool callBool(std::string_view method, std::string_view signature) override;

  const std::string& hostClass() const { return hostClass_; }

 private:
  enum class Kind { Void, VoidInt, Bool };
  /// Finds the method and calls it; false (and the call skipped) when it cannot.
  bool call(Kind kind, std::string_view method, std::string_view signature, int arg, bool* result);
  /// Says what became of a call, once per method and signature.
  void tell(std::string_view method, std::string_view signature, const std::string& what);

  JavaVM* vm_;
  std::string hostClass_;
  Reporter reporter_;
  std::set<std::pair<std::string, std::string>> told_;
};

/// The VM that loaded the native library (kept by JNI_OnLoad), or null.
JavaVM* javaVM();
/// Keeps `vm` as the one `javaVM` returns; JNI_OnLoad does this.
void setJavaVM(JavaVM* vm);

/// Makes a host on `hostClass` in the kept VM the engine's host, for the rest
/// of the process (a later call replaces it). False, with nothing changed,
/// when no VM is kept yet.
bool installHost(const std::string& hostClass);

}  // namespace engine::jni

/// Called by the VM when it loads the native library: keeps the VM for the
/// host bridge and asks for JNI 1.6.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
