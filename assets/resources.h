// The game's embedded pictures, drawn by artgen at build time.
#pragma once

#include <QImage>
#include <QString>

namespace tavelkorn {

// Registers the picture resources (":/pictures/..."). They live in a static
// library, so something must call this before the first picture is read;
// calling it again does no harm.
void InitPictureResources();

// Reads the picture at a resource path such as ":/pictures/list1/java.png".
// The pictures the window shows at start-up are carried as raw pixels
// (":/pictures/list1/java.rgb32": width and height as 32-bit little-endian
// numbers, then the rows of 0xffRRGGBB pixels, uncompressed) and come back
// without decoding, their pixels read in place from the program's memory.
// The window icon's other sizes are raw pixels too, stored compressed (so
// unpacked into a copy). Every other picture is a PNG. A null image if there
// is neither.
QImage ReadPicture(const QString& path);

}  // namespace tavelkorn
