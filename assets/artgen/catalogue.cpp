/*
 * Gathers the pictures of the four drawing lists, renders any one of them onto an opaque white
 * image at a given scale, and writes the build's index files. allPictures fixes one order:
 * buttons, then banners, then scenes, then glyphs. writeIndex keeps that order in both Qt resource
 * files and in the generated header's keys. Both of them take their file paths from embeddedAt1x
 * and embeddedAt2x, so they always name the same files. rawPath and writeRawPixels give the .rgb32
 * form that those paths point at.
 */
#include "catalogue.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace artgen {

// The list is built on the first call and kept for the program's life, so the returned pointer
// stays valid. The search is linear, and the first picture with that path wins.
const Picture* findPicture(const QString& path) {
    static const std::vector<Picture> all = allPictures();
    const auto at = std::find_if(all.begin(), all.end(), [&](const Picture& p) { return p.path == path; });
    return at == all.end() ? nullptr : &*at;
}

std::vector<Picture> allPictures() {
    std::vector<Picture> all;
    // This order, with each part's own order inside it, is the order of the resource entries and
    // of the header's keys.
    for (auto part : {buttonPictures, bannerPictures, scenePictures, glyphPictures}) {
        auto pictures = part();
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    return all;
}

QSize sizeAt(const Picture& picture, qreal scale) {
    // Each side is rounded separately: 288x32 at 1.5 gives 432x48, and a 16-pixel side at 1.3
    // gives 21.
    return {qRound(picture.size.width() * scale), qRound(picture.size.height() * scale)};
}

QImage render(const Picture& picture, qreal scale, Look look) {
    QImage image(sizeAt(picture, scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // the picture fills its whole pixels, whatever the scale
    p.scale(qreal(image.width()) / picture.size.width(), qreal(image.height()) / picture.size.height());
    // The high-contrast drawing is looked up only when that look is asked for; a null result falls
    // back on the picture's own drawing.
    const auto* highContrast = look == Look::HighContrast ? highContrastDrawing(picture.path) : nullptr;
    (highContrast ? *highContrast : picture.draw)(p);
    p.end();
    return image;
}

namespace {

bool writeText(const QString& file, const QString& text) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    // True only when the whole UTF-8 text was written.
    return out.write(bytes) == bytes.size();
}

QString listKey(const QString& path, const QString& list) {
    // Skips the list name and its slash, then drops the last four characters, so the extension
    // must be four long.
    return path.mid(list.size() + 1).chopped(4);  // "list1/java.png" -> "java"
}

// The picture's resource files as the header's initialiser of a Files.
QString filesOf(const Picture& picture) {
    // A picture without a 2x gets an empty second string instead of a resource path.
    const QString at2x = embeddedAt2x(picture);
    return QStringLiteral("{\":/pictures/%1\", \"%2\"}")
        .arg(embeddedAt1x(picture), at2x.isEmpty() ? QString() : QStringLiteral(":/pictures/") + at2x);
}

// One entry a line, for a reader of the generated header.
QString arrayOf(const QStringList& entries) {
    // The doubled braces initialise a std::array: the outer pair is for the array, the inner pair
    // for its element array. An empty list stays {}.
    return entries.isEmpty() ? QStringLiteral("{}")
                             : QStringLiteral("{{\n    %1,\n}}").arg(entries.join(QStringLiteral(",\n    ")));
}

}  // namespace

// Pictures shown at rest and those marked raw, such as the icon sizes, are embedded as .rgb32 at
// 1x.
bool embeddedRaw(const Picture& picture) { return picture.atRest || picture.raw; }

QString embeddedAt1x(const Picture& picture) {
    return embeddedRaw(picture) ? rawPath(picture.path) : picture.path;
}

QString embeddedAt2x(const Picture& picture) { return picture.retina ? retinaPath(picture.path) : QString(); }

bool writeIndex(const QString& root) {
    const std::vector<Picture> pictures = allPictures();
    // For atRest true, the file lists only the 1x files of pictures shown at rest. For false, it
    // lists the 1x files of all the others and the 2x PNG of every retina picture, at-rest ones
    // included. Each alias equals its path.
    auto qrc = [&](bool atRest) {
        QString text = QStringLiteral("<RCC>\n  <qresource prefix=\"/pictures\">\n");
        auto add = [&](const QString& path) {
            text += QStringLiteral("    <file alias=\"%1\">%1</file>\n").arg(path);
        };
        for (const Picture& picture : pictures) {
            if (picture.atRest == atRest) add(embeddedAt1x(picture));
            if (picture.retina && !atRest) add(embeddedAt2x(picture));
        }
        // (Raw pixels are read in place, as 32-bit words: every file of the
        // resource at rest is a whole number of them long, so that each one
        // starts on a word.)
        return text + QStringLiteral("  </qresource>\n</RCC>\n");
    };

    QStringList list1, list1Files, list2, list2Files, icons, iconFiles, glyphFiles;
    std::vector<std::pair<int, QString>> list3;  // by position
    std::vector<std::pair<int, QString>> iconsBySize;
    for (const Picture& picture : pictures) {
        if (picture.path.startsWith(QLatin1String("list1/"))) {
            list1 << QStringLiteral("\"%1\"").arg(listKey(picture.path, QStringLiteral("list1")));
            list1Files << filesOf(picture);
        } else if (picture.path.startsWith(QLatin1String("list2/"))) {
            list2 << QStringLiteral("\"%1\"").arg(listKey(picture.path, QStringLiteral("list2")));
            list2Files << filesOf(picture);
        } else if (picture.path.startsWith(QLatin1String("list3/"))) {
            // The list3 key is the picture's position. A key that is not a number reads as 0 and
            // fails the gap check below.
            list3.emplace_back(listKey(picture.path, QStringLiteral("list3")).toInt(), filesOf(picture));
        } else if (picture.path.startsWith(QLatin1String("icon"))) {
            // Both icon.png and the icon-N.png files land here, keyed by width, so once sorted the
            // sizes run 16, 32, 48 and upwards.
            iconsBySize.emplace_back(picture.size.width(), filesOf(picture));
        } else if (picture.path.startsWith(QLatin1String("text/glyphs."))) {
            glyphFiles << filesOf(picture);
        }
    }
    std::sort(list3.begin(), list3.end());
    QStringList list3Files;
    for (int n = 0; n < int(list3.size()); ++n) {
        // Sorted positions must run 1 to n. Positions 1, 2, 4 fail at the third entry and a
        // repeated 1 fails at the second; either way nothing is written.
        if (list3[std::size_t(n)].first != n + 1) return false;  // positions 1, 2, ... with no gap
        list3Files << list3[std::size_t(n)].second;
    }
    std::sort(iconsBySize.begin(), iconsBySize.end());
    for (const auto& [size, files] : iconsBySize) {
        icons << QString::number(size);
        iconFiles << files;
    }
    // Exactly one glyph strip is expected; otherwise nothing is written.
    if (glyphFiles.size() != 1) return false;
    QStringList advances;
    for (int advance : glyphAdvances()) advances << QString::number(advance);
    // A multi-argument arg fills at most nine markers, lowest-numbered first. So the first call
    // fills %1 to %9, and the second fills the remaining %10 to %14 in order.
    const QString header =
        QStringLiteral(
            "// Written by artgen from its list of pictures: the keys of the picture\n"
            "// lists, in list order (positions count from 1), and the resource files of\n"
            "// every picture.\n"
            "#pragma once\n\n"
            "#include <array>\n#include <string_view>\n\n"
            "namespace tavelkorn::pictures {\n\n"
            "// The resource files of one picture: at 1x, raw pixels (\".rgb32\", read in\n"
            "// place, see resources.h) or a PNG, and at 2x a PNG (empty where there is none).\n"
            "struct Files {\n"
            "    std::string_view at1x;\n"
            "    std::string_view at2x;\n"
            "};\n\n"
            "inline constexpr std::array<std::string_view, %1> kList1 = {%2};\n"
            "inline constexpr std::array<Files, %1> kList1Files = %3;\n\n"
            "inline constexpr std::array<std::string_view, %4> kList2 = {%5};\n"
            "inline constexpr std::array<Files, %4> kList2Files = %6;\n\n"
            "inline constexpr std::array<Files, %7> kList3Files = %8;\n"
            "inline constexpr int kList3Size = int(kList3Files.size());\n\n"
            "// the window icon's sizes, and the files of each\n"
            "inline constexpr std::array<int, %9> kIconSizes = {%10};\n"
            "inline constexpr std::array<Files, %9> kIconFiles = %11;\n\n"
            "// the labels' glyph strip, and how far each glyph moves the pen, ' ' to '~',\n"
            "// in pixels at 1x\n"
            "inline constexpr Files kGlyphFiles = %12;\n"
            "inline constexpr std::array<int, %13> kGlyphAdvances = {%14};\n\n"
            "}  // namespace tavelkorn::pictures\n")
            .arg(QString::number(list1.size()), list1.join(QStringLiteral(", ")), arrayOf(list1Files),
                 QString::number(list2.size()), list2.join(QStringLiteral(", ")), arrayOf(list2Files),
                 QString::number(list3Files.size()), arrayOf(list3Files), QString::number(icons.size()))
            .arg(icons.join(QStringLiteral(", ")), arrayOf(iconFiles), glyphFiles.front(),
                 QString::number(advances.size()), advances.join(QStringLiteral(", ")));

    // && stops at the first failed write, so the files after it keep whatever they held.
    return writeText(root + QStringLiteral("/pictures_at_rest.qrc"), qrc(true)) &&
           writeText(root + QStringLiteral("/pictures.qrc"), qrc(false)) &&
           writeText(root + QStringLiteral("/picture_keys.h"), header);
}

// Like listKey, this assumes a four-character extension such as .png.
QString rawPath(const QString& path) { return path.chopped(4) + QStringLiteral(".rgb32"); }

bool writeRawPixels(const QImage& image, const QString& file) {
    // In RGB32 each pixel is one 32-bit word with its alpha byte set to ff.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // width and height, 32-bit little-endian, then the rows without padding
    const quint32 size[2] = {qToLittleEndian(quint32(pixels.width())),
                             qToLittleEndian(quint32(pixels.height()))};
    // The file is an 8-byte header plus rows of width times 4 bytes, so every file is a whole
    // number of words long: 32x32 gives 8 + 4096 = 4104 bytes.
    bool ok = out.write(reinterpret_cast<const char*>(size), sizeof size) == qint64(sizeof size);
    const qint64 row = qint64(pixels.width()) * 4;
    // The loop stops after the first short write, and that result is returned.
    for (int y = 0; y < pixels.height() && ok; ++y) {
        const uchar* line = pixels.constScanLine(y);
        // On a big-endian machine each pixel's four bytes are reversed, so on either byte order
        // the file holds little-endian words.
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
    // The suffix goes before the last dot only, so dots in folder names are left alone.
    return out.insert(out.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

}  // namespace artgen
