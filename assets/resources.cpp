#include "resources.h"

#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <cstring>

// Q_INIT_RESOURCE names a function outside any namespace.
static void InitBoth() {
    Q_INIT_RESOURCE(pictures_at_rest);
    Q_INIT_RESOURCE(pictures);
}

namespace tavelkorn {

void InitPictureResources() {
    static const bool done = (InitBoth(), true);
    (void)done;
}

namespace {

QImage ReadRaw(const QResource& raw) {
    const QByteArray copied =
        raw.compressionAlgorithm() == QResource::NoCompression ? QByteArray() : raw.uncompressedData();
    const uchar* bytes = copied.isNull() ? raw.data() : reinterpret_cast<const uchar*>(copied.constData());
    const qint64 length = copied.isNull() ? raw.size() : copied.size();
    if (length < 8) return {};
    const qint64 width = qFromLittleEndian<quint32>(bytes), height = qFromLittleEndian<quint32>(bytes + 4);
    if (width < 1 || height < 1 || width > 4096 || height > 4096 || length != 8 + width * height * 4)
        return {};
    const uchar* pixels = bytes + 8;
    const QImage inPlace(pixels, int(width), int(height), int(width * 4), QImage::Format_RGB32);
    const bool aligned = reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0;
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && aligned && copied.isNull()) return inPlace;  // no copy at all
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qFromLittleEndian<quint32>(pixels + (qint64(y) * width + x) * 4);
    }
    return image;
}

}  // namespace

QImage ReadPicture(const QString& path) {
    InitPictureResources();
    if (path.endsWith(QLatin1String(".rgb32"))) {
        const QResource raw(path);
        return raw.isValid() ? ReadRaw(raw) : QImage();
    }
    if (!path.endsWith(QLatin1String(".png"))) return {};
    // A PNG, read as one: left to guess, Qt's image reader loads every
    // image-format plugin there is (GIF, ICO, JPEG with libjpeg) to ask each
    // whether it knows the file, at the first picture of the game.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace tavelkorn
