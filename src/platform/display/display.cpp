/*
 * Answers where a sprite lies and whether the main camera sees it. Sprite bounds and camera view
 * both come out as axis-aligned (min, max) world rectangles, and the visibility test overlaps the
 * two. Cameras enter and leave the engine's services as they attach and detach, and the main
 * camera is picked from that list on each request. The describe functions bind the data names of
 * fields to members.
 */
#include "platform/scenes/assets.h"
#include "platform/display/camera.h"
#include "platform/display/sprite_display.h"
#include "platform/display/sprite_sheet.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"

namespace cs {

void SpriteDisplay::describe(Describe<SpriteDisplay>& d) {
  d.field("sheet", &SpriteDisplay::sheet)
      .field("frame", &SpriteDisplay::frame)
      .field("color", &SpriteDisplay::color)
      .field("sortingLayer", &SpriteDisplay::sortingLayer)
      .oneOf(kSortingLayers)
      .field("order", &SpriteDisplay::order)
      .field("flipX", &SpriteDisplay::flipX)
      .field("flipY", &SpriteDisplay::flipY)
      .field("followAnimation", &SpriteDisplay::followAnimation);
}

std::pair<Vec2, Vec2> SpriteDisplay::bounds() const {
  const Pose pose = gameObject().worldPose();
  // The flag forces the first lookup, whatever the names are. A sheet that isn't found is
  // remembered as null too, so the search is not repeated until the name changes.
  if (!boundsLooked_ || boundsSheetName_ != sheet) {
    std::string error;
    boundsSheet_ = engine().assets().findSheet(sheet, error);
    boundsSheetName_ = sheet;
    boundsLooked_ = true;
    boundsFrame_ = boundsSheet_ ? boundsSheet_->frame(frame) : nullptr;
    boundsFrameName_ = frame;
  } else if (boundsFrameName_ != frame) {
    // Only the frame name changed, so the sheet already held is searched and the assets are not
    // asked again.
    boundsFrame_ = boundsSheet_ ? boundsSheet_->frame(frame) : nullptr;
    boundsFrameName_ = frame;
  }
  // With no sheet or frame found, a 1 by 1 square centred on the object stands in, so bounds still
  // has a size.
  Vec2 size{1, 1}, pivot{0.5f, 0.5f};
  if (boundsFrame_) {
    size = boundsSheet_->size(*boundsFrame_);
    pivot = boundsFrame_->pivot;
  }
  // The four corners through the object's placement.
  const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  const Vec2 hi{lo.x + size.x, lo.y + size.y};
  // Starts inside out, so the first corner replaces both ends.
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  // Rotation can make any corner the outermost. A 2 by 1 picture with a central pivot, turned 90
  // degrees, spans -0.5 to 0.5 in x and -1 to 1 in y.
  for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
    const Vec2 w = pose.apply(c);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return {mn, mx};
}

bool SpriteDisplay::isVisible() const {
  if (!gameObject().activeInHierarchy()) return false;
  Camera* cam = Camera::main(engine());
  if (!cam) return false;
  const auto [vmin, vmax] = cam->view();
  const auto [bmin, bmax] = bounds();
  // Rectangles that only touch count as visible.
  return bmax.x >= vmin.x && bmin.x <= vmax.x && bmax.y >= vmin.y && bmin.y <= vmax.y;
}

void Camera::describe(Describe<Camera>& d) {
  d.field("orthographicSize", &Camera::orthographicSize).field("aspect", &Camera::aspect).field("background", &Camera::background);
}

std::pair<Vec2, Vec2> Camera::view() const {
  const Vec2 c = gameObject().position().xy();
  // The defaults, size 5 and aspect 16/9, give halves of about 8.89 and 5, a view about 17.8 wide
  // and 10 high.
  const Vec2 half{orthographicSize * aspect, orthographicSize};
  return {c - half, c + half};
}

// The order of the services' list decides between several active cameras; the result is null when
// none qualifies.
Camera* Camera::main(Engine& engine) {
  for (Camera* c : engine.services().cameras())
    if (!c->gameObject().destroyed() && c->gameObject().activeInHierarchy()) return c;
  return nullptr;
}

void Camera::attached() { engine().services().addCamera(this); }
void Camera::detached() { engine().services().removeCamera(this); }

}  // namespace cs

#include "platform/display/camera_rig.h"

namespace cs {

void CameraRig::describe(Describe<CameraRig>& d) {
  d.field("priority", &CameraRig::priority)
      .field("follow", &CameraRig::follow)
      .field("offset", &CameraRig::offset)
      .field("damping", &CameraRig::damping)
      .field("deadZone", &CameraRig::deadZone)
      .field("orthographicSize", &CameraRig::orthographicSize)
      .field("blendTime", &CameraRig::blendTime);
}

}  // namespace cs
