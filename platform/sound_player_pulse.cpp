// The sound player on Linux: the PulseAudio protocol, which PulseAudio and
// PipeWire's pulse server both speak, through the server's own client library
// (libpulse), linked like any other library. Cue files are read through
// libsndfile (cue_file.h).
//
// The library finds the server the way every client on the desktop does
// (PULSE_SERVER as a socket path or tcp:host:port, client.conf's
// default-server, the user's runtime folder, a system-wide server) and lets
// us in with the user's cookie where the server asks for one; nothing of
// that is ours. The server is never started for us (no autospawn): a game
// has no business starting a sound server.
//
// Everything that touches the library runs on the player's own sound thread,
// which runs libpulse's own main loop (pa_mainloop); no library lock is ever
// taken, by any thread:
//   * each cue gets a stream of its own, fed from the file in slices as the
//     server asks for them, and ends when the server says it has played it
//     all (a drain), never at a guessed time;
//   * every wait on the server is bounded by a deadline, a time event of the
//     loop's; the library's callbacks and the deadlines only note what
//     happened, and after each round of events Tend() acts on it;
//   * a server that fails, goes away or stops answering is dropped, and the
//     next cue after a short pause connects again, so a restarted server is
//     heard again;
//   * the game thread only queues names and wakes the loop
//     (pa_mainloop_wakeup); it never waits for the sound thread, apart from
//     the bounded waits at the end (Drain, the destructor).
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
#include <pulse/rtclock.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <limits.h>
#include <unistd.h>

#include "cue_file.h"
#include "sound_observer.h"

// Debug messages only once asked for: tavelkorn.sound.debug=true.
Q_LOGGING_CATEGORY(lcSound, "tavelkorn.sound", QtInfoMsg)

namespace tavelkorn {

namespace {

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
// Largest slice of samples read from a file and handed over at a time; the
// library's memory blocks take at most 64 KiB.
constexpr size_t kSliceBytes = size_t{32} * 1024;
// A new connection must be ready, and a new stream playing, within this.
constexpr pa_usec_t kReadyWait = 1500 * PA_USEC_PER_MSEC;
// A stream may take this much longer than its sound to be drained.
constexpr pa_usec_t kDrainSlack = 3000 * PA_USEC_PER_MSEC;
// After a connection failed or was dropped, the next try waits this long.
constexpr pa_usec_t kRetryPause = 500 * PA_USEC_PER_MSEC;
// How long the end of the player waits for the sound thread to let go.
constexpr int kStopWaitMs = 300;

// A cue's name is one path component: no directory part, not "." or "..".
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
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

// A deadline's time event only notes that the time has come.
void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* late) {
    *static_cast<bool*>(late) = true;
}

}  // namespace

// ---------------------------------------------------------------------------

struct SoundPlayer::Impl {
    // --- shared with the game thread (under mutex, or atomic) ---
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;  // full paths of cues not yet taken
    bool finished = false;          // the sound thread has let go of everything
    bool started = false;           // the sound thread was started (under the mutex)

    std::atomic<int> pending{0};   // cues asked for and not settled
    std::atomic<int> sounding{0};  // voices open (waiting for the server or playing)
    std::atomic<bool> stop{false};
    SoundObserver* observer = nullptr;
    // Made with the player, so the game thread can wake it from the start;
    // run by the sound thread alone.
    pa_mainloop* loop = nullptr;
    bool watched_at_exit = false;  // the exit handler's player
    std::thread thread;

    // --- the sound thread's own ---
    struct Voice {
        Impl* owner = nullptr;
        std::string name;  // the cue's file name
        std::unique_ptr<CueFile> file;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
        pa_time_event* deadline = nullptr;  // ready by, then drained by
        bool late = false;                  // the deadline has passed
        bool read_all = false;              // everything to play is handed over
        bool drained = false;               // the server has played it all (or failed to)
        bool playing = false;               // the stream was ready
        bool settled = false;               // its cue's outcome is told
        CueRecord record;
    };

    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    bool context_ready = false;
    bool ever_connected = false;
    pa_time_event* connect_deadline = nullptr;
    bool connect_late = false;
    pa_usec_t retry_at = 0;
    std::list<Voice> voices;  // oldest first
    // Streams of voices gone before the server had made them: the library
    // can close a stream only once it is made, so they wait for that here.
    std::vector<pa_stream*> orphans;

    // ---- either thread ----

    // Queues a cue's full path and wakes the loop if it may be asleep.
    void Queue(std::string path) {
        bool wake = false;
        {
            std::lock_guard lock(mutex);
            wake = queue.empty();
            queue.push_back(std::move(path));
        }
        if (wake) pa_mainloop_wakeup(loop);
    }

    void Settle(const CueRecord& record) {
        if (observer) observer->CueSettled(record);
    }

    void Notify() {
        { std::lock_guard lock(mutex); }
        changed.notify_all();
    }

