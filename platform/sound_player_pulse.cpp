// The sound player on Linux: the PulseAudio protocol, which PulseAudio and
// PipeWire's pulse server both speak, through the server's own client library
// (libpulse), linked like any other library.
//
// The library finds the server the way every client on the desktop does
// (PULSE_SERVER as a socket path or tcp:host:port, client.conf's
// default-server, the user's runtime folder, a system-wide server) and lets
// us in with the user's cookie where the server asks for one; nothing of
// that is ours. The server is never started for us (no autospawn): a game
// has no business starting a sound server.
//
// Everything that touches the library runs on the player's own sound thread,
// in a main loop of ours (pa_mainloop, polled with a deadline; no library
// lock is ever taken, by any thread):
//   * each cue gets a stream of its own, fed from the file in slices as the
//     server asks for them, and ends when the server says it has played it
//     all (a drain), never at a guessed time; a deadline bounds every wait on
//     the server;
//   * a server that fails, goes away or stops answering is dropped, and the
//     next cue after a short pause connects again, so a restarted server is
//     heard again;
//   * the game thread only queues names and wakes the loop through an
//     eventfd; it never waits for the sound thread, apart from the bounded
//     waits at the end (Drain, the destructor).
// The client and every stream say who plays: the game's name, its desktop
// file's name and icon, the role "game" and the cue's file name, so a
// mixer shows the game by name and icon, and a volume set for it is kept for
// its later cues.
//
// Nothing is printed. The logging category tavelkorn.sound, off unless
// QT_LOGGING_RULES="tavelkorn.sound.debug=true" turns it on, tells which
// server was tried, why a cue was not heard, and every reconnection.
//
// If the program ends through exit() while the player lives (Qt does so when
// the X server dies), an exit handler stops the sound thread first.
#include "sound_player.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wave.h"

// Debug messages only once asked for: tavelkorn.sound.debug=true.
Q_LOGGING_CATEGORY(lcSound, "tavelkorn.sound", QtInfoMsg)

namespace tavelkorn {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Who plays, as the desktop knows the game: its name, its desktop file's
// name (tavelkorns-game.desktop) and the icon that entry shows.
constexpr const char* kAppName = "Tavelkorns game";
constexpr const char* kAppId = "tavelkorns-game";
constexpr const char* kAppIcon = "tavelkorns-game";
// "game", not "event": the desktop's event (alert) volume and its
// notification policies are for the desktop's own alerts; the game's cues
// are the game's sound, with a volume of their own.
constexpr const char* kRole = "game";

// At most this many cues sound at once; a new one cuts off the oldest.
constexpr size_t kMaxVoices = 8;
// At most this many cues wait for the sound thread; more are dropped.
constexpr int kMaxPending = 256;
// Larger files are not opened at all.
constexpr off_t kMaxFileBytes = off_t{256} * 1024 * 1024;
// Largest slice of samples read from a file and handed over at a time (after
// conversion); the library's memory blocks take at most 64 KiB.
constexpr size_t kSliceBytes = size_t{32} * 1024;
// A new connection must be ready, and a new stream playing, within this.
constexpr auto kReadyWait = milliseconds(1500);
// A stream may take this much longer than its sound to be drained.
constexpr auto kDrainSlack = milliseconds(3000);
// After a connection failed or was dropped, the next try waits this long.
constexpr auto kRetryPause = milliseconds(500);
// How long the end of the player waits for the sound thread to let go.
constexpr int kStopWaitMs = 300;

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

pa_sample_format_t PulseFormat(wave::Sample sample) {
    switch (sample) {
        case wave::Sample::U8:
            return PA_SAMPLE_U8;
        case wave::Sample::S16:
            return PA_SAMPLE_S16LE;
        case wave::Sample::S24:
            return PA_SAMPLE_S24LE;
        case wave::Sample::S32:
            return PA_SAMPLE_S32LE;
        case wave::Sample::F32:
        case wave::Sample::F64:  // converted to 32-bit floats as they are read
            break;
    }
    return PA_SAMPLE_FLOAT32LE;
}

// The file name of a cue's full path, for messages and the stream's name.
std::string_view BareName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// Properties the desktop shows the game by, for the client and each stream.
pa_proplist* WhoPlays() {
    pa_proplist* p = pa_proplist_new();
    pa_proplist_sets(p, PA_PROP_APPLICATION_NAME, kAppName);
    pa_proplist_sets(p, PA_PROP_APPLICATION_ID, kAppId);
    pa_proplist_sets(p, PA_PROP_APPLICATION_ICON_NAME, kAppIcon);
    pa_proplist_sets(p, PA_PROP_MEDIA_ROLE, kRole);
    return p;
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
        Impl* owner = nullptr;
        std::string name;  // the cue's file name
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
        int fd = -1;
        wave::Layout layout;
        std::uint64_t next = 0;      // file offset of the next frame to send
        std::uint64_t left = 0;      // file bytes still to send
        bool drained = false;        // the server has played it all (or failed to)
        bool playing = false;        // the stream was ready
        bool settled = false;        // its cue's outcome is told
        Clock::time_point ready_by;  // the stream must be ready by then
        Clock::time_point done_by;   // and drained by then
        CueRecord record;
    };

