// A line of text drawn from the glyph strip the build draws (see
// assets/artgen/glyphs.cpp) instead of with a font. The status line and the
// score are the only text on the window at rest, so the game starts without
// opening a font (FreeType, HarfBuzz, the font file); the README's Performance
// section has what drawing them with a font cost when that was measured.
// A translation, and text with anything but printable ASCII in it, is drawn
// with the font the strip was drawn from, at the zoom.
//
// A plain widget rather than a QLabel (a label brings its frame, style
// options, font metrics and rich-text sniffing into the start-up): it shows
// itself to a screen reader as a label does, its text as its name.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "picture_lists.h"

namespace tavelkorn {

class GlyphLabel : public QWidget {
public:
    GlyphLabel(PictureLists& pictures, const QString& text, QWidget* parent);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);

    // The font the text is drawn with when it is not drawn from the strip:
    // the strip's own, DejaVu Sans at 12 pixels, at the zoom.
    static QFont Font(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureLists& pictures_;
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace tavelkorn
