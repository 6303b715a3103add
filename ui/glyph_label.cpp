#include "glyph_label.h"

#include <QPaintEvent>
#include <QPainter>

namespace tavelkorn {

GlyphLabel::GlyphLabel(PictureLists& pictures, const QString& text, QWidget* parent)
    : QLabel(text, parent), pictures_(pictures) {}

// Centred as QLabel centres one line (this game's labels are all centred);
// black glyphs on white multiplied onto the background: white leaves it as it
// is, the grays at the glyphs' edges darken it as much as they cover it.
void GlyphLabel::paintEvent(QPaintEvent* event) {
#ifdef TAVELKORN_PLAIN_LABELS
    QLabel::paintEvent(event);
    return;
#endif
    const QPixmap& strip = pictures_.Glyphs();
    const auto& advance = pictures_.GlyphAdvances();
    const QString shown = text();
    int width = 0;
    for (const QChar ch : shown) {
        const char16_t u = ch.unicode();
        if (u < 32 || u > 126 || strip.isNull()) {
            QLabel::paintEvent(event);
            return;
        }
        width += advance[u - 32];
    }
    constexpr int cell = PictureLists::kGlyphCell, height = PictureLists::kGlyphHeight;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    const QRect area = contentsRect();
    int x = area.x() + (area.width() - width) / 2;
    const int y = area.y() + (area.height() - height) / 2;
    const qreal dpr = strip.devicePixelRatio();
    for (const QChar ch : shown) {
        const int i = ch.unicode() - 32;
        p.drawPixmap(QRectF(x - 1, y, cell, height), strip,
                     QRectF(i * cell * dpr, 0, cell * dpr, height * dpr));
        x += advance[i];
    }
}

}  // namespace tavelkorn
