/*
 * Writes a stereo clip of float samples as 16-bit PCM WAV or as Ogg Vorbis. Both writers build the
 * complete file in memory and open the target last, so an encoder that refuses its settings leaves
 * an existing file untouched. Opening empties the target, and a failure to open or write throws
 * std::runtime_error. Both channels must hold s.size() samples.
 */
#include "audio_file.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

namespace {

void put_le(std::vector<char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

std::ofstream open_out(const std::filesystem::path& path) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  return f;
}

// Clamping first keeps loud samples from wrapping round in the cast. The scale is symmetric: 1
// gives 32767, -1 gives -32767 and 0.5 gives 16384.
int16_t to_pcm16(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

void write_wav(const std::filesystem::path& path, const Stereo& s) {
  const auto frames = static_cast<uint32_t>(s.size());
  // A frame is two channels of two bytes. For 1000 frames that is 4000 bytes of data, a RIFF size
  // of 4036 (all but the first 8 bytes) and a file of 4044.
  const uint32_t data_bytes = frames * 4;
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put_le(out, 36 + data_bytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, 2, 2);
  put_le(out, kRate, 4);
  put_le(out, kRate * 4, 4);
  put_le(out, 4, 2);
  put_le(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put_le(out, data_bytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    put_le(out, static_cast<uint16_t>(to_pcm16(s.l[i])), 2);
    put_le(out, static_cast<uint16_t>(to_pcm16(s.r[i])), 2);
  }
  auto f = open_out(path);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

void write_ogg(const std::filesystem::path& path, const Stereo& s, float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused its settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "qianqiu-soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::vector<char> bytes;
  ogg_page og;
  // The page points into buffers owned by the stream, so it is copied before the next libogg call
  // can reuse them.
  auto take_page = [&] {
    bytes.insert(bytes.end(), og.header, og.header + og.header_len);
    bytes.insert(bytes.end(), og.body, og.body + og.body_len);
  };

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // The headers must sit on pages of their own before any audio.
  while (ogg_stream_flush(&os, &og) != 0) take_page();

  constexpr std::size_t kChunk = 4096;
  std::size_t done = 0;
  bool eos = false;
  while (!eos) {
    // 10000 frames go in as 4096, 4096, 1808 and then 0. An empty clip starts with the 0. The loop
    // goes on until the page carrying the end mark has been taken.
    const std::size_t n = std::min(kChunk, s.size() - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy_n(s.l.begin() + static_cast<long>(done), n, buf[0]);
      std::copy_n(s.r.begin() + static_cast<long>(done), n, buf[1]);
      done += n;
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n));  // zero marks the end of the stream
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          take_page();
          if (ogg_page_eos(&og) != 0) eos = true;
        }
      }
    }
  }
  // The info goes last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);

  auto f = open_out(path);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace soundgen
