// Reference counting and the end-of-frame release pool; see ref.h.
#include "engine/ref.h"

#include "engine/director.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
std::vector<RefCounted*>& pool() {
  static std::vector<RefCounted*> objects;
  return objects;
}

[[noreturn]] void fail(const char* message) {
  std::fprintf(stderr, "engine: %s\n", message);
  std::abort();
}
}  // namespace

RefCounted::~RefCounted() = default;

void RefCounted::releaseLast() {
  if (refs_ <= 0) fail("release() called on an object that has no reference left");
  refs_ = 0;
  delete this;
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::add(this);
  return this;
}

void RefCounted::checkAdoptable() const {
#ifdef VOLTARIS_CHECKS
  if (pooledRefs_ >= refs_)
    fail("Ref::adopt() took an object whose reference is already in the release pool");
#endif
}

void ReleasePool::add(RefCounted* object) {
  // Objects still pending when the program ends (made outside any frame) are
  // released at exit, before the director and the pool itself are destroyed.
  static const bool drainsAtExit = [] {
    Director::instance();
    pool();
    std::atexit([] { ReleasePool::drain(); });
    return true;
  }();
  (void)drainsAtExit;
#ifdef VOLTARIS_CHECKS
  if (object->pooledRefs_ >= object->refs_)
    fail("autorelease() called on an object already in the release pool");
#endif
  ++object->pooledRefs_;
  pool().push_back(object);
}

void ReleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others, so
  // swap the list out first and repeat until nothing is pending.
  while (!pool().empty()) {
    std::vector<RefCounted*> batch;
    batch.swap(pool());
    for (RefCounted* object : batch) {
      --object->pooledRefs_;
      object->release();
    }
  }
}

std::size_t ReleasePool::pending() {
  return pool().size();
}

}  // namespace engine
