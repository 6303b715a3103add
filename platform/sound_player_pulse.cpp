// The sound player on Linux: the PulseAudio protocol, which PulseAudio and
// PipeWire's pulse server both speak, spoken by the player itself over the
// server's local socket. What a cue needs of it is small (say who we are,
// open a playback stream, send the samples the server asks for, ask to be
// told once it has played them all, close the stream), so no client library
// is loaded: the server's own brings some dozen libraries and a shared-memory
// pool into the game for a few cues.
//
// Everything that touches the server runs on the player's own sound thread,
// in a poll loop of our own:
//   * each cue gets a stream of its own, fed from the file in slices, and
//     ends when the server says it has played it all (a drain), never at a
//     guessed time; a deadline bounds every wait on the server;
//   * a server that fails, goes away or stops answering is dropped, and the
//     next cue after a short pause connects again, so a restarted server is
//     heard again;
//   * the socket never blocks the thread: what the server is slow to take
//     waits in a buffer, bounded by what the server has asked for;
//   * the game thread only queues names and wakes the loop through an
//     eventfd; it never waits for the sound thread, apart from the bounded
//     waits at the end (Drain, the destructor).
// If the program ends through exit() while the player lives (Qt does so when
// the X server dies), an exit handler stops the sound thread first.
#include "sound_player.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "wave.h"

namespace tavelkorn {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// At most this many cues sound at once; a new one cuts off the oldest.
constexpr size_t kMaxVoices = 8;
// At most this many cues wait for the sound thread; more are dropped.
constexpr int kMaxPending = 256;
// Larger files are not opened at all.
constexpr off_t kMaxFileBytes = off_t{256} * 1024 * 1024;
// Largest slice of samples read from a file and sent at a time (after
// conversion): within the server's memory block, which it wants whole frames in.
constexpr size_t kSliceBytes = size_t{32} * 1024;
// Samples waiting for the socket: no more are read while this many wait,
// whatever the server asks for.
constexpr size_t kMostWaiting = size_t{256} * 1024;
// A new connection must be ready, and a new stream playing, within this.
constexpr auto kReadyWait = milliseconds(1500);
// A stream may take this much longer than its sound to be drained.
constexpr auto kDrainSlack = milliseconds(3000);
// After a connection failed or was dropped, the next try waits this long.
constexpr auto kRetryPause = milliseconds(500);
// How long the end of the player waits for the sound thread to let go.
constexpr int kStopWaitMs = 300;

// ---------------------------------------------------------------------------
// The protocol. Every packet is a frame: five 32-bit big-endian words
// (payload length, channel, two words of seek offset, flags), then the
// payload. On the command channel the payload is a "tag struct": typed
// values, each a type letter and its bytes, numbers big-endian, beginning
// with the command and a tag that the answer (a reply or an error) repeats.
// On a stream's channel the payload is samples.

namespace wire {

constexpr std::uint32_t kVersion = 32;  // what we speak; the server may speak less
constexpr std::uint32_t kOldest = 13;   // older servers have no property lists
constexpr std::uint32_t kCommandChannel = 0xffffffff;
constexpr std::uint32_t kNone = 0xffffffff;  // "invalid index", "server's choice"
constexpr size_t kFrameHead = 20;
constexpr std::uint32_t kMostFrameBytes = 1 << 20;  // more from a server is nonsense
constexpr size_t kCookieBytes = 256;

enum Command : std::uint32_t {
    kError = 0,
    kReply = 2,
    kCreatePlaybackStream = 3,
    kDeletePlaybackStream = 4,
    kAuth = 8,
    kSetClientName = 9,
    kDrainPlaybackStream = 12,
    kRequest = 61,
    kPlaybackStreamKilled = 64,
};

// Sample formats and channel positions as the protocol numbers them.
enum Format : std::uint8_t { kU8 = 0, kS16LE = 3, kFloat32LE = 5, kS32LE = 7, kS24LE = 9 };
constexpr std::uint8_t kMono = 0, kFrontLeft = 1, kFrontRight = 2;
constexpr std::uint32_t kVolumeNormal = 0x10000;

void PutBe32(std::vector<std::uint8_t>& to, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(std::uint8_t(v >> shift));
}

std::uint32_t GetBe32(const std::uint8_t* from) {
    return std::uint32_t(from[0]) << 24 | std::uint32_t(from[1]) << 16 | std::uint32_t(from[2]) << 8 |
           from[3];
}

// The five words that open a frame, written at `at`: the payload's length,
// its channel, and no seek (the offset words and the flags all zero: the
// samples follow those sent before).
void PutFrameHead(std::uint8_t* at, std::uint32_t length, std::uint32_t channel) {
    const std::uint32_t words[5] = {length, channel, 0, 0, 0};
    for (std::uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8) *at++ = std::uint8_t(word >> shift);
}

// A command being written.
class Message {
public:
    Message(Command command, std::uint32_t tag) { U32(command).U32(tag); }

