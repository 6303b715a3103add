#include "catalogue.h"

namespace artgen {

std::vector<Picture> allPictures()
{
    std::vector<Picture> all;
    for (auto part : {buttonPictures, bannerPictures, scenePictures, glyphPictures}) {
        auto pictures = part();
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    return all;
}

QImage render(const Picture& picture, int scale)
{
    QImage image(picture.size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    picture.draw(p);
    p.end();
    return image;
}

QString retinaPath(const QString& path)
{
    QString out = path;
    return out.insert(out.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

}  // namespace artgen
