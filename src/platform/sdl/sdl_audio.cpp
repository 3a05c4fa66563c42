/*
 * Plays short effects on mixer channels and one music track at a time, resolving sound names to
 * files through the assets. Effects are loaded on first use and kept until the driver is
 * destroyed, while music is loaded at each start and freed when stopped or replaced. If the audio
 * device fails to open, open_ stays false and every playing or stopping call does nothing.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/scenes/assets.h"

namespace cs {

SdlAudioDriver::SdlAudioDriver(const Assets& assets, Log& log) : assets_(assets), log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.error(std::string("sound off: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(32);
  open_ = true;
}

// Playback halts before the chunks are freed, since the mixer reads their samples while a channel
// plays. The device closes last.
SdlAudioDriver::~SdlAudioDriver() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  stopMusic();
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
}

void SdlAudioDriver::setVolumes(float master, float music, float effects) {
  master_ = std::clamp(master, 0.0f, 1.0f);
  music_ = std::clamp(music, 0.0f, 1.0f);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(master_ * music_ * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlAudioDriver::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  std::string name = clip;
  if (!std::filesystem::path(name).has_extension()) name += ".wav";
  std::string why;
  const auto p = assets_.resolveFile("sounds/" + name, why);
  Mix_Chunk* c = p ? Mix_LoadWAV(p->c_str()) : nullptr;
  if (!p) log_.error("sound: " + why);
  else if (!c) log_.error("sound " + p->string() + ": " + Mix_GetError());
  // Keyed by the name as given, so "hit" and "hit.wav" load separately. A stored null keeps later
  // plays from retrying the load.
  return chunks_[clip] = c;  // a failed clip is remembered as missing
}

int SdlAudioDriver::play(const std::string& clip, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // The channel is known only once playback has started. The guard matters because -1 would
  // address every channel. Volume 0.5 with master 0.8 and effects 1 gives 51 of 128.
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * master_ * effects_ * MIX_MAX_VOLUME)));
  return ch;
}

void SdlAudioDriver::stop(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioDriver::playing(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

void SdlAudioDriver::playMusic(const std::string& file, bool loop) {
  if (!open_ || file.empty()) return;
  stopMusic();
  std::string name = file;
  if (!std::filesystem::path(name).has_extension()) name += ".wav";
  std::string why;
  auto p = assets_.resolveFile("music/" + name, why);
  if (!p) p = assets_.resolveFile("sounds/" + name, why);
  if (!p) {
    log_.error("music: " + why);
    return;
  }
  track_ = Mix_LoadMUS(p->c_str());
  if (!track_) {
    log_.error("music " + p->string() + ": " + Mix_GetError());
    return;
  }
  Mix_VolumeMusic(static_cast<int>(std::lround(master_ * music_ * MIX_MAX_VOLUME)));
  // Here 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0.
  if (Mix_PlayMusic(track_, loop ? -1 : 1) != 0) log_.error("music " + p->string() + ": " + Mix_GetError());
}

void SdlAudioDriver::stopMusic() {
  if (!open_ || !track_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(track_);
  track_ = nullptr;
}

bool SdlAudioDriver::musicPlaying() const { return open_ && track_ && Mix_PlayingMusic() != 0; }

}  // namespace cs
