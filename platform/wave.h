// Reading RIFF/WAVE files: pure functions over bytes, no I/O.
//
// A cue file is read in two steps. Parse looks at the start of the file (the
// header and the chunks ahead of the samples) and says where the samples are
// and how they are stored; the player then reads the samples in slices and
// hands each slice to Convert, which turns it into what the sound server
// plays. So a cue never holds more than one slice in memory, however long
// the file.
//
// Played: integer PCM of 1 to 4 bytes per sample (8-bit unsigned, 16-, 24-
// and 32-bit signed; fewer valid bits in a wider container are fine), and
// 32- or 64-bit float; plain or WAVE_FORMAT_EXTENSIBLE headers; mono or
// stereo; 8 to 192 kHz. Anything else, or a data chunk that runs past the
// end of the file, is not a cue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavelkorn::wave {

// How one sample is stored in the file.
enum class Sample { U8, S16, S24, S32, F32, F64 };

struct Format {
    Sample sample = Sample::S16;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;         // valid bits per sample, as the header says
    int block_align = 0;  // bytes per frame in the file
};

struct Layout {
    Format format;
    std::uint64_t data_offset = 0;  // where the first frame starts
    std::uint64_t frames = 0;       // whole frames in the data chunk
};

// How much of the start of a file Parse wants to see; chunks ahead of the
// samples that don't fit in it (an enormous comment, say) make it no cue.
inline constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;

// Reads the header from head, the first min(fileSize, kHeadBytes) bytes of
// a file of fileSize bytes. The samples themselves may lie past head.
std::optional<Layout> Parse(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// Bytes per sample in what Convert gives: as in the file, except that 64-bit
// floats become 32-bit.
int OutBytesPerSample(Sample sample);

// Converts whole frames of samples from the file (in.size() a multiple of
// the block size) into out, which holds at least in.size() bytes; out may be
// in itself. Integers stay as they are (little-endian, as the file has them);
// floats become little-endian 32-bit floats, kept within full scale and with
// anything that isn't a number made silent. Returns the bytes written.
std::size_t Convert(const Format& format, std::span<const std::uint8_t> in, std::uint8_t* out);

}  // namespace tavelkorn::wave
