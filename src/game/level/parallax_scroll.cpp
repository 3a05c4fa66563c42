/*
 * Shifts a whole layer by a share of the camera's movement and recycles its child tiles to keep
 * the view covered. onStart lists the children, and leftIndex and rightIndex mark the two ends of
 * that ring. ScrollLeft and ScrollRight carry the tile at one end over to the other and turn the
 * ring by one.
 */
#include "game/level/parallax_scroll.h"

#include "platform/core/game_object.h"

void ParallaxScroll::describe(cs::Describe<ParallaxScroll>& d) {
  d.field("backgroundSize", &ParallaxScroll::backgroundSize)
      .field("parallxSpeed", &ParallaxScroll::parallxSpeed)
      .field("VCam", &ParallaxScroll::VCam)
      .state("viewZone", &ParallaxScroll::viewZone)
      .state("cameraTransform", &ParallaxScroll::cameraTransform)
      .state("layers", &ParallaxScroll::layers)
      .state("leftIndex", &ParallaxScroll::leftIndex)
      .state("rightIndex", &ParallaxScroll::rightIndex)
      .state("lastCameraX", &ParallaxScroll::lastCameraX);
}

void ParallaxScroll::onStart() {
  cameraTransform = VCam;
  if (cs::GameObject* cam = cameraTransform.get()) lastCameraX = cam->position().x;
  layers.clear();
  for (cs::GameObject* child : gameObject().children()) layers.push_back(child->ref());
  // Assumes the children are listed from left to right, as the first is taken for the left end and
  // the last for the right.
  leftIndex = 0;
  rightIndex = static_cast<int>(layers.size()) - 1;
}

float ParallaxScroll::tileX(int index) const {
  // The index must be in range; onFrame ensures this by returning early when there are no layers.
  cs::GameObject* tile = layers[static_cast<size_t>(index)].get();
  return tile ? tile->position().x : 0.0f;
}

void ParallaxScroll::onFrame() {
  cs::GameObject* cam = cameraTransform.get();
  if (!cam || layers.empty()) return;
  const float camX = cam->position().x;
  const float d = camX - lastCameraX;
  cs::Vec3 p = gameObject().position();
  // At a parallxSpeed of 0.5 a camera step of 2 moves the layer by 1; at 1 the layer keeps pace
  // with the camera.
  p.x += d * parallxSpeed;
  gameObject().setPosition(p);
  lastCameraX = camX;
  // With viewZone 10 and the left tile at 0, a camera at 9 brings the right end tile over. Each
  // side moves at most one tile per frame.
  if (camX < tileX(leftIndex) + viewZone) ScrollLeft();
  if (camX > tileX(rightIndex) - viewZone) ScrollRight();
}

// A recycled tile goes to height 0 and depth 0.
void ParallaxScroll::ScrollLeft() {
  if (cs::GameObject* tile = layers[static_cast<size_t>(rightIndex)].get())
    tile->setPosition({tileX(leftIndex) - backgroundSize, 0, 0});
  // With three tiles and ends 0 and 2, tile 2 becomes the left end and tile 1 the right. The tile
  // must be placed first, while leftIndex still names the old end.
  leftIndex = rightIndex;
  rightIndex--;
  if (rightIndex < 0) rightIndex = static_cast<int>(layers.size()) - 1;
}

void ParallaxScroll::ScrollRight() {
  if (cs::GameObject* tile = layers[static_cast<size_t>(leftIndex)].get())
    tile->setPosition({tileX(rightIndex) + backgroundSize, 0, 0});
  // The mirror case: ends 0 and 2 become 1 and 0, with leftIndex wrapping to 0 after the last
  // tile.
  rightIndex = leftIndex;
  leftIndex++;
  if (leftIndex == static_cast<int>(layers.size())) leftIndex = 0;
}
