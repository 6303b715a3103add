// The wave reader: what Parse finds in the start of a file, and what Convert
// makes of the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "wave.h"
#include "wave_builder.h"

namespace {

using tavelkorn::testing::wavefile::Bytes;
using tavelkorn::testing::wavefile::Chunk;
using tavelkorn::testing::wavefile::Fmt;
using tavelkorn::testing::wavefile::PutLe;
using tavelkorn::testing::wavefile::Riff;
using tavelkorn::wave::Convert;
using tavelkorn::wave::Format;
using tavelkorn::wave::Layout;
using tavelkorn::wave::OutBytesPerSample;
using tavelkorn::wave::Parse;
using tavelkorn::wave::Sample;

// Filler of one repeated non-zero byte; only its length matters to Parse, e.g. Data(200) at 16-bit
// mono gives 100 frames.
Bytes Data(size_t n) { return Bytes(n, 0x11); }

// Gives Parse at most kHeadBytes of the file as the head, and the full length as the file size.
std::optional<Layout> ParseWhole(const Bytes& file) {
    const size_t head = std::min(file.size(), tavelkorn::wave::kHeadBytes);
    return Parse({file.data(), head}, file.size());
}

// One accepted file with the format, data offset and frame count that Parse must report for it.
struct Good {
    std::string name;
    Bytes file;
    Sample sample;
    int channels;
    std::uint32_t rate;
    int bits;
    std::uint64_t data_offset;
    std::uint64_t frames;
};

TEST(WaveParse, ReadsEveryLayoutWePlay) {
    // The default Fmt is 16-bit mono at 44100 Hz, as the first case's expected values show.
    const Bytes fmt16 = Chunk("fmt ", Fmt({}));
    const std::vector<Good> cases = {
        {"16-bit mono", Riff({fmt16, Chunk("data", Data(200))}), Sample::S16, 1, 44100, 16, 44, 100},
        {"8-bit stereo 8 kHz",
         Riff({Chunk("fmt ", Fmt({.channels = 2, .rate = 8000, .bits = 8})), Chunk("data", Data(10))}),
         Sample::U8, 2, 8000, 8, 44, 5},
        {"24-bit 192 kHz", Riff({Chunk("fmt ", Fmt({.rate = 192000, .bits = 24})), Chunk("data", Data(30))}),
         Sample::S24, 1, 192000, 24, 44, 10},
        {"20 valid bits in 3 bytes", Riff({Chunk("fmt ", Fmt({.bits = 20})), Chunk("data", Data(30))}),
         Sample::S24, 1, 44100, 20, 44, 10},
        {"32-bit stereo", Riff({Chunk("fmt ", Fmt({.channels = 2, .bits = 32})), Chunk("data", Data(80))}),
         Sample::S32, 2, 44100, 32, 44, 10},
        {"float", Riff({Chunk("fmt ", Fmt({.tag = 3, .bits = 32})), Chunk("data", Data(40))}), Sample::F32, 1,
         44100, 32, 44, 10},
        {"double", Riff({Chunk("fmt ", Fmt({.tag = 3, .bits = 64})), Chunk("data", Data(80))}), Sample::F64,
         1, 44100, 64, 44, 10},
        {"extensible 16-bit", Riff({Chunk("fmt ", Fmt({.extensible = true})), Chunk("data", Data(20))}),
         Sample::S16, 1, 44100, 16, 68, 10},
        {"extensible float",
         Riff({Chunk("fmt ", Fmt({.tag = 3, .bits = 32, .extensible = true})), Chunk("data", Data(40))}),
         Sample::F32, 1, 44100, 32, 68, 10},
        {"data ahead of the format", Riff({Chunk("data", Data(20)), fmt16}), Sample::S16, 1, 44100, 16, 20,
         10},
        {"odd chunk ahead, with its pad byte",
         Riff({Chunk("LIST", Bytes(5, 'x')), fmt16, Chunk("data", Data(20))}), Sample::S16, 1, 44100, 16, 58,
         10},
        {"half a frame at the end is left out", Riff({fmt16, Chunk("data", Data(21))}), Sample::S16, 1, 44100,
         16, 44, 10},
        {"chunks after the data are not needed",
         Riff({fmt16, Chunk("data", Data(20)), Chunk("junk", Data(3))}), Sample::S16, 1, 44100, 16, 44, 10},
    };
    // ASSERT_TRUE leaves the whole test at the first refused file, before the checks below
    // dereference an empty optional; SCOPED_TRACE names that case.
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = ParseWhole(c.file);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->format.sample, c.sample);
        EXPECT_EQ(layout->format.channels, c.channels);
        EXPECT_EQ(layout->format.rate, c.rate);
        EXPECT_EQ(layout->format.bits, c.bits);
        EXPECT_EQ(layout->data_offset, c.data_offset);
        EXPECT_EQ(layout->frames, c.frames);
    }
}

