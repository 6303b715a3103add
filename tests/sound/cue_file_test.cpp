// A cue file as libsndfile reads it for the player: what its samples become,
// our check of float samples, and the cap on what a header may claim.
// (Which files are cues, and what the player makes of the others, is the
// player's test, with real files.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "cue_file.h"
#include "wave_builder.h"

namespace {

using tavelkorn::CueFile;
namespace wavefile = tavelkorn::testing::wavefile;

// A file of the test's own, removed when it goes.
class TempFile {
public:
    explicit TempFile(const wavefile::Bytes& bytes) {
        char name[] = "/tmp/cue_file_test.XXXXXX";
        const int fd = ::mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            ok_ = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
            ::close(fd);
        }
    }
    ~TempFile() { ::unlink(path_.c_str()); }
    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

// A wave file of the given header whose data chunk holds exactly these bytes.
wavefile::Bytes WaveOf(const wavefile::Header& header, const wavefile::Bytes& data) {
    return wavefile::Riff({wavefile::Chunk("fmt ", wavefile::Fmt(header)), wavefile::Chunk("data", data)});
}

std::unique_ptr<CueFile> OpenBytes(const TempFile& file) {
    CueFile::Refusal why = CueFile::Refusal::None;
    return CueFile::Open(file.path(), &why);
}

// Floats that are not numbers are silence and floats past full scale are
// clipped, from 32- and 64-bit float files alike; the rest pass unchanged.
TEST(CueFile, FloatSamplesAreCheckedAsRead) {
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const std::vector<double> written = {kNan, kInf, -kInf, 4.0, -7.0, 0.5, -0.25, 1.0, 1e300, -kNan};
    const std::vector<float> heard = {0.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.0f, 1.0f, 0.0f};
    for (const int bits : {32, 64}) {
        SCOPED_TRACE(bits);
        wavefile::Bytes data;
        for (const double x : written) {
            if (bits == 32) {
                const float f = static_cast<float>(x);
                std::uint32_t u = 0;
                std::memcpy(&u, &f, 4);
                wavefile::PutLe(data, u, 4);
            } else {
                std::uint64_t u = 0;
                std::memcpy(&u, &x, 8);
                wavefile::PutLe(data, u, 8);
            }
        }
        const TempFile file(WaveOf({.tag = 3, .bits = bits}, data));
        ASSERT_TRUE(file.ok());
        const auto cue = OpenBytes(file);
        ASSERT_TRUE(cue);
        ASSERT_EQ(cue->Samples(), CueFile::Sample::F32);
        EXPECT_EQ(cue->Bits(), bits);
        std::vector<float> out(64, 123.0f);
        ASSERT_EQ(cue->Read(out.data(), 64), written.size());
        for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(out[i], heard[i]) << "sample " << i;
        EXPECT_EQ(cue->Read(out.data(), 64), 0u);
        EXPECT_TRUE(cue->AtEnd());
    }
}

// Integer samples keep their width where the server takes it: 8 and 16 bits
// as 16-bit samples, 24 and 32 as 32-bit ones, the value in the top bits.
TEST(CueFile, IntegerSamplesKeepTheirValue) {
    struct Case {
        int bits;
        std::uint64_t stored;  // one sample, as the file holds it
        CueFile::Sample samples;
        std::int64_t heard;
    };
    const Case cases[] = {
        {8, 0xC0, CueFile::Sample::S16, 0x4000},  // unsigned: 128 is silence
        {16, 0x1234, CueFile::Sample::S16, 0x1234},
        {16, 0x8000, CueFile::Sample::S16, -0x8000},
        {24, 0x123456, CueFile::Sample::S32, 0x12345600},
        {24, 0x800000, CueFile::Sample::S32, std::int64_t{-0x80000000LL}},
        {32, 0x12345678, CueFile::Sample::S32, 0x12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        wavefile::Bytes data;
        wavefile::PutLe(data, c.stored, c.bits / 8);
        const TempFile file(WaveOf({.bits = c.bits}, data));
        ASSERT_TRUE(file.ok());
        const auto cue = OpenBytes(file);
        ASSERT_TRUE(cue);
        EXPECT_EQ(cue->Samples(), c.samples);
        EXPECT_EQ(cue->Frames(), 1);
        std::int32_t out[2] = {};
        ASSERT_EQ(cue->Read(out, 2), 1u);
        std::int64_t value = 0;
        if (c.samples == CueFile::Sample::S16) {
            std::int16_t v = 0;
            std::memcpy(&v, out, 2);
            value = v;
        } else {
            value = out[0];
        }
        EXPECT_EQ(value, c.heard);
    }
}

// A header may claim any length: what is read is what the file holds, and
// never more than the cap on a cue's length.
TEST(CueFile, ReadsWhatTheFileHolds) {
    wavefile::Bytes wave = wavefile::MakeWave({.header = {.bits = 8}, .frames = 4410});
    const std::uint32_t claim = 0x80000000u;  // 2^31 frames of one byte
    for (int i = 0; i < 4; ++i) wave[40 + i] = std::uint8_t(claim >> (8 * i));
    ASSERT_EQ(std::memcmp(&wave[36], "data", 4), 0);
    const TempFile file(wave);
    ASSERT_TRUE(file.ok());
    const auto cue = OpenBytes(file);
    ASSERT_TRUE(cue);
    EXPECT_LE(cue->Frames(), std::int64_t{CueFile::kMaxSeconds} * 44100);
    std::vector<std::int16_t> out(1000);
    std::int64_t read = 0;
    while (const size_t got = cue->Read(out.data(), out.size())) read += std::int64_t(got);
    EXPECT_EQ(read, 4410);
    EXPECT_TRUE(cue->AtEnd());
}

}  // namespace
