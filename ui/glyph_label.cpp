#include "glyph_label.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include "accessible.h"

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

void GlyphLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// Placed as QLabel places one line; black glyphs on white multiplied onto the
// background: white leaves it as it is, the grays at the glyphs' edges darken
// it as much as they cover it.
void GlyphLabel::paintEvent(QPaintEvent*) {
    const QPixmap& strip = pictures_.Glyphs();
    const auto& advance = pictures_.GlyphAdvances();
    const QRect area = contentsRect();
    QPainter p(this);
    bool glyphs = !strip.isNull();
    int width = 0;
    for (const QChar ch : text_) {
        const char16_t u = ch.unicode();
        if (u < 32 || u > 126)
            glyphs = false;
        else
            width += advance[u - 32];
    }
    if (!glyphs) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(area, int(alignment_), text_);
        return;
    }
    constexpr int cell = PictureLists::kGlyphCell, height = PictureLists::kGlyphHeight;
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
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
    const qreal dpr = strip.devicePixelRatio();
    for (const QChar ch : text_) {
        const int i = ch.unicode() - 32;
        p.drawPixmap(QRectF(x - 1, y, cell, height), strip,
                     QRectF(i * cell * dpr, 0, cell * dpr, height * dpr));
        x += advance[i];
    }
}

}  // namespace tavelkorn
