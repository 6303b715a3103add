// A control that shows one picture: the main window's buttons, arrows and the
// tries indicator. A plain widget rather than a QLabel: a label brings its
// frame, style options and font metrics into the window's start-up only to
// show a pixmap (the README's Performance section has what that cost).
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
