/*
 * Reads a WAVE header from the first bytes of a file into a Layout, and converts slices of samples
 * for playback. Parse walks the RIFF chunks from offset 12. It hands the fmt chunk to ParseFormat
 * and notes where the data chunk starts, stopping once both are known. Convert then uses that
 * Format on each slice: float samples become clamped 32-bit floats, and integers pass through
 * unchanged. All multi-byte values are assembled byte by byte, so the results do not depend on the
 * host's byte order.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavelkorn::wave {

namespace {

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
// Built from two 16-bit reads: bytes 01 02 03 04 give 0x04030201.
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
std::uint64_t Le64(const std::uint8_t* p) { return Le32(p) | (std::uint64_t(Le32(p + 4)) << 32); }

bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// size is the fmt chunk length; Parse has already ensured at least 16 readable bytes, and the
// extensible branch needs 40 before reading offsets 24 to 39.
std::optional<Format> ParseFormat(const std::uint8_t* fmt, std::uint64_t size) {
    std::uint32_t tag = Le16(fmt);
    Format f;
    f.channels = int(Le16(fmt + 2));
    f.rate = Le32(fmt + 4);
    f.block_align = int(Le16(fmt + 12));
    f.bits = int(Le16(fmt + 14));
    if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag leads the sub-format GUID
        static constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        if (size < 40 || std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) != 0) return std::nullopt;
        tag = Le16(fmt + 24);
    }
    if (f.channels < 1 || f.channels > 2 || f.rate < 8000 || f.rate > 192000 || f.bits <= 0)
        return std::nullopt;
    // Container bytes rounded up from valid bits: 12 bits gives 2 bytes (S16), 20 bits gives 3
    // (S24).
    const int bytes = (f.bits + 7) / 8;
    if (tag == 1 && bytes >= 1 && bytes <= 4) {
        static constexpr Sample kInts[] = {Sample::U8, Sample::S16, Sample::S24, Sample::S32};
        f.sample = kInts[bytes - 1];
    } else if (tag == 3 && f.bits == 32) {
        f.sample = Sample::F32;
    } else if (tag == 3 && f.bits == 64) {
        f.sample = Sample::F64;
    } else {
        return std::nullopt;
    }
    // Stereo 24-bit must give 6, for example; this also keeps block_align nonzero for the division
    // in Parse.
    if (f.block_align != f.channels * bytes) return std::nullopt;
    return f;
}

// NaN and infinities become silence rather than clamping to an edge.
float Sane(float x) { return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

void PutFloat(std::uint8_t* out, float x) {
    std::uint32_t v;
    std::memcpy(&v, &x, 4);
    for (int b = 0; b < 4; ++b) out[b] = std::uint8_t(v >> (8 * b));
}

}  // namespace

std::optional<Layout> Parse(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    const std::uint64_t seen = head.size();
    if (seen < 12 || seen > fileSize || !Is(head.data(), "RIFF") || !Is(head.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<Format> format;
    std::optional<std::uint64_t> dataAt, dataSize;
    std::uint64_t at = 12;
    while (!(format && dataAt)) {
        // The 8-byte chunk header must itself lie inside head before its id and length are read.
        if (at + 8 > seen)
            return std::nullopt;  // the chunks end (or leave what we read) before both were found
        const std::uint8_t* id = head.data() + at;
        const std::uint64_t length = Le32(id + 4);
        const std::uint64_t body = at + 8;
        if (Is(id, "fmt ")) {
            // The fmt body is read from head, so it must fit there; a data chunk need only fit
            // within fileSize.
            if (length < 16 || body + length > seen) return std::nullopt;
            format = ParseFormat(head.data() + body, length);
            if (!format) return std::nullopt;
        } else if (Is(id, "data")) {
            if (body + length > fileSize) return std::nullopt;  // truncated
            dataAt = body;
            dataSize = length;
        }
        // Chunks are padded to even length: a 7-byte chunk at 12 puts the next at 12 + 8 + 7 + 1 =
        // 28; unknown chunks are skipped the same way.
        at = body + length + (length & 1);
    }
    Layout layout;
    layout.format = *format;
    layout.data_offset = *dataAt;
    // A partial trailing frame is dropped: 1001 bytes at block_align 4 give 250 frames.
    layout.frames = *dataSize / std::uint64_t(format->block_align);
    if (layout.frames == 0) return std::nullopt;
    return layout;
}

int OutBytesPerSample(Sample sample) {
    switch (sample) {
        case Sample::U8:
            return 1;
        case Sample::S16:
            return 2;
        case Sample::S24:
            return 3;
        case Sample::S32:
        case Sample::F32:
        case Sample::F64:  // played as 32-bit floats
            return 4;
    }
    // Reached only for a value outside the enum.
    return 0;
}

std::size_t Convert(const Format& format, std::span<const std::uint8_t> in, std::uint8_t* out) {
    const std::size_t n = in.size();
    switch (format.sample) {
        case Sample::F32:
            for (std::size_t i = 0; i + 4 <= n; i += 4) {
                const std::uint32_t v = Le32(in.data() + i);
                float x;
                std::memcpy(&x, &v, 4);
                PutFloat(out + i, Sane(x));
            }
            // Trailing bytes short of a whole sample are neither written nor counted.
            return n / 4 * 4;
        case Sample::F64:
            // Forward in place is safe: each output lies at or before its input.
            for (std::size_t i = 0; i + 8 <= n; i += 8) {
                const std::uint64_t v = Le64(in.data() + i);
                double d;
                std::memcpy(&d, &v, 8);
                PutFloat(out + i / 2, std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f);
            }
            // Output is half the input: 16 bytes of doubles give 8 bytes of floats.
            return n / 8 * 4;
        default:
            // memmove allows overlapping buffers; the copy is skipped entirely when converting in
            // place.
            if (out != in.data()) std::memmove(out, in.data(), n);
            return n;
    }
}

}  // namespace tavelkorn::wave
