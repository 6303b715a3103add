#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QStringView>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelkorn {

namespace {

// At most this many cues sound at once; more are dropped until one ends.
constexpr int kMaxVoices = 8;
// At most this many cues wait for the sound thread; more are dropped.
constexpr int kMaxPending = 256;
// Larger files are not read at all (half a minute of CD-quality stereo is 5 MB).
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// What a stream may take to start sounding once it is opened.
constexpr qint64 kStartMs = 100;
// The audio server's buffer for a cue, in microseconds.
constexpr qint64 kBufferUs = 100000;
// Kept open this much longer than the sound plus that buffer, to be sure.
constexpr qint64 kTailMs = 100;
// How long the destructor waits for the sound thread to wind down.
constexpr int kShutdownWaitMs = 1000;

// ---------------------------------------------------------------------------
// Keeping Qt Multimedia's own complaints off the console.

// Set on the sound thread: everything printed there comes from the audio
// output code, never from the game.
thread_local bool t_on_sound_thread = false;

std::mutex g_filter_mutex;
int g_filter_users = 0;
std::atomic<QtMessageHandler> g_previous_handler{nullptr};

// The warnings Qt's audio output prints from PulseAudio's own threads when
// there is no sound server, the server goes away or a stream fails.
bool IsAudioOutputWarning(const QString& message) {
    static constexpr std::array<const char*, 8> kStarts = {
        "PulseAudioService:", "QAudioSink:",  "Stream error:",           "pa_stream_",
        "No audio device",    "Got a buffer", "Invalid audio data size", "QPulseAudio",
    };
    QStringView text(message);
    if (text.startsWith(u'"'))  // qWarning() << QString quotes it
        text = text.mid(1);
    for (const char* start : kStarts) {
        if (text.startsWith(QLatin1String(start))) return true;
    }
    return false;
}

void FilterAudioOutputWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && (t_on_sound_thread || IsAudioOutputWarning(message))) return;
    if (QtMessageHandler previous = g_previous_handler.load()) previous(type, context, message);
}

void HoldMessageFilter() {
    std::lock_guard lock(g_filter_mutex);
    if (g_filter_users++ == 0) g_previous_handler = qInstallMessageHandler(FilterAudioOutputWarnings);
}

void ReleaseMessageFilter() {
    std::lock_guard lock(g_filter_mutex);
    if (--g_filter_users > 0) return;
    QtMessageHandler current = qInstallMessageHandler(g_previous_handler.load());
    // Somebody installed a handler over ours since; theirs stays, and ours
    // (which it may call on) keeps passing messages through.
    if (current != FilterAudioOutputWarnings) qInstallMessageHandler(current);
}

// ---------------------------------------------------------------------------
// Reading wave files.

enum class ReadResult { Ok, Missing, Unreadable };

// Reads a whole regular file. Opening without blocking keeps a named pipe
// (or a device) under a cue's name from stalling the sound thread.
ReadResult ReadWholeFile(const QByteArray& path, QByteArray* bytes) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes)
        return ReadResult::Unreadable;
    bytes->resize(static_cast<qsizetype>(st.st_size));
    qsizetype got = 0;
    while (got < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + got, static_cast<size_t>(bytes->size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadResult::Unreadable;
        }
        if (n == 0) break;  // the file shrank under us; the wave check sees what is left
        got += n;
    }
    bytes->truncate(got);
    return ReadResult::Ok;
}

struct Wave {
    QAudioFormat format;
    QByteArray pcm;  // in format, ready for the sink
    int bits = 0;    // bits per sample in the file
    qint64 frames = 0;
};

quint16 Le16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 Le32(const char* p) { return qFromLittleEndian<quint32>(p); }

