// The window's devices and the on-screen controls: they were drawn over the
// play field on a desktop, hiding the hero and enemies. Keys that play hide
// them, a click or a touch brings them back.
#include <gtest/gtest.h>

#include "platform/saves/player_options.h"
#include "platform/sdl/devices.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_pointer.h"
#include "support/engine_fixture.h"

namespace {

class DevicesTest : public cs::testing::EngineFixture {};

TEST_F(DevicesTest, KeyboardHidesTouchControlsAndAClickShowsThem) {
  cs::UIPointerRouter router(*engine);
  cs::PlayerOptions options;
  cs::Devices devices(*engine, router, options);
  cs::setTouchControlsShown(true);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  devices.handle(key, nullptr);
  EXPECT_FALSE(cs::touchControlsShown());

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 10;
  click.button.y = 10;
  devices.handle(click, nullptr);
  EXPECT_TRUE(cs::touchControlsShown());

  // A key that plays nothing (F3, the debug overlay) leaves them alone.
  key.key.keysym.sym = SDLK_F3;
  devices.handle(key, nullptr);
  EXPECT_TRUE(cs::touchControlsShown());
}

}  // namespace
