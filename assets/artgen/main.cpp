// artgen: draws every picture the game shows.
//
//   artgen DIR             writes the pictures (and their @2x versions) below DIR,
//                          their Qt resource files and the header of their keys
//   artgen --contact FILE  writes a labelled contact sheet of them all to FILE,
//                          and the large pictures at 2x to FILE with "-2x" added
//   artgen --list          prints the files it writes, one a line
#include "catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace artgen;

namespace {

// Each picture is written at 1x, and at 2x when it is retina. A failure clears ok but does not
// stop the loop, so every writable file is still written and the return value still reports the
// failure.
bool writePictures(const QString& root) {
    bool ok = true;
    for (const Picture& picture : allPictures()) {
        for (int scale : {1, 2}) {
            if (scale == 2 && !picture.retina) continue;
            const QString file =
                root + QLatin1Char('/') + (scale == 1 ? picture.path : retinaPath(picture.path));
            // Picture paths carry subfolders, which mkpath creates as needed.
            QDir().mkpath(QFileInfo(file).absolutePath());
            const QImage image = render(picture, scale);
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
                ok = false;
            }
            // Raw pixels come only from the 1x image, and only for pictures embeddedRaw selects.
            if (scale == 1 && embeddedRaw(picture) &&
                !writeRawPixels(image, root + QLatin1Char('/') + rawPath(picture.path))) {
                std::fprintf(stderr, "artgen: cannot write the pixels of %s\n", qPrintable(file));
                ok = false;
            }
        }
    }
    // The resource files and the key header are written even after a picture failed.
    if (!writeIndex(root)) {
        std::fprintf(stderr, "artgen: cannot write the resource files or the key header in %s\n",
                     qPrintable(root));
        ok = false;
    }
    return ok;
}

// ---- Contact sheet ---------------------------------------------------------

struct Section {
    // Printed above the section; when the background's lightness is under 160, it is printed in
    // white.
    QString title;
    // Picks which of all the pictures appear in the section.
    std::function<bool(const Picture&)> wanted;
    int scale;
    int magnify;  // nearest-neighbour enlargement, to look at single pixels
    QColor background;
    Look look = Look::Default;
};

// Sheet width, outer margin, and the height reserved for a label below each picture.
constexpr int kSheetWidth = 1640, kMargin = 12, kLabel = 16;

// Lays the sections out one under the other; paints them too when `p` is set.
int layOut(QPainter* p, const std::vector<Picture>& pictures, const std::vector<Section>& sections) {
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(11);
    QFont titleFont = labelFont;
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    const QFontMetrics labels(labelFont);

    int y = kMargin;
    for (const Section& section : sections) {
        const int top = y;
        // Leaves 24 pixels for the section's title.
        y += 24;
        int x = kMargin, rowHeight = 0;
        for (const Picture& picture : pictures) {
            if (!section.wanted(picture)) continue;
            // A 32×32 picture shows as 64×64 at scale 2, and as 96×96 when magnified 3 times.
            const QSize shown = picture.size * section.scale * section.magnify;
            const QString name = picture.path + (section.scale == 2 ? QStringLiteral(" @2x") : QString());
            // The column is as wide as the wider of the picture and its label.
            const int width = std::max(shown.width(), labels.horizontalAdvance(name));
            // A row wraps only when x is past the left margin, so a picture wider than the sheet
            // gets a row of its own instead of wrapping again and again.
            if (x + width > kSheetWidth - kMargin && x > kMargin) {
                x = kMargin;
                y += rowHeight + 10;
                rowHeight = 0;
            }
            if (p) {
                const QImage image = render(picture, section.scale, section.look);
                p->drawImage(QRect(QPoint(x, y), shown), image);
                p->setFont(labelFont);
                // Lightness is (max + min)/2: 255 on white gives black text, 153 on the gray (150,
                // 150, 156) gives white.
                p->setPen(section.background.lightness() < 160 ? Qt::white : Qt::black);
                p->drawText(QPoint(x, y + shown.height() + 12), name);
            }
            x += width + 14;
            rowHeight = std::max(rowHeight, shown.height() + kLabel);
        }
        y += rowHeight + kMargin;
        if (p) {
            // Paint the background under what was just drawn.
            p->setCompositionMode(QPainter::CompositionMode_DestinationOver);
            p->fillRect(QRect(0, top, kSheetWidth, y - top), section.background);
            // Back to normal blending for the title and the next section.
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            p->setFont(titleFont);
            p->setPen(section.background.lightness() < 160 ? Qt::white : Qt::black);
            p->drawText(QPoint(kMargin, top + 17), section.title);
        }
        y += 4;
    }
    return y;
}

