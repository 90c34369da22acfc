// Intrusive reference counting and the smart handle that holds a reference.
//
// Every engine object (nodes, actions, listeners) counts its own references.
// A new object starts with one reference owned by whoever made it; `Ref<T>`
// adopts or shares references; `autorelease()` hands the creator's reference to
// the frame's release pool, which lets go of it at the end of the frame.
// Objects are made with `make<T>()` (the caller holds the one reference) or
// `autoreleased<T>()` (the pool holds it, so the object belongs to whatever it
// is added to). Every build but Release (VOLTARIS_CHECKS) aborts when the pool would hold more references
// than the object has, or when `Ref::adopt` takes a reference the pool owns:
// both mean the creator's one reference was handed over twice.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted();

  /// Adds one reference.
  void retain() { ++refs_; }
  /// Drops one reference; the object deletes itself when none is left.
  void release() {
    if (refs_ <= 1) {
      releaseLast();
      return;
    }
    --refs_;
  }
  /// Gives the caller's reference to the release pool, to be dropped at the end
  /// of the current frame (or at the next `ReleasePool::drain()`).
  RefCounted* autorelease();
  int referenceCount() const { return refs_; }
  /// How many of the references are waiting in the release pool.
  int pooledReferenceCount() const { return pooledRefs_; }
  /// Aborts (with VOLTARIS_CHECKS, every build but Release) unless the object has a reference of its own
  /// outside the release pool for a new owner to take over.
  void checkAdoptable() const;

 private:
  friend class ReleasePool;
  void releaseLast();
  int refs_ = 1;
  // References owned by the release pool; never more than `refs_`. Counted
  // rather than flagged: an object may be retained and autoreleased again
  // while its first pool reference is pending (an action keeping its target
  // alive to the end of the frame).
  int pooledRefs_ = 0;
};

/// Objects whose references are dropped at the end of the frame.
class ReleasePool {
 public:
  static void add(RefCounted* object);
  /// Releases everything handed over so far. The director calls this after
  /// every frame; tests that make objects outside a frame may call it too.
  static void drain();
  static std::size_t pending();
};

/// A shared reference to an engine object; null when empty.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Shares a reference to `object` (retains it).
  Ref(T* object) : ptr_(object) {
    if (ptr_) ptr_->retain();
  }
  Ref(const Ref& other) : Ref(other.ptr_) {}
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() { reset(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  /// Takes over the caller's reference without retaining again.
  static Ref adopt(T* object) {
#ifdef VOLTARIS_CHECKS
    if (object) object->checkAdoptable();
#endif
    Ref r;
    r.ptr_ = object;
    return r;
  }

  void reset() {
    if (ptr_) std::exchange(ptr_, nullptr)->release();
  }
  /// Hands this handle's reference to the release pool and empties the handle.
  /// For an object built in steps that may fail: it stays in a handle (and is
  /// deleted on failure) until it is whole, then belongs to whatever it is added to.
  T* handToPool() {
    T* object = std::exchange(ptr_, nullptr);
    if (object) object->autorelease();
    return object;
  }
  T* get() const {
    return ptr_;
  }
  T* operator->() const {
    return ptr_;
  }
  T& operator*() const {
    return *ptr_;
  }
  explicit operator bool() const {
    return ptr_ != nullptr;
  }
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.ptr_ == b.ptr_;
  }
  friend bool operator==(const Ref& a, const T* b) {
    return a.ptr_ == b;
  }

 private:
  T* ptr_ = nullptr;
};

/// Makes a new object and returns the only reference to it.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Makes a new object and hands the creator's reference to the release pool:
/// it belongs to whatever it is added to (or is gone at the end of the frame).
template <class T, class... Args>
T* autoreleased(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  object->autorelease();
  return object;
}

}  // namespace engine
