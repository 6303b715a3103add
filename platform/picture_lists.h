// The game's three picture lists. Pictures are fetched whole by key or by
// 1-based position, at the window's zoom: a 32 x 32 picture comes out 32 x 32
// times the zoom in the widgets' pixels, and is drawn for the screen's
// device pixels. Where that density is 1 or 2 it is loaded from the
// resource files artgen names for it in picture_keys.h; at any other density
// (a zoom of 150 %, a screen scale of 1.25) it is drawn anew by the same
// drawing code, so it is never an enlarged or shrunk copy.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string_view>

#include "picture_look.h"
#include "picture_keys.h"

namespace tavelkorn {

// A key of one picture list, checked against that list (which artgen writes
// from the pictures it draws) when the program is compiled: a key with no
// picture does not build. It stands for the picture's place in the list.
template <const auto& kKeys>
class PictureKey {
public:
    consteval PictureKey(const char* key) : index_(IndexOf(key)) {}
    constexpr std::size_t Index() const { return index_; }

private:
    static consteval std::size_t IndexOf(std::string_view key) {
        const auto at = std::find(kKeys.begin(), kKeys.end(), key);
        if (at == kKeys.end()) throw "no picture of this list has that key";
        return std::size_t(at - kKeys.begin());
    }

    std::size_t index_;
};
using List1Key = PictureKey<pictures::kList1>;
using List2Key = PictureKey<pictures::kList2>;

using Look = artgen::Look;

class PictureLists {
public:
    PictureLists();

    // The look every picture is fetched in from now on; as with the zoom,
    // the pictures fetched before stay as they were (see Again). The default
    // look comes from the resource files; the high-contrast look is always
    // drawn, when a picture is first fetched in it.
    void SetLook(Look look);
    Look CurrentLook() const { return look_; }

    // The zoom every picture is fetched at from now on (1 = 100 %); the
    // pictures fetched before stay as they were (see Again).
    void SetZoom(qreal zoom);
    qreal Zoom() const { return zoom_; }
    // Device pixels a picture's pixel is drawn with: the zoom times the
    // screen's scale.
    qreal Density() const;
    // The same picture as `picture`, one fetched from these lists at another
    // zoom, at the zoom of now (a null pixmap stays null).
    QPixmap Again(const QPixmap& picture);

    // The 32 x 32 pictures: buttons, arrows, balls and the tries bars.
    const QPixmap& List1(List1Key key);
    const QPixmap& List1(int position);
    // The 288 x 32 strips "title" and "menu".
    const QPixmap& List2(List2Key key);
    // The 256 x 256 pictures: 1..10 rewards, 11 the board background.
    const QPixmap& List3(int position);
    // The window icon, in every size the desktop entry's icon comes in
    // (16 to 256), so that docks and task switchers scale none of them. Each
    // size is read when the window system asks for it and not kept.
    static QIcon WindowIcon();
    // The same at 32 x 32 alone: cheap enough for the way to the first paint.
    const QPixmap& Icon();
    static constexpr auto kIconSizes = pictures::kIconSizes;
    // The labels' glyph strip: ' ' to '~', black on white, kGlyphCell apart
    // (each cell starting on the whole device pixel nearest to it), and how
    // far each glyph moves the pen, in pixels at 1x.
    const QPixmap& Glyphs();
    static constexpr const std::array<int, 95>& GlyphAdvances() { return pictures::kGlyphAdvances; }
    static constexpr int kGlyphCell = 14;
    static constexpr int kGlyphHeight = 14;

    static constexpr int kBoardBackground = pictures::kList3Size;

private:
    const QPixmap& Load(const pictures::Files& files);

    qreal zoom_ = 1.0;
    Look look_ = Look::Default;
    std::map<std::string_view, QPixmap> cache_;        // by the file at 1x, at this zoom and in this look
    std::map<qint64, const pictures::Files*> fileOf_;  // the files of every pixmap handed out
};

}  // namespace tavelkorn