// Checks a RIFF/WAVE file and turns its samples into something QAudioSink
// plays: 8-bit stays unsigned 8-bit, 16-bit stays 16-bit, 24- and 32-bit
// integers become 32-bit, floats become 32-bit float within full scale.
// Mono or stereo, 8 to 192 kHz. A data chunk that runs past the end of the
// file (a truncated file) is refused rather than played in part.
std::optional<Wave> DecodeWave(const QByteArray& file) {
    const char* base = file.constData();
    const qint64 size = file.size();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return std::nullopt;

    const char* fmt = nullptr;
    qint64 fmt_size = 0;
    const char* data = nullptr;
    qint64 data_size = 0;
    qint64 at = 12;
    while (at + 8 <= size && !(fmt && data)) {
        const char* id = base + at;
        const qint64 length = Le32(base + at + 4);
        const qint64 body = at + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (length < 16 || body + length > size) return std::nullopt;
            fmt = base + body;
            fmt_size = length;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (body + length > size) return std::nullopt;  // truncated
            data = base + body;
            data_size = length;
        }
        at = body + length + (length & 1);
    }
    if (!fmt || !data) return std::nullopt;

    quint16 tag = Le16(fmt);
    const int channels = Le16(fmt + 2);
    const quint32 rate = Le32(fmt + 4);
    const int block_align = Le16(fmt + 12);
    const int bits = Le16(fmt + 14);
    if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real tag leads the sub-format GUID
        static constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        if (fmt_size < 40 || std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) != 0) return std::nullopt;
        tag = Le16(fmt + 24);
    }
    const bool is_int = tag == 1;
    const bool is_float = tag == 3;
    if (!is_int && !is_float) return std::nullopt;
    if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000) return std::nullopt;
    const int bytes_per_sample = (bits + 7) / 8;
    const bool int_ok = is_int && (bytes_per_sample >= 1 && bytes_per_sample <= 4) && bits > 0;
    const bool float_ok = is_float && (bits == 32 || bits == 64);
    if ((!int_ok && !float_ok) || block_align != channels * bytes_per_sample) return std::nullopt;

    const qint64 frames = data_size / block_align;
    if (frames == 0) return std::nullopt;
    const qint64 samples = frames * channels;

    Wave wave;
    wave.bits = bits;
    wave.frames = frames;
    wave.format.setSampleRate(static_cast<int>(rate));
    wave.format.setChannelCount(channels);
    if (is_int && bytes_per_sample == 1) {
        wave.format.setSampleFormat(QAudioFormat::UInt8);
        wave.pcm = QByteArray(data, samples);
    } else if (is_int && bytes_per_sample == 2) {
        wave.format.setSampleFormat(QAudioFormat::Int16);
        wave.pcm.resize(samples * 2);
        auto* out = reinterpret_cast<qint16*>(wave.pcm.data());
        for (qint64 i = 0; i < samples; ++i) out[i] = qFromLittleEndian<qint16>(data + 2 * i);
    } else if (is_int) {  // 24 or 32 bits, left-justified into 32
        wave.format.setSampleFormat(QAudioFormat::Int32);
        wave.pcm.resize(samples * 4);
        auto* out = reinterpret_cast<qint32*>(wave.pcm.data());
        for (qint64 i = 0; i < samples; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(data + bytes_per_sample * i);
            quint32 v = 0;
            for (int b = 0; b < bytes_per_sample; ++b) v |= quint32(p[b]) << (8 * (4 - bytes_per_sample + b));
            out[i] = static_cast<qint32>(v);
        }
    } else {
        wave.format.setSampleFormat(QAudioFormat::Float);
        wave.pcm.resize(samples * 4);
        auto* out = reinterpret_cast<float*>(wave.pcm.data());
        for (qint64 i = 0; i < samples; ++i) {
            float x;
            if (bits == 32) {
                const quint32 v = Le32(data + 4 * i);
                std::memcpy(&x, &v, 4);
            } else {
                const quint64 v = qFromLittleEndian<quint64>(data + 8 * i);
                double d;
                std::memcpy(&d, &v, 8);
                x = static_cast<float>(d);
            }
            // Floats may run past full scale or be garbage; keep them sane.
            out[i] = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
        }
    }
    return wave;
}

// A cue's name is one path component: no directory part, not "." or "..".
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// What the game thread and the sound thread share.

struct SoundPlayer::Shared {
    std::atomic<int> pending{0};   // cues handed to the sound thread, not yet settled
    std::atomic<int> sounding{0};  // streams open on the sound thread
    std::atomic<bool> closing{false};
    std::array<std::atomic<int>, static_cast<size_t>(Cue::Count)> counts{};

