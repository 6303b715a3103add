/*
 * Keeps the player's zoom between runs in an INI file under the generic config folder. Read starts
 * at 100 % (1.0) when there is no file yet, and also prints one stderr line when the path is not a
 * regular file, cannot be read, or holds a value outside the known quarter steps. Write creates
 * the folder, saves and syncs the value, and reports a failure only once per run. Both refuse a
 * path that is not a regular file, so a pipe is never opened.
 */
#include "kept_zoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>

namespace tavelkorn::kept_zoom {

namespace {

constexpr char kKey[] = "zoom";

void Say(const QString& what) { std::fprintf(stderr, "Tavelkorns game: %s\n", qPrintable(what)); }

// Only a regular file, or none yet, is read or written: opening a pipe would
// wait for a writer that may never come.
bool Usable(const QString& file) {
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}

}  // namespace

QString File() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavelkorns-game/tavelkorns-game.conf");
}

double Read() {
    const QString file = File();
    const QFileInfo info(file);
    // A path that is neither present nor a symlink means no zoom was kept yet, so it starts at 100
    // % without a message.
    if (!info.exists() && !info.isSymLink()) return 1.0;
    if (!Usable(file)) {
        Say(QCoreApplication::translate("KeptZoom", "%1 is not a regular file; the zoom starts at 100 %",
                                        "On stderr, one line: the file that keeps the zoom is a folder or a pipe")
                .arg(file));
        return 1.0;
    }
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        Say(QCoreApplication::translate("KeptZoom", "cannot read %1; the zoom starts at 100 %",
                                        "On stderr, one line: the file that keeps the zoom")
                .arg(file));
        return 1.0;
    }
    bool number = false;
    const double zoom = settings.value(kKey).toString().toDouble(&number);
    // The zoom times four must be a whole number, within 1e-9 for rounding error: 1.25 gives 5 and
    // passes, while 1.3 gives 5.2 and fails.
    const bool quarter = number && std::isfinite(zoom) && std::fabs(zoom * 4 - std::round(zoom * 4)) < 1e-9;
    if (!quarter || zoom < kSmallest || zoom > kLargest) {
        Say(QCoreApplication::translate("KeptZoom", "%1 holds no zoom the game knows; the zoom starts at 100 %",
                                        "On stderr, one line: the file that keeps the zoom holds something else")
                .arg(file));
        return 1.0;
    }
    return zoom;
}

void Write(double zoom) {
    // Static, so a failing file is reported on the first failed Write of a run only.
    static bool said = false;
    const QString file = File();
    // When the path is not usable, the short-circuit skips creating the folder.
    bool written = Usable(file) && QDir().mkpath(QFileInfo(file).absolutePath());
    if (written) {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(kKey, zoom);
        // Syncing here makes status() report whether the write to disk failed.
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    if (!written && !said) {
        said = true;
        Say(QCoreApplication::translate("KeptZoom", "cannot write %1; the zoom is not kept",
                                        "On stderr, one line: the file that keeps the zoom")
                .arg(file));
    }
}

}  // namespace tavelkorn::kept_zoom
