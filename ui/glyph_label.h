// A label that draws its text from the glyph strip the build draws (see
// assets/artgen/glyphs.cpp) instead of with a font. The status line and the
// score are the only text on the window at rest, so the game starts without
// loading the font database (fontconfig, FreeType, HarfBuzz): that took longer
// than everything else the window does before its first paint, and 3.5 MiB.
// Text with anything but printable ASCII in it is drawn by QLabel as usual.
#pragma once

#include <QLabel>

#include "picture_lists.h"

namespace tavelkorn {

class GlyphLabel : public QLabel {
public:
    GlyphLabel(PictureLists& pictures, const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureLists& pictures_;
};

}  // namespace tavelkorn