    pa_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_io_event* wake_event = nullptr;
    pa_context* context = nullptr;
    bool context_ready = false;
    bool ever_connected = false;
    Clock::time_point connect_by;
    Clock::time_point retry_at;
    std::list<Voice> voices;  // oldest first
    // Streams of voices gone before the server had made them: the library
    // can close a stream only once it is made, so they wait for that here.
    std::vector<pa_stream*> orphans;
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
        loop = pa_mainloop_new();
        api = loop ? pa_mainloop_get_api(loop) : nullptr;
        if (api) wake_event = api->io_new(api, wake_fd, PA_IO_EVENT_INPUT, OnWake, this);
        if (wake_event)
            Connect();  // now, so the first cue doesn't wait for it
        else
            qCDebug(lcSound) << "no main loop for the sound server: every cue is silent";
        while (!stop) {
            TakeCues();
            Tend();
            if (stop) break;
            WaitForSomething();
        }
        EndAll();
        if (loop) {
            if (wake_event) api->io_free(wake_event);
            pa_mainloop_free(loop);
        }
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
    }

    static void OnWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t r = ::read(fd, &count, sizeof count);
    }

    // Sleeps until a cue, a server event or the nearest deadline.
    void WaitForSomething() {
        std::optional<Clock::time_point> until;
        const auto sooner = [&](Clock::time_point t) { until = until ? std::min(*until, t) : t; };
        if (context && !context_ready) sooner(connect_by);
        for (const Voice& v : voices) sooner(v.playing ? v.done_by : v.ready_by);
        long long timeoutUs = -1;
        if (until) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(*until - Clock::now()).count();
            timeoutUs = std::clamp<long long>(left + 1000, 0, 60'000'000);
        }
        if (wake_event) {
            if (pa_mainloop_prepare(loop, int(timeoutUs)) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                // The loop was told to quit; nothing of ours does that.
                ::poll(nullptr, 0, 10);
            }
        } else {
            pollfd p{wake_fd, POLLIN, 0};
            if (::poll(&p, 1, timeoutUs < 0 ? -1 : int(timeoutUs / 1000)) > 0)
                OnWake(nullptr, nullptr, wake_fd, PA_IO_EVENT_INPUT, nullptr);
        }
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
                if (record.outcome != Cue::Started)
                    qCDebug(lcSound).noquote()
                        << "cue" << BareName(path).data() << "not heard:" << Why(record);
                Settle(record);
                pending--;
            }
        }
        if (!taken.empty()) Notify();
    }

    static const char* Why(const CueRecord& record) {
        switch (record.outcome) {
            case Cue::NoDevice:
                return "no sound server";
            case Cue::DeviceFailed:
                return "the server refused its stream";
            case Cue::Missing:
                return "no file of that name here";
            case Cue::Unreadable:
                return "not a readable regular file, or over 256 MiB";
            case Cue::NotWave:
                return "not a wave file the game plays";
            case Cue::RefusedName:
                return "not a bare file name";
            case Cue::Dropped:
                return "dropped (too many cues waiting, or the player is closing)";
            case Cue::Started:
            case Cue::Count:
                break;
        }
        return "";
    }

    // Opens and checks one cue and asks for its stream, or says why not.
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

        if (!wake_event || stop) {
            ::close(fd);
            record.outcome = stop ? Cue::Dropped : Cue::NoDevice;
            return record;
        }
        if (!context && Clock::now() >= retry_at) Connect();
        if (!context) {
            ::close(fd);
            record.outcome = Cue::NoDevice;
            return record;
        }
        while (voices.size() >= kMaxVoices) End(voices.begin(), Cue::Dropped);  // the oldest is cut off
        Voice& v = voices.emplace_back();
        sounding++;
        v.owner = this;
        v.name = BareName(path);
        v.fd = fd;
        v.layout = *layout;
        v.next = layout->data_offset;
        v.left = layout->frames * std::uint64_t(layout->format.block_align);
        v.ready_by = Clock::now() + kReadyWait;
        v.record = record;
        if (context_ready) OpenStream(std::prev(voices.end()));
        record.outcome = Cue::Count;  // settled once the server has answered for the stream
        return record;
    }

    // Asks the server for the voice's stream; the cue settles as started once
    // the stream is ready, as refused if the server says no. Every buffer
    // size is left to the server. (A buffer of our own choosing, or the
    // library's default that a null attr gives, leaves the server's start of
    // a new stream to its next wake-up on a sink with a long latency: up to
    // two seconds late, two cues run together.)
    void OpenStream(std::list<Voice>::iterator it) {
        Voice& v = *it;
        const wave::Format& f = v.layout.format;
        const pa_sample_spec samples{PulseFormat(f.sample), f.rate, std::uint8_t(f.channels)};
        pa_proplist* properties = WhoPlays();
        pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, v.name.c_str());
        v.stream = pa_stream_new_with_proplist(context, v.name.c_str(), &samples, nullptr, properties);
        pa_proplist_free(properties);
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(-1);
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = std::uint32_t(-1);
        attr.fragsize = std::uint32_t(-1);
        if (v.stream) {
            pa_stream_set_write_callback(v.stream, OnWritable, &v);
            if (pa_stream_connect_playback(v.stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) >=
                0)
                return;
        }
        qCDebug(lcSound).noquote() << "cue" << v.name.c_str() << "not heard: no stream for it:"
                                   << pa_strerror(pa_context_errno(context));
        End(it, Cue::DeviceFailed);
    }

    // The server's name as the library tried it, for messages.
    const char* ServerName() const {
        const char* name = context ? pa_context_get_server(context) : nullptr;
        return name ? name : "(the default)";
    }

    void Connect() {
        context_ready = false;
        pa_proplist* properties = WhoPlays();
        context = pa_context_new_with_proplist(api, kAppName, properties);
        pa_proplist_free(properties);
        if (ever_connected) qCDebug(lcSound) << "connecting to the sound server again";
        if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            qCDebug(lcSound).noquote()
                << "sound server" << ServerName() << "not reached:" << pa_strerror(pa_context_errno(context))
                << "- next try at a cue at least 0.5 s from now";
            pa_context_unref(context);
            context = nullptr;
        }
        if (!context) {
            retry_at = Clock::now() + kRetryPause;
            return;
        }
        connect_by = Clock::now() + kReadyWait;
    }

    // Lets go of the server: every voice ends with it.
    void DropContext(const char* why) {
        if (!context) return;
        qCDebug(lcSound).noquote() << "sound server" << ServerName() << "dropped:" << why
                                   << "- next try at a cue at least 0.5 s from now";
        while (!voices.empty()) End(voices.begin(), Cue::NoDevice);
        ForgetOrphans();
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        context_ready = false;
        retry_at = Clock::now() + kRetryPause;
    }

    // Looks at what the last round of events changed.
    void Tend() {
        const auto now = Clock::now();
        if (context) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY && !context_ready) {
                context_ready = true;
                ever_connected = true;
                connections++;
                qCDebug(lcSound).noquote() << "sound server" << ServerName() << "connected";
                for (auto it = voices.begin(); it != voices.end();) {
                    const auto next = std::next(it);
                    if (!it->stream) OpenStream(it);
                    it = next;
                }
            } else if (!PA_CONTEXT_IS_GOOD(state)) {
                DropContext(pa_strerror(pa_context_errno(context)));
            } else if (!context_ready && now >= connect_by) {
                DropContext("no answer within 1.5 s");
            }
        }
        bool hung = false;
        for (auto it = voices.begin(); it != voices.end();) {
            const auto next = std::next(it);
            Voice& v = *it;
            if (v.stream) {
                const pa_stream_state_t state = pa_stream_get_state(v.stream);
                if (state == PA_STREAM_READY && !v.playing) {
                    v.playing = true;
                    const std::uint64_t ms = v.layout.frames * 1000 / v.layout.format.rate;
                    v.done_by = now + milliseconds(ms) + kDrainSlack;
                    v.settled = true;
                    CueRecord record = v.record;
                    record.outcome = Cue::Started;
                    Settle(record);
                    pending--;
                    Notify();
                }
                if (!PA_STREAM_IS_GOOD(state)) {
                    if (!v.settled)
                        qCDebug(lcSound).noquote()
                            << "cue" << v.name.c_str() << "not heard: the server refused "
                            << "its stream:" << pa_strerror(pa_context_errno(context));
                    End(it, Cue::DeviceFailed);
                } else if (v.drained || (v.playing && now >= v.done_by)) {
                    End(it, Cue::NoDevice);
                } else if (!v.playing && now >= v.ready_by) {
                    hung = true;  // the server takes no new streams: start afresh
                }
            }
            it = next;
        }
        if (hung) DropContext("a new stream not ready within 1.5 s");
        std::erase_if(orphans, [](pa_stream* stream) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_CREATING) return false;
            if (state == PA_STREAM_READY) pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            return true;
        });
    }

    // Lets go of the streams still waiting to be closed (the connection is
    // going: the server closes them with it).
    void ForgetOrphans() {
        for (pa_stream* stream : orphans) pa_stream_unref(stream);
        orphans.clear();
    }

    // Ends a voice at once, whatever it still had to play. A cue not settled
    // yet (its stream never became ready) settles as unheard, for that reason.
    void End(std::list<Voice>::iterator it, Cue unheard) {
        Voice& v = *it;
        if (v.drain) {
            if (pa_operation_get_state(v.drain) == PA_OPERATION_RUNNING) pa_operation_cancel(v.drain);
            pa_operation_unref(v.drain);
        }
        if (v.stream) {
            pa_stream_set_write_callback(v.stream, nullptr, nullptr);
            if (pa_stream_get_state(v.stream) == PA_STREAM_CREATING) {
                orphans.push_back(v.stream);
            } else {
                pa_stream_disconnect(v.stream);
                pa_stream_unref(v.stream);
            }
        }
        if (!v.settled) {
            CueRecord record = v.record;
            record.outcome = unheard;
            if (unheard == Cue::NoDevice)
                qCDebug(lcSound).noquote() << "cue" << v.name.c_str() << "not heard: no sound server";
            Settle(record);
            pending--;
        }
        if (v.fd >= 0) ::close(v.fd);
        voices.erase(it);
        sounding--;
        Notify();
    }

    void EndAll() {
        while (!voices.empty()) End(voices.begin(), Cue::Dropped);
        ForgetOrphans();
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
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

    static void OnWritable(pa_stream*, size_t bytes, void* data) {
        auto* v = static_cast<Voice*>(data);
        v->owner->Feed(*v, bytes);
    }

    static void OnDrained(pa_stream*, int, void* data) { static_cast<Voice*>(data)->drained = true; }

    // Hands the server up to what it asked for of the cue, read from the file
    // in slices: the library holds no more of a cue than the server's buffer.
    void Feed(Voice& v, size_t bytes) {
        const wave::Format& f = v.layout.format;
        const size_t inFrame = size_t(f.block_align);
        const size_t outFrame = size_t(wave::OutBytesPerSample(f.sample)) * size_t(f.channels);
        while (v.left > 0 && bytes >= outFrame) {
            size_t frames =
                std::min<std::uint64_t>({bytes / outFrame, kSliceBytes / outFrame, v.left / inFrame});
            if (frames == 0) {
                v.left = 0;  // a stray partial frame at the end
                break;
            }
            void* buffer = nullptr;
            size_t size = frames * outFrame;
            if (pa_stream_begin_write(v.stream, &buffer, &size) < 0 || !buffer) break;
            frames = std::min(frames, size / outFrame);
            if (frames == 0) {
                pa_stream_cancel_write(v.stream);
                break;
            }
            const size_t want = frames * inFrame;
            auto* out = static_cast<std::uint8_t*>(buffer);
            std::uint8_t* in = out;
            if (inFrame > outFrame) {  // 64-bit floats: read aside, convert into the buffer
                scratch.resize(std::max(scratch.size(), want));
                in = scratch.data();
            }
            const ssize_t got = ReadAt(v.fd, in, want, v.next);
            const size_t whole = got > 0 ? size_t(got) / inFrame * inFrame : 0;
            if (whole == 0) {
                pa_stream_cancel_write(v.stream);
                v.left = 0;  // the file shrank or went bad: play what was sent
                break;
            }
            const size_t written = wave::Convert(f, {in, whole}, out);
            if (pa_stream_write(v.stream, out, written, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                v.left = 0;
                break;
            }
            v.next += whole;
            v.left = whole < want ? 0 : v.left - whole;
            bytes -= written;
        }
        if (v.left == 0 && !v.drain && !v.drained) {
            // Played out by the server, then it says so.
            v.drain = pa_stream_drain(v.stream, OnDrained, &v);
            if (!v.drain) v.drained = true;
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
    // The logging category made now, before the exit handler is registered,
    // so it outlives the sound thread at exit.
    lcSound();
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
