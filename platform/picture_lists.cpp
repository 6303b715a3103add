#include "picture_lists.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>

#include "resources.h"

namespace tavelkorn {

namespace {

QPixmap ReadPixmap(const QString& path) { return QPixmap::fromImage(ReadPicture(path)); }

QString Name(std::string_view key) { return QString::fromLatin1(key.data(), qsizetype(key.size())); }

}  // namespace

PictureLists::PictureLists() { InitPictureResources(); }

const QPixmap& PictureLists::Load(const QString& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    QPixmap picture;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QString hiRes = path;
    hiRes.replace(".png", "@2x.png");
    if (dpr > 1.0 && QFile::exists(hiRes) && !(picture = ReadPixmap(hiRes)).isNull()) {
        picture.setDevicePixelRatio(2.0);
    } else if ((picture = ReadPixmap(path)).isNull()) {
        qWarning("missing picture %s", qPrintable(path));
    }
    return cache_.emplace(path, picture).first->second;
}

const QPixmap& PictureLists::List1(List1Key key) {
    return Load(QStringLiteral(":/pictures/list1/%1.png").arg(Name(key.Name())));
}

const QPixmap& PictureLists::List1(int position) {
    Q_ASSERT(position >= 1 && position <= static_cast<int>(pictures::kList1.size()));
    return Load(
        QStringLiteral(":/pictures/list1/%1.png").arg(Name(pictures::kList1.at(std::size_t(position - 1)))));
}

const QPixmap& PictureLists::List2(List2Key key) {
    return Load(QStringLiteral(":/pictures/list2/%1.png").arg(Name(key.Name())));
}

const QPixmap& PictureLists::List3(int position) {
    Q_ASSERT(position >= 1 && position <= pictures::kList3Size);
    return Load(QStringLiteral(":/pictures/list3/%1.png").arg(position));
}

const QPixmap& PictureLists::Icon() { return Load(QStringLiteral(":/pictures/icon.png")); }

namespace {

// The icon's sizes as files: the 32 x 32 one is icon.png, the others
// icon-N.png. A window system reads each once, so none is kept.
class IconFiles : public QIconEngine {
public:
    static QString PathFor(int size) {
        return size == 32 ? QStringLiteral(":/pictures/icon.png")
                          : QStringLiteral(":/pictures/icon-%1.png").arg(size);
    }
    // The smallest size at least as large as asked for (or the largest).
    static int SizeFor(QSize asked) {
        for (int size : PictureLists::kIconSizes)
            if (size >= asked.width() && size >= asked.height()) return size;
        return PictureLists::kIconSizes.back();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QPixmap picture = ReadPixmap(PathFor(SizeFor(size)));
        return picture.size() == size ? picture
                                      : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), PictureLists::kIconSizes.back()});
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : PictureLists::kIconSizes) sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new IconFiles; }
    QString key() const override { return QStringLiteral("tavelkorn-icon-files"); }
};

}  // namespace

QIcon PictureLists::WindowIcon() {
    InitPictureResources();
    return QIcon(new IconFiles);
}

const QPixmap& PictureLists::Glyphs() { return Load(QStringLiteral(":/pictures/text/glyphs.png")); }

}  // namespace tavelkorn
