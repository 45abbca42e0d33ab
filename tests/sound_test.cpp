// Checks the generated music and effects the way a player would notice faults: missing or
// undecodable files, wrong formats, clipping, pieces that jump in loudness from one to the next,
// clicks at the loop point, clicks at the end of an effect, and effects that sound the same.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Base names without folder or extension; music_path and effect_path add those. A name added here
// is picked up by the format, loudness and generator checks.
const std::vector<std::string> kMusic = {"bgm", "start", "sp", "gamend"};
// Kept apart from kEffects because effect_cases gives this list the tighter length limit.
const std::vector<std::string> kClicks = {"zhi", "zhi2", "zhi3"};
const std::vector<std::string> kEffects = {"effect1", "effect2", "effect3", "BookOpen"};

// Frame i of channel c sits at samples[i * channels + c]. bits is filled only by read_wav and
// stays 0 for decoded Ogg.
struct Pcm {
  int channels = 0;
  long rate = 0;
  int bits = 0;
  std::vector<float> samples;  // interleaved, full scale = 1
  // A default Pcm has no channels and no rate, so frames and seconds return 0 instead of dividing
  // by zero.
  long frames() const { return channels == 0 ? 0 : static_cast<long>(samples.size()) / channels; }
  double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(frames()) / rate; }
};

fs::path music_path(const std::string& name) {
  return fs::path(QQ_RES_DIR) / "bgm" / (name + ".ogg");
}
fs::path effect_path(const std::string& name) {
  return fs::path(QQ_RES_DIR) / "se" / (name + ".wav");
}

// Fails the calling test (and returns an empty Pcm) when the file does not decode.
Pcm decode_ogg(const fs::path& path) {
  Pcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    ADD_FAILURE() << "not an Ogg Vorbis file: " << path;
    return pcm;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  pcm.channels = vi->channels;
  pcm.rate = vi->rate;
  // ov_pcm_total counts samples per channel, hence the factor for interleaved storage.
  pcm.samples.reserve(static_cast<std::size_t>(ov_pcm_total(&vf, -1)) * pcm.channels);
  int section = 0;
  for (;;) {
    float** buf = nullptr;
    // Returns the samples read per channel, 0 at the end and a negative code on error. buf points
    // at one array per channel owned by the decoder, so the values are copied out before the next
    // call.
    const long n = ov_read_float(&vf, &buf, 4096, &section);
    if (n < 0) {
      ADD_FAILURE() << "decode error " << n << " in " << path;
      break;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(buf[c][i]);
    }
  }
  // Both ways out of the loop reach this, which frees the decoder and closes the file that
  // ov_fopen opened.
  ov_clear(&vf);
  return pcm;
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC gives AC, then AC44,
// which is 44100. It checks no bounds, so at + bytes must lie within b.
uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Walks the chunks after the 12-byte header and skips unknown ones. A file that can't be opened
// reads as empty and fails the header check.
Pcm read_wav(const fs::path& path) {
  Pcm pcm;
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    ADD_FAILURE() << "not a RIFF/WAVE file: " << path;
    return pcm;
  }
  bool have_fmt = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const uint32_t len = le(b, at + 4, 4);
    const std::size_t body = at + 8;
    // len comes from the file, so it is checked before the body is read.
    if (body + len > b.size()) {
      ADD_FAILURE() << "chunk " << id << " runs past the end of " << path;
      return pcm;
    }
    if (id == "fmt ") {
      EXPECT_EQ(le(b, body, 2), 1u) << "not integer PCM: " << path;
      pcm.channels = static_cast<int>(le(b, body + 2, 2));
      pcm.rate = le(b, body + 4, 4);
      pcm.bits = static_cast<int>(le(b, body + 14, 2));
      have_fmt = true;
    } else if (id == "data") {
      // The sample width must be known before the data can be read, so the order of the chunks
      // matters.
      if (!have_fmt || pcm.bits != 16) {
        ADD_FAILURE() << "data before a 16-bit fmt chunk in " << path;
        return pcm;
      }
      for (std::size_t i = 0; i + 1 < len; i += 2) {
        // The cast restores the sign: 8000 hex becomes -32768 and so -1.0, while 32767 lands just
        // below 1.
        pcm.samples.push_back(static_cast<int16_t>(le(b, body + i, 2)) / 32768.0f);
      }
    }
    // Chunks are padded to an even length that len leaves out: a 5-byte body advances by 6.
    at = body + len + (len & 1u);
  }
  return pcm;
}

double peak(const Pcm& p) {
  double m = 0;
  for (float v : p.samples) m = std::max(m, static_cast<double>(std::fabs(v)));
  return m;
}

// from and to index interleaved values, not frames, and to is exclusive. An empty range gives 0.
double rms(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, v.size());
  double acc = 0;
  for (std::size_t i = from; i < to; ++i) acc += static_cast<double>(v[i]) * v[i];
  return to > from ? std::sqrt(acc / (to - from)) : 0.0;
}

