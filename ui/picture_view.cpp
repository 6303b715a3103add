/*
 * Holds one pixmap and paints it unscaled at the widget's top left.
 */
#include "picture_view.h"

#include <QPainter>

namespace tavelkorn {

void PictureView::setPixmap(const QPixmap& picture) {
    // Equal cache keys mean the same pixmap data, so no repaint is needed.
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (!picture_.isNull()) QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace tavelkorn
