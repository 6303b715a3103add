/*
 * Checks the storm runs apply between events, plus the test doubles they install. IsGameStatus
 * accepts a status text either from a fixed list or by anchored patterns whose numbers must fall
 * in range, and BrokenRule uses it after checking the game state, returning the first problem as
 * text. Describe prints the state for reports. The message filter and CountingApplication keep
 * process-wide state (the previous handler, the first alarming message, the handler depth) that
 * the free functions read back.
 */
#include "checks.h"

#include <QRegularExpression>
#include <QThread>

#include <cmath>

#include "main_window.h"

namespace tavelkorn::storm {

namespace {

// Fails when toLongLong rejects the text, including values too large for a long long, so huge
// digit strings are never taken as in range.
bool InRange(const QString& digits, long long lo, long long hi) {
    bool ok = false;
    const long long n = digits.toLongLong(&ok);
    return ok && n >= lo && n <= hi;
}

}  // namespace

bool IsGameStatus(const QString& text) {
    static const QStringList fixed = {
        "Welcome !",
        "New game : Click-A, DoubleClick-B ",
        "Rotates all columns and rows ...",
        "Options",
        "Fix all Rows and Cols",
        "Messages panel",
        "Tavelkorns game",
        "Sorry, try another time ...",
        "Congratulations! You have just completed game!",
        "Menu",
        "Menu ...",
        "Starts a new game : A",
        "Starts a new game : B",
        "Change girl ...",
        "Quits this game ...",
        "Gives a basic rules school ...",
        "Show options dialog ...",
    };
    // Exact matches only, trailing spaces included, as in the new-game hint.
    if (fixed.contains(text)) return true;

    // The RIFF header is 12 bytes and each chunk header 8, so a plain 16-byte format chunk puts
    // the samples at 12 + 24 + 8 = 44 and the 40-byte extensible one at 68. Data first gives 20,
    // and a 5-byte LIST padded to 6 gives 12 + 14 + 24 + 8 = 58. Frames are data bytes over the
    // block: 80 bytes of 32-bit stereo make 10, and 21 bytes of 16-bit mono make 10 with one byte
    // dropped.
    static const QRegularExpression area(
        QRegularExpression::anchoredPattern("Play area - position : col (-?\\d+), row (-?\\d+)"));
    static const QRegularExpression line(
        QRegularExpression::anchoredPattern("Rotates (row|column) number (\\d+)"));
    static const QRegularExpression score(QRegularExpression::anchoredPattern("Score (-?\\d+)"));
    static const QRegularExpression tries(
        QRegularExpression::anchoredPattern("You have (\\d+) (tries )?to finish this row!"));

    // Play area positions are accepted with any integer, negative included, with no range check.
    if (area.match(text).hasMatch()) return true;
    // Row or column numbers must lie in 1..8, the largest board.
    if (auto m = line.match(text); m.hasMatch()) return InRange(m.captured(2), 1, 8);
    // The score must fit a signed 16-bit value, -32768..32767.
    if (auto m = score.match(text); m.hasMatch()) return InRange(m.captured(1), -32768, 32767);
    // The word "tries" is optional, so "You have 2 to finish this row!" passes too; the count must
    // be 1..3.
    if (auto m = tries.match(text); m.hasMatch()) return InRange(m.captured(1), 1, 3);
    return false;
}

QString BrokenRule(Main& main, bool optionsOpen) {
    Rules& g = main.Game();
    // The tries bounds are checked before the comparison of the two, so a report names the
    // out-of-range value first.
    const int size = g.State().BoardSize, most = g.State().MaxTries, left = g.State().TriesLeft;
    if (size < 1 || size > 8) return QStringLiteral("BoardSize %1 outside 1..8").arg(size);
    if (most < 1 || most > 3) return QStringLiteral("MaxTries %1 outside 1..3").arg(most);
    if (left < 1 || left > 3) return QStringLiteral("TriesLeft %1 outside 1..3").arg(left);
    // The dialog may already have lowered MaxTries, so TriesLeft above it is only a fault once the
    // dialog is closed.
    if (!optionsOpen && left > most)
        return QStringLiteral("TriesLeft %1 above MaxTries %2").arg(left).arg(most);
    // Any other value, for example 1, is reported.
    if (g.State().ButtonHeld != 0 && g.State().ButtonHeld != -1)
        return QStringLiteral("ButtonHeld %1 is neither 0 nor -1").arg(g.State().ButtonHeld);
    // Walks the full 8 × 8 grid with 1-based indices, whatever the board size.
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            const int v = g.State().Cells(c, r);
            if (v < -1 || v > 1) return QStringLiteral("cell (%1,%2) holds %3").arg(c).arg(r).arg(v);
            // With size 5, a cell (6,2) holding 1 is reported; while the dialog is open, the stale
            // cells of the old size are tolerated.
            if (!optionsOpen && (c > size || r > size) && v != 0)
                return QStringLiteral("cell (%1,%2) outside the %3 x %3 board holds %4")
                    .arg(c)
                    .arg(r)
                    .arg(size)
                    .arg(v);
        }
    auto* status = main.findChild<GlyphLabel*>("StatusLine");
    if (!status) return "no status line";
    if (!IsGameStatus(status->text())) return QStringLiteral("status line holds \"%1\"").arg(status->text());
    auto* score = main.findChild<GlyphLabel*>("Score");
    if (!score) return "no score label";
    // An empty score label is allowed; otherwise the regex admits only an optional minus and
    // digits before the range check.
    if (!score->text().isEmpty()) {
        static const QRegularExpression number(QRegularExpression::anchoredPattern("-?\\d+"));
        if (!number.match(score->text()).hasMatch() || !InRange(score->text(), -32768, 32767))
            return QStringLiteral("score label holds \"%1\"").arg(score->text());
    }
    // An empty string is the only sign that every rule held.
    return {};
}

