#include "catalogue.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace artgen {

std::vector<Picture> allPictures() {
    std::vector<Picture> all;
    for (auto part : {buttonPictures, bannerPictures, scenePictures, glyphPictures}) {
        auto pictures = part();
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    return all;
}

QImage render(const Picture& picture, int scale) {
    QImage image(picture.size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    picture.draw(p);
    p.end();
    return image;
}

namespace {

bool writeText(const QString& file, const QString& text) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

QString listKey(const QString& path, const QString& list) {
    return path.mid(list.size() + 1).chopped(4);  // "list1/java.png" -> "java"
}

}  // namespace

bool writeIndex(const QString& root) {
    const std::vector<Picture> pictures = allPictures();
    auto qrc = [&](bool atRest) {
        QString text = QStringLiteral("<RCC>\n  <qresource prefix=\"/pictures\">\n");
        auto add = [&](const QString& path) {
            text += QStringLiteral("    <file alias=\"%1\">%1</file>\n").arg(path);
        };
        for (const Picture& picture : pictures) {
            if (picture.atRest == atRest) add(atRest || picture.raw ? rawPath(picture.path) : picture.path);
            if (picture.retina && !atRest) add(retinaPath(picture.path));
        }
        // (Raw pixels are read in place, as 32-bit words: every file of the
        // resource at rest is a whole number of them long, so that each one
        // starts on a word.)
        return text + QStringLiteral("  </qresource>\n</RCC>\n");
    };

    QStringList list1, list2, icons;
    int list3 = 0;
    for (const Picture& picture : pictures) {
        if (picture.path.startsWith(QLatin1String("list1/")))
            list1 << QStringLiteral("\"%1\"").arg(listKey(picture.path, QStringLiteral("list1")));
        else if (picture.path.startsWith(QLatin1String("list2/")))
            list2 << QStringLiteral("\"%1\"").arg(listKey(picture.path, QStringLiteral("list2")));
        else if (picture.path.startsWith(QLatin1String("list3/")))
            ++list3;
        else if (picture.path.startsWith(QLatin1String("icon")))
            icons << QString::number(picture.size.width());
    }
    QStringList advances;
    for (int advance : glyphAdvances()) advances << QString::number(advance);
    std::sort(icons.begin(), icons.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    const QString header =
        QStringLiteral(
            "// Written by artgen from its list of pictures: the keys of the picture\n"
            "// lists, in list order (positions count from 1).\n"
            "#pragma once\n\n"
            "#include <array>\n#include <string_view>\n\n"
            "namespace tavelkorn::pictures {\n\n"
            "inline constexpr std::array<std::string_view, %1> kList1 = {%2};\n"
            "inline constexpr std::array<std::string_view, %3> kList2 = {%4};\n"
            "inline constexpr int kList3Size = %5;\n"
            "// the window icon's sizes (32 x 32 is icon.png, the others icon-N.png)\n"
            "inline constexpr std::array<int, %6> kIconSizes = {%7};\n"
            "// how far each glyph of text/glyphs.png moves the pen, ' ' to '~', in pixels at 1x\n"
            "inline constexpr std::array<int, %8> kGlyphAdvances = {%9};\n\n"
            "}  // namespace tavelkorn::pictures\n")
            .arg(list1.size())
            .arg(list1.join(QStringLiteral(", ")))
            .arg(list2.size())
            .arg(list2.join(QStringLiteral(", ")))
            .arg(list3)
            .arg(icons.size())
            .arg(icons.join(QStringLiteral(", ")))
            .arg(advances.size())
            .arg(advances.join(QStringLiteral(", ")));

    return writeText(root + QStringLiteral("/pictures_at_rest.qrc"), qrc(true)) &&
           writeText(root + QStringLiteral("/pictures.qrc"), qrc(false)) &&
           writeText(root + QStringLiteral("/picture_keys.h"), header);
}

QString rawPath(const QString& path) { return path.chopped(4) + QStringLiteral(".rgb32"); }

bool writeRawPixels(const QImage& image, const QString& file) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // width and height, 32-bit little-endian, then the rows without padding
    const quint32 size[2] = {qToLittleEndian(quint32(pixels.width())),
                             qToLittleEndian(quint32(pixels.height()))};
    bool ok = out.write(reinterpret_cast<const char*>(size), sizeof size) == qint64(sizeof size);
    const qint64 row = qint64(pixels.width()) * 4;
    for (int y = 0; y < pixels.height() && ok; ++y) {
        const uchar* line = pixels.constScanLine(y);
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
            QByteArray swapped(reinterpret_cast<const char*>(line), row);
            for (qint64 x = 0; x < row; x += 4) std::reverse(swapped.begin() + x, swapped.begin() + x + 4);
            ok = out.write(swapped) == row;
        } else {
            ok = out.write(reinterpret_cast<const char*>(line), row) == row;
        }
    }
    return ok;
}

QString retinaPath(const QString& path) {
    QString out = path;
    return out.insert(out.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

}  // namespace artgen
