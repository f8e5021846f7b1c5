#include "engine/physics/MathsVersion.h"

#include "engine/core/Elementary.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {

std::string MathsVersion() {
  // VELMORANT_BULLET_MATHS comes with the project's patch of Bullet (BulletWorld.h refuses a
  // Bullet without it).
  return "elementary" + std::to_string(Mathf::VERSION) + "-bullet" + std::to_string(BT_BULLET_VERSION) + "." +
         std::to_string(VELMORANT_BULLET_MATHS);
}

}  // namespace Engine
