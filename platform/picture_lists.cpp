#include "picture_lists.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "catalogue.h"
#include "resources.h"

namespace tavelkorn {

namespace {

QPixmap ReadPixmap(std::string_view path) {
    return QPixmap::fromImage(ReadPicture(QString::fromLatin1(path.data(), qsizetype(path.size()))));
}

// The place of the 32 x 32 icon among the icon's sizes.
constexpr std::size_t kIcon32 = [] {
    for (std::size_t i = 0; i < pictures::kIconSizes.size(); ++i)
        if (pictures::kIconSizes.at(i) == 32) return i;
    throw "the window icon has no 32 x 32 picture";
}();

qreal ScreenScale() { return qApp ? qApp->devicePixelRatio() : 1.0; }

// The path below pictures/ that artgen knows the picture of a resource file by:
// ":/pictures/list1/java.rgb32" -> "list1/java.png"
QString PicturePath(std::string_view at1x) {
    QString path = QString::fromLatin1(at1x.data(), qsizetype(at1x.size()));
    path.remove(0, int(std::strlen(":/pictures/")));
    if (path.endsWith(QLatin1String(".rgb32"))) path = path.chopped(6) + QLatin1String(".png");
    return path;
}

// The picture of that resource file drawn at `density`, in that look, by the
// drawing code the build drew it with.
QImage DrawPicture(std::string_view at1x, qreal density, Look look) {
    const artgen::Picture* picture = artgen::findPicture(PicturePath(at1x));
    return picture ? artgen::render(*picture, density, look) : QImage();
}

// Whether the picture of that resource file looks the same in both looks
// (the reward pictures, the icon, the glyphs), so that the resource files
// serve the high-contrast look too.
bool SameInBothLooks(std::string_view at1x) { return !artgen::highContrastDrawing(PicturePath(at1x)); }

}  // namespace

PictureLists::PictureLists() { InitPictureResources(); }

void PictureLists::SetZoom(qreal zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    cache_.clear();
}

void PictureLists::SetLook(Look look) {
    if (look == look_) return;
    look_ = look;
    cache_.clear();
}

qreal PictureLists::Density() const { return zoom_ * ScreenScale(); }

const QPixmap& PictureLists::Load(const pictures::Files& files) {
    auto it = cache_.find(files.at1x);
    if (it != cache_.end()) return it->second;
    const qreal density = Density();
    std::string_view path = files.at1x;
    QPixmap picture;
    // the menu strip in another language's words is drawn by the game too
    const bool ownWords = &files == &pictures::kList2Files.at(1) && artgen::menuWordsAreOwn();
    const bool embedded = (look_ == Look::Default || SameInBothLooks(path)) && !ownWords;
    if (embedded && density == 1.0) {
        picture = ReadPixmap(path);
    } else if (embedded && density == 2.0 && !files.at2x.empty()) {
        path = files.at2x;
        picture = ReadPixmap(path);
    } else {
        picture = QPixmap::fromImage(DrawPicture(path, density, look_));
    }
    if (picture.isNull())
        qWarning("missing picture %.*s", int(path.size()), path.data());
    else
        picture.setDevicePixelRatio(
            ScreenScale());  // its size in the widgets' pixels is its size times the zoom
    fileOf_[picture.cacheKey()] = &files;
    return cache_.emplace(files.at1x, picture).first->second;
}

QPixmap PictureLists::Again(const QPixmap& picture) {
    const auto files = fileOf_.find(picture.cacheKey());
    return picture.isNull() || files == fileOf_.end() ? picture : Load(*files->second);
}

const QPixmap& PictureLists::List1(List1Key key) { return Load(pictures::kList1Files.at(key.Index())); }

const QPixmap& PictureLists::List1(int position) {
    Q_ASSERT(position >= 1 && position <= static_cast<int>(pictures::kList1Files.size()));
    return Load(pictures::kList1Files.at(std::size_t(position - 1)));
}

const QPixmap& PictureLists::List2(List2Key key) { return Load(pictures::kList2Files.at(key.Index())); }

const QPixmap& PictureLists::List3(int position) {
    Q_ASSERT(position >= 1 && position <= pictures::kList3Size);
    return Load(pictures::kList3Files.at(std::size_t(position - 1)));
}

const QPixmap& PictureLists::Icon() { return Load(pictures::kIconFiles.at(kIcon32)); }

namespace {

// The icon's sizes, each read from its file at 1x when the window system asks
// for it. A window system reads each once, so none is kept.
class IconFiles : public QIconEngine {
public:
    // The place among the sizes of the smallest at least as large as asked
    // for (or of the largest).
    static std::size_t PlaceFor(QSize asked) {
        for (std::size_t i = 0; i < PictureLists::kIconSizes.size(); ++i) {
            const int size = PictureLists::kIconSizes.at(i);
            if (size >= asked.width() && size >= asked.height()) return i;
        }
        return PictureLists::kIconSizes.size() - 1;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QPixmap picture = ReadPixmap(pictures::kIconFiles.at(PlaceFor(size)).at1x);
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

const QPixmap& PictureLists::Glyphs() { return Load(pictures::kGlyphFiles); }

}  // namespace tavelkorn