bool writeSheet(const QString& file, const std::vector<Section>& sections) {
    const std::vector<Picture> pictures = allPictures();
    // The measuring pass sets the sheet's height; the painting pass fills it.
    QImage sheet(kSheetWidth, layOut(nullptr, pictures, sections), QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 64));
    QPainter p(&sheet);
    layOut(&p, pictures, sections);
    p.end();
    QDir().mkpath(QFileInfo(file).absolutePath());
    return sheet.save(file, "PNG");
}

bool writeContactSheets(const QString& file) {
    const QColor white(255, 255, 255), gray(150, 150, 156);
    // Only pictures of exactly 32×32 count as small.
    auto small = [](const Picture& pic) { return pic.size.height() == 32 && pic.size.width() == 32; };
    auto strips = [](const Picture& pic) { return pic.path.startsWith(QLatin1String("list2/")); };
    auto scenes = [](const Picture& pic) { return pic.path.startsWith(QLatin1String("list3/")); };
    auto icons = [](const Picture& pic) { return pic.path.startsWith(QLatin1String("icon")); };
    const std::vector<Section> overview{
        {QStringLiteral("32x32 pictures, 1x, on white"), small, 1, 1, white},
        {QStringLiteral("32x32 pictures, 1x, on gray"), small, 1, 1, gray},
        {QStringLiteral("32x32 pictures, 2x, on white"), small, 2, 1, white},
        {QStringLiteral("32x32 pictures, 2x, on gray"), small, 2, 1, gray},
        {QStringLiteral("32x32 pictures, 1x, every pixel enlarged 3 times"), small, 1, 3, white},
        {QStringLiteral("Strips, 1x, on white"), strips, 1, 1, white},
        {QStringLiteral("Strips, 2x, on gray"), strips, 2, 1, gray},
        {QStringLiteral("Window icons"), icons, 1, 1, gray},
        {QStringLiteral("Large pictures, 1x"), scenes, 1, 1, white},
        {QStringLiteral("High contrast: 32x32 pictures, 1x, on white"), small, 1, 1, white,
         Look::HighContrast},
        {QStringLiteral("High contrast: 32x32 pictures, 1x, every pixel enlarged 3 times"), small, 1, 3,
         white, Look::HighContrast},
        {QStringLiteral("High contrast: strips, 1x, on gray"), strips, 1, 1, gray, Look::HighContrast},
        {QStringLiteral("High contrast: the board, 1x"),
         [](const Picture& pic) { return pic.path == QLatin1String("list3/11.png"); }, 1, 1, gray,
         Look::HighContrast},
    };
    const std::vector<Section> large{{QStringLiteral("Large pictures, 2x"), scenes, 2, 1, white}};
    QString largeFile = file;
    // Inserts the suffix before the last dot: sheet.png becomes sheet-2x.png.
    largeFile.insert(largeFile.lastIndexOf(QLatin1Char('.')), QStringLiteral("-2x"));
    // Short-circuits, so the 2x sheet is written only if the first sheet was saved.
    return writeSheet(file, overview) && writeSheet(largeFile, large);
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed: pictures are drawn into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drops the program name, so args holds only the user's words.
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 1 && args[0] == QLatin1String("--list")) {
        QTextStream out(stdout);
        for (const Picture& picture : allPictures()) {
            out << picture.path << '\n';
            if (picture.retina) out << retinaPath(picture.path) << '\n';
            if (embeddedRaw(picture)) out << rawPath(picture.path) << '\n';
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("--contact")) return writeContactSheets(args[1]) ? 0 : 1;
    // Any single argument that does not start with "--" is taken as the output folder. Exit codes:
    // 0 for success, 1 for a write failure, 2 for a usage error.
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) return writePictures(args[0]) ? 0 : 1;

    std::fprintf(stderr, "usage: artgen DIR | artgen --contact FILE.png | artgen --list\n");
    return 2;
}
