// A drawing surface with a persistent layer, like the board: what is drawn
// while persistent drawing is on stays through every repaint; what is drawn
// while it is off shows on screen only, until the next refresh. Places and
// sizes are in points, which the zoom multiplies (see SetZoom).
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "push_budget.h"

namespace tavelkorn {

class Surface : public QWidget {
public:
    // Invert: each pixel becomes its exact inverse. Contrast: each pixel
    // becomes black or white, whichever stands out more from it (at least
    // 4.58 : 1 in relative luminance, where inverting a mid gray barely
    // changes it).
    enum class DrawMode { CopyPen, Invert, Contrast };

    explicit Surface(QWidget* parent = nullptr);

    // Widget pixels a point takes from now on (the window's zoom). What the
    // surface shows is left as it is: its owner draws it again.
    void SetZoom(qreal zoom) { zoom_ = zoom; }
    // Starts the surface blank: a plain colour at the given size in points.
    void SetBlank(QSize size, QColor colour);
    // Persistent drawing on or off.
    void SetPersistent(bool on) { persistentOn_ = on; }
    // Shows the picture alone at its own size; everything drawn before is gone.
    void SetPicture(const QPixmap& picture);
    // Copies the whole picture, opaque and unscaled, with its top-left at (x, y).
    void PaintPicture(const QPixmap& picture, int x, int y);
    void SetDrawMode(DrawMode mode) { mode_ = mode; }
    // A line one point wide from (x1, y1) up to, not including, (x2, y2),
    // each point a block of whole device pixels, drawn in the draw mode.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Shows the persistent layer again, wiping everything drawn on screen only.
    void Refresh();
    // Sends what the surface shows to the window system now, as drawing
    // straight onto the screen does, so that pictures painted one over the
    // other are seen in turn. Pushing takes a bounded share of the painting
    // time: where the window system makes each frame wait, some pictures are
    // left to the next repaint rather than stall the painter.
    void Push();
    int Pushes() const { return pushes_; }

    // What the surface shows now, and what its persistent layer holds.
    QImage ScreenImage() const { return Screen(); }
    QImage PersistentImage() const { return persistent_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage& Target();
    QImage& Screen() const;
    void Adopt(const QImage& image);

    QImage persistent_;
    mutable QImage screen_;  // null while it would equal the persistent layer
    qreal zoom_ = 1.0;
    bool persistentOn_ = false;
    DrawMode mode_ = DrawMode::CopyPen;
    // 1.5 ms a picture: a flash of 990 pictures pushes for at most about 1.5 s
    PushBudget budget_{std::chrono::microseconds(1500), std::chrono::milliseconds(20),
                       std::chrono::milliseconds(500)};
    int pushes_ = 0;
    bool paced_ = false;                      // found at the start of each burst
    std::chrono::microseconds frame_{16667};  // one frame of the screen
};

}  // namespace tavelkorn
