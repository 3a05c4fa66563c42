// Tile data as Tiled stores it in Base64: raw little-endian ids, or
// compressed with zlib, gzip or zstd.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cs::tiled {

// The most cells one tile layer or chunk may hold (4096 x 1024).
constexpr size_t kMaxLayerCells = size_t{4096} * 1024;

// Decodes `text` (Base64, whitespace ignored) and, when `compression` is
// "zlib", "gzip" or "zstd", inflates it; the result must hold exactly
// `expected` tile ids. On failure sets `problem` and returns false.
bool decodeTileData(const std::string& text, const std::string& compression, size_t expected,
                    std::vector<uint32_t>& out, std::string& problem);

}  // namespace cs::tiled