// The floor turns silence into -240 dB instead of minus infinity.
double db(double gain) {
  return 20.0 * std::log10(std::max(gain, 1e-12));
}

// The energy of a sound in log-spaced bands, as a unit vector: a coarse picture of its colour.
std::vector<double> band_profile(const Pcm& p) {
  // Must be a power of two for the transform below. At 44100 Hz each bin is about 43 Hz wide.
  constexpr std::size_t kN = 1024;
  std::vector<double> bands(14, 0.0);
  std::vector<std::complex<double>> x(kN);
  // Windows overlap by half, and a tail shorter than a window is dropped. A sound under 1024
  // frames yields all zeros.
  for (long start = 0; start + static_cast<long>(kN) <= p.frames(); start += kN / 2) {
    for (std::size_t i = 0; i < kN; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / kN);
      const std::size_t at = static_cast<std::size_t>(start + i) * p.channels;
      // Adds the first and last channel; for mono that doubles the sample, which the final
      // normalising cancels.
      x[i] = hann * (p.samples[at] + p.samples[at + p.channels - 1]);
    }
    // Puts the input in bit-reversed order, as the in-place FFT needs. j counts with its bits
    // mirrored (i = 1 gives 512), and i < j swaps each pair once.
    for (std::size_t i = 1, j = 0; i < kN; ++i) {
      std::size_t bit = kN >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    // Butterflies merge transforms of half the length, from 2 up to kN.
    for (std::size_t len = 2; len <= kN; len <<= 1) {
      const auto w = std::polar(1.0, -2.0 * M_PI / len);
      for (std::size_t i = 0; i < kN; i += len) {
        std::complex<double> wk = 1;
        for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
          const auto u = x[i + k], v = x[i + k + len / 2] * wk;
          x[i + k] = u + v;
          x[i + k + len / 2] = u - v;
        }
      }
    }
    // Bin 0 is the constant offset, and the upper half mirrors the lower for real input.
    for (std::size_t k = 1; k < kN / 2; ++k) {
      const double hz = static_cast<double>(k) * p.rate / kN;
      // Two bands per octave from 80 Hz: 440 Hz gives 4.9, so band 4. The clamp gathers everything
      // lower in band 0 and everything higher in band 13, matching the 14 slots.
      const auto band = static_cast<std::size_t>(std::clamp(std::log2(hz / 80.0) * 2.0, 0.0, 13.0));
      bands[band] += std::norm(x[k]);
    }
  }
  double norm = 0;
  for (double e : bands) norm += e * e;
  // Unit length makes the dot product of two profiles their cosine, so loudness drops out. The
  // floor keeps silence at zero.
  for (double& e : bands) e /= std::sqrt(std::max(norm, 1e-30));
  return bands;
}

class Music : public testing::TestWithParam<std::string> {};

