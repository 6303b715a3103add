// The game's embedded pictures, drawn by artgen at build time.
#pragma once

#include <QImage>
#include <QString>

namespace tavelkorn {

// Registers the picture resources (":/pictures/..."). They live in a static
// library, so something must call this before the first picture is read;
// calling it again does no harm.
void InitPictureResources();

// Reads the picture at a resource path, as the kind of file its name ends in
// (the paths of every picture are in picture_keys.h):
// - ".rgb32", raw pixels: width and height as 32-bit little-endian numbers,
//   then the rows of 0xffRRGGBB pixels. Stored uncompressed (the pictures the
//   window shows at start-up), they come back without decoding, their pixels
//   read in place from the program's memory; stored compressed (the window
//   icon's other sizes), they are unpacked into a copy.
// - ".png", a PNG.
// A null image for any other name, or if the file is not there or not what
// its name says.
QImage ReadPicture(const QString& path);

}  // namespace tavelkorn