    mutable std::mutex mutex;
    std::condition_variable changed;
    CueRecord last;

    bool Busy() const { return pending.load() > 0 || sounding.load() > 0; }

    void Settle(const CueRecord& record) {
        counts[static_cast<size_t>(record.outcome)]++;
        std::lock_guard lock(mutex);
        last = record;
    }

    void Notify() {
        { std::lock_guard lock(mutex); }
        changed.notify_all();
    }
};

// ---------------------------------------------------------------------------
// The sound thread's side: reads the files and runs the streams.

class SoundWorker : public QObject {
public:
    using Cue = SoundPlayer::Cue;
    using CueRecord = SoundPlayer::CueRecord;

    explicit SoundWorker(std::shared_ptr<SoundPlayer::Shared> shared) : shared_(std::move(shared)) {}

    ~SoundWorker() override {
        // Deleted as the thread ends. Closing a stream runs pending events, so
        // nothing queued for this object may run any more.
        QCoreApplication::removePostedEvents(this);
        shared_->closing = true;
        auto voices = std::move(voices_);
        voices_.clear();
        for (auto& [id, voice] : voices) {
            QObject::disconnect(voice.sink, nullptr, this, nullptr);
            voice.sink->stop();
            delete voice.sink;
            delete voice.pcm;
            delete voice.deadline;
        }
    }

    // Connects to the sound server now, so the first cue doesn't wait for it.
    void Warm() { (void)QMediaDevices::defaultAudioOutput(); }

    void Play(const QByteArray& path) {
        CueRecord record;
        try {
            record = Start(path);
        } catch (...) {
            record = CueRecord{};
            record.outcome = Cue::Unreadable;
        }
        shared_->Settle(record);
        shared_->pending--;
        shared_->Notify();
    }

    void StopAll() {
        shared_->closing = true;
        while (!voices_.empty()) End(voices_.begin()->first);
    }

private:
    struct Voice {
        QAudioSink* sink;
        QBuffer* pcm;
        QTimer* deadline;
    };

    CueRecord Start(const QByteArray& path) {
        CueRecord record;
        if (shared_->closing) {
            record.outcome = Cue::Dropped;
            return record;
        }
        QByteArray bytes;
        switch (ReadWholeFile(path, &bytes)) {
            case ReadResult::Missing:
                record.outcome = Cue::Missing;
                return record;
            case ReadResult::Unreadable:
                record.outcome = Cue::Unreadable;
                return record;
            case ReadResult::Ok:
                break;
        }
        std::optional<Wave> wave = DecodeWave(bytes);
        if (!wave) {
            record.outcome = Cue::NotWave;
            return record;
        }
        bytes.clear();
        record.sample_rate = wave->format.sampleRate();
        record.channels = wave->format.channelCount();
        record.bits = wave->bits;
        record.frames = wave->frames;

        if (voices_.size() >= kMaxVoices) {
            record.outcome = Cue::Busy;
            return record;
        }
        // Qt keeps the device list; with no sound server it is empty and this
        // costs nothing after the first cue.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            record.outcome = Cue::NoDevice;
            return record;
        }
        if (!device.isFormatSupported(wave->format)) {
            record.outcome = Cue::DeviceFailed;
            return record;
        }

        const quint64 id = next_id_++;
        const qint64 length_ms = wave->frames * 1000 / wave->format.sampleRate();
        Voice voice{new QAudioSink(device, wave->format), new QBuffer, new QTimer};
        voice.pcm->setData(wave->pcm);
        voice.pcm->open(QIODevice::ReadOnly);
        voice.deadline->setSingleShot(true);
        // Closed once the sound has had its length, the server's buffer and a
        // little more to play out. Waiting for the sink to report itself idle
        // instead keeps a stream open for a second or more per cue, and with
        // a cue every two seconds that costs real CPU on a desktop.
        voice.deadline->setInterval(static_cast<int>(length_ms + kBufferUs / 1000 + kStartMs + kTailMs));
        // A short server-side buffer: the cue is heard promptly after the move.
        voice.sink->setBufferSize(wave->format.bytesForDuration(kBufferUs));
        QObject::connect(voice.deadline, &QTimer::timeout, this, [this, id] { End(id); });
        // Emitted on PulseAudio's thread as well as here; queued to this one.
        QObject::connect(voice.sink, &QAudioSink::stateChanged, this,
                         [this, id](QAudio::State state) { OnStateChanged(id, state); });
        voices_.emplace(id, voice);
        shared_->sounding++;