    Message& U32(std::uint32_t v) {
        bytes_.push_back('L');
        PutBe32(bytes_, v);
        return *this;
    }
    Message& U8(std::uint8_t v) {
        bytes_.push_back('B');
        bytes_.push_back(v);
        return *this;
    }
    Message& Bool(bool v) {
        bytes_.push_back(v ? '1' : '0');
        return *this;
    }
    Message& String(const char* text) {  // null: no string
        if (!text) {
            bytes_.push_back('N');
            return *this;
        }
        bytes_.push_back('t');
        bytes_.insert(bytes_.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
    Message& Bytes(const std::uint8_t* data, std::uint32_t n) {
        bytes_.push_back('x');
        PutBe32(bytes_, n);
        bytes_.insert(bytes_.end(), data, data + n);
        return *this;
    }
    Message& SampleFormat(Format format, std::uint8_t channels, std::uint32_t rate) {
        bytes_.insert(bytes_.end(), {'a', format, channels});
        PutBe32(bytes_, rate);
        return *this;
    }
    Message& Channels(std::uint8_t channels) {  // the usual layout for 1 or 2
        bytes_.insert(bytes_.end(), {'m', channels});
        if (channels == 1)
            bytes_.push_back(kMono);
        else
            bytes_.insert(bytes_.end(), {kFrontLeft, kFrontRight});
        return *this;
    }
    Message& FullVolume(std::uint8_t channels) {
        bytes_.insert(bytes_.end(), {'v', channels});
        for (int c = 0; c < channels; ++c) PutBe32(bytes_, kVolumeNormal);
        return *this;
    }
    // Text properties ("application.name" ...), each with its closing zero.
    Message& Properties(std::initializer_list<std::pair<const char*, std::string>> properties) {
        bytes_.push_back('P');
        for (const auto& [key, value] : properties) {
            String(key);
            U32(std::uint32_t(value.size() + 1));
            Bytes(reinterpret_cast<const std::uint8_t*>(value.c_str()), std::uint32_t(value.size() + 1));
        }
        return String(nullptr);
    }

    // The whole frame, appended to out.
    void AppendTo(std::vector<std::uint8_t>& out) const {
        const size_t head = out.size();
        out.resize(head + kFrameHead);
        PutFrameHead(out.data() + head, std::uint32_t(bytes_.size()), kCommandChannel);
        out.insert(out.end(), bytes_.begin(), bytes_.end());
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// A command being read; any value not of the type asked for fails.
class Reader {
public:
    Reader(const std::uint8_t* data, size_t n) : at_(data), end_(data + n) {}

    bool U32(std::uint32_t* v) {
        if (end_ - at_ < 5 || at_[0] != 'L') return false;
        *v = GetBe32(at_ + 1);
        at_ += 5;
        return true;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

Format FormatOf(wave::Sample sample) {
    switch (sample) {
        case wave::Sample::U8:
            return kU8;
        case wave::Sample::S16:
            return kS16LE;
        case wave::Sample::S24:
            return kS24LE;
        case wave::Sample::S32:
            return kS32LE;
        case wave::Sample::F32:
        case wave::Sample::F64:  // converted to 32-bit floats as they are read
            break;
    }
    return kFloat32LE;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Where the server may listen, in the order the server's own client library
// tries: PULSE_SERVER names it (local sockets only: "unix:/path" or "/path",
// the first a "{machine}" prefix may precede); else the user's own server,
// then a system-wide one.
std::vector<std::string> ServerSockets() {
    std::vector<std::string> paths;
    if (const std::string named = Env("PULSE_SERVER"); !named.empty()) {
        std::istringstream words(named);
        std::string word;
        while (words >> word) {
            if (word.front() == '{') {
                const size_t close = word.find('}');
                if (close == std::string::npos) continue;
                word.erase(0, close + 1);
            }
            if (word.rfind("unix:", 0) == 0) word.erase(0, 5);
            if (!word.empty() && word.front() == '/') paths.push_back(word);
        }
        return paths;
    }
    if (const std::string runtime = Env("PULSE_RUNTIME_PATH"); !runtime.empty())
        paths.push_back(runtime + "/native");
    else if (const std::string xdg = Env("XDG_RUNTIME_DIR"); !xdg.empty())
        paths.push_back(xdg + "/pulse/native");
    paths.push_back("/run/pulse/native");
    return paths;
}

// The cookie a server may ask of its clients (most let the same user in by
// the socket's credentials alone): the file PULSE_COOKIE names, else the
// user's own; zeros if there is none.
std::array<std::uint8_t, kCookieBytes> Cookie() {
    std::array<std::uint8_t, kCookieBytes> cookie{};
    std::vector<std::string> files;
    if (const std::string named = Env("PULSE_COOKIE"); !named.empty()) files.push_back(named);
    const std::string home = Env("HOME"), config = Env("XDG_CONFIG_HOME");
    if (!config.empty()) files.push_back(config + "/pulse/cookie");
    if (!home.empty()) {
        files.push_back(home + "/.config/pulse/cookie");
        files.push_back(home + "/.pulse-cookie");
    }
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        size_t got = 0;
        while (regular && got < cookie.size()) {
            const ssize_t r = ::read(fd, cookie.data() + got, cookie.size() - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += size_t(r);
        }
        ::close(fd);
        if (got == cookie.size()) return cookie;
        cookie.fill(0);
    }
    return cookie;
}

// Connects to the first socket that takes us, without blocking: -1 if none.
int ConnectToServer() {
    for (const std::string& path : ServerSockets()) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) continue;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace wire

// ---------------------------------------------------------------------------
// Opening a cue file.

enum class OpenResult { Ok, Missing, Unreadable };

// Looks at what the name is before opening it, so a device, a pipe or a
// folder under a cue's name is never opened; and again after, in case it was
// swapped in between (opening without blocking keeps a pipe from stalling).
OpenResult OpenCueFile(const std::string& path, int* fdOut, off_t* sizeOut) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable;
    if (!S_ISREG(before.st_mode) || before.st_size > kMaxFileBytes) return OpenResult::Unreadable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? OpenResult::Missing : OpenResult::Unreadable;
    struct stat after {};
    if (::fstat(fd, &after) != 0 || !S_ISREG(after.st_mode) || after.st_dev != before.st_dev ||
        after.st_ino != before.st_ino || after.st_size > kMaxFileBytes) {
        ::close(fd);
        return OpenResult::Unreadable;
    }
    *fdOut = fd;
    *sizeOut = after.st_size;
    return OpenResult::Ok;
}

// Reads up to n bytes at offset; fewer only at the end of the file.
ssize_t ReadAt(int fd, std::uint8_t* to, size_t n, std::uint64_t offset) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, to + got, n - got, off_t(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return got ? ssize_t(got) : -1;
        if (r == 0) break;
        got += size_t(r);
    }
    return ssize_t(got);
}

// A cue's name is one path component: no directory part, not "." or "..".
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------

struct SoundPlayer::Impl {
    // --- shared with the game thread (under mutex, or atomic) ---
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;  // full paths of cues not yet taken
    CueRecord last;
    bool finished = false;  // the sound thread has let go of everything
    bool started = false;   // the sound thread was started (under the mutex)

    std::atomic<int> pending{0};   // cues asked for and not settled
    std::atomic<int> sounding{0};  // voices open (waiting for the server or playing)
    std::atomic<int> connections{0};
    std::atomic<bool> stop{false};
    std::array<std::atomic<int>, size_t(Cue::Count)> counts{};
    int wake_fd = -1;
    bool in_slot = false;  // listed for the exit handler
    std::thread thread;

    // --- the sound thread's own ---
    struct Voice {
        int fd = -1;
        wave::Layout layout;
        std::uint64_t next = 0;  // file offset of the next frame to send
        std::uint64_t left = 0;  // file bytes still to send
        bool asked = false;      // its stream was asked for
        std::uint32_t create_tag = 0;
        std::uint32_t channel = wire::kNone;  // the stream, once the server made it
        std::uint64_t requested = 0;          // bytes the server waits for
        bool drain_asked = false;
        std::uint32_t drain_tag = 0;
        bool drained = false;        // the server has played it all (or failed to)
        bool failed = false;         // the server refused or killed the stream
        bool playing = false;        // the stream was made
        bool settled = false;        // its cue's outcome is told
        Clock::time_point ready_by;  // the stream must be made by then
        Clock::time_point done_by;   // and drained by then
        CueRecord record;
    };

    // The connection: none, then (once connected) waiting for the answer to
    // who we are, then to our name, then ready for streams.
    enum class Link { None, Authorizing, Naming, Ready };
    int sock = -1;
    Link link = Link::None;
    std::uint32_t version = 0;  // the protocol both sides speak
    std::uint32_t next_tag = 0;
    std::uint32_t auth_tag = 0, name_tag = 0;
    std::uint32_t next_sync_group = 0;  // each stream plays on its own
    std::vector<std::uint8_t> out;      // frames the server has not taken yet
    bool credentials_sent = false;
    std::vector<std::uint8_t> in;        // bytes read and not yet a whole frame
    std::vector<std::uint32_t> orphans;  // streams asked for by voices gone since
    Clock::time_point connect_by;
    Clock::time_point retry_at;
    std::list<Voice> voices;            // oldest first
    std::vector<std::uint8_t> scratch;  // where 64-bit floats are read before conversion

    // ---- the game thread's side ----

    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t r = ::write(wake_fd, &one, sizeof one);
    }

    void Settle(const CueRecord& record) {
        counts[size_t(record.outcome)]++;
        std::lock_guard lock(mutex);
        last = record;
    }

    void Notify() {
        { std::lock_guard lock(mutex); }
        changed.notify_all();
    }

    // Asks the sound thread to let go of everything and waits for it, at most
    // waitMs. True once it has.
    bool Stop(int waitMs) {
        stop = true;
        Wake();
        std::unique_lock lock(mutex);
        if (!started) finished = true;  // never started: nothing holds anything
        return changed.wait_for(lock, milliseconds(waitMs), [this] { return finished; });
    }

    // ---- the sound thread ----

    void Run() {
        Connect();  // now, so the first cue doesn't wait for it
        while (!stop) {
            TakeCues();
            Tend();
            if (stop) break;
            WaitForSomething();
        }
        EndAll();
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
    }

    void DrainWake() {
        std::uint64_t count;
        [[maybe_unused]] ssize_t r = ::read(wake_fd, &count, sizeof count);
    }

    // Sleeps until a cue, a word from the server, room to write or the
    // nearest deadline.
    void WaitForSomething() {
        Flush();
        std::optional<Clock::time_point> until;
        const auto sooner = [&](Clock::time_point t) { until = until ? std::min(*until, t) : t; };
        if (sock >= 0 && link != Link::Ready) sooner(connect_by);
        for (const Voice& v : voices) sooner(v.playing ? v.done_by : v.ready_by);
        int timeoutMs = -1;
        if (until) {
            const auto left = std::chrono::duration_cast<milliseconds>(*until - Clock::now()).count();
            timeoutMs = int(std::clamp<long long>(left + 1, 0, 60'000));
        }
        std::array<pollfd, 2> fds{
            {{wake_fd, POLLIN, 0}, {sock, short(POLLIN | (out.empty() ? 0 : POLLOUT)), 0}}};
        const int n = ::poll(fds.data(), sock >= 0 ? 2 : 1, timeoutMs);
        if (n <= 0) return;
        if (fds[0].revents & POLLIN) DrainWake();
        if (sock < 0) return;
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) Receive();
        if (sock >= 0 && (fds[1].revents & POLLOUT)) Flush();
    }

    void TakeCues() {
        std::deque<std::string> taken;
        {
            std::lock_guard lock(mutex);
            taken.swap(queue);
        }
        for (const std::string& path : taken) {
            CueRecord record;
            try {
                record = Start(path);
            } catch (...) {
                record = CueRecord{Cue::Unreadable};
            }
            if (record.outcome != Cue::Count) {  // Count: waits for the server, settled later
                Settle(record);
                pending--;
            }
        }
        if (!taken.empty()) Notify();
    }

    // Opens and checks one cue and starts it, or says why not.
    CueRecord Start(const std::string& path) {
        CueRecord record;
        int fd = -1;
        off_t size = 0;
        switch (OpenCueFile(path, &fd, &size)) {
            case OpenResult::Missing:
                record.outcome = Cue::Missing;
                return record;
            case OpenResult::Unreadable:
                record.outcome = Cue::Unreadable;
                return record;
            case OpenResult::Ok:
                break;
        }
        std::vector<std::uint8_t> head(size_t(std::min<off_t>(size, off_t(wave::kHeadBytes))));
        const ssize_t got = ReadAt(fd, head.data(), head.size(), 0);
        std::optional<wave::Layout> layout;
        if (got == ssize_t(head.size())) layout = wave::Parse(head, std::uint64_t(size));
        if (!layout) {
            ::close(fd);
            record.outcome = got < 0 ? Cue::Unreadable : Cue::NotWave;
            return record;
        }
        record.sample_rate = int(layout->format.rate);
        record.channels = layout->format.channels;
        record.bits = layout->format.bits;
        record.frames = static_cast<long long>(layout->frames);

        if (stop) {
            ::close(fd);
            record.outcome = Cue::Dropped;
            return record;
        }
        if (sock < 0 && Clock::now() >= retry_at) Connect();
        if (sock < 0) {
            ::close(fd);
            record.outcome = Cue::NoDevice;
            return record;
        }
        while (voices.size() >= kMaxVoices) End(voices.begin());  // the oldest is cut off
        Voice& v = voices.emplace_back();
        sounding++;
        v.fd = fd;
        v.layout = *layout;
        v.next = layout->data_offset;
        v.left = layout->frames * std::uint64_t(layout->format.block_align);
        v.ready_by = Clock::now() + kReadyWait;
        v.record = record;
        if (link != Link::Ready) {
            record.outcome = Cue::Count;  // settled once the server answers
            return record;
        }
        return OpenStream(v);
    }

    // Asks the server for the voice's stream; it is made when the server
    // answers. Every buffer size is left to the server. (A buffer of our own
    // choosing leaves the server's start of a new stream to its next wake-up
    // on a sink with a long latency: up to two seconds late, two cues run
    // together.)
    CueRecord OpenStream(Voice& v) {
        v.settled = true;  // the caller tells the outcome
        v.asked = true;
        v.create_tag = next_tag++;
        const wave::Format& f = v.layout.format;
        const auto channels = std::uint8_t(f.channels);
        wire::Message m(wire::kCreatePlaybackStream, v.create_tag);
        m.SampleFormat(wire::FormatOf(f.sample), channels, f.rate)
            .Channels(channels)
            .U32(wire::kNone)        // the server's sink
            .String(nullptr)         // by no name
            .U32(wire::kNone)        // longest queue
            .Bool(false)             // not paused
            .U32(wire::kNone)        // target length
            .U32(wire::kNone)        // what to hold before starting
            .U32(wire::kNone)        // least request
            .U32(next_sync_group++)  // a sync group of its own: played apart from the others
            .FullVolume(channels);
        for (int flag = 0; flag < 7; ++flag) m.Bool(false);  // no remap, no remix, fixed format ...
        m.Bool(false)                                        // start muted
            .Bool(false)                                     // adjust latency
            .Properties({{"media.name", "cue"}});
        if (version >= 14) m.Bool(false).Bool(false);              // volume set, early requests
        if (version >= 15) m.Bool(false).Bool(false).Bool(false);  // muted set, suspend: inhibit, fail
        if (version >= 17) m.Bool(false);                          // relative volume
        if (version >= 18) m.Bool(false);                          // passthrough
        if (version >= 21) m.U8(0);                                // no list of formats: the one above
        m.AppendTo(out);
        CueRecord record = v.record;
        record.outcome = Cue::Started;
        return record;
    }

    void Connect() {
        link = Link::None;
        sock = wire::ConnectToServer();
        if (sock < 0) {
            retry_at = Clock::now() + kRetryPause;
            return;
        }
        connect_by = Clock::now() + kReadyWait;
        credentials_sent = false;
        link = Link::Authorizing;
        auth_tag = next_tag++;
        const auto cookie = wire::Cookie();
        wire::Message(wire::kAuth, auth_tag)
            .U32(wire::kVersion)  // and no shared memory: samples go through the socket
            .Bytes(cookie.data(), std::uint32_t(cookie.size()))
            .AppendTo(out);
        Flush();
    }

    // Lets go of the server: every voice ends with it.
    void DropServer() {
        if (sock < 0) return;
        ::close(sock);
        sock = -1;
        link = Link::None;
        out.clear();
        in.clear();
        orphans.clear();
        while (!voices.empty()) End(voices.begin());
        retry_at = Clock::now() + kRetryPause;
    }

    // Sends what the socket takes now. The first bytes carry our credentials,
    // by which a server lets in its own user.
    void Flush() {
        while (sock >= 0 && !out.empty()) {
            ssize_t sent;
            if (!credentials_sent) {
                iovec data{out.data(), out.size()};
                alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
                msghdr message{};
                message.msg_iov = &data;
                message.msg_iovlen = 1;
                message.msg_control = control;
                message.msg_controllen = sizeof control;
                cmsghdr* header = CMSG_FIRSTHDR(&message);
                header->cmsg_level = SOL_SOCKET;
                header->cmsg_type = SCM_CREDENTIALS;
                header->cmsg_len = CMSG_LEN(sizeof(ucred));
                const ucred me{::getpid(), ::getuid(), ::getgid()};
                std::memcpy(CMSG_DATA(header), &me, sizeof me);
                sent = ::sendmsg(sock, &message, MSG_NOSIGNAL);
                if (sent > 0) credentials_sent = true;
            } else {
                sent = ::send(sock, out.data(), out.size(), MSG_NOSIGNAL);
            }
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (sent <= 0) {
                DropServer();
                return;
            }
            out.erase(out.begin(), out.begin() + sent);
            if (out.size() < kMostWaiting / 2) {
                for (Voice& v : voices)
                    if (v.playing && v.requested > 0 && (v.left > 0 || !v.drain_asked)) Feed(v);
            }
        }
    }

    // Reads what the server sent and acts on every whole frame of it.
    void Receive() {
        std::array<std::uint8_t, std::size_t{16} * 1024> buffer;
        for (int reads = 0; reads < 64; ++reads) {  // a chatty server waits for the next round
            const ssize_t r = ::recv(sock, buffer.data(), buffer.size(), 0);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (r <= 0) {  // gone, or broken
                DropServer();
                return;
            }
            in.insert(in.end(), buffer.begin(), buffer.begin() + r);
            if (size_t(r) < buffer.size()) break;
        }
        size_t at = 0;
        while (sock >= 0 && in.size() - at >= wire::kFrameHead) {
            const std::uint32_t length = wire::GetBe32(in.data() + at);
            const std::uint32_t channel = wire::GetBe32(in.data() + at + 4);
            if (length > wire::kMostFrameBytes) {
                DropServer();
                return;
            }
            if (in.size() - at - wire::kFrameHead < length) break;
            const std::uint8_t* payload = in.data() + at + wire::kFrameHead;
            at += wire::kFrameHead + length;
            if (channel == wire::kCommandChannel) Dispatch(wire::Reader(payload, length));
            // samples from the server (we record nothing) are not for us
        }
        if (sock >= 0) in.erase(in.begin(), in.begin() + std::ptrdiff_t(at));
    }

    std::list<Voice>::iterator VoiceWhere(auto match) {
        return std::find_if(voices.begin(), voices.end(), match);
    }

    void Dispatch(wire::Reader r) {
        std::uint32_t command = 0, tag = 0;
        if (!r.U32(&command) || !r.U32(&tag)) return DropServer();
        if (command == wire::kReply || command == wire::kError) {
            const bool ok = command == wire::kReply;
            if (link == Link::Authorizing && tag == auth_tag) {
                std::uint32_t theirs = 0;
                if (!ok || !r.U32(&theirs)) return DropServer();
                version = std::min(wire::kVersion, theirs & 0xffff);  // the high bits: shared memory
                if (version < wire::kOldest) return DropServer();
                link = Link::Naming;
                name_tag = next_tag++;
                wire::Message(wire::kSetClientName, name_tag)
                    .Properties({{"application.name", "Tavelkorns game"},
                                 {"application.process.id", std::to_string(::getpid())}})
                    .AppendTo(out);
                return;
            }
            if (link == Link::Naming && tag == name_tag) {
                if (!ok) return DropServer();
                return Ready();
            }
            if (const auto orphan = std::find(orphans.begin(), orphans.end(), tag); orphan != orphans.end()) {
                orphans.erase(orphan);
                std::uint32_t channel = 0;
                if (ok && r.U32(&channel)) Close(channel);
                return;
            }
            if (auto it = VoiceWhere([tag](const Voice& v) {
                    return v.asked && v.channel == wire::kNone && v.create_tag == tag;
                });
                it != voices.end()) {
                std::uint32_t channel = 0, index = 0, requested = 0;
                if (!ok || !r.U32(&channel) || !r.U32(&index) || !r.U32(&requested)) {
                    it->failed = true;
                    return;
                }
                Voice& v = *it;
                v.channel = channel;
                v.playing = true;
                const std::uint64_t ms = v.layout.frames * 1000 / v.layout.format.rate;
                v.done_by = Clock::now() + milliseconds(ms) + kDrainSlack;
                v.requested += requested;
                Feed(v);
                return;
            }
            if (auto it = VoiceWhere([tag](const Voice& v) { return v.drain_asked && v.drain_tag == tag; });
                it != voices.end())
                it->drained = true;  // played out; or the server could not say, which ends it as well
            return;
        }
        if (command == wire::kRequest) {
            std::uint32_t channel = 0, bytes = 0;
            if (!r.U32(&channel) || !r.U32(&bytes)) return DropServer();
            if (auto it = VoiceWhere([channel](const Voice& v) { return v.channel == channel; });
                it != voices.end()) {
                it->requested += bytes;
                Feed(*it);
            }
            return;
        }
        if (command == wire::kPlaybackStreamKilled) {
            std::uint32_t channel = 0;
            if (!r.U32(&channel)) return DropServer();
            if (auto it = VoiceWhere([channel](const Voice& v) { return v.channel == channel; });
                it != voices.end())
                it->failed = true;
        }
        // Anything else (underflows, a stream started, moved or suspended)
        // changes nothing for a cue.
    }

    // The server knows us: the voices that waited for it get their streams.
    void Ready() {
        link = Link::Ready;
        connections++;
        for (Voice& v : voices) {
            if (!v.asked) {
                Settle(OpenStream(v));
                pending--;
            }
        }
        Notify();
    }

    void Close(std::uint32_t channel) {
        wire::Message(wire::kDeletePlaybackStream, next_tag++).U32(channel).AppendTo(out);
    }

    // Looks at what the last round of events changed.
    void Tend() {
        const auto now = Clock::now();
        if (sock >= 0 && link != Link::Ready && now >= connect_by) DropServer();
        bool hung = false;
        for (auto it = voices.begin(); it != voices.end();) {
            const auto next = std::next(it);
            Voice& v = *it;
            if (v.asked) {
                if (v.failed || v.drained || (v.playing && now >= v.done_by)) {
                    End(it);
                } else if (!v.playing && now >= v.ready_by) {
                    hung = true;  // the server takes no new streams: start afresh
                }
            }
            it = next;
        }
        if (hung) DropServer();
    }

    // Ends a voice at once, whatever it still had to play.
    void End(std::list<Voice>::iterator it) {
        Voice& v = *it;
        if (sock >= 0 && v.asked) {
            if (v.channel != wire::kNone)
                Close(v.channel);
            else if (!v.failed)
                orphans.push_back(v.create_tag);  // closed once the server has made it
        }
        if (!v.settled) {
            // Never got a stream: the cue settles now, unheard.
            CueRecord record = v.record;
            record.outcome = Cue::NoDevice;
            Settle(record);
            pending--;
        }
        if (v.fd >= 0) ::close(v.fd);
        voices.erase(it);
        sounding--;
        Notify();
    }

    void EndAll() {
        while (!voices.empty()) End(voices.begin());
        if (sock >= 0) {
            Flush();  // the streams' ends, if the socket takes them
            ::close(sock);
            sock = -1;
        }
        // Cues still queued are dropped.
        std::deque<std::string> rest;
        {
            std::lock_guard lock(mutex);
            rest.swap(queue);
        }
        for (size_t i = 0; i < rest.size(); ++i) {
            Settle(CueRecord{Cue::Dropped});
            pending--;
        }
    }

    // Sends the server up to what it asked for of the cue, read from the file
    // in slices, each a frame of its own.
    void Feed(Voice& v) {
        const wave::Format& f = v.layout.format;
        const size_t inFrame = size_t(f.block_align);
        const size_t outFrame = size_t(wave::OutBytesPerSample(f.sample)) * size_t(f.channels);
        while (v.left > 0 && v.requested >= outFrame && out.size() < kMostWaiting) {
            const size_t frames = std::min<std::uint64_t>(
                {v.requested / outFrame, kSliceBytes / outFrame, v.left / inFrame});
            if (frames == 0) {
                v.left = 0;  // a stray partial frame at the end
                break;
            }
            const size_t want = frames * inFrame;
            const size_t head = out.size();
            out.resize(head + wire::kFrameHead + frames * outFrame);
            std::uint8_t* samples = out.data() + head + wire::kFrameHead;
            std::uint8_t* readTo = samples;
            if (inFrame > outFrame) {  // 64-bit floats: read aside, convert into the frame
                scratch.resize(std::max(scratch.size(), want));
                readTo = scratch.data();
            }
            const ssize_t got = ReadAt(v.fd, readTo, want, v.next);
            const size_t whole = got > 0 ? size_t(got) / inFrame * inFrame : 0;
            if (whole == 0) {
                out.resize(head);
                v.left = 0;  // the file shrank or went bad: play what was sent
                break;
            }
            const size_t written = wave::Convert(f, {readTo, whole}, samples);
            out.resize(head + wire::kFrameHead + written);
            wire::PutFrameHead(out.data() + head, std::uint32_t(written), v.channel);
            v.next += whole;
            v.left = whole < want ? 0 : v.left - whole;
            v.requested -= written;
        }
        if (v.left == 0 && !v.drain_asked && !v.drained) {
            // Played out by the server, then it says so.
            v.drain_asked = true;
            v.drain_tag = next_tag++;
            wire::Message(wire::kDrainPlaybackStream, v.drain_tag).U32(v.channel).AppendTo(out);
        }
    }
};

// ---------------------------------------------------------------------------
// Players alive now, for the exit handler. Plain atomics: nothing here has a
// destructor that could run while the sound thread still works.

namespace {

constexpr int kSlots = 16;
std::atomic<SoundPlayer::Impl*> g_players[kSlots];
std::atomic<bool> g_handler_installed{false};

void StopPlayersAtExit() {
    for (auto& slot : g_players) {
        if (SoundPlayer::Impl* impl = slot.exchange(nullptr))
            impl->Stop(kStopWaitMs);  // left for the process to reclaim
    }
}

}  // namespace

SoundPlayer::SoundPlayer(StartWhen when) : impl_(new Impl) {
    impl_->wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (!g_handler_installed.exchange(true)) {
        std::atexit(StopPlayersAtExit);
        std::at_quick_exit(StopPlayersAtExit);
    }
    for (auto& slot : g_players) {
        Impl* expected = nullptr;
        if (slot.compare_exchange_strong(expected, impl_)) {
            impl_->in_slot = true;
            break;
        }
    }
    if (impl_->wake_fd < 0) {
        impl_->finished = true;  // no sound thread: every cue is dropped
        impl_->stop = true;
        return;
    }
    if (when == StartWhen::Now) Start();
}

void SoundPlayer::Start() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->started || impl_->finished) return;
    impl_->started = true;
    try {
        impl_->thread = std::thread([impl = impl_] { impl->Run(); });
    } catch (...) {
        impl_->finished = true;
        impl_->stop = true;
    }
}

SoundPlayer::~SoundPlayer() {
    bool reclaimed = !impl_->in_slot;
    for (auto& slot : g_players) {
        Impl* expected = impl_;
        if (impl_->in_slot && slot.compare_exchange_strong(expected, nullptr)) {
            reclaimed = true;
            break;
        }
    }
    if (!reclaimed) {
        // The exit handler has it: another thread is ending the program.
        impl_->Stop(kStopWaitMs);
        return;
    }
    if (impl_->Stop(kStopWaitMs)) {
        if (impl_->thread.joinable()) impl_->thread.join();
        if (impl_->wake_fd >= 0) ::close(impl_->wake_fd);
        delete impl_;
    } else {
        // Never seen: the sound thread only ever waits with a deadline. Should
        // it not let go, the game still ends; the thread keeps what it holds.
        impl_->thread.detach();
    }
}

void SoundPlayer::PlaySound(const std::string& file) {
    try {
        if (!IsBareName(file)) {
            impl_->Settle(CueRecord{Cue::RefusedName});
            return;
        }
        if (impl_->pending.load() >= kMaxPending || impl_->stop) {
            impl_->Settle(CueRecord{Cue::Dropped});
            return;
        }
        // The folder is the one current now; the sound thread opens the file a
        // moment later.
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder)) {
            impl_->Settle(CueRecord{Cue::Missing});
            return;
        }
        std::string path(folder);
        if (path.empty() || path.back() != '/') path += '/';
        path += file;
        impl_->pending++;
        {
            std::lock_guard lock(impl_->mutex);
            impl_->queue.push_back(std::move(path));
        }
        impl_->Wake();
    } catch (...) {
        // A cue is never worth disturbing the game for.
    }
}

void SoundPlayer::Drain(int ms) {
    Start();
    const auto deadline = Clock::now() + milliseconds(std::max(ms, 0));
    std::unique_lock lock(impl_->mutex);
    impl_->changed.wait_until(lock, deadline, [this] {
        return impl_->finished || (impl_->pending.load() == 0 && impl_->sounding.load() == 0);
    });
}

SoundPlayer::CueRecord SoundPlayer::LastCue() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->last;
}

int SoundPlayer::CueCount(Cue outcome) const { return impl_->counts[size_t(outcome)].load(); }

int SoundPlayer::Sounding() const { return impl_->sounding.load(); }

bool SoundPlayer::Settled() const { return impl_->pending.load() == 0; }

int SoundPlayer::Connections() const { return impl_->connections.load(); }

}  // namespace tavelkorn
