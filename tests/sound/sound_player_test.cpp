// The sound device against a temporary folder as the working directory.
//
// Runs in one of two set-ups, chosen by TAVELKORN_SOUND_BACKEND:
//   none       no sound server at all (PULSE_SERVER names a socket that is
//              not there), as on CI: cues are read and checked, then silent.
//   null-sink  a private PulseAudio daemon with a null sink, started and
//              stopped here: cues really open streams and play out.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include "sound_observer.h"
#include "sound_player.h"
#include "wave_builder.h"

using tavelkorn::Cue;
using tavelkorn::CueRecord;
using tavelkorn::SoundPlayer;

namespace {

// Every Qt message that reaches the application while the tests run.
std::mutex g_messages_mutex;
QStringList g_messages;
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(g_messages_mutex);
    g_messages << message;
}
QStringList TakeMessages() {
    std::lock_guard lock(g_messages_mutex);
    return std::exchange(g_messages, {});
}

Q_LOGGING_CATEGORY(lcGame, "tavelkorn.game")

namespace wavefile = tavelkorn::testing::wavefile;

// A wave file of our own making (wave_builder.h): a quiet tone, any layout.
QByteArray MakeWave(const wavefile::Layout& layout) {
    const wavefile::Bytes bytes = wavefile::MakeWave(layout);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int CountEntries(const char* folder) {
    return int(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}
int OpenFiles() { return CountEntries("/proc/self/fd"); }
int Threads() { return CountEntries("/proc/self/task"); }

// The thread count once threads that were just joined have left /proc too.
int SteadyThreads() {
    int count = Threads();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(25);
        const int now = Threads();
        if (now == count) break;
        count = now;
    }
    return count;
}

qint64 ResidentKiB() {
    const QByteArray status = ReadFile(QStringLiteral("/proc/self/status"));
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// How many KiB more the process holds than it did at `since` (ResidentKiB);
// 0 under the sanitizers, which hold memory back on purpose.
qint64 GrowthKiB(qint64 since) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    return ResidentKiB() - since;
#else
    Q_UNUSED(since);
    return 0;
#endif
}

// The peak of a 16-bit wave file in dB below full scale.
double PeakDb(const QByteArray& file) {
    const qsizetype at = file.indexOf("data");
    if (at < 0) return 0;
    const qsizetype begin = at + 8;
    const qsizetype end =
        std::min<qsizetype>(file.size(), begin + qFromLittleEndian<quint32>(file.constData() + at + 4));
    int peak = 0;
    for (qsizetype i = begin; i + 1 < end; i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(file.constData() + i))));
    return 20 * std::log10(std::max(peak, 1) / 32768.0);
}

// Sends this process's stderr to a file for a while.
class StderrCapture {
public:
    explicit StderrCapture(const QString& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { Restore(); }
    QByteArray Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
        return ReadFile(path_);
    }

private:
    QString path_;
    int saved_ = -1;
};

// A 16-bit mono 44.1 kHz wave file of a steady tone at a quarter of full scale.
// A 16-bit mono 44.1 kHz tone of this pitch and length, at a quarter of full
// scale.
QByteArray ToneWave(double hz, double seconds) {
    return MakeWave(
        {.header = {}, .frames = int(std::lround(44100 * seconds)), .hz = hz, .level = 8192.0 / 32767});
}

// For how long a tone of this pitch is in a 44.1 kHz 16-bit recording: the
// 5 ms windows in which its Goertzel power stands out.
double ToneSeconds(const QByteArray& pcm, double hz) {
    constexpr int kWindow = 220;
    const double k = 2 * std::cos(2 * M_PI * hz / 44100);
    int windows = 0;
    const qsizetype samples = pcm.size() / 2;
    for (qsizetype start = 0; start + kWindow <= samples; start += kWindow) {
        double s1 = 0, s2 = 0;
        for (int i = 0; i < kWindow; ++i) {
            const double x = qFromLittleEndian<qint16>(pcm.constData() + 2 * (start + i)) / 32768.0;
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double amplitude = 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / kWindow;
        if (amplitude > 0.1)  // the tone is at 0.25
            ++windows;
    }
    return windows * double(kWindow) / 44100;
}

// Records the null sink's monitor with a short buffer.
class Recorder {
public:
    bool Start() {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty()) return false;
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(parec, {"--device=tavelkorn_test.monitor", "--raw", "--format=s16le", "--rate=44100",
                               "--channels=1", "--latency-msec=20"});
        if (!process_.waitForStarted(5000)) return false;
        // Recording has begun once the sink's silence comes in.
        return QTest::qWaitFor([&] { return (pcm_ += process_.readAllStandardOutput()).size() > 4410; },
                               5000);
    }
    QByteArray Finish(int tail_ms) {
        QTest::qWait(tail_ms);
        pcm_ += process_.readAllStandardOutput();
        process_.terminate();
        process_.waitForFinished(5000);
        pcm_ += process_.readAllStandardOutput();
        process_.readAllStandardError();
        return pcm_;
    }

private:
    QProcess process_;
    QByteArray pcm_;
};

// What the player tells of its cues (sound_observer.h), kept for the tests
// to read from the game thread.
class CueLog : public tavelkorn::SoundObserver {
public:
    void CueAsked() override { asked_++; }
    void CueSettled(const CueRecord& record) override {
        std::lock_guard lock(mutex_);
        last_ = record;
        counts_[size_t(record.outcome)]++;
        settled_++;
    }
    void Sounding(int voices) override { sounding_ = voices; }
    void Connected() override { connections_++; }

