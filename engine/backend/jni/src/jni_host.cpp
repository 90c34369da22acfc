// The host bridge over JNI; see engine/jni/host.h.
#include "engine/jni/host.h"

#include <cstdio>
#include <memory>

namespace engine::jni {
namespace {

JavaVM* g_vm = nullptr;
std::unique_ptr<JniHost> g_installed;

// The signature each kind of call may use: a call of another signature would
// pass the method arguments it does not take, or read a result it does not give.
constexpr std::string_view kVoidSignature = "()V";
constexpr std::string_view kVoidIntSignature = "(I)V";
constexpr std::string_view kBoolSignature = "()Z";

// The calling thread's environment; a thread the VM does not know yet (a
// game thread made natively) is attached, and stays attached for its life.
JNIEnv* currentEnv(JavaVM* vm) {
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  if (got != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  return attached;
}

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, std::string hostClass, Reporter reporter)
    : vm_(vm), hostClass_(std::move(hostClass)), reporter_(std::move(reporter)) {}

void JniHost::tell(std::string_view method, std::string_view signature, const std::string& what) {
  // Once per method: the sign-in query is asked every frame.
  if (!told_.emplace(std::string(method), std::string(signature)).second) return;
  const std::string message =
      "host bridge: " + hostClass_ + "." + std::string(method) + std::string(signature) + " " + what;
  if (reporter_) {
    reporter_(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

bool JniHost::call(Kind kind, std::string_view method, std::string_view signature, int arg, bool* result) {
  const std::string_view expected = kind == Kind::Void      ? kVoidSignature
                                    : kind == Kind::VoidInt ? kVoidIntSignature
                                                            : kBoolSignature;
  if (signature != expected) {
    tell(method, signature, "skipped: this kind of call needs the signature " + std::string(expected));
    return false;
  }
  JNIEnv* env = currentEnv(vm_);
  if (!env) {
    tell(method, signature, "skipped: no Java VM to call");
    return false;
  }
  // A call must not start with an exception pending; one left by someone
  // else is not ours to report.
  clearException(env);
  jclass hostClass = env->FindClass(hostClass_.c_str());
  if (!hostClass) {
    clearException(env);
    tell(method, signature, "skipped: the class is not found");
    return false;
  }
  const std::string name(method), sig(signature);
  const jmethodID id = env->GetStaticMethodID(hostClass, name.c_str(), sig.c_str());
  if (!id) {
    clearException(env);
    env->DeleteLocalRef(hostClass);
    tell(method, signature, "skipped: the class has no such static method");
    return false;
  }
  switch (kind) {
    case Kind::Void:
      env->CallStaticVoidMethod(hostClass, id);
      break;
    case Kind::VoidInt:
      env->CallStaticVoidMethod(hostClass, id, jint(arg));
      break;
    case Kind::Bool:
      *result = env->CallStaticBooleanMethod(hostClass, id) == JNI_TRUE;
      break;
  }
  // The host's own failure: the game carries on as if the call was made.
  if (clearException(env)) {
    *result = false;
    tell(method, signature, "threw an exception; the game carries on");
  }
  env->DeleteLocalRef(hostClass);
  return true;
}

void JniHost::callVoid(std::string_view method, std::string_view signature) {
  bool unused = false;
  call(Kind::Void, method, signature, 0, &unused);
}

void JniHost::callVoidInt(std::string_view method, std::string_view signature, int arg) {
  bool unused = false;
  call(Kind::VoidInt, method, signature, arg, &unused);
}

bool JniHost::callBool(std::string_view method, std::string_view signature) {
  bool result = false;
  call(Kind::Bool, method, signature, 0, &result);
  return result;
}

JavaVM* javaVM() {
  return g_vm;
}

void setJavaVM(JavaVM* vm) {
  g_vm = vm;
}

bool installHost(const std::string& hostClass) {
  if (!g_vm) return false;
  auto next = std::make_unique<JniHost>(g_vm, hostClass);
  setHost(next.get());
  g_installed = std::move(next);
  return true;
}

}  // namespace engine::jni

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
