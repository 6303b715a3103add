// A control that shows one picture: the main window's buttons, arrows and the
// tries indicator. A plain widget rather than a QLabel: a label brings its
// frame, style options and font metrics into the window's start-up (some
// 0.3 MiB of the toolkit's code resident) only to show a pixmap.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tavelkorn {

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent) : QWidget(parent) {}

    // Shows the picture at the top left, at its own size.
    void setPixmap(const QPixmap& picture);
    const QPixmap& pixmap() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace tavelkorn
