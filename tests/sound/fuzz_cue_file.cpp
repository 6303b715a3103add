// libFuzzer target: any bytes as a cue file, opened and read to its end the
// way the player reads it (CueFile), in the player's slices. Beside what
// AddressSanitizer and UndefinedBehaviorSanitizer find, it stops on a slice
// larger than asked for, more frames than the cue said it would play, or a
// float sample that is not a number or past full scale.
//
// Built only on request; tests/sound/fuzz.sh builds it and runs it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "cue_file.h"

using tavelkorn::CueFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as a regular file, reached by a path as a cue's file is.
    static const int fd = ::memfd_create("cue", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    if (size && ::pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();

    CueFile::Refusal why = CueFile::Refusal::None;
    const auto cue = CueFile::Open(path, &why);
    if (!cue) {
        if (why == CueFile::Refusal::None) std::abort();
        return 0;
    }
    if (cue->Frames() <= 0 || cue->Frames() > std::int64_t{CueFile::kMaxSeconds} * cue->Rate()) std::abort();
    // A slice as the player's: 32 KiB, floats aligned as the server's buffer is.
    static std::vector<float> buffer(32 * 1024 / sizeof(float));
    const std::size_t frames = 32 * 1024 / cue->FrameBytes();
    std::int64_t total = 0;
    while (const std::size_t got = cue->Read(buffer.data(), frames)) {
        if (got > frames) std::abort();
        total += std::int64_t(got);
        if (total > cue->Frames()) std::abort();
        if (cue->Samples() == CueFile::Sample::F32) {
            for (std::size_t i = 0; i < got * std::size_t(cue->Channels()); ++i)
                if (std::isnan(buffer[i]) || std::fabs(buffer[i]) > 1.0f) std::abort();
        }
    }
    if (!cue->AtEnd()) std::abort();
    return 0;
}
