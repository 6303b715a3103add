// The game's three picture lists, embedded in the program. Pictures are
// fetched whole by key or by 1-based position, loaded on first use, at twice
// the resolution on a high-density screen.
#pragma once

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
    // The window icon.
    const QPixmap& Icon();

    static constexpr int kBoardBackground = 11;
    static const std::array<const char*, 22> kList1Keys;

private:
    const QPixmap& Load(const QString& path);

    std::map<QString, QPixmap> cache_;
};

}  // namespace tavelkorn
