// The list of every picture the game shows, and how to render one.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "picture_look.h"

namespace artgen {

struct Picture {
    QString path;                         // below pictures/, e.g. "list1/java.png"
    QSize size;                           // in pixels at 1x
    std::function<void(QPainter&)> draw;  // draws in logical pixels over a white page
    bool retina = true;                   // also written at twice the size as name@2x.png
    bool atRest = false;                  // shown by the window at start-up (at 1x): embedded as raw pixels
    bool raw = false;                     // embedded as raw pixels all the same, compressed (the icon sizes)
};

std::vector<Picture> buttonPictures();  // list1 and the window icons
std::vector<Picture> bannerPictures();  // list2
std::vector<Picture> scenePictures();   // list3
std::vector<Picture> glyphPictures();   // text: the labels' glyph strip
// The high-contrast drawing of the picture of that path, or null where the
// picture is the same in both looks (the reward pictures, the icons, the
// glyphs: black on white already).
const std::function<void(QPainter&)>* highContrastDrawing(const QString& path);
std::vector<Picture> allPictures();

// The menu strip's five words (new game, picture, quit, rules, options): the
// game's own English ones unless a translation sets its own (an empty list
// goes back to English). The strip with words of its own is drawn by the
// game, not taken from the build's files.
void setMenuWords(const QStringList& words);
bool menuWordsAreOwn();
// The words as the menu strip draws them, each over its place.
std::vector<QPainterPath> menuWordPaths();

// The picture of that path below pictures/ ("list1/java.png"), or null.
const Picture* findPicture(const QString& path);

// The picture drawn at `scale` times its size, opaque: whole pixels, its size
// times the scale rounded (the game's zoom steps and screen scales give whole
// pixels for every picture), in the look asked for. The build draws the
// default look only; the high-contrast one is drawn when the game needs it.
QImage render(const Picture& picture, qreal scale, Look look = Look::Default);
QSize sizeAt(const Picture& picture, qreal scale);
// How far each glyph of the strip moves the pen, in pixels, ' ' to '~'.
QList<int> glyphAdvances();
// The Qt resource files for the pictures (one for those shown at rest, one for
// the rest) and the C++ header of the picture lists' keys, written into root.
bool writeIndex(const QString& root);
// "list1/java.png" -> "list1/java@2x.png"
QString retinaPath(const QString& path);
// "list1/java.png" -> "list1/java.rgb32": the picture's pixels as they lie in
// memory, which the game shows without decoding (see resources.h).
QString rawPath(const QString& path);
// Whether the picture is embedded at 1x as raw pixels rather than as its PNG.
bool embeddedRaw(const Picture& picture);
// The files of the picture that are embedded, below pictures/: at 1x (raw
// pixels or the PNG) and at 2x (the PNG, or empty where there is none). The
// resource files and the game's header of paths are both written from these.
QString embeddedAt1x(const Picture& picture);
QString embeddedAt2x(const Picture& picture);
bool writeRawPixels(const QImage& image, const QString& file);

}  // namespace artgen
