// One cue's sound file, opened and read through libsndfile: every format it
// reads is a cue (WAV of any sample kind, µ-law, A-law or ADPCM included, and
// streamed WAVs whose header gives no length; AIFF, AU, FLAC, Ogg Vorbis,
// Opus, MP3 ...).
//
// The file is looked at before libsndfile sees it: only a regular file of at
// most kMaxFileBytes is opened (a folder, a pipe or a device under a cue's
// name never is, and opening it cannot block), and it is checked again once
// open, in case it was swapped in between. libsndfile then reads the header
// from that descriptor and the samples in slices as the caller asks for them,
// never the whole file at once.
//
// Samples come out as 16-bit integers for files of at most 16 bits a sample
// (µ-law, A-law and ADPCM included), 32-bit integers for 24- and 32-bit ones,
// and 32-bit floats within full scale for the rest: a float that is not a
// number is silence, and one past full scale is clipped (libsndfile hands
// float files over as they are). So what a server holds of a cue is no
// larger than the file's own samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tavelkorn {

class CueFile {
public:
    // Larger files are not opened at all.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t{256} * 1024 * 1024;
    // A cue plays at most this long, whatever its header claims.
    static constexpr int kMaxSeconds = 600;
    // Channels and rates beyond these are not played.
    static constexpr int kMaxChannels = 32;
    static constexpr int kMaxRate = 384000;  // the most a PulseAudio stream takes

    // How samples come out of Read, in the machine's byte order.
    enum class Sample { S16, S32, F32 };

    enum class Refusal {
        None,
        Missing,     // no file of that name
        Unreadable,  // not a readable regular file, or over kMaxFileBytes
        NotSound,    // empty, cut off in its header, or nothing libsndfile reads
    };

    // Opens path and reads its header; null, and why, when it is no cue.
    static std::unique_ptr<CueFile> Open(const std::string& path, Refusal* why);

    ~CueFile();
    CueFile(const CueFile&) = delete;
    CueFile& operator=(const CueFile&) = delete;

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Bits per sample as the file stores them (4 for ADPCM, 8 for µ-law);
    // 0 for the formats that have no such figure (FLAC, Vorbis ...).
    int Bits() const { return bits_; }
    // Frames to play: what the header says, at most kMaxSeconds of them.
    std::int64_t Frames() const { return frames_; }
    Sample Samples() const { return samples_; }
    std::size_t FrameBytes() const;

    // Reads the next frames, at most maxFrames, into out (room for maxFrames
    // frames, suitably aligned for Samples()). Returns how many; 0 once the
    // cue is played out, the file ends early or cannot be read any more.
    std::size_t Read(void* out, std::size_t maxFrames);
    // True once Frames() frames have been read, or Read has given 0.
    bool AtEnd() const { return left_ <= 0; }

private:
    CueFile() = default;

    int fd_ = -1;
    void* sndfile_ = nullptr;  // SNDFILE*, kept out of this header
    int rate_ = 0;
    int channels_ = 0;
    int bits_ = 0;
    Sample samples_ = Sample::F32;
    std::int64_t frames_ = 0;
    std::int64_t left_ = 0;
};

}  // namespace tavelkorn
