// A label that draws its text from the glyph strip the build draws (see
// assets/artgen/glyphs.cpp) instead of with a font. The status line and the
// score are the only text on the window at rest, so the game starts without
// opening a font (FreeType, HarfBuzz, the font file). `make bench` measures the
// game beside a build of it whose labels draw with a font (game_plain_labels):
// the strip stays while that build measurably loses (it did by 2.9 MiB of RSS
// and about 4 ms to the first paint when last decided).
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
