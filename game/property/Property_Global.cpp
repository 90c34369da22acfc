// The tuning and selection singleton; see Property_Global.h.
#include "property/Property_Global.h"

std::unique_ptr<Property_Global>& Property_Global::Instance() {
  // Built on the first call, so the order in which source files initialise their statics does not
  // matter.
  static std::unique_ptr<Property_Global> instance;
  return instance;
}

Property_Global* Property_Global::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new Property_Global());
  return instance.get();
}

// Pointers from an earlier Get() dangle after this; with no instance it does nothing.
void Property_Global::Clear() {
  Instance().reset();
}
