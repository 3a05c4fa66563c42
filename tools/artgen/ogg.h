// Ogg Vorbis files for the music: about a tenth of the size of WAV. The
// stream's serial number is fixed, so the same samples give the same file.
#pragma once

#include <filesystem>
#include <vector>

namespace artgen {

// Mono samples in -1..1 at `rate` Hz; throws on failure.
void saveOggVorbis(const std::vector<double>& samples, int rate, const std::filesystem::path& file);

}  // namespace artgen
