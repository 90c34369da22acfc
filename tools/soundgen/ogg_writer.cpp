// Ogg Vorbis encoding through libvorbisenc and libogg.
#include "ogg_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace soundgen {

namespace {

// Fixed stream serial ("VOLT"): a random one would make every build's files differ.
constexpr int kSerial = 0x564F4C54;
// Frames handed to the encoder per call.
constexpr int kChunk = 4096;

// Owns the encoder state so every exit path releases it.
struct Encoder {
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  ogg_stream_state os{};
  // Set only once the analysis state, block and stream have been initialised, so the destructor
  // knows whether those three need clearing.
  bool analysis = false;
  Encoder() {
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  // Releases in reverse order of set-up. The block and the analysis state depend on the info
  // structure, so `vi` has to be cleared last.
  ~Encoder() {
    if (analysis) {
      ogg_stream_clear(&os);
      vorbis_block_clear(&vb);
      vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
  // The libvorbis and libogg structs own heap memory and point at one another, so a copy would
  // free the same memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// A page's header and body are separate memory ranges, written back to back. A short write of
// either one returns false.
bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
             static_cast<std::size_t>(page.body_len);
}

// Expects at least one channel and takes the frame count from the first, so the others must be as
// long. An encoder failure fills `error`; a failed page write leaves it empty, and the caller then
// uses the system's error text.
bool Encode(std::FILE* f, const std::vector<const Mono*>& channels, double quality, std::string& error) {
  const int nch = static_cast<int>(channels.size());
  const int frames = channels[0]->Size();
  Encoder e;
  if (vorbis_encode_init_vbr(&e.vi, nch, kRate, static_cast<float>(quality)) != 0) {
    error = "the Vorbis encoder refused the format";
    return false;
  }
  vorbis_comment_add_tag(&e.vc, "TITLE", "VOLTARIS");
  vorbis_analysis_init(&e.vd, &e.vi);
  vorbis_block_init(&e.vd, &e.vb);
  ogg_stream_init(&e.os, kSerial);
  e.analysis = true;

  ogg_packet header, comments, codebooks;
  // The decoder needs these three packets first and in this order: identification, comments,
  // codebooks.
  vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.os, &header);
  ogg_stream_packetin(&e.os, &comments);
  ogg_stream_packetin(&e.os, &codebooks);
  ogg_page page;
  // The headers get pages of their own so audio starts on a fresh page, as the format asks.
  while (ogg_stream_flush(&e.os, &page) != 0) {
    if (!WritePage(f, page)) return false;
  }

  int done = 0;
  bool eos = false;
  while (!eos) {
    // With 10000 frames the passes take 4096, 4096 and 1808; the fourth gets n = 0 and signals the
    // end. An empty signal goes straight to that last step.
    const int n = std::min(kChunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&e.vd, n);
      for (int c = 0; c < nch; ++c) {
        const float* src = channels[static_cast<std::size_t>(c)]->s.data() + done;
        std::copy(src, src + n, buffer[c]);
      }
      vorbis_analysis_wrote(&e.vd, n);
      done += n;
    } else {
      // Zero frames marks the end: libvorbis then sets the last granule position to the exact length.
      vorbis_analysis_wrote(&e.vd, 0);
    }
    // The encoder looks ahead before it cuts a block, so a chunk may yield no block or several.
    while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&e.vb, nullptr);
      vorbis_bitrate_addblock(&e.vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.vd, &packet) != 0) {
        ogg_stream_packetin(&e.os, &packet);
        // A page comes out only when libogg has gathered enough data for it; until then packets
        // wait in the stream.
        while (!eos && ogg_stream_pageout(&e.os, &page) != 0) {
          if (!WritePage(f, page)) return false;
          if (ogg_page_eos(&page) != 0) eos = true;
        }
      }
    }
    // Reached only after the end was signalled. If no page carries the end mark even now, the loop
    // would never stop, so it reports an error.
    if (n <= 0 && !eos) {
      // Everything is submitted; push out whatever remains buffered in the stream.
      while (ogg_stream_flush(&e.os, &page) != 0) {
        if (!WritePage(f, page)) return false;
        if (ogg_page_eos(&page) != 0) eos = true;
      }
      if (!eos) {
        error = "the Vorbis encoder did not finish the stream";
        return false;
      }
    }
  }
  return true;
}

bool WriteChannels(const std::string& path, const std::vector<const Mono*>& channels, double quality,
                   std::string& error) {
  // The temporary file sits beside the target, so the rename stays within one directory and an
  // existing file is untouched until encoding has succeeded.
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string why;
  bool ok = Encode(f, channels, quality, why);
  // Closing flushes buffered data and can fail on its own, so it runs even after an encoding error
  // and its result is checked before the rename.
  if (std::fclose(f) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    // Saved first because `remove` may overwrite errno.
    const int err = errno;
    std::remove(temp.c_str());
    error = "cannot write " + path + ": " + (why.empty() ? std::string(std::strerror(err)) : why);
  }
  return ok;
}

}  // namespace

bool WriteOgg(const std::string& path, const Mono& mono, double quality, std::string& error) {
  return WriteChannels(path, {&mono}, quality, error);
}

bool WriteOgg(const std::string& path, const Stereo& stereo, double quality, std::string& error) {
  return WriteChannels(path, {&stereo.l, &stereo.r}, quality, error);
}

}  // namespace soundgen