    // The last cue settled, how many settled with a given outcome, whether
    // every cue asked for has settled, how many streams are open (or waiting
    // for the server), and how many times the player has connected.
    CueRecord LastCue() const {
        std::lock_guard lock(mutex_);
        return last_;
    }
    int CueCount(Cue outcome) const {
        std::lock_guard lock(mutex_);
        return counts_[size_t(outcome)];
    }
    bool Settled() const {
        std::lock_guard lock(mutex_);
        return settled_ == asked_.load();
    }
    int Sounding() const { return sounding_.load(); }
    int Connections() const { return connections_.load(); }

private:
    mutable std::mutex mutex_;
    CueRecord last_;
    std::array<int, size_t(Cue::Count) + 1> counts_{};
    int settled_ = 0;
    std::atomic<int> asked_{0};
    std::atomic<int> sounding_{0};
    std::atomic<int> connections_{0};
};

// Root reads any file, whatever its mode: this takes from the calling thread,
// and from the threads it starts from then on (a player's sound thread), the
// capabilities that let it, and gives them back when it goes. Does nothing
// for a process without them.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// A player with its log: the player as the game makes it, and what it told.
class WatchedPlayer : public CueLog {
public:
    explicit WatchedPlayer(SoundPlayer::StartWhen when = SoundPlayer::StartWhen::Now) : player_(when, this) {}
    void PlaySound(const std::string& name) { player_.PlaySound(name); }
    void Start() { player_.Start(); }
    void Drain(int ms) { player_.Drain(ms); }

private:
    SoundPlayer player_;  // goes first, while the log it tells is still there
};

}  // namespace

// A listening socket that plays a sound server that never becomes one: it
// hangs up on every connection at once, or takes what is sent and says
// nothing until the player lets go.
class MuteServer {
public:
    enum class Kind { HangsUp, SaysNothing };
    MuteServer(const QString& path, Kind kind) : kind_(kind) {
        path_ = QFile::encodeName(path).toStdString();
        ::unlink(path_.c_str());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        ok_ = listener_ >= 0 &&
              ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listener_, 8) == 0;
        if (ok_) thread_ = std::thread([this] { Serve(); });
    }
    ~MuteServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
        ::unlink(path_.c_str());
    }
    bool ok() const { return ok_; }
    int connections() const { return connections_.load(); }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            connections_++;
            if (kind_ == Kind::SaysNothing) {
                char ignored[4096];
                while (!stop_) {  // until the player hangs up
                    pollfd q{fd, POLLIN, 0};
                    if (::poll(&q, 1, 50) > 0 && ::read(fd, ignored, sizeof ignored) <= 0) break;
                }
            }
            ::close(fd);
        }
    }

    Kind kind_;
    std::string path_;
    int listener_ = -1;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

class SoundPlayerTest : public QObject {
    Q_OBJECT

    bool has_device_ = false;
    QTemporaryDir scratch_;  // sound server files, the stderr capture
    QProcess daemon_;
    std::unique_ptr<QTemporaryDir> folder_;  // each test's working directory
    std::unique_ptr<StderrCapture> stderr_;
    QString original_folder_;
    QtMessageHandler test_handler_ = nullptr;

    // What a cue of a good file settles as here.
    Cue Played() const { return has_device_ ? Cue::Started : Cue::NoDevice; }

    QString InFolder(const QString& name) const { return folder_->filePath(name); }

    // A stereo wave file of that many bytes of silence, not stored on disk.
    bool SparseWave(const QString& name, qint64 data_bytes) const {
        QByteArray head = MakeWave({.header = {.channels = 2}, .frames = 0});
        const qsizetype at = head.indexOf("data");
        head.resize(at + 8);
        for (int i = 0; i < 4; ++i) {
            head[at + 4 + i] = char((data_bytes >> (8 * i)) & 0xFF);
            head[4 + i] = char(((data_bytes + at) >> (8 * i)) & 0xFF);
        }
        QFile f(InFolder(name));
        return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() &&
               f.resize(head.size() + data_bytes);
    }

    void CopyShippedCues() {
        for (const char* name : {"doorslam.wav", "imsend.wav", "imrcv.wav", "uhoh.wav", "all_done.wav"})
            QVERIFY(QFile::copy(QStringLiteral(TAVELKORN_SOUNDS_DIR "/") + name, InFolder(name)));
    }

    // Plays one cue and waits for its outcome.
    static CueRecord Cue1(WatchedPlayer& player, const std::string& name) {
        player.PlaySound(name);
        if (!QTest::qWaitFor([&] { return player.Settled(); }, 5000)) return {};
        return player.LastCue();
    }

    // One cue, played on a server: true once it is started.
    static bool CueHeardAgain(WatchedPlayer& player) {
        return Cue1(player, "imrcv.wav").outcome == Cue::Started;
    }

