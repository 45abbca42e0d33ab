#pragma once

#include <cstdint>
#include <filesystem>

#include "dsp.hpp"

namespace soundgen {

// 16-bit PCM, 44.1 kHz stereo. Throws std::runtime_error when the file cannot be written.
void write_wav(const std::filesystem::path& path, const Stereo& s);

// Ogg Vorbis at the given VBR quality (-0.1 .. 1). The stream serial is fixed by the caller so
// the same input always gives the same bytes.
void write_ogg(const std::filesystem::path& path, const Stereo& s, float quality, int serial);

}  // namespace soundgen
