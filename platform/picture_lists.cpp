#include "picture_lists.h"

#include <QFile>
#include <QGuiApplication>
#include <QtGlobal>

namespace tavelkorn {

const std::array<const char*, 22> PictureLists::kList1Keys = {
    "java",  "girl",   "sred", "sblue", "tred",  "tblue", "white",   "gray",
    "black", "one",    "two",  "three", "rsred", "rsblue", "dred",   "dblue",
    "inv1",  "inv2",   "optblue", "optred", "redeye", "blueeye"};

const QPixmap& PictureLists::Load(const QString& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    QPixmap picture;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QString hiRes = path;
    hiRes.replace(".png", "@2x.png");
    if (dpr > 1.0 && QFile::exists(hiRes) && picture.load(hiRes)) {
        picture.setDevicePixelRatio(2.0);
    } else if (!picture.load(path)) {
        qWarning("missing picture %s", qPrintable(path));
    }
    return cache_.emplace(path, picture).first->second;
}

const QPixmap& PictureLists::List1(const QString& key) {
    return Load(QStringLiteral(":/pictures/list1/%1.png").arg(key));
}

const QPixmap& PictureLists::List1(int position) {
    Q_ASSERT(position >= 1 && position <= static_cast<int>(kList1Keys.size()));
    return List1(QString::fromLatin1(kList1Keys.at(position - 1)));
}

const QPixmap& PictureLists::List2(const QString& key) {
    return Load(QStringLiteral(":/pictures/list2/%1.png").arg(key));
}

const QPixmap& PictureLists::List3(int position) {
    Q_ASSERT(position >= 1 && position <= 11);
    return Load(QStringLiteral(":/pictures/list3/%1.png").arg(position));
}

const QPixmap& PictureLists::Icon() { return Load(QStringLiteral(":/pictures/icon.png")); }

}  // namespace tavelkorn
