#include "picture_lists.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QtGlobal>

namespace tavelkorn {

namespace {

// Every picture is a PNG: read it as one. Left to guess, Qt's image reader
// loads every image-format plugin there is (GIF, ICO, JPEG with libjpeg) to
// ask each whether it knows the file, at the first picture of the game.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

const std::array<const char*, 22> PictureLists::kList1Keys = {
    "java",  "girl",   "sred", "sblue", "tred",  "tblue", "white",   "gray",
    "black", "one",    "two",  "three", "rsred", "rsblue", "dred",   "dblue",
    "inv1",  "inv2",   "optblue", "optred", "redeye", "blueeye"};

const QPixmap& PictureLists::Load(const QString& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    QPixmap picture;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QString hiRes = path;
    hiRes.replace(".png", "@2x.png");
    if (dpr > 1.0 && QFile::exists(hiRes) && !(picture = ReadPng(hiRes)).isNull()) {
        picture.setDevicePixelRatio(2.0);
    } else if ((picture = ReadPng(path)).isNull()) {
        qWarning("missing picture %s", qPrintable(path));
    }
    return cache_.emplace(path, picture).first->second;
}

const QPixmap& PictureLists::List1(const QString& key) {
    return Load(QStringLiteral(":/pictures/list1/%1.png").arg(key));
}

const QPixmap& PictureLists::List1(int position) {
    Q_ASSERT(position >= 1 && position <= static_cast<int>(kList1Keys.size()));
    return List1(QString::fromLatin1(kList1Keys.at(position - 1)));
}

const QPixmap& PictureLists::List2(const QString& key) {
    return Load(QStringLiteral(":/pictures/list2/%1.png").arg(key));
}

const QPixmap& PictureLists::List3(int position) {
    Q_ASSERT(position >= 1 && position <= 11);
    return Load(QStringLiteral(":/pictures/list3/%1.png").arg(position));
}

// The 32 x 32 icon is icon.png; the other sizes are icon-N.png.
const QIcon& PictureLists::WindowIcon() {
    if (icon_.isNull()) {
        for (int size : kIconSizes)
            icon_.addPixmap(ReadPng(size == 32 ? QStringLiteral(":/pictures/icon.png")
                                               : QStringLiteral(":/pictures/icon-%1.png").arg(size)));
    }
    return icon_;
}

const QPixmap& PictureLists::Glyphs() { return Load(QStringLiteral(":/pictures/text/glyphs.png")); }

const std::array<int, 95>& PictureLists::GlyphAdvances() {
    if (!advancesRead_) {
        advancesRead_ = true;
        QFile file(QStringLiteral(":/pictures/text/glyphs.txt"));
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            for (size_t i = 0; i < advances_.size() && i < size_t(lines.size()); ++i)
                advances_[i] = lines[qsizetype(i)].trimmed().toInt();
        }
    }
    return advances_;
}

}  // namespace tavelkorn