    // Asks the sound thread to let go of everything and waits for it, at most
    // waitMs. True once it has.
    bool Stop(int waitMs) {
        stop = true;
        if (loop) pa_mainloop_wakeup(loop);
        std::unique_lock lock(mutex);
        if (!started) finished = true;  // never started: nothing holds anything
        return changed.wait_for(lock, milliseconds(waitMs), [this] { return finished; });
    }

    // ---- the sound thread ----

    void Run() {
        api = pa_mainloop_get_api(loop);
        Connect();  // now, so the first cue doesn't wait for it
        while (!stop) {
            TakeCues();
            Tend();
            if (stop) break;
            RunOnce();
        }
        EndAll();
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
    }

    // One round of the loop: sleeps until a cue, a server event or a
    // deadline, and runs the library's callbacks for what came.
    void RunOnce() {
        if (pa_mainloop_prepare(loop, -1) < 0) return;  // told to quit: nothing of ours does that
        // Preparing empties the loop's wake-up pipe: a cue queued since the
        // last look must not be slept on.
        bool waiting = stop;
        {
            std::lock_guard lock(mutex);
            waiting = waiting || !queue.empty();
        }
        if (waiting) pa_mainloop_wakeup(loop);
        if (pa_mainloop_poll(loop) < 0) {
            std::this_thread::sleep_for(milliseconds(10));  // never seen: poll() itself failed
            return;
        }
        pa_mainloop_dispatch(loop);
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
                return "not a sound file the game plays";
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
        CueFile::Refusal why = CueFile::Refusal::None;
        std::unique_ptr<CueFile> file = CueFile::Open(path, &why);
        switch (why) {
            case CueFile::Refusal::Missing:
                record.outcome = Cue::Missing;
                return record;
            case CueFile::Refusal::Unreadable:
                record.outcome = Cue::Unreadable;
                return record;
            case CueFile::Refusal::NotSound:
                record.outcome = Cue::NotWave;
                return record;
            case CueFile::Refusal::None:
                break;
        }
        record.sample_rate = file->Rate();
        record.channels = file->Channels();
        record.bits = file->Bits();
        record.frames = file->Frames();
        if (const pa_sample_spec samples = SampleSpec(*file); !pa_sample_spec_valid(&samples)) {
            record.outcome = Cue::NotWave;
            return record;
        }
        if (stop) {
            record.outcome = Cue::Dropped;
            return record;
        }
        if (!context && pa_rtclock_now() >= retry_at) Connect();
        if (!context) {
            record.outcome = Cue::NoDevice;
            return record;
        }
        while (voices.size() >= kMaxVoices) End(voices.begin(), Cue::Dropped);  // the oldest is cut off
        Voice& v = voices.emplace_back();
        v.owner = this;
        v.name = BareName(path);
        v.file = std::move(file);
        v.record = record;
        v.deadline = pa_context_rttime_new(context, pa_rtclock_now() + kReadyWait, OnDeadline, &v.late);
        Count(+1);
        if (context_ready) OpenStream(std::prev(voices.end()));
        record.outcome = Cue::Count;  // settled once the server has answered for the stream
        return record;
    }

    static pa_sample_spec SampleSpec(const CueFile& file) {
        pa_sample_format_t format = PA_SAMPLE_FLOAT32NE;
        if (file.Samples() == CueFile::Sample::S16) format = PA_SAMPLE_S16NE;
        if (file.Samples() == CueFile::Sample::S32) format = PA_SAMPLE_S32NE;
        return {format, std::uint32_t(file.Rate()), std::uint8_t(file.Channels())};
    }

    // One voice more or less.
    void Count(int change) {
        const int now = sounding += change;
        if (observer) observer->Sounding(now);
    }

