/*
 * Turns a layer's Base64 text into tile ids: text to bytes, bytes inflated when a compression is
 * named, then four bytes to an id. The cell count the caller expects governs all of it: it is
 * capped first, it sizes the inflated output, and the bytes must match it exactly. `out` is
 * written only on success; a failure fills `problem` instead.
 */
#include "platform/tiled/tiled_encoding.h"

#include <cctype>

#include <zlib.h>
#include <zstd.h>

namespace cs::tiled {
namespace {

bool decodeBase64(const std::string& text, std::vector<unsigned char>& bytes) {
  auto value = [](char ch) -> int {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
  };
  // `count` is how many low bits of `bits` still wait to be written. "QUI=" brings 6 bits, then 12
  // (writes 65, leaves 4), then 10 (writes 66, leaves 2); the leftover bits are dropped.
  unsigned bits = 0;
  int count = 0;
  for (char ch : text) {
    if (ch == '=' || std::isspace(static_cast<unsigned char>(ch))) continue;
    const int v = value(ch);
    if (v < 0) return false;
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFFu));
    }
  }
  return true;
}

// zlib and gzip streams (zlib tells them apart by their header). Inflates
// into exactly `size` bytes: a stream that holds more or less is refused, so
// a small file cannot claim a huge layer.
bool inflateStream(const std::vector<unsigned char>& in, size_t size, std::vector<unsigned char>& out) {
  out.assign(size, 0);
  z_stream z{};
  // 15 allows the largest window, and adding 32 turns on the header detection.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
  z.next_in = const_cast<unsigned char*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  // An empty vector's data() may be null, which inflate refuses, so a zero size points at a spare
  // byte that avail_out = 0 keeps unwritten.
  unsigned char spare = 0;
  z.next_out = size ? out.data() : &spare;
  z.avail_out = static_cast<uInt>(size);
  // One call is enough because all input and output space is there; a stream too long for the
  // space does not reach Z_STREAM_END.
  int status = inflate(&z, Z_FINISH);
  const bool exact = status == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  return exact;
}

bool unzstd(const std::vector<unsigned char>& in, size_t size, std::vector<unsigned char>& out) {
  // A frame may leave its size out, and then the decompression below decides. The error value for
  // a bad header differs from `size` too, so such input stops here before anything is allocated.
  const unsigned long long claimed = ZSTD_getFrameContentSize(in.data(), in.size());
  if (claimed != ZSTD_CONTENTSIZE_UNKNOWN && claimed != size) return false;
  out.assign(size + 1, 0);  // one spare byte shows a stream that holds more
  const size_t got = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
  if (ZSTD_isError(got) || got != size) return false;
  out.resize(size);
  return true;
}

}  // namespace

bool decodeTileData(const std::string& text, const std::string& compression, size_t expected,
                    std::vector<uint32_t>& out, std::string& problem) {
  // Checked before any decoding, so the inflated bytes stay within 4 x 4194304 = 16 MiB.
  if (expected > kMaxLayerCells) {
    problem = "a layer of " + std::to_string(expected) + " tiles is larger than the " +
              std::to_string(kMaxLayerCells) + " a map may hold";
    return false;
  }
  std::vector<unsigned char> raw;
  if (!decodeBase64(text, raw)) {
    problem = "\"data\" is not valid base64";
    return false;
  }
  const size_t bytesNeeded = expected * 4;
  std::vector<unsigned char> bytes;
  if (compression.empty()) {
    bytes = std::move(raw);
  } else if (compression == "zlib" || compression == "gzip") {
    if (!inflateStream(raw, bytesNeeded, bytes)) {
      problem = "\"data\" is not a " + compression + " stream of width x height = " + std::to_string(expected) +
                " tiles";
      return false;
    }
  } else if (compression == "zstd") {
    if (!unzstd(raw, bytesNeeded, bytes)) {
      problem = "\"data\" is not a zstd stream of width x height = " + std::to_string(expected) + " tiles";
      return false;
    }
  } else {
    problem = "unknown tile data compression \"" + compression + "\" (zlib, gzip or zstd)";
    return false;
  }
  // Inflated data already has this size; the check is for uncompressed data.
  if (bytes.size() != bytesNeeded) {
    problem = "\"data\" holds " + std::to_string(bytes.size() / 4) + " tiles, not width x height = " +
              std::to_string(expected);
    return false;
  }
  // Bytes 05 01 00 80 give 0x80000105: tile 261 with the horizontal flip bit. The top byte is made
  // unsigned before its shift, as that bit would land on an int's sign.
  out.clear();
  out.reserve(expected);
  for (size_t i = 0; i < bytes.size(); i += 4)
    out.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
  return true;
}

}  // namespace cs::tiled
