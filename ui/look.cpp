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

namespace {

QPalette HighContrastPalette() {
    const QColor ink(Qt::black), paper(Qt::white), selection(0, 40, 170);
    QPalette palette(ink, paper);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark,
                          QPalette::Mid, QPalette::Shadow, QPalette::PlaceholderText})
            palette.setColor(group, role, ink);
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                          QPalette::Light, QPalette::Midlight, QPalette::ToolTipBase})
            palette.setColor(group, role, paper);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, paper);
    }
    return palette;
}

}  // namespace

void ApplyLook(QWidget* window, Look look) {
    if (look == Look::HighContrast) {
        window->setPalette(HighContrastPalette());
        window->setAutoFillBackground(true);
    } else {
        window->setPalette(QPalette());  // no colour of its own: the desktop's again
        FillWhite(window);
    }
}

}  // namespace tavelkorn
