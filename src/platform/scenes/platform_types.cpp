/*
 * Fills the registry it is handed, one call per component type, each pairing a C++ class with the
 * text name it is registered under; it keeps no state of its own.
 */
#include "platform/scenes/platform_types.h"

#include "platform/animation/animation_controller.h"
#include "platform/display/camera.h"
#include "platform/display/camera_rig.h"
#include "platform/display/sprite_display.h"
#include "platform/display/tile_layer.h"
#include "platform/media/music_source.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui.h"
#include "platform/media/particle_effect.h"
#include "platform/navigation/path_agent.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

namespace cs {

// The header only forward-declares TypeRegistry, so callers need none of the component headers;
// the calls below need its full definition from the includes above.
void registerPlatformTypes(TypeRegistry& types) {
  // The compiler does not check the quoted text against the class: rename the class alone and the
  // type is still registered under the old text.
  types.add<RigidBody>("RigidBody");
  types.add<BoxCollider>("BoxCollider");
  types.add<CircleCollider>("CircleCollider");
  types.add<CapsuleCollider>("CapsuleCollider");
  types.add<PolygonCollider>("PolygonCollider");
  types.add<EdgeCollider>("EdgeCollider");
  types.add<AnimationController>("AnimationController");
  types.add<SoundSource>("SoundSource");
  types.add<MusicSource>("MusicSource");
  types.add<ParticleEffect>("ParticleEffect");
  types.add<SpriteDisplay>("SpriteDisplay");
  types.add<Camera>("Camera");
  types.add<CameraRig>("CameraRig");
  types.add<TileLayer>("TileLayer");
  types.add<Canvas>("Canvas");
  types.add<UIRect>("UIRect");
  types.add<Image>("Image");
  types.add<Text>("Text");
  types.add<Button>("Button");
  types.add<Slider>("Slider");
  types.add<PointerBlocker>("PointerBlocker");
  types.add<Scrollbar>("Scrollbar");
  types.add<ScrollView>("ScrollView");
  types.add<InputField>("InputField");
  types.add<TouchStick>("TouchStick");
  types.add<TouchButton>("TouchButton");
  types.add<PathGrid>("PathGrid");
  // Nothing here finds classes by itself: another type needs its own add line and an include that
  // declares it.
  types.add<PathAgent>("PathAgent");
}

}  // namespace cs
