// The zoom: the windows are laid out in the game's own pixels, "points" (the
// board is 256 x 256 points), and shown at the zoom times that. The zoom goes
// in quarter steps; it is what the game keeps between runs.
#pragma once

#include <QRect>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

#include "kept_zoom.h"

namespace tavelkorn {

namespace zoom {
inline constexpr qreal kStep = 0.25;
inline constexpr qreal kLargest = kept_zoom::kLargest;
// Below 100 % only as far as a small screen needs, and never below this.
inline constexpr qreal kSmallest = kept_zoom::kSmallest;

// The zoom as the player reads it: "150".
inline int Percent(qreal zoom) { return int(std::lround(zoom * 100)); }
// The nearest quarter step within the range.
inline qreal Snapped(qreal zoom) {
    const qreal step = std::round(zoom / kStep) * kStep;
    return step < kSmallest ? kSmallest : step > kLargest ? kLargest : step;
}
}  // namespace zoom

// Where each widget of a window goes, in points, and the window's size: every
// widget is placed at its rectangle times the zoom, its edges rounded to
// whole pixels, so widgets that touch at one zoom touch at every zoom.
class ZoomLayout {
public:
    qreal Zoom() const { return zoom_; }
    int Px(int points) const { return int(std::lround(points * zoom_)); }
    qreal PxF(qreal points) const { return points * zoom_; }
    QRect Rect(QRect points) const {
        const int left = Px(points.left()), top = Px(points.top());
        return {left, top, Px(points.left() + points.width()) - left,
                Px(points.top() + points.height()) - top};
    }
    QSize Size(QSize points) const { return {Px(points.width()), Px(points.height())}; }

    // Places the widget now and at every later zoom.
    void Place(QWidget* widget, QRect points) {
        placed_.emplace_back(widget, points);
        widget->setGeometry(Rect(points));
    }
    // The window itself, of a fixed size.
    void Fix(QWidget* window, QSize points) {
        window_ = {window, points};
        window->setFixedSize(Size(points));
    }
    // Every widget placed again at the new zoom.
    void SetZoom(qreal zoom) {
        zoom_ = zoom;
        if (window_.first) window_.first->setFixedSize(Size(window_.second));
        for (const auto& [widget, points] : placed_) widget->setGeometry(Rect(points));
    }

private:
    qreal zoom_ = 1.0;
    std::pair<QWidget*, QSize> window_{nullptr, {}};
    std::vector<std::pair<QWidget*, QRect>> placed_;
};

}  // namespace tavelkorn
