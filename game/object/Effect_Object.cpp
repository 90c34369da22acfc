// Particles; see Effect_Object.h.
#include "object/Effect_Object.h"

#include <cmath>

Effect_Object* Effect_Object::create() {
  return engine::autoreleased<Effect_Object>();
}

void Effect_Object::Set_MoveByAngle(float degrees, float distance) {
  if (degrees < 0) degrees += 360;
  if (degrees >= 360) degrees -= 360;
  // Compass angle (clockwise from up) to the maths angle (anticlockwise from +x).
  const double theta = (degrees - 90.0) * M_PI / -180.0;
  const engine::Vec2 p = position();
  setPosition(p.x + static_cast<float>(std::cos(theta) * distance),
              p.y + static_cast<float>(std::sin(theta) * distance));
}