    void StartNullSink() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) QSKIP("pulseaudio is not installed (scripts/install-deps.sh installs it)");
        const QString home = scratch_.filePath(QStringLiteral("pulse"));
        QVERIFY(QDir().mkpath(home));
        const QString socket = home + QStringLiteral("/native");
        QFile::remove(socket);  // a killed server's

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(name), home);
        for (const char* name : {"PULSE_SERVER", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        daemon_.setProcessEnvironment(env);
        // Goes with us if this test dies; it also leaves by itself once idle.
        daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_.start(pulseaudio,
                      {"-n", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=10",
                       "--realtime=no", "--high-priority=no", "--log-target=stderr", "--log-level=error",
                       "--load=module-null-sink sink_name=tavelkorn_test rate=44100",
                       // its own cookie, which the player doesn't know: it is let in as
                       // the same user, by its socket's credentials
                       "--load=module-native-protocol-unix socket=" + socket});
        QVERIFY2(daemon_.waitForStarted(5000), qPrintable(daemon_.errorString()));
        const bool up = QTest::qWaitFor(
            [&] { return QFile::exists(socket) || daemon_.state() == QProcess::NotRunning; }, 10000);
        QVERIFY2(up && daemon_.state() == QProcess::Running, daemon_.readAllStandardError().constData());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        has_device_ = true;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        original_folder_ = QDir::currentPath();
        // Installed before any player, as an application would.
        test_handler_ = qInstallMessageHandler(CaptureMessage);
        if (qgetenv("TAVELKORN_SOUND_BACKEND") == "null-sink") {
            StartNullSink();
        } else {
            qputenv("PULSE_SERVER", QFile::encodeName("unix:" + scratch_.filePath("no-server-here")));
        }
    }

    void cleanupTestCase() {
        qInstallMessageHandler(test_handler_);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000)) {
                daemon_.kill();
                daemon_.waitForFinished(5000);
            }
        }
    }

    void init() {
        TakeMessages();
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(QDir::setCurrent(folder_->path()));
        stderr_ = std::make_unique<StderrCapture>(scratch_.filePath(QStringLiteral("stderr.txt")));
    }

    void cleanup() {
        const QByteArray printed = stderr_->Restore();
        stderr_.reset();
        QDir::setCurrent(original_folder_);
        folder_.reset();
        const QStringList messages = TakeMessages();
        QVERIFY2(messages.isEmpty(), qPrintable("Qt messages: " + messages.join(" | ")));
        QVERIFY2(printed.isEmpty(), ("printed on stderr: " + printed).constData());
    }

    // The five cues the game plays: accepted and started (or, with no sound
    // server, read and found good), and the shipped files are what they
    // should be: 16-bit, 44.1 or 22.05 kHz, of the intended length, with
    // peaks near -3 dBFS and the every-two-seconds cue well below.
    void shippedCuesPlay_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("loudestDb");
        QTest::addColumn<double>("quietestDb");
        QTest::newRow("door") << "doorslam.wav" << 0.30 << -2.9 << -6.0;
        QTest::newRow("send") << "imsend.wav" << 0.15 << -2.9 << -6.0;
        QTest::newRow("receive") << "imrcv.wav" << 0.10 << -9.0 << -18.0;
        QTest::newRow("uh-oh") << "uhoh.wav" << 0.50 << -2.9 << -6.0;
        QTest::newRow("all done") << "all_done.wav" << 1.00 << -2.9 << -6.0;
    }
    void shippedCuesPlay() {
        QFETCH(QString, name);
        QFETCH(double, seconds);
        QFETCH(double, loudestDb);
        QFETCH(double, quietestDb);
        CopyShippedCues();

        const double peak = PeakDb(ReadFile(InFolder(name)));
        QVERIFY2(peak <= loudestDb && peak >= quietestDb, qPrintable(QString::number(peak) + " dBFS"));

        WatchedPlayer player;
        const auto cue = Cue1(player, name.toStdString());
        QCOMPARE(cue.outcome, Played());
        QCOMPARE(cue.bits, 16);
        QVERIFY(cue.sample_rate == 44100 || cue.sample_rate == 22050);
        QVERIFY(cue.channels == 1 || cue.channels == 2);
        QVERIFY2(std::abs(double(cue.frames) / cue.sample_rate - seconds) < 0.05,
                 qPrintable(QString::number(double(cue.frames) / cue.sample_rate) + " s"));
    }

    // Every kind of sample a wave file holds is played, with what the file
    // holds in the cue's record. (What a format's samples become is
    // cue_file_test's; what reaches the sink, cuesReachTheSink's.)
    void playsEverySampleFormat_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::newRow("8-bit mono 22.05 kHz") << 1 << 1 << 22050 << 8;
        QTest::newRow("16-bit stereo 44.1 kHz") << 1 << 2 << 44100 << 16;
        QTest::newRow("24-bit mono 48 kHz") << 1 << 1 << 48000 << 24;
        QTest::newRow("32-bit stereo 96 kHz") << 1 << 2 << 96000 << 32;
        QTest::newRow("float stereo") << 3 << 2 << 44100 << 32;
        QTest::newRow("double mono") << 3 << 1 << 44100 << 64;
    }
    void playsEverySampleFormat() {
        QFETCH(int, tag);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        const int frames = rate / 10 + 1;
        QVERIFY(WriteFile(
            InFolder("cue.wav"),
            MakeWave({.header = {.tag = tag, .channels = channels, .rate = std::uint32_t(rate), .bits = bits},
                      .frames = frames})));

        WatchedPlayer player;
        const auto cue = Cue1(player, "cue.wav");
        QCOMPARE(cue.outcome, Played());
        QCOMPARE(cue.channels, channels);
        QCOMPARE(cue.sample_rate, rate);
        QCOMPARE(cue.bits, bits);
        QCOMPARE(cue.frames, frames);
    }

    // Files that can't be played are silence: no stream, no message, and the
    // sound thread goes on to the next cue at once (a named pipe or an endless
    // device must not stall it, nor a header that claims more than the file
    // holds keep a voice). A file whose header claims 2^31 frames but holds a
    // tenth of a second plays that tenth and ends.
    void badFilesAreSilent_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");  // -1: played
        const auto row = [](const char* kind, int outcome) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << outcome;
        };
        row("missing", int(Cue::Missing));
        row("dangling link", int(Cue::Missing));
        row("not a wave file", int(Cue::NotWave));
        row("garbage", int(Cue::NotWave));
        row("cut off inside its header", int(Cue::NotWave));
        row("no frames", int(Cue::NotWave));
        row("folder", int(Cue::Unreadable));
        row("named pipe", int(Cue::Unreadable));
        row("link to a device", int(Cue::Unreadable));
        row("link to random bytes", int(Cue::Unreadable));
        row("unreadable", int(Cue::Unreadable));
        row("2 GiB sparse", int(Cue::Unreadable));
        row("claims 2^31 frames", -1);
    }
    void badFilesAreSilent() {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        const QString path = InFolder("uhoh.wav");
        const QByteArray good = MakeWave({});
        std::unique_ptr<WithoutReadOverride> noOverride;
        bool made = true;
        if (kind == "dangling link") {
            made = QFile::link(InFolder("gone.wav"), path);
        } else if (kind == "not a wave file") {
            made = WriteFile(path, "this is not a sound\n");
        } else if (kind == "garbage") {
            QByteArray noise(64 * 1024, '\0');
            std::uint32_t x = 12345;
            for (char& c : noise) c = char((x = x * 1103515245 + 12345) >> 24);
            made = WriteFile(path, noise);
        } else if (kind == "cut off inside its header") {
            made = WriteFile(path, good.left(30));
        } else if (kind == "no frames") {
            made = WriteFile(path, MakeWave({.header = {}, .frames = 0}));
        } else if (kind == "folder") {
            made = QDir().mkdir(path);
        } else if (kind == "named pipe") {
            made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        } else if (kind == "link to a device") {
            made = QFile::link(QStringLiteral("/dev/zero"), path);
        } else if (kind == "link to random bytes") {
            made = QFile::link(QStringLiteral("/dev/urandom"), path);
        } else if (kind == "unreadable") {
            made = WriteFile(path, good) && ::chmod(QFile::encodeName(path).constData(), 0) == 0;
            noOverride = std::make_unique<WithoutReadOverride>();  // the sound thread is started after it
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                QSKIP("this process reads files whatever their mode");
            }
        } else if (kind == "2 GiB sparse") {
            made = SparseWave("uhoh.wav", qint64{1} << 31);
        } else if (kind == "claims 2^31 frames") {
            // 8-bit mono: a byte a frame; a tenth of a second there
            QByteArray claims = MakeWave({.header = {.bits = 8}, .frames = 4410});
            const qsizetype at = claims.indexOf("data");
            qToLittleEndian<quint32>(0x80000000u, claims.data() + at + 4);
            qToLittleEndian<quint32>(0xFFFFFFFFu, claims.data() + 4);
            made = WriteFile(path, claims);
        }
        QVERIFY(made);

        WatchedPlayer player;
        const CueRecord cue = Cue1(player, "uhoh.wav");
        QCOMPARE(int(cue.outcome), outcome < 0 ? int(Played()) : outcome);
        if (outcome < 0) QVERIFY2(cue.frames >= 4410, qPrintable(QString::number(cue.frames)));
        // Played out (or never begun) within a second or two, whatever the header said.
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 2500);
        // The next cue is still heard.
        QVERIFY(WriteFile(InFolder("imrcv.wav"), good));
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Played());
    }

    // Only bare file names are cues: anything that would reach another folder
    // is refused at once, even where a file of that name exists.
    void refusesNamesOutsideTheFolder_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent") << QByteArray("../imrcv.wav");
        QTest::newRow("subfolder") << QByteArray("sub/imrcv.wav");
        QTest::newRow("absolute") << QByteArray("ABS/sub/imrcv.wav");
        QTest::newRow("backslash") << QByteArray("sub\\imrcv.wav");
        QTest::newRow("dot-dot") << QByteArray("..");
        QTest::newRow("dot") << QByteArray(".");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("embedded nul") << QByteArray("imrcv.wav\0.txt", 14);
    }
    void refusesNamesOutsideTheFolder() {
        QFETCH(QByteArray, name);
        QVERIFY(QDir().mkdir(InFolder("sub")));
        QVERIFY(WriteFile(InFolder("sub/imrcv.wav"), MakeWave({})));
        QVERIFY(WriteFile(folder_->path() + "/../imrcv.wav", MakeWave({})));
        const auto cleanup_parent = qScopeGuard([&] { QFile::remove(folder_->path() + "/../imrcv.wav"); });
        name.replace("ABS", QFile::encodeName(folder_->path()));

        WatchedPlayer player;
        player.PlaySound(name.toStdString());
        // Refused before anything is handed to the sound thread.
        QCOMPARE(player.CueCount(Cue::RefusedName), 1);
        QCOMPARE(player.LastCue().outcome, Cue::RefusedName);
        QVERIFY(player.Settled());
    }

    // Odd but bare names are files like any other.
    void playsOtherBareNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("space") << "my cue.wav";
        QTest::newRow("leading dots") << "..quiet.wav";
        QTest::newRow("no extension") << "ping";
        QTest::newRow("non-ascii") << QStringLiteral("klang\u00e4.wav");
    }
    void playsOtherBareNames() {
        QFETCH(QString, name);
        QVERIFY(WriteFile(InFolder(name), MakeWave({})));
        WatchedPlayer player;
        QCOMPARE(Cue1(player, QFile::encodeName(name).toStdString()).outcome, Played());
    }

    // The file is looked up in the folder current at each cue and read
    // afresh: one added after a silent cue is heard at the next, a replaced
    // one is heard as it is now, a removed one is silent again.
    void followsTheFolder() {
        WatchedPlayer player;
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::Missing);

        QVERIFY(WriteFile(InFolder("imrcv.wav"), MakeWave({.header = {.rate = 22050}})));
        auto cue = Cue1(player, "imrcv.wav");
        QCOMPARE(cue.outcome, Played());
        QCOMPARE(cue.sample_rate, 22050);

        QVERIFY(WriteFile(InFolder("imrcv.wav"), MakeWave({.header = {.channels = 2, .rate = 44100}})));
        cue = Cue1(player, "imrcv.wav");
        QCOMPARE(cue.outcome, Played());
        QCOMPARE(cue.sample_rate, 44100);
        QCOMPARE(cue.channels, 2);

        QVERIFY(WriteFile(InFolder("imrcv.wav"), "broken now"));
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::NotWave);

        QVERIFY(QFile::remove(InFolder("imrcv.wav")));
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::Missing);

        QTemporaryDir other;
        QVERIFY(WriteFile(other.filePath("imrcv.wav"), MakeWave({.header = {.bits = 8}})));
        QVERIFY(QDir::setCurrent(other.path()));
        cue = Cue1(player, "imrcv.wav");
        QVERIFY(QDir::setCurrent(folder_->path()));
        QCOMPARE(cue.outcome, Played());
        QCOMPARE(cue.bits, 8);
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 10000);
    }

    // 200 cues - the five, a missing one and one cut off inside its header -
    // return at once and leave no open files, threads, streams or memory
    // behind.
    void burstLeavesNothingBehind() {
        CopyShippedCues();
        QVERIFY(WriteFile(InFolder("broken.wav"), MakeWave({}).left(30)));
        const std::string names[] = {"imrcv.wav",    "doorslam.wav", "imsend.wav", "uhoh.wav",
                                     "all_done.wav", "absent.wav",   "broken.wav"};
        WatchedPlayer player;
        // Let the sound server connection settle first.
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Played());
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 10000);
        const int files = OpenFiles();
        const int threads = SteadyThreads();

        [[maybe_unused]] qint64 resident_after_first = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < 200; ++i) player.PlaySound(names[i % std::size(names)]);
            const qint64 spent_ms = timer.elapsed();
            QVERIFY2(spent_ms < 2000, qPrintable(QString::number(spent_ms) + " ms for 200 cues"));

            QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(OpenFiles(), files, 5000);
            QCOMPARE(Threads(), threads);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (round == 0) resident_after_first = ResidentKiB();
        }
        // Two more rounds of 200 decoded cues would have kept tens of MB.
        const qint64 growth = GrowthKiB(resident_after_first);
        QVERIFY2(growth < 4096, qPrintable(QString::number(growth) + " KiB more"));

        int settled = 0;
        for (int c = 0; c < int(Cue::Count); ++c) settled += player.CueCount(Cue(c));
        QCOMPARE(settled, 1 + 3 * 200);
        // 28 of every 200 are the missing file, 28 the broken one; every good
        // one is played, or cut off by the newer ones before the server had
        // made its stream (eight sound at once), none lost on the way.
        QCOMPARE(player.CueCount(Cue::Missing), 3 * 28);
        QCOMPARE(player.CueCount(Cue::NotWave), 3 * 28);
        QString counts;
        for (int c = 0; c < int(Cue::Count); ++c)
            counts += QStringLiteral(" %1").arg(player.CueCount(Cue(c)));
        QVERIFY2(player.CueCount(Played()) + player.CueCount(Cue::Dropped) == 1 + 3 * 144,
                 qPrintable("outcomes by kind:" + counts));
        if (!has_device_) QCOMPARE(player.CueCount(Cue::Dropped), 0);
        QVERIFY(player.CueCount(Played()) >= 1 + 3 * 8);
    }

    // Big files: a cue reads its file in slices as it plays, so eight voices
    // of a 31 MiB file hold no more than the server's buffers (2 s of sound
    // each, in memory shared with the server: under 6 MiB here, where the
    // whole files would be 250); past 256 MiB a file is not opened at all. A
    // file cut short while it plays ends once what the server holds of it
    // has played.
    void bigAndChangingFiles() {
        const auto sparse_wave = [&](const QString& name, qint64 data_bytes) {
            return SparseWave(name, data_bytes);
        };
        QVERIFY(sparse_wave("imrcv.wav", 31 * 1024 * 1024));
        QVERIFY(sparse_wave("uhoh.wav", 300 * 1024 * 1024));

        WatchedPlayer player;
        QCOMPARE(Cue1(player, "uhoh.wav").outcome, Cue::Unreadable);
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Played());
        QTest::qWait(200);
        const qint64 resident = ResidentKiB();
        for (int i = 0; i < 7; ++i) player.PlaySound("imrcv.wav");
        QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
        QCOMPARE(player.CueCount(Played()), 8);
        QCOMPARE(player.Sounding(), has_device_ ? 8 : 0);
        QTest::qWait(500);
        const qint64 growth = GrowthKiB(resident);
        QVERIFY2(growth < 6 * 1024, qPrintable(QString::number(growth) + " KiB more"));
        // Cut short under the voices: they end, and the next cue is heard.
        QVERIFY(QFile(InFolder("imrcv.wav")).resize(1000));
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 10000);
        QVERIFY(WriteFile(InFolder("doorslam.wav"), MakeWave({})));
        QCOMPARE(Cue1(player, "doorslam.wav").outcome, Played());
    }

    // A player made to start later touches no sound server before Start():
    // its cues wait and then play in order; Drain starts it too, so a closing
    // cue asked for before any start is still heard; and one never started
    // ends at once.
    void startLaterKeepsCuesUntilStarted() {
        CopyShippedCues();
        {
            WatchedPlayer player(SoundPlayer::StartWhen::Later);
            player.PlaySound("imsend.wav");
            player.PlaySound("imrcv.wav");
            QTest::qWait(200);
            QVERIFY(!player.Settled());
            QCOMPARE(player.Connections(), 0);
            QCOMPARE(player.CueCount(Played()), 0);
            player.Start();
            player.Start();  // a second start changes nothing
            QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
            QCOMPARE(player.CueCount(Played()), 2);
            QCOMPARE(player.LastCue().outcome, Played());
        }
        {
            WatchedPlayer player(SoundPlayer::StartWhen::Later);
            player.PlaySound("doorslam.wav");
            player.Drain(5000);
            QVERIFY(player.Settled());
            QCOMPARE(player.CueCount(Played()), 1);
        }
        QElapsedTimer timer;
        timer.start();
        {
            WatchedPlayer player(SoundPlayer::StartWhen::Later);
            player.PlaySound("doorslam.wav");
        }
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed()) + " ms"));
    }

    // Drain waits for what is still sounding, but never past its limit.
    void drainWaitsWithinItsLimit() {
        CopyShippedCues();
        WatchedPlayer player;
        QElapsedTimer timer;

        player.PlaySound("all_done.wav");
        timer.start();
        player.Drain(150);
        const qint64 short_ms = timer.elapsed();
        QVERIFY2(short_ms < 1000, qPrintable(QString::number(short_ms) + " ms"));

        player.PlaySound("all_done.wav");
        timer.start();
        player.Drain(15000);
        const qint64 full_ms = timer.elapsed();
        QVERIFY(player.Settled());
        QCOMPARE(player.Sounding(), 0);
        if (has_device_) {
            // The second cue's second of sound was waited for.
            QVERIFY2(full_ms >= 900 && full_ms < 15000, qPrintable(QString::number(full_ms) + " ms"));
        } else {
            QVERIFY2(full_ms < 500, qPrintable(QString::number(full_ms) + " ms"));
        }
    }

    // What reaches the null sink is the cue itself: recorded from the sink's
    // monitor, it is as loud as the file and as long (a wrong sample format,
    // rate or channel count would change one or the other).
    void cuesReachTheSink_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sox");  // or a shell command that writes the file
        QTest::addColumn<uint>("claim");   // a data size written into its header afterwards
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("peakDb");
        const auto made = [](const char* row, const QString& name, const QByteArray& file, double seconds) {
            QTest::newRow(row) << name << file << QString() << 0u << seconds << -12.0;
        };
        QTest::newRow("uh-oh as shipped") << "uhoh.wav" << QByteArray() << QString() << 0u << 0.5 << -3.0;
        made("receive as shipped", "imrcv.wav", QByteArray(), 0.1);
        made("8-bit 22.05 kHz", "a.wav", MakeWave({.header = {.rate = 22050, .bits = 8}, .frames = 11025}),
             0.5);
        made("24-bit stereo 48 kHz", "b.wav",
             MakeWave({.header = {.channels = 2, .rate = 48000, .bits = 24}, .frames = 24000}), 0.5);
        made("float 96 kHz", "c.wav",
             MakeWave({.header = {.tag = 3, .rate = 96000, .bits = 32}, .frames = 48000}), 0.5);
        // What sound editors and recorders write: a tone at a quarter of full
        // scale, by sox.
        const QString tone = QStringLiteral("synth 0.5 sine 440 vol 0.25");
        const auto bySox = [&](const char* row, const QString& command, uint claim) {
            QTest::newRow(row) << "d.wav" << QByteArray() << command << claim << 0.5 << -12.0;
        };
        bySox("IMA ADPCM by sox", "sox -n -r 44100 -c 1 -e ima-adpcm -t wav - " + tone, 0);
        bySox("mu-law by sox", "sox -n -r 44100 -c 1 -e u-law -t wav - " + tone, 0);
        bySox("A-law by sox", "sox -n -r 44100 -c 1 -e a-law -t wav - " + tone, 0);
        // Written as a stream: the sizes in the header left at their most, as
        // a recorder writing to a pipe leaves them.
        bySox("streamed, data size 0xFFFFFFFF", "sox -n -r 44100 -c 1 -b 16 -t wav - " + tone, 0xFFFFFFFFu);
        // sox itself through a pipe: it claims 0x7FFFF000 bytes
        bySox("streamed by sox through a pipe",
              "sox -n -r 44100 -c 1 -b 16 -t raw - " + tone +
                  " | sox -t raw -r 44100 -e signed -b 16 -c 1 - -t wav -",
              0);
    }
    void cuesReachTheSink() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, sox);
        QFETCH(uint, claim);
        QFETCH(double, seconds);
        QFETCH(double, peakDb);
        if (!has_device_) QSKIP("needs the null sink");
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty()) QSKIP("parec is not installed (scripts/install-deps.sh installs it)");
        if (!sox.isEmpty()) {
            if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
                QSKIP("sox is not installed (scripts/install-deps.sh installs it)");
            QProcess maker;
            maker.start(QStringLiteral("sh"), {"-c", sox});
            QVERIFY(maker.waitForFinished(10000) && maker.exitCode() == 0);
            file = maker.readAllStandardOutput();
            if (claim) {
                const qsizetype at = file.indexOf("data");
                QVERIFY(at > 0);
                qToLittleEndian<quint32>(claim, file.data() + 4);
                qToLittleEndian<quint32>(claim, file.data() + at + 4);
            }
        }
        if (file.isEmpty())
            CopyShippedCues();
        else
            QVERIFY(WriteFile(InFolder(name), file));

        QProcess recorder;
        recorder.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        recorder.start(parec, {"--device=tavelkorn_test.monitor", "--raw", "--format=s16le", "--rate=44100",
                               "--channels=1", "--latency-msec=20"});
        QVERIFY(recorder.waitForStarted(5000));
        QByteArray pcm;
        // Recording has begun once the sink's silence comes in.
        QVERIFY(
            QTest::qWaitFor([&] { return (pcm += recorder.readAllStandardOutput()).size() > 4410; }, 5000));

        WatchedPlayer player;
        QCOMPARE(Cue1(player, name.toStdString()).outcome, Cue::Started);
        player.Drain(10000);
        QTest::qWait(300);
        pcm += recorder.readAllStandardOutput();
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        pcm += recorder.readAllStandardOutput();
        recorder.readAllStandardError();

        // Peak, and the span from the first to the last sample above -40 dBFS.
        int peak = 0;
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
            const int v = std::abs(int(qFromLittleEndian<qint16>(pcm.constData() + i)));
            peak = std::max(peak, v);
            if (v > 328) {
                if (first < 0) first = i / 2;
                last = i / 2;
            }
        }
        QVERIFY2(first >= 0, "nothing but silence reached the sink");
        const double heard_db = 20 * std::log10(peak / 32768.0);
        const double heard_s = double(last - first) / 44100;
        QVERIFY2(std::abs(heard_db - peakDb) < 1.5, qPrintable(QString::number(heard_db) + " dBFS"));
        QVERIFY2(std::abs(heard_s - seconds) < 0.03 + 0.2 * seconds,
                 qPrintable(QString::number(heard_s) + " s"));
    }

    // A player going away while cues sound closes them and its thread at once.
    void destroyedWhileSounding() {
        CopyShippedCues();
        {
            // The audio library keeps threads of its own once connected.
            WatchedPlayer first;
            QCOMPARE(Cue1(first, "imrcv.wav").outcome, Played());
        }
        const int threads = SteadyThreads();
        QElapsedTimer timer;
        {
            WatchedPlayer player;
            for (const char* name : {"all_done.wav", "uhoh.wav", "doorslam.wav", "imsend.wav"})
                player.PlaySound(name);
            QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
            QCOMPARE(player.Sounding(), has_device_ ? 4 : 0);
            player.PlaySound("imrcv.wav");  // still queued when the player goes
            timer.start();
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QTRY_COMPARE_WITH_TIMEOUT(Threads(), threads, 2000);
    }

    // The player installs no message handler: the program's own messages,
    // from any thread, reach the application's handler while cues play.
    void otherMessagesGetThrough() {
        CopyShippedCues();
        {
            WatchedPlayer player;
            QCOMPARE(Cue1(player, "absent.wav").outcome, Cue::Missing);
            player.PlaySound("imrcv.wav");
            qWarning("the game's own warning");
            qCWarning(lcGame) << "a game category warning";
            std::thread([] { qWarning("from another thread"); }).join();
            player.Drain(2000);
            QCOMPARE(TakeMessages(), QStringList({"the game's own warning", "a game category warning",
                                                  "from another thread"}));
        }
        QtMessageHandler current = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(current);
        QVERIFY(current == CaptureMessage);
    }

    // A move that finishes the board right after a timer tick asks for three
    // cues within a few milliseconds: all three overlap, each heard whole.
    // Each is a tone of its own pitch, found in the recording of the sink.
    void burstOfThreeIsHeardWhole() {
        if (!has_device_) QSKIP("needs the null sink");
        struct Tone {
            const char* name;
            double hz;
            double seconds;
        };
        const Tone tones[] = {
            {"imrcv.wav", 520, 0.10}, {"imsend.wav", 880, 0.15}, {"all_done.wav", 1320, 1.0}};
        for (const Tone& t : tones) QVERIFY(WriteFile(InFolder(t.name), ToneWave(t.hz, t.seconds)));
        for (int round = 0; round < 3; ++round) {
            Recorder recorder;
            QVERIFY(recorder.Start());
            WatchedPlayer player;
            QTest::qWait(200);  // connected, as in a game under way
            for (const Tone& t : tones) player.PlaySound(t.name);
            player.Drain(5000);
            const QByteArray pcm = recorder.Finish(300);
            for (const Tone& t : tones) {
                const double heard = ToneSeconds(pcm, t.hz);
                QVERIFY2(std::abs(heard - t.seconds) <= 0.035,
                         qPrintable(QStringLiteral("round %1: %2 heard for %3 s of %4 s")
                                        .arg(round)
                                        .arg(t.name)
                                        .arg(heard)
                                        .arg(t.seconds)));
            }
        }
    }

    // The sound server frozen, killed while cues flow, killed in a burst,
    // and started again: the game thread never waits, nothing is printed,
    // and once a server is back the next cues sound again, without a new
    // player. The player goes at once at the end.
    void serverFrozenKilledAndBack() {
        if (!has_device_) QSKIP("needs the sound server");
        CopyShippedCues();
        WatchedPlayer player;
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::Started);
        QCOMPARE(player.Connections(), 1);

        // Frozen: cues are asked for and go nowhere, the game thread is free.
        ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 10; ++i) {
            player.PlaySound(i % 2 ? "imrcv.wav" : "doorslam.wav");
            QTest::qWait(20);
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QTest::qWait(300);
        // Killed while frozen, then a new one.
        daemon_.kill();
        QVERIFY(daemon_.waitForFinished(5000));
        for (int i = 0; i < 5; ++i) {
            player.PlaySound("doorslam.wav");
            QTest::qWait(5);
        }
        StartNullSink();
        QTRY_VERIFY_WITH_TIMEOUT(CueHeardAgain(player), 10000);
        QCOMPARE(player.Connections(), 2);

        // Killed in the middle of a burst of 20 cues 5 ms apart, then back.
        for (int i = 0; i < 20; ++i) {
            player.PlaySound(i % 2 ? "imrcv.wav" : "all_done.wav");
            if (i == 10) {
                daemon_.kill();
                QVERIFY(daemon_.waitForFinished(5000));
            }
            QTest::qWait(5);
        }
        QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 10000);
        StartNullSink();
        QTRY_VERIFY_WITH_TIMEOUT(CueHeardAgain(player), 10000);
        QCOMPARE(player.Connections(), 3);

        // Frozen once more with cues sounding: the player still goes at once.
        for (const char* name : {"all_done.wav", "uhoh.wav"}) player.PlaySound(name);
        QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
        ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP);
        player.PlaySound("doorslam.wav");
        timer.start();
        player.Drain(300);
        QVERIFY2(timer.elapsed() < 600, qPrintable(QString::number(timer.elapsed()) + " ms"));
        ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT);
    }

    // A server that hangs up at once, or takes us in and never answers, is
    // dropped: the cue that waited for it settles as unheard (at once, or
    // once the wait for an answer is over), nothing is printed, and the
    // player neither waits for it nor holds on to it.
    void mutedServersAreDropped_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("withinMs");
        QTest::newRow("hangs up at once") << int(MuteServer::Kind::HangsUp) << 1000;
        QTest::newRow("says nothing") << int(MuteServer::Kind::SaysNothing) << 2500;
    }
    void mutedServersAreDropped() {
        QFETCH(int, kind);
        QFETCH(int, withinMs);
        CopyShippedCues();
        const QByteArray before = qgetenv("PULSE_SERVER");
        const QString path = scratch_.filePath(QStringLiteral("mute-server"));
        MuteServer server(path, MuteServer::Kind(kind));
        QVERIFY(server.ok());
        qputenv("PULSE_SERVER", QFile::encodeName("unix:" + path));
        {
            WatchedPlayer player;
            QElapsedTimer timer;
            timer.start();
            const auto cue = Cue1(player, "imrcv.wav");
            QCOMPARE(cue.outcome, Cue::NoDevice);
            QVERIFY2(timer.elapsed() < withinMs, qPrintable(QString::number(timer.elapsed()) + " ms"));
            QCOMPARE(player.Connections(), 0);
            QCOMPARE(player.Sounding(), 0);
            QVERIFY(server.connections() >= 1);
        }
        qputenv("PULSE_SERVER", before);
    }

    // A stream the server will not make (here: for a sink that is not
    // there, as PULSE_SINK names it) is a refused cue, not a started one;
    // nothing is left open, and with the sink no longer named the next
    // player's cue is heard.
    void refusedStreamIsRefused() {
        if (!has_device_) QSKIP("needs the sound server");
        CopyShippedCues();
        qputenv("PULSE_SINK", "no_such_sink");
        {
            WatchedPlayer player;
            QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::DeviceFailed);
            QCOMPARE(player.CueCount(Cue::Started), 0);
            QCOMPARE(player.Connections(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 2000);
        }
        qunsetenv("PULSE_SINK");
        WatchedPlayer player;
        QCOMPARE(Cue1(player, "imrcv.wav").outcome, Cue::Started);
    }

    // Asked with tavelkorn.sound.debug, the player says which server it
    // tried and why a cue was not heard; off (as by default, and in every
    // other test here) it says nothing.
    void tellsWhySilentOnlyWhenAsked() {
        CopyShippedCues();
        const QString server = QString::fromLocal8Bit(qgetenv("PULSE_SERVER"));
        QLoggingCategory::setFilterRules(QStringLiteral("tavelkorn.sound.debug=true"));
        const auto quiet_again = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        {
            WatchedPlayer player;
            QCOMPARE(Cue1(player, "absent.wav").outcome, Cue::Missing);
            QCOMPARE(Cue1(player, "imrcv.wav").outcome, Played());
            player.Drain(2000);
        }
        const QString said = TakeMessages().join(QLatin1Char('\n'));
        QVERIFY2(said.contains("absent.wav not heard: no file"), qPrintable(said));
        QVERIFY2(said.contains("sound server " + server), qPrintable(said));
        if (has_device_)
            QVERIFY2(said.contains(" connected"), qPrintable(said));
        else
            QVERIFY2(said.contains("imrcv.wav not heard: no sound server"), qPrintable(said));

        QLoggingCategory::setFilterRules(QString());
        {
            WatchedPlayer player;
            QCOMPARE(Cue1(player, "absent.wav").outcome, Cue::Missing);
            QCOMPARE(Cue1(player, "imrcv.wav").outcome, Played());
        }
        QCOMPARE(TakeMessages(), QStringList());
    }

    // Runs last: the server stays gone.
    void serverGoneForGood() {
        if (!has_device_) QSKIP("needs the sound server");
        CopyShippedCues();
        WatchedPlayer player;
        QCOMPARE(Cue1(player, "uhoh.wav").outcome, Cue::Started);
        daemon_.kill();
        QVERIFY(daemon_.waitForFinished(5000));
        for (int i = 0; i < 20; ++i) {
            player.PlaySound(i % 2 ? "imrcv.wav" : "doorslam.wav");
            QTest::qWait(20);
        }
        QTRY_VERIFY_WITH_TIMEOUT(player.Settled(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player.Sounding(), 0, 10000);
        QCOMPARE(player.CueCount(Cue::Started) + player.CueCount(Cue::NoDevice) +
                     player.CueCount(Cue::DeviceFailed),
                 21);
        QElapsedTimer timer;
        timer.start();
        player.Drain(2000);
        QVERIFY(timer.elapsed() < 1000);
    }
};

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
