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
}  // namespace

RefCounted::~RefCounted() = default;

void RefCounted::releaseLast() {
  if (refs_ <= 0) {
    std::fprintf(stderr, "engine: release() called on an object that has no reference left\n");
    std::abort();
  }
  refs_ = 0;
  delete this;
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::add(this);
  return this;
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
  pool().push_back(object);
}

void ReleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others, so
  // swap the list out first and repeat until nothing is pending.
  while (!pool().empty()) {
    std::vector<RefCounted*> batch;
    batch.swap(pool());
    for (RefCounted* object : batch) object->release();
  }
}

std::size_t ReleasePool::pending() {
  return pool().size();
}

}  // namespace engine
