// The tuning and selection singleton; see Property_Global.h.
#include "property/Property_Global.h"

Property_Global* Property_Global::instance = nullptr;

Property_Global* Property_Global::Get() {
  if (!instance) instance = new Property_Global();
  return instance;
}

void Property_Global::Clear() {
  delete instance;
  instance = nullptr;
}
