// The game's embedded pictures, drawn by artgen at build time.
#pragma once

namespace tavelkorn {

// Registers the picture resources (":/pictures/..."). They live in a static
// library, so something must call this before the first picture is read;
// calling it again does no harm.
void InitPictureResources();

}  // namespace tavelkorn