        voice.sink->start(voice.pcm);
        if (voices_.count(id) == 0 || voice.sink->state() == QAudio::StoppedState) {
            End(id);
            record.outcome = Cue::DeviceFailed;
            return record;
        }
        voice.deadline->start();
        record.outcome = Cue::Started;
        return record;
    }

    void OnStateChanged(quint64 id, QAudio::State state) {
        const auto it = voices_.find(id);
        if (it == voices_.end()) return;
        if (state == QAudio::StoppedState) {
            End(id);
        }
    }

    void End(quint64 id) {
        const auto it = voices_.find(id);
        if (it == voices_.end()) return;
        const Voice voice = it->second;
        voices_.erase(it);
        QObject::disconnect(voice.sink, nullptr, this, nullptr);
        voice.deadline->stop();
        // Stop before deleting: Qt's PulseAudio sink must not be destroyed
        // while it still believes it is playing.
        voice.sink->stop();
        voice.sink->deleteLater();
        voice.pcm->deleteLater();
        voice.deadline->deleteLater();
        shared_->sounding--;
        shared_->Notify();
    }

    std::shared_ptr<SoundPlayer::Shared> shared_;
    std::map<quint64, Voice> voices_;
    quint64 next_id_ = 1;
};

// ---------------------------------------------------------------------------
// The game thread's side.

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
    HoldMessageFilter();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("tavelkorn sound"));
    worker_ = new SoundWorker(shared_);
    worker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::started, [] { t_on_sound_thread = true; });
    QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->Warm(); }, Qt::QueuedConnection);
}

SoundPlayer::~SoundPlayer() {
    shared_->closing = true;
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            w->StopAll();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kShutdownWaitMs))) {
        delete thread_;
        ReleaseMessageFilter();
    }
    // Otherwise the sound thread is stuck inside the audio library (Qt 6.4's
    // PulseAudio sink waits for ever on a stream whose server died while it
    // was being opened); leave it, and the filter it may still print
    // through, rather than hang the game's exit.
}

void SoundPlayer::PlaySound(const std::string& file) {
    try {
        if (!IsBareName(file)) {
            shared_->Settle(CueRecord{Cue::RefusedName});
            return;
        }
        if (shared_->pending.load() >= kMaxPending || shared_->closing) {
            shared_->Settle(CueRecord{Cue::Dropped});
            return;
        }
        // The folder is the one current now; the sound thread reads the file
        // a moment later.
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder)) {
            shared_->Settle(CueRecord{Cue::Missing});
            return;
        }
        QByteArray path(folder);
        if (!path.endsWith('/')) path += '/';
        path.append(file.data(), static_cast<qsizetype>(file.size()));
        shared_->pending++;
        QMetaObject::invokeMethod(
            worker_, [w = worker_, path] { w->Play(path); }, Qt::QueuedConnection);
    } catch (...) {
        // A cue is never worth disturbing the game for.
    }
}

void SoundPlayer::Drain(int ms) {
    const QDeadlineTimer deadline(std::max(ms, 0));
    while (shared_->Busy() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::unique_lock lock(shared_->mutex);
        const auto wait = std::chrono::milliseconds(std::clamp<qint64>(deadline.remainingTime(), 0, 5));
        shared_->changed.wait_for(lock, wait, [this] { return !shared_->Busy(); });
    }
}

SoundPlayer::CueRecord SoundPlayer::LastCue() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->last;
}

int SoundPlayer::CueCount(Cue outcome) const { return shared_->counts[static_cast<size_t>(outcome)].load(); }

int SoundPlayer::Sounding() const { return shared_->sounding.load(); }

bool SoundPlayer::Settled() const { return shared_->pending.load() == 0; }

}  // namespace tavelkorn