QString Describe(Main& main) {
    Rules& g = main.Game();
    QString cells;
    // Rows are joined by '/', eight cells each, so the grid reads as 71 characters like
    // "B.W...../........".
    for (int r = 1; r <= 8; ++r) {
        if (r > 1) cells += '/';
        for (int c = 1; c <= 8; ++c) {
            const int v = g.State().Cells(c, r);
            // '?' marks a value outside -1..1 that BrokenRule would report.
            cells += v == -1 ? 'B' : v == 0 ? '.' : v == 1 ? 'W' : '?';
        }
    }
    auto* status = main.findChild<GlyphLabel*>("StatusLine");
    return QStringLiteral("size %1 maxTries %2 triesLeft %3 score %4 held %5 status \"%6\" cells %7")
        .arg(g.State().BoardSize)
        .arg(g.State().MaxTries)
        .arg(g.State().TriesLeft)
        .arg(g.State().Score)
        .arg(g.State().ButtonHeld)
        .arg(status ? status->text() : QString("?"), cells);
}

namespace {

// The handler that was installed before Filter, so messages can still reach it.
QtMessageHandler g_previous = nullptr;
QString g_alarm;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Dropped here, not forwarded to the previous handler, so these notes never reach the console.
    if (message.startsWith("This plugin does not support")) return;
    static const char* const kAlarming[] = {"missing picture", "QPainter::", "Recursive repaint",
                                            "QImage::", "QPixmap::"};
    // Only the first alarming message is kept; later ones leave g_alarm as it is.
    if (g_alarm.isEmpty())
        for (const char* a : kAlarming)
            if (message.contains(QLatin1String(a))) g_alarm = message;
    if (g_previous) g_previous(type, context, message);
}

// Nesting depth of the counted events now being handled on the window thread.
int g_handlers = 0;

}  // namespace

bool CountingApplication::notify(QObject* receiver, QEvent* event) {
    // the sound device's thread has events of its own; only the windows' count
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    // Only input events and queued calls count; paint, timer and other events pass through
    // uncounted.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MetaCall: {
            // The increment brackets the dispatch, so a handler that spins a nested loop sees
            // depth 1 while one inside it sees 2.
            ++g_handlers;
            const bool result = QApplication::notify(receiver, event);
            --g_handlers;
            return result;
        }
        default:
            return QApplication::notify(receiver, event);
    }
}

int HandlersRunning() { return g_handlers; }

// Keeps the handler returned by qInstallMessageHandler so Filter can chain to it.
void FilterMessages() { g_previous = qInstallMessageHandler(Filter); }

QString AlarmingMessage() { return g_alarm; }

void SilentSound::PlaySound(const std::string& file) {
    // Every call is counted, refused cues included.
    ++cues;
    static const char* const known[] = {cue::kDoorSlam, cue::kSend, cue::kReceive, cue::kUhOh, cue::kAllDone};
    for (const char* k : known)
        if (file == k) return;
    // Only the first unknown cue is recorded, and an empty name is stored as "(empty)" so that bad
    // is non-empty once any cue is refused.
    if (bad.empty()) bad = file.empty() ? std::string("(empty)") : file;
}

double SeededRandomWithEnds::Next() {
    const std::uint64_t bits = engine_();
    // Cases 0 and 1 each come up about once in 64 draws.
    switch (bits % 64) {
        case 0:
            return 0.0;
        case 1:
            return std::nextafter(1.0, 0.0);
        default:
            // The top 53 bits scaled by 2^-53 give a value in [0, 1); the largest, (2^53 - 1) ×
            // 2^-53, equals nextafter(1.0, 0.0).
            return static_cast<double>(bits >> 11) * 0x1.0p-53;
    }
}

}  // namespace tavelkorn::storm
