// The engine's process-wide reset; see process.h.
#include "engine/process.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

void resetProcessState() {
  // Scenes go first: their nodes may be the last holders of cached textures.
  Director::instance().reset();
  Files::dropAssetCaches();
  Texture::setDecodeProblemHook(nullptr);
  ReleasePool::drain();
}

}  // namespace engine
