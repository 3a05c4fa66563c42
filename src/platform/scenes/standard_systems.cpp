/*
 * Builds the engine's systems and hands each to the registry with its order number from
 * systemOrder.
 */
#include "platform/scenes/standard_systems.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/display/camera_brain.h"
#include "platform/physics/physics_world.h"
#include "platform/scenes/assets.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/ui_tween.h"

namespace cs {

void installStandardSystems(Engine& engine) {
  SystemRegistry& systems = engine.systems();
  // The world is built from the physics settings that engine.assets() returns at this call, so
  // settings loaded later do not reach it through this line.
  systems.add(std::make_unique<PhysicsWorld>(engine, engine.assets().physicsSettings()), systemOrder::kPhysics);
  systems.add(std::make_unique<SceneManager>(engine), systemOrder::kScenes);
  systems.add(std::make_unique<Services>(engine), systemOrder::kServices);
  systems.add(std::make_unique<UITweens>(), systemOrder::kUITweens);
  systems.add(std::make_unique<CameraBrain>(engine), systemOrder::kCameraBrain);
}

}  // namespace cs
