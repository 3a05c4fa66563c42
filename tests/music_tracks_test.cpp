// The place themes as SDL_mixer plays them: each of the eight files opens
// and lasts at least 30 seconds, so a level never hears the loop's seam
// every few bars.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MusicTracks, EachThemeOpensAndLastsThirtySeconds) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024), 0) << Mix_GetError();
  for (const char* name : {"intro", "grassland", "jungle", "mushroom", "desert", "iceland", "dungeon", "boss"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = std::filesystem::path(CATSTEP_ASSETS) / "music" / (std::string(name) + ".ogg");
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    EXPECT_GE(Mix_MusicDuration(m), 30.0);
    EXPECT_LE(Mix_MusicDuration(m), 60.0);
    Mix_FreeMusic(m);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
