/*
 * Encodes one channel of samples as a Vorbis stream in an Ogg container within a single call.
 * Samples enter the analysis buffer in chunks, come out as blocks, then packets, then pages, and
 * writePages puts finished pages in the file. The three header packets must go in before any
 * audio. At the end the library objects are cleared in the reverse order of their set-up, since
 * the later ones are built on the earlier.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

constexpr float kQuality = 0.2f;       // vorbis VBR quality, -0.1 .. 1
constexpr int kSerial = 0x43415453;    // fixed: the same input, the same bytes
constexpr long kChunk = 4096;

// Pageout gives up a page only once enough data has gathered, while flush forces out what is left,
// so flushing is kept for the end of the headers and the end of the stream.
void writePages(ogg_stream_state& os, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

}  // namespace

void saveOggVorbis(const std::vector<double>& samples, int rate, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, kQuality) != 0) throw std::runtime_error("vorbis: bad settings");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "catstep artgen");
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  writePages(os, out, true);  // audio starts on a fresh page

  // The <= allows one more pass after the last sample, with n == 0, to mark the end: 10000 samples
  // go in as 4096, 4096, 1808 and 0. Empty input goes straight to that last pass.
  for (size_t done = 0; done <= samples.size();) {
    const long n = static_cast<long>(std::min<size_t>(kChunk, samples.size() - done));
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
      done = samples.size() + 1;
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (long i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[done + static_cast<size_t>(i)]);
      vorbis_analysis_wrote(&vd, n);
      done += static_cast<size_t>(n);
    }
    // A chunk may yield no block or several, because the encoder holds samples back until it can
    // choose a block size.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        writePages(os, out, false);
      }
    }
  }
  writePages(os, out, true);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