    // Asks the server for the voice's stream; the cue settles as started once
    // the stream is ready, as refused if the server says no. Every buffer
    // size is left to the server. (A buffer of our own choosing, or the
    // library's default that a null attr gives, leaves the server's start of
    // a new stream to its next wake-up on a sink with a long latency: up to
    // two seconds late, two cues run together.)
    void OpenStream(std::list<Voice>::iterator it) {
        Voice& v = *it;
        const pa_sample_spec samples = SampleSpec(*v.file);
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
            retry_at = pa_rtclock_now() + kRetryPause;
            return;
        }
        connect_late = false;
        connect_deadline =
            pa_context_rttime_new(context, pa_rtclock_now() + kReadyWait, OnDeadline, &connect_late);
    }

    void FreeConnectDeadline() {
        if (connect_deadline) api->time_free(connect_deadline);
        connect_deadline = nullptr;
    }

    // Lets go of the server: every voice ends with it.
    void DropContext(const char* why) {
        if (!context) return;
        qCDebug(lcSound).noquote() << "sound server" << ServerName() << "dropped:" << why
                                   << "- next try at a cue at least 0.5 s from now";
        while (!voices.empty()) End(voices.begin(), Cue::NoDevice);
        ForgetOrphans();
        FreeConnectDeadline();
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        context_ready = false;
        retry_at = pa_rtclock_now() + kRetryPause;
    }

    // Acts on what the last round of events changed.
    void Tend() {
        if (context) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY && !context_ready) {
                context_ready = true;
                ever_connected = true;
                FreeConnectDeadline();
                if (observer) observer->Connected();
                qCDebug(lcSound).noquote() << "sound server" << ServerName() << "connected";
                for (auto it = voices.begin(); it != voices.end();) {
                    const auto next = std::next(it);
                    if (!it->stream) OpenStream(it);
                    it = next;
                }
            } else if (!PA_CONTEXT_IS_GOOD(state)) {
                DropContext(pa_strerror(pa_context_errno(context)));
            } else if (!context_ready && connect_late) {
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
                    // Played out by then, or given up.
                    const auto rate = std::uint64_t(v.file->Rate());
                    const pa_usec_t length = pa_usec_t(v.file->Frames()) * PA_USEC_PER_SEC / rate;
                    v.late = false;
                    pa_context_rttime_restart(context, v.deadline, pa_rtclock_now() + length + kDrainSlack);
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
                } else if (v.drained || (v.playing && v.late)) {
                    End(it, Cue::NoDevice);
                } else if (!v.playing && v.late) {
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
        if (v.deadline) api->time_free(v.deadline);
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
        voices.erase(it);  // closes the file
        Count(-1);
        Notify();
    }

    void EndAll() {
        while (!voices.empty()) End(voices.begin(), Cue::Dropped);
        ForgetOrphans();
        if (context) {
            FreeConnectDeadline();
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
    // in slices straight into the library's buffer: the library holds no more
    // of a cue than the server's buffer, and we no more than nothing.
    void Feed(Voice& v, size_t bytes) {
        const size_t frameBytes = v.file->FrameBytes();
        while (!v.read_all && bytes >= frameBytes) {
            size_t frames = std::min(bytes, kSliceBytes) / frameBytes;  // a slice holds 32 channels' frames
            void* buffer = nullptr;
            size_t size = frames * frameBytes;
            if (pa_stream_begin_write(v.stream, &buffer, &size) < 0 || !buffer) break;
            frames = std::min(frames, size / frameBytes);
            const size_t got = frames ? v.file->Read(buffer, frames) : 0;
            if (got == 0) {
                pa_stream_cancel_write(v.stream);
                v.read_all = frames > 0;
                break;
            }
            if (pa_stream_write(v.stream, buffer, got * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                v.read_all = true;
                break;
            }
            bytes -= got * frameBytes;
            v.read_all = v.file->AtEnd();
        }
        if (v.read_all && !v.drain && !v.drained) {
            // Played out by the server, then it says so.
            v.drain = pa_stream_drain(v.stream, OnDrained, &v);
            if (!v.drain) v.drained = true;
        }
    }
};

// ---------------------------------------------------------------------------
// The player the exit handler stops: the game has one. A plain atomic:
// nothing here has a destructor that could run while the sound thread still
// works.

namespace {

std::atomic<SoundPlayer::Impl*> g_player{nullptr};

void StopPlayerAtExit() {
    if (SoundPlayer::Impl* impl = g_player.exchange(nullptr))
        impl->Stop(kStopWaitMs);  // left for the process to reclaim
}

}  // namespace

SoundPlayer::SoundPlayer(StartWhen when, SoundObserver* observer) : impl_(new Impl) {
    // The logging category made now, before the exit handler is registered,
    // so it outlives the sound thread at exit.
    lcSound();
    [[maybe_unused]] static const bool handlerInstalled = [] {
        std::atexit(StopPlayerAtExit);
        std::at_quick_exit(StopPlayerAtExit);
        return true;
    }();
    impl_->observer = observer;
    Impl* none = nullptr;
    impl_->watched_at_exit = g_player.compare_exchange_strong(none, impl_);
    impl_->loop = pa_mainloop_new();
    if (!impl_->loop) {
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
    Impl* self = impl_;
    if (impl_->watched_at_exit && !g_player.compare_exchange_strong(self, nullptr)) {
        // The exit handler has it: another thread is ending the program.
        impl_->Stop(kStopWaitMs);
        return;
    }
    if (impl_->Stop(kStopWaitMs)) {
        if (impl_->thread.joinable()) impl_->thread.join();
        if (impl_->loop) pa_mainloop_free(impl_->loop);
        delete impl_;
    } else {
        // Never seen: the sound thread only ever waits with a deadline. Should
        // it not let go, the game still ends; the thread keeps what it holds.
        impl_->thread.detach();
    }
}

void SoundPlayer::PlaySound(const std::string& file) {
    try {
        if (impl_->observer) impl_->observer->CueAsked();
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
        impl_->Queue(std::move(path));
    } catch (...) {
        // A cue is never worth disturbing the game for.
    }
}

void SoundPlayer::Drain(int ms) {
    Start();
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(std::max(ms, 0));
    std::unique_lock lock(impl_->mutex);
    impl_->changed.wait_until(lock, deadline, [this] {
        return impl_->finished || (impl_->pending.load() == 0 && impl_->sounding.load() == 0);
    });
}

}  // namespace tavelkorn
