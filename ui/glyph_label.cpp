#include "glyph_label.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "accessible.h"
#include "translations.h"

namespace tavelkorn {

GlyphLabel::GlyphLabel(PictureLists& pictures, const QString& text, QWidget* parent)
    : QWidget(parent), pictures_(pictures) {
    AccessibleLook::Of(this)->role = QAccessible::StaticText;
    setText(text);
}

void GlyphLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // a label's name is its text, and so is a status bar's (a control made a
    // button keeps its own name)
    const QAccessible::Role role = AccessibleLook::Find(this)->role;
    if (role == QAccessible::StaticText || role == QAccessible::StatusBar) setAccessibleName(text_);
    update();
}

QFont GlyphLabel::Font(qreal zoom) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(std::lround(12 * zoom)));
    return font;
}

void GlyphLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// Placed as QLabel places one line, in points, and then on whole device
// pixels at the zoom; black glyphs on white multiplied onto the background:
// white leaves it as it is, the grays at the glyphs' edges darken it as much
// as they cover it. Each glyph is copied whole from its cell of the strip,
// which the strip's drawing starts on a whole device pixel, so that the text
// stays sharp at every zoom.
void GlyphLabel::paintEvent(QPaintEvent*) {
    const QPixmap& strip = pictures_.Glyphs();
    const auto& advance = pictures_.GlyphAdvances();
    const qreal zoom = pictures_.Zoom();
    QPainter p(this);
    // the strip holds English's letters only: a translation is drawn with the font
    bool glyphs = !strip.isNull() && !Translated();
    int width = 0;
    for (const QChar ch : text_) {
        const char16_t u = ch.unicode();
        if (u < 32 || u > 126)
            glyphs = false;
        else
            width += advance[u - 32];
    }
    if (!glyphs) {
        p.setFont(Font(zoom));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), int(alignment_), text_);
        return;
    }
    // the label's box in points
    const QRect area(QPoint(0, 0), QSize(int(std::lround(contentsRect().width() / zoom)),
                                         int(std::lround(contentsRect().height() / zoom))));
    constexpr int cell = PictureLists::kGlyphCell, height = PictureLists::kGlyphHeight;
    int x = area.x();
    if (alignment_ & Qt::AlignHCenter)
        x += (area.width() - width) / 2;
    else if (alignment_ & Qt::AlignRight)
        x += area.width() - width;
    int y = area.y();
    if (alignment_ & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    else if (alignment_ & Qt::AlignBottom)
        y += area.height() - height;
    // from here on in device pixels
    const qreal dpr = strip.devicePixelRatio(), density = zoom * dpr;
    const auto px = [density](qreal points) { return std::lround(points * density); };
    p.scale(1 / dpr, 1 / dpr);
    p.translate(contentsRect().topLeft() * dpr);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    const auto top = px(y), bottom = std::min(px(y + height), long(strip.height()) + px(y));
    for (const QChar ch : text_) {
        const int i = ch.unicode() - 32;
        const auto from = px(i * cell), to = std::min(px((i + 1) * cell), long(strip.width()));
        const auto at = px(x - 1);
        p.drawPixmap(QRectF(qreal(at), qreal(top), qreal(to - from), qreal(bottom - top)), strip,
                     QRectF(qreal(from), 0, qreal(to - from), qreal(bottom - top)));
        x += advance[i];
    }
}

}  // namespace tavelkorn
