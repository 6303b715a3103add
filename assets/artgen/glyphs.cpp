// The glyph strip the status line and the score are drawn with: every
// printable ASCII character from ' ' to '~' in DejaVu Sans at 12 pixels (what
// the labels' default font, Sans Serif 9 pt, is on a 96 dpi screen), black on
// white, kGlyphCell pixels apart, the pen 1 pixel into its cell; and the
// advance of each, which goes into the header of picture keys.
#include "catalogue.h"

#include <QFontMetrics>

#include <cmath>

namespace artgen {
namespace {

constexpr int kGlyphCell = 14, kGlyphHeight = 14, kFirst = 32, kLast = 126;

QFont labelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

void drawGlyphs(QPainter& p) {
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    p.setRenderHint(QPainter::Antialiasing, false);  // text antialiases by itself
    p.setFont(font);
    p.setPen(Qt::black);
    // each cell starts on a whole pixel at any scale, so that a label copies
    // it whole
    const qreal scale = p.transform().m11();
    for (int c = kFirst; c <= kLast; ++c) {
        const qreal cell = std::round((c - kFirst) * kGlyphCell * scale) / scale;
        p.drawText(QPointF(cell + 1, metrics.ascent()), QString(QChar(c)));
    }
}

}  // namespace

std::vector<Picture> glyphPictures() {
    return {{QStringLiteral("text/glyphs.png"), QSize((kLast - kFirst + 1) * kGlyphCell, kGlyphHeight),
             drawGlyphs, true, true}};
}

QList<int> glyphAdvances() {
    const QFontMetrics metrics(labelFont());
    QList<int> advances;
    for (int c = kFirst; c <= kLast; ++c) advances << metrics.horizontalAdvance(QChar(c));
    return advances;
}

}  // namespace artgen
