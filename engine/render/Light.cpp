/*
 * Keeps the light registered with the world's RenderSystem while enabled; disabling looks the
 * system up with FindSystem and skips unregistering if there is none.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Vector3 Light::Direction() const { return transform().Forward(); }

void Light::OnEnable() { world().GetSystem<RenderSystem>().Register(this); }

void Light::OnDisable() {
  if (RenderSystem* system = world().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace Engine
