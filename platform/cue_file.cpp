#include "cue_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelkorn {

namespace {

// Bits per sample of the file's encoding, where it has such a figure.
int StoredBits(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return 32;
        case SF_FORMAT_DOUBLE:
            return 64;
        case SF_FORMAT_IMA_ADPCM:
        case SF_FORMAT_MS_ADPCM:
            return 4;
        default:
            return 0;
    }
}

// Looks at what the name is before opening it, so a device, a pipe or a
// folder under a cue's name is never opened; and again after, in case it was
// swapped in between (opening without blocking keeps a pipe from stalling).
int OpenChecked(const std::string& path, CueFile::Refusal* why) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        *why = errno == ENOENT || errno == ENOTDIR ? CueFile::Refusal::Missing : CueFile::Refusal::Unreadable;
        return -1;
    }
    *why = CueFile::Refusal::Unreadable;
    if (!S_ISREG(before.st_mode) || before.st_size > CueFile::kMaxFileBytes) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) *why = CueFile::Refusal::Missing;
        return -1;
    }
    struct stat after {};
    if (::fstat(fd, &after) != 0 || !S_ISREG(after.st_mode) || after.st_dev != before.st_dev ||
        after.st_ino != before.st_ino || after.st_size > CueFile::kMaxFileBytes) {
        ::close(fd);
        return -1;
    }
    *why = CueFile::Refusal::None;
    return fd;
}

}  // namespace

std::unique_ptr<CueFile> CueFile::Open(const std::string& path, Refusal* why) {
    const int fd = OpenChecked(path, why);
    if (fd < 0) return nullptr;
    std::unique_ptr<CueFile> cue(new CueFile);
    cue->fd_ = fd;  // closed with the cue; libsndfile leaves it to us
    SF_INFO info{};
    SNDFILE* sndfile = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!sndfile) {
        *why = Refusal::NotSound;
        return nullptr;
    }
    cue->sndfile_ = sndfile;
    if (info.frames <= 0 || info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 ||
        info.samplerate > kMaxRate) {
        *why = Refusal::NotSound;
        return nullptr;
    }
    cue->rate_ = info.samplerate;
    cue->channels_ = info.channels;
    cue->bits_ = StoredBits(info.format);
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype == SF_FORMAT_PCM_24 || subtype == SF_FORMAT_PCM_32)
        cue->samples_ = Sample::S32;
    else if (subtype != SF_FORMAT_FLOAT && subtype != SF_FORMAT_DOUBLE && cue->bits_ > 0)
        cue->samples_ = Sample::S16;  // 8 and 16 bits, µ-law, A-law, ADPCM
    cue->frames_ = std::min<std::int64_t>(info.frames, std::int64_t{kMaxSeconds} * info.samplerate);
    cue->left_ = cue->frames_;
    // Floats from a compressed file come within [-1, 1), not scaled to its
    // peak.
    sf_command(sndfile, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return cue;
}

CueFile::~CueFile() {
    if (sndfile_) sf_close(static_cast<SNDFILE*>(sndfile_));
    if (fd_ >= 0) ::close(fd_);
}

std::size_t CueFile::FrameBytes() const {
    const std::size_t sample = samples_ == Sample::S16   ? sizeof(short)
                               : samples_ == Sample::S32 ? sizeof(int)
                                                         : sizeof(float);
    return sample * static_cast<std::size_t>(channels_);
}

std::size_t CueFile::Read(void* out, std::size_t maxFrames) {
    const auto want = std::min<std::int64_t>(left_, static_cast<std::int64_t>(maxFrames));
    if (want <= 0) return 0;
    auto* sndfile = static_cast<SNDFILE*>(sndfile_);
    sf_count_t got = 0;
    switch (samples_) {
        case Sample::S16:
            got = sf_readf_short(sndfile, static_cast<short*>(out), want);
            break;
        case Sample::S32:
            got = sf_readf_int(sndfile, static_cast<int*>(out), want);
            break;
        case Sample::F32:
            got = sf_readf_float(sndfile, static_cast<float*>(out), want);
            break;
    }
    if (got <= 0) {
        left_ = 0;  // the file ends early, shrank, or went bad: the cue ends here
        return 0;
    }
    left_ -= got;
    if (samples_ == Sample::F32) {
        // Our own check, whatever the file and libsndfile made of it.
        auto* samples = static_cast<float*>(out);
        const std::size_t count = static_cast<std::size_t>(got) * static_cast<std::size_t>(channels_);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    }
    return static_cast<std::size_t>(got);
}

}  // namespace tavelkorn
