// The game's three picture lists, embedded in the program. Pictures are
// fetched whole by key or by 1-based position, loaded on first use, at twice
// the resolution on a high-density screen.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <array>
#include <map>

namespace tavelkorn {

class PictureLists {
public:
    // The 32 x 32 pictures: buttons, arrows, balls and the tries bars.
    const QPixmap& List1(const QString& key);
    const QPixmap& List1(int position);
    // The 288 x 32 strips "title" and "menu".
    const QPixmap& List2(const QString& key);
    // The 256 x 256 pictures: 1..10 rewards, 11 the board background.
    const QPixmap& List3(int position);
    // The window icon, in every size the desktop entry's icon comes in
    // (16 to 256), so that docks and task switchers scale none of them. Each
    // size is read when the window system asks for it and not kept.
    static QIcon WindowIcon();
    // The same at 32 x 32 alone: cheap enough for the way to the first paint.
    const QPixmap& Icon();
    static constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};
    // The labels' glyph strip: ' ' to '~', black on white, kGlyphCell apart,
    // and how far each glyph moves the pen, in pixels at 1x.
    const QPixmap& Glyphs();
    const std::array<int, 95>& GlyphAdvances();
    static constexpr int kGlyphCell = 14;
    static constexpr int kGlyphHeight = 14;

    static constexpr int kBoardBackground = 11;
    static const std::array<const char*, 22> kList1Keys;

private:
    const QPixmap& Load(const QString& path);

    std::map<QString, QPixmap> cache_;
    std::array<int, 95> advances_{};
    bool advancesRead_ = false;
};

}  // namespace tavelkorn
