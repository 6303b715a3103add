#include "look.h"

#include <QPalette>
#include <QWidget>

namespace tavelkorn {

void FillWhite(QWidget* window) {
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);
}

}  // namespace tavelkorn