TEST(WaveParse, RefusesWhatIsNoCue) {
    const Bytes fmt16 = Chunk("fmt ", Fmt({}));
    const Bytes good = Riff({fmt16, Chunk("data", Data(200))});
    // Each bad header is a copy of the good file with one byte changed: offset 0 lies in the RIFF
    // tag and offset 8 in the WAVE tag.
    Bytes not_riff = good;
    not_riff[0] = 'X';
    Bytes not_wave = good;
    not_wave[8] = 'X';
    // The format body starts at 20, after the 12-byte RIFF header and the chunk's own 8-byte
    // header; one bit flipped further in must get the file refused, as the case name says.
    Bytes bad_guid = Riff({Chunk("fmt ", Fmt({.extensible = true})), Chunk("data", Data(20))});
    bad_guid[20 + 26 + 3] ^= 1;
    // The good file is 12 + 24 + 208 = 244 bytes, so 100 bytes ends inside the samples and 30 ends
    // inside the format body (bytes 20 to 36). The rates tried sit just outside the 8000 and
    // 192000 accepted above, and the last two cases push the format chunk past kHeadBytes.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
        {"RIFF header only", Bytes(good.begin(), good.begin() + 12)},
        {"not RIFF", not_riff},
        {"not WAVE", not_wave},
        {"cut in the data", Bytes(good.begin(), good.begin() + 100)},
        {"cut in the format", Bytes(good.begin(), good.begin() + 30)},
        {"no data chunk", Riff({fmt16})},
        {"no format chunk", Riff({Chunk("data", Data(20))})},
        {"no samples", Riff({fmt16, Chunk("data", {})})},
        {"less than a frame", Riff({Chunk("fmt ", Fmt({.channels = 2})), Chunk("data", Data(3))})},
        {"format chunk too short", Riff({Chunk("fmt ", Bytes(14, 1)), Chunk("data", Data(20))})},
        {"compressed", Riff({Chunk("fmt ", Fmt({.tag = 2, .bits = 4})), Chunk("data", Data(20))})},
        {"six channels", Riff({Chunk("fmt ", Fmt({.channels = 6})), Chunk("data", Data(120))})},
        {"no channels", Riff({Chunk("fmt ", Fmt({.channels = 0})), Chunk("data", Data(20))})},
        {"4 kHz", Riff({Chunk("fmt ", Fmt({.rate = 4000})), Chunk("data", Data(20))})},
        {"384 kHz", Riff({Chunk("fmt ", Fmt({.rate = 384000})), Chunk("data", Data(20))})},
        {"block size not channels x bytes",
         Riff({Chunk("fmt ", Fmt({.blockAlign = 3})), Chunk("data", Data(30))})},
        {"40-bit integers", Riff({Chunk("fmt ", Fmt({.bits = 40})), Chunk("data", Data(50))})},
        {"16-bit float", Riff({Chunk("fmt ", Fmt({.tag = 3, .bits = 16})), Chunk("data", Data(20))})},
        {"extensible with a foreign GUID", bad_guid},
        {"data claims 4 GiB", Riff({fmt16, Chunk("data", Data(20), 0xFFFFFFFF)})},
        {"format after a data chunk past the head",
         Riff({Chunk("data", Data(tavelkorn::wave::kHeadBytes)), fmt16})},
        {"a comment bigger than the head",
         Riff({Chunk("LIST", Data(tavelkorn::wave::kHeadBytes)), fmt16, Chunk("data", Data(20))})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ParseWhole(file).has_value());
    }
}