TEST_P(Music, DecodesAsLoopableStereoWithoutClipping) {
  const Pcm p = decode_ogg(music_path(GetParam()));
  // Fatal, because a failed decode leaves no samples for the indexing below.
  ASSERT_EQ(p.channels, 2);
  EXPECT_EQ(p.rate, 44100);
  EXPECT_GE(p.seconds(), 30.0);
  EXPECT_LE(p.seconds(), 90.0);
  EXPECT_LT(db(peak(p)), -1.0);

  // No fade at the loop point: the head and the tail carry the music at its ordinary level.
  const double whole = rms(p.samples);
  // One second counted in interleaved values: 44100 * 2 = 88200.
  const auto second = static_cast<std::size_t>(p.rate * p.channels);
  // 12 dB down is about a quarter of the amplitude.
  EXPECT_GT(db(rms(p.samples, 0, second)), db(whole) - 12.0) << "the piece fades in";
  EXPECT_GT(db(rms(p.samples, p.samples.size() - second)), db(whole) - 12.0)
      << "the piece fades out";

  // Crossing from the last sample back to the first must be no bigger a step than the music
  // itself takes from one sample to the next.
  for (int c = 0; c < p.channels; ++c) {
    // Measured per channel, since neighbouring values in samples belong to different channels.
    double step_energy = 0;
    for (long i = 1; i < p.frames(); ++i) {
      const double d = p.samples[i * p.channels + c] - p.samples[(i - 1) * p.channels + c];
      step_energy += d * d;
    }
    const double typical_step = std::sqrt(step_energy / (p.frames() - 1));
    const double seam = std::fabs(p.samples[c] - p.samples[(p.frames() - 1) * p.channels + c]);
    EXPECT_LT(seam, 4.0 * typical_step) << "channel " << c << ", typical step " << typical_step;
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, Music, testing::ValuesIn(kMusic));

TEST(MusicLevels, PiecesAreMatchedInLoudness) {
  std::vector<double> levels;
  for (const auto& name : kMusic) {
    const double level = db(rms(decode_ogg(music_path(name)).samples));
    EXPECT_GT(level, -21.0) << name;
    EXPECT_LT(level, -15.0) << name;
    levels.push_back(level);
  }
  // The limits above still let two pieces lie almost 6 dB apart, so the spread is checked too.
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LE(*hi - *lo, 1.5);
}

struct EffectCase {
  std::string name;
  double max_seconds;
  // googletest finds this by argument-dependent lookup and prints the name instead of raw bytes.
  friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

class Effect : public testing::TestWithParam<EffectCase> {};

TEST_P(Effect, IsShortCleanPcm) {
  const Pcm p = read_wav(effect_path(GetParam().name));
  ASSERT_EQ(p.channels, 2);
  EXPECT_EQ(p.rate, 44100);
  EXPECT_EQ(p.bits, 16);
  EXPECT_GT(p.seconds(), 0.03);
  EXPECT_LT(p.seconds(), GetParam().max_seconds);
  const double top = peak(p);
  EXPECT_LT(top, 32767.0 / 32768.0) << "a sample at full scale";
  EXPECT_GT(db(top), -20.0) << "too quiet to hear";

  // Per channel, so opposite offsets can't cancel. The limit is about 33 steps of 16-bit audio.
  for (int c = 0; c < p.channels; ++c) {
    double sum = 0;
    for (long i = 0; i < p.frames(); ++i) sum += p.samples[i * p.channels + c];
    EXPECT_LT(std::fabs(sum / p.frames()), 1e-3) << "DC offset in channel " << c;
  }
  // The last few milliseconds are faded, so stopping the player leaves no click.
  const long tail = p.rate / 400;
  // At 44100 Hz the tail is 110 frames, or 2.5 ms. The limit follows the peak: a top of 0.5 allows
  // 0.01.
  double last = 0;
  for (long i = (p.frames() - tail) * p.channels; i < static_cast<long>(p.samples.size()); ++i) {
    last = std::max(last, static_cast<double>(std::fabs(p.samples[i])));
  }
  EXPECT_LT(last, 0.02 * top);
}

std::vector<EffectCase> effect_cases() {
  std::vector<EffectCase> cases;
  for (const auto& n : kClicks) cases.push_back({n, 0.25});
  for (const auto& n : kEffects) cases.push_back({n, 2.0});
  return cases;
}

// Names each case after its sound, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sounds, Effect, testing::ValuesIn(effect_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(Effects, SoundDistinctFromEachOther) {
  std::vector<std::string> names = kClicks;
  names.insert(names.end(), kEffects.begin(), kEffects.end());
  std::vector<Pcm> sounds;
  std::vector<std::vector<double>> colours;
  for (const auto& n : names) {
    sounds.push_back(read_wav(effect_path(n)));
    colours.push_back(band_profile(sounds.back()));
  }
  // Visits each pair once; names, sounds and colours share the same index.
  for (std::size_t a = 0; a < names.size(); ++a) {
    for (std::size_t b = a + 1; b < names.size(); ++b) {
      double similarity = 0;
      for (std::size_t k = 0; k < colours[a].size(); ++k)
        similarity += colours[a][k] * colours[b][k];
      // Longer over shorter, so at least 1 in either order: 0.20 s against 0.15 s gives 1.33.
      const double length_ratio = std::max(sounds[a].seconds(), sounds[b].seconds()) /
                                  std::min(sounds[a].seconds(), sounds[b].seconds());
      // Either difference is enough: two sounds of like colour pass if their lengths differ by
      // more than a quarter.
      EXPECT_TRUE(similarity < 0.9 || length_ratio > 1.25)
          << names[a] << " and " << names[b] << ": spectral similarity " << similarity
          << ", length ratio " << length_ratio;
    }
  }
}

// A second run of the generator must reproduce every file byte for byte.
TEST(Generator, IsDeterministic) {
  // Cleared first so that files left by an earlier run can't stand in for missing output. The
  // whole directory is deleted, so it must hold nothing else.
  const fs::path scratch = QQ_SCRATCH_DIR;
  fs::remove_all(scratch);
  // The quotes keep paths with spaces whole; only standard output is discarded, so errors still
  // show.
  const std::string cmd =
      std::string("\"") + QQ_SOUNDGEN + "\" \"" + scratch.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto bytes = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(f)), {});
  };
  for (const auto& n : kMusic) {
    EXPECT_EQ(bytes(scratch / "bgm" / (n + ".ogg")), bytes(music_path(n))) << n;
  }
  for (const auto& list : {kClicks, kEffects}) {
    for (const auto& n : list)
      EXPECT_EQ(bytes(scratch / "se" / (n + ".wav")), bytes(effect_path(n))) << n;
  }
  // The comparisons above are non-fatal, so a mismatch still reaches this cleanup.
  fs::remove_all(scratch);
}

}  // namespace