// Parse sees only the head; the samples may lie far past it, but not past
// the end of the file, and a head longer than the file is a caller's mistake.
TEST(WaveParse, LooksOnlyAtTheHead) {
    const Bytes file = Riff({Chunk("fmt ", Fmt({})), Chunk("data", Data(200))});
    // The head is exactly the 44 bytes before the samples, while the stated file size is a million
    // bytes more; frames come from the chunk's own 200 bytes, 200 / 2 = 100.
    const auto layout = Parse({file.data(), 44}, 1'000'000'044);  // a header that claims 200 bytes
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->frames, 100u);
    // 43 bytes end one byte short of the data chunk's header, so no samples can be located.
    EXPECT_FALSE(Parse({file.data(), 43}, file.size()).has_value());
    // A head one byte longer than the stated file size must be refused.
    EXPECT_FALSE(Parse({file.data(), file.size()}, file.size() - 1).has_value());
}

// Floating-point samples as a wave file stores them: little-endian IEEE.
template <class Float, class Bits>
Bytes LeSamples(const std::vector<Float>& xs) {
    // memcpy copies the bit pattern unchanged into an unsigned type of the same width; PutLe then
    // writes it lowest byte first.
    static_assert(sizeof(Float) == sizeof(Bits));
    Bytes out;
    for (Float x : xs) {
        Bits v;
        std::memcpy(&v, &x, sizeof v);
        PutLe(out, v, int(sizeof v));
    }
    return out;
}
Bytes LeFloats(const std::vector<float>& xs) { return LeSamples<float, std::uint32_t>(xs); }
Bytes LeDoubles(const std::vector<double>& xs) { return LeSamples<double, std::uint64_t>(xs); }

TEST(WaveConvert, FloatsAreKeptWithinFullScaleAndNonNumbersSilent) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Expected for both cases: 7 and -7 (or ±1e300) clamp to ±1, NaN and infinities of either sign
    // become 0, and in-range values pass unchanged.
    const std::vector<float> want = {0.5f, -0.25f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    struct Case {
        std::string name;
        Format format;
        Bytes in;
    };
    const std::vector<Case> cases = {
        {"32-bit",
         {Sample::F32, 1, 44100, 32, 4},
         LeFloats({0.5f, -0.25f, 7.0f, -7.0f, nan, -inf, 0.0f, 1.0f})},
        {"64-bit",
         {Sample::F64, 1, 44100, 64, 8},
         LeDoubles({0.5, -0.25, 1e300, -1e300, double(nan), double(inf), 0.0, 1.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs once into a separate buffer and once over its own input; the input is
        // copied first, so the in-place run starts from the original bytes.
        for (bool in_place : {false, true}) {
            Bytes buffer = c.in;
            Bytes out(c.in.size());
            const size_t n = Convert(c.format, buffer, in_place ? buffer.data() : out.data());
            const Bytes& got = in_place ? buffer : out;
            // Output is always 32-bit float, so 8 samples give 32 bytes even from 64 bytes of
            // doubles; n counts the bytes written.
            ASSERT_EQ(n, want.size() * 4);
            EXPECT_EQ(Bytes(got.begin(), got.begin() + n), LeFloats(want));
        }
    }
    // Doubles leave as 4-byte floats, the width the comparison above assumes.
    EXPECT_EQ(OutBytesPerSample(Sample::F64), 4);
}

TEST(WaveConvert, IntegersPassAsTheyAre) {
    // Six bytes divide into whole frames of 1, 4 and 6 bytes, so every layout tried converts all
    // of them.
    const Bytes in = {0x01, 0x80, 0xFF, 0x7F, 0x00, 0x12};
    for (const Format& f : {Format{Sample::U8, 1, 8000, 8, 1}, Format{Sample::S16, 2, 8000, 16, 4},
                            Format{Sample::S24, 2, 8000, 24, 6}}) {
        Bytes out(in.size());
        EXPECT_EQ(Convert(f, in, out.data()), in.size());
        EXPECT_EQ(out, in);
        // Integer samples keep their width, so output bytes per sample times channels equals the
        // input block, e.g. 3 × 2 = 6 for 24-bit stereo.
        EXPECT_EQ(OutBytesPerSample(f.sample) * f.channels, f.block_align);
    }
}

}  // namespace
